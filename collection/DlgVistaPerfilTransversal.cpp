// The cross-section survey screen: template resources/dialogos/VistaTomaPerfil.rc.
#include "collection/DlgVistaPerfilTransversal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "alignment/CalculosPk.h"
#include "alignment/FicheroEje.h"
#include "alignment/PkDesplazamiento.h"
#include "alignment/PorcionesEje.h"
#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "collection/AlmacenPuntos.h"
#include "collection/EntradasTomaDatos.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "core/Sonidos.h"
#include "core/ValidacionValores.h"
#include "instrument/OperacionesEquipo.h"
#include "planview/CapasCodigo.h"
#include "planview/dibujo/DlgProgresoDibujo.h"
#include "planview/mapa/DlgCapas.h"
#include "planview/mapa/DlgPropiedades.h"
#include "platform/base/files.h"
#include "platform/ui/display.h"
#include "platform/ui/shell.h"
#include "project/CodigosPunto.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/VistaTomaPerfil.h"
#include "setup/pantallas/DlgPrecisionLectura.h"
#include "tools/DlgIntroducirValor.h"
#include "tools/tablas/TablaPuntos.h"
#include "tools/tablas/TablasPorPk.h"

namespace {

// Layout in display pixels: the map view starts below the title bar and leaves 71 pixels
// below it; the status text takes the 52 pixels above the bottom 18: its four lines
// (chainage, position on the section, height, the limits warning) of 13 pixels each.
constexpr int kArribaMapa = 22;
constexpr int kMargenMapa = 71;
constexpr int kAltoEstado = 52;
constexpr int kMargenEstado = 18;

// The bar's own buttons of the survey.
constexpr int BMP_MEDIR_SECCION = 589;
constexpr int BMP_SECCION_ANTERIOR = 669, BMP_SECCION_ANTERIOR_PULSADO = 668;
constexpr int BMP_SECCION_SIGUIENTE = 667, BMP_SECCION_SIGUIENTE_PULSADO = 666;

// The items of the project drawing behind the survey, in this order; those drawn again
// after a section was written; those drawn after the section table.
constexpr int kElementosVista[] = {11, 3, 17, 18, 2, 4, 7, 14};
constexpr int kElementosSeccionGrabada[] = {2, 4, 14};
constexpr int kElementosEdicion[] = {11, 3, 2, 4, 7, 14};

// Colour of the segments of a section's code line: AutoCAD colour index 1 (red), 2 pixels.
constexpr int kColorLineaSeccion = 1;
constexpr int kGrosorLineaSeccion = 2;

// Numbering starts above this when the points file holds no numbered point.
constexpr long kNumeroMinimo = -32768;
// Relative allowance of the tolerance and width checks, so that a value on the limit
// passes despite binary rounding.
constexpr double kHolguraRelativa = 1e-9;

bool Excede(double valor, double limite) {
  return valor > limite + kHolguraRelativa * std::fmax(1.0, std::fabs(limite));
}

// The comma-separated tokens of a code, blanks around each removed.
std::vector<std::string> TokensCodigo(const char* codigo) {
  // Empty tokens are kept so that positions hold: "A,,B" gives three tokens with the second empty.
  // An empty code still gives one empty token, which is why SeccionCerrada may read t[0] without a
  // check.
  std::vector<std::string> tokens;
  std::string actual;
  auto cerrar = [&] {
    const size_t a = actual.find_first_not_of(' ');
    const size_t b = actual.find_last_not_of(' ');
    tokens.push_back(a == std::string::npos ? std::string() : actual.substr(a, b - a + 1));
    actual.clear();
  };
  for (const char* p = codigo; *p; ++p) {
    if (*p == ',') {
      cerrar();
    } else {
      actual += *p;
    }
  }
  cerrar();
  return tokens;
}

std::string Formato(const char* formato, const char* texto) {
  char buffer[600];
  std::snprintf(buffer, sizeof buffer, formato, texto);
  return buffer;
}

// A text into a buffer of the screen, cut at its size.
template <size_t N>
void CopiarTexto(char (&destino)[N], const std::string& origen) {
  const size_t n = origen.size() < N - 1 ? origen.size() : N - 1;
  std::memcpy(destino, origen.data(), n);
  destino[n] = '\0';
}

// The bar buttons call static functions and hand back the data pointer given in PrepararVista. It
// was passed as this, so the cast must name the same class.
CDlgVistaPerfilTransversal* Pantalla(void* dato) {
  return static_cast<CDlgVistaPerfilTransversal*>(dato);
}

}  // namespace

CDlgVistaPerfilTransversal::CDlgVistaPerfilTransversal(CWnd* padre)
    : CDlgBase(IDD_VISTA_TOMA_PERFIL, padre) {
  mapa.FijarPosicionVentana(0, kArribaMapa);
  mapa.FijarTamanoVentana(platform::ui::DisplayWidth(),
                          platform::ui::DisplayHeight() - kMargenMapa);
}

CDlgVistaPerfilTransversal::~CDlgVistaPerfilTransversal() {
  LiberarCapas();
  // Iniciar reserves the alignment records and the screen owns them until here; the check covers
  // an Iniciar that stopped before reserving them.
  if (registrosEje) LiberarMemoria(registrosEje);
}

// ---- Set-up ----

int CDlgVistaPerfilTransversal::Iniciar(const char* eje, const char* transversales,
                                        const char* puntos,
                                        const CVectorBloques<RegPkSeccion>* lista,
                                        double toleranciaSeccion, int pedir,
                                        const char* referencia, double excesoIzq,
                                        double excesoDer) {
  // Iniciar must return 1 before the screen is run: the list, the next point number, the alignment
  // records, the index of the cross-section file and the line of the first section are all set up
  // here, and the later methods use them without checking again. The paths are copied, so the
  // caller's buffers may go.
  std::snprintf(rutaEje, sizeof rutaEje, "%s", eje);
  std::snprintf(rutaTransversales, sizeof rutaTransversales, "%s", transversales);
  std::snprintf(rutaPuntos, sizeof rutaPuntos, "%s", puntos);
  std::snprintf(rutaReferencia, sizeof rutaReferencia, "%s", referencia ? referencia : "");
  tolerancia = toleranciaSeccion;
  pedirCodigo = pedir;
  excesoIzquierdo = excesoIzq;
  excesoDerecho = excesoDer;
  ObtenerNombreFichero(nombreTransversales, rutaTransversales);
  QuitarExtension(nombreTransversales);
  indiceSeccion = 0;
  // An empty list ends here, because DibujarProyecto reads the first section without a check.
  if (!lista || lista->ObtenerNumElementos() == 0) return 0;
  siguienteNumero = CalcularSiguienteNumero(rutaPuntos);
  // A points file that cannot be read cannot be numbered: measuring would give names
  // that the file already holds.
  if (siguienteNumero == 0) return 0;
  const int n = ContarRegistros(rutaEje);
  if (n < 0) {
    MostrarMensajeError(ObtenerMensaje(1, 5, 52));
    return 0;
  }
  registrosEje = static_cast<RegElementoEje*>(ReservarMemoria(n + 1, sizeof(RegElementoEje)));
  if (!registrosEje) return 0;
  if (!LeerRegistrosEje(registrosEje, rutaEje)) {
    MostrarMensajeError(ObtenerMensaje(1, 5, 52));
    return 0;
  }
  numRegistrosEje = n;
  if (!conjunto.CrearIndice(rutaTransversales)) {
    MostrarMensajeError(ObtenerMensaje(1, 8, 89));
    return 0;
  }
  secciones.Vaciar();
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    secciones.Anadir(*lista->ConsultarElementoExistente(i));
  }
  return CrearLineaSeccion(Seccion().pk);
}

// Returns the number for the next point, or 0 when the file exists but cannot be read, which
// Iniciar takes as a refusal. A missing or empty file starts at 1.
int CDlgVistaPerfilTransversal::CalcularSiguienteNumero(const char* ruta) {
  // A points file not yet written holds no point.
  if (!platform::FileExists(ruta)) return 1;
  CVectorBloques<RegPunto> puntos(128);
  if (!LeerListaPuntos(&puntos, ruta)) {
    MostrarMensajeError(ObtenerMensaje(1, 7, 4));
    return 0;
  }
  if (puntos.ObtenerNumElementos() == 0) return 1;
  // The highest number wins, not the last one: names 5, 12 and 7 give 13. Gaps are not filled.
  long mayor = kNumeroMinimo;
  for (int i = 0; i < puntos.ObtenerNumElementos(); ++i) {
    const long numero = NumeroDeNombre(puntos.ConsultarElementoExistente(i)->nombre);
    if (numero > mayor) mayor = numero;
  }
  return static_cast<int>(mayor + 1);
}

// Rebuilds the shared lineaSeccion, against which ProyectarEnSeccion measures. It has to match the
// current section, so CambiarSeccion puts the old line back when that section cannot be written.
int CDlgVistaPerfilTransversal::CrearLineaSeccion(double pk) {
  // The line runs from the left to the right of the alignment; its chainage is the
  // offset from the alignment.
  return CrearEjeTransversal(lineaSeccion, pk, -SEMILONGITUD_LINEA_SECCION,
                             SEMILONGITUD_LINEA_SECCION, registrosEje, numRegistrosEje);
}

// Splits a point into o, the position along the section line, and d, the distance from it. o is 0
// on the alignment and negative to its left: o = -3.2 and d = 0.1 lie 3.2 m left and 0.1 m off the
// section. When the result is 0, o is left untouched.
int CDlgVistaPerfilTransversal::ProyectarEnSeccion(const RegPunto3D& punto, double* o, double* d) {
  RegElementoEje resultado{};
  RegPunto3D p = punto;
  if (!CalcularPkDesplazamiento(&p, 2, lineaSeccion, &resultado, d, 0, 0.0, 0, 0)) return 0;
  *o = resultado.pk;
  return 1;
}

BOOL CDlgVistaPerfilTransversal::OnInitDialog() {
  // While this is 1, position updates, OK and Cancel do nothing, since the map and the first
  // section are not ready.
  iniciando = 1;
  AnadirBotonCancelar();
  AnadirBotonTitulo(&CDlgVistaPerfilTransversal::MostrarMenuPerfilTransversal);
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(1, 3, 80));
  CDlgBase::OnInitDialog();
  if (CWnd* estado = GetDlgItem(IDC_VTP_ESTADO)) {
    // On a display 320 pixels high the text starts at 320 - 18 - 52 = 250 and ends at 302.
    estado->MoveWindow(0, platform::ui::DisplayHeight() - kMargenEstado - kAltoEstado,
                       platform::ui::DisplayWidth(), kAltoEstado);
  }
  teclasTomadas = GXOpenInput() != 0;
  PrepararVista();
  CargarSeccion();
  iniciando = 0;
  return TRUE;
}

void CDlgVistaPerfilTransversal::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_VTP_MAPA, mapa);
}

void CDlgVistaPerfilTransversal::ConstruirCapas() {
  LiberarCapas();
  codigosSeccion.Vaciar();
  // The list holds one code, the configured one for cross-sections, typed as a line so that its
  // points are joined.
  RegCodigo codigo{};
  std::snprintf(codigo.codigo, sizeof codigo.codigo, "%s", g_Configuracion->codigoTransversal);
  codigo.tipo = TIPO_CODIGO_LINEA;
  std::snprintf(codigo.capa, sizeof codigo.capa, "%s", ObtenerMensaje(0, 4, 144));
  codigo.color = kColorLineaSeccion;
  // A line code without a symbol draws no line.
  std::snprintf(codigo.simbolo, sizeof codigo.simbolo, "%s", g_Configuracion->codigoTransversal);
  codigo.auxiliar2 = -1;
  codigosSeccion.Anadir(codigo);
  CVectorBloques<RegPunto> puntos(128), seccion(128);
  if (!LeerListaPuntos(&puntos, rutaPuntos)) return;
  SeleccionarPuntosTransversales(&puntos, &seccion);
  ConstruirCapasTransversales(codigosSeccion, &seccion, &capasCodigo, rutaTransversales);
}

void CDlgVistaPerfilTransversal::LiberarCapas() {
  for (int i = 0; i < capasCodigo.ObtenerNumElementos(); ++i) {
    capasCodigo.ObtenerElementoExistente(i)->Liberar();
  }
  capasCodigo.EliminarTodos();
}

void CDlgVistaPerfilTransversal::DibujarProyecto(const int* elementos, int n) {
  CDlgProgresoDibujo trabajo(this);
  CVectorBloques<int> lista(128);
  for (int i = 0; i < n; ++i) lista.Anadir(elementos[i]);
  // With a reference file the drawing takes the sections and their widths from it, widened by the
  // excesses. Otherwise the chainages come from the list and the widths from its first section,
  // which stands for all because a regular survey uses fixed widths.
  if (rutaReferencia[0]) {
    trabajo.FijarSecciones(rutaReferencia, excesoIzquierdo, excesoDerecho);
  } else {
    for (int i = 0; i < secciones.ObtenerNumElementos(); ++i) {
      trabajo.pks.Anadir(secciones.ConsultarElementoExistente(i)->pk);
    }
    const RegPkSeccion& primera = *secciones.ConsultarElementoExistente(0);
    trabajo.FijarSecciones("", primera.izquierda, primera.derecha);
  }
  trabajo.Ejecutar(&mapa, lista, "");
}

void CDlgVistaPerfilTransversal::PrepararVista() {
  ConstruirCapas();
  DibujarProyecto(kElementosVista, static_cast<int>(std::size(kElementosVista)));
  mapa.MostrarMarcaPosicion(1);
  mapa.MostrarFlechaNorte();
  mapa.FijarVisibleCapa(ObtenerMensaje(0, 4, 141), true);
  mapa.SinBarraMedicion();
  mapa.AnadirBotonesZoom();
  const struct {
    int normal, pulsado;
    AccionBotonBarra accion;
  } botones[] = {
      {BMP_MEDIR_SECCION, BMP_MEDIR_SECCION, &AlPulsarMedirPerfilTransversal},
      {BMP_SECCION_ANTERIOR, BMP_SECCION_ANTERIOR_PULSADO, &AlPulsarAnteriorPerfilTransversal},
      {BMP_SECCION_SIGUIENTE, BMP_SECCION_SIGUIENTE_PULSADO, &AlPulsarSiguientePerfilTransversal},
  };
  for (const auto& b : botones) {
    mapa.AnadirBotonBarra(b.normal, b.pulsado, b.accion, &mapa, this, false, false);
  }
  mapa.MostrarBarra();
  mapa.PrepararVista();
  mapa.Regenerar();
}

// ---- The current section ----

void CDlgVistaPerfilTransversal::CargarSeccion() {
  // verticesSeccion is the working copy that measuring and editing change; verticesCargados keeps
  // what was loaded, so that GrabarSeccion can tell whether anything has to be written. A section
  // missing from the file leaves both empty.
  verticesSeccion.Vaciar();
  verticesCargados.Vaciar();
  mapa.AsegurarCapa(ObtenerMensaje(0, 4, 146));
  const double pk = Seccion().pk;
  const bool enFichero = LeerSeccionPerfil(&conjunto, rutaTransversales, pk, &verticesSeccion) != 0;
  for (int i = 0; i < verticesSeccion.ObtenerNumElementos(); ++i) {
    RegPuntoTransversal& v = *verticesSeccion.ObtenerElementoExistente(i);
    v.pk = pk;  // the section's own chainage, so that a later write compares alike
    verticesCargados.Anadir(v);
  }
  DibujarSeccion();
  // Comes after DibujarSeccion, which sets textoPk and a first status text; here its second line
  // is replaced by the message for a section that the file does not hold.
  if (!enFichero) {
    CopiarTexto(textoEstado, std::string(ObtenerMensaje(1, 1, 76)) + " " + textoPk + "\n" +
                                 ObtenerMensaje(1, 8, 86));
    MostrarEstado();
  }
}

void CDlgVistaPerfilTransversal::DibujarSeccion() {
  const char* capa = ObtenerMensaje(0, 4, 146);
  mapa.VaciarCapa(capa);
  const double pk = Seccion().pk;
  const int n = verticesSeccion.ObtenerNumElementos();
  char lado[300];
  if (n > 0) {
    // The vertices are sorted by offset, so the first and last are the ends. With -8, 0 and 5 the
    // status gives 8 left and 5 right and two segments are drawn; with 2 and 5 the left width is 0
    // and only the right segment is drawn.
    const double primero = verticesSeccion.ConsultarElementoExistente(0)->desplazamiento;
    const double ultimo = verticesSeccion.ConsultarElementoExistente(n - 1)->desplazamiento;
    const double izquierda = primero < 0.0 ? primero : 0.0;
    const double derecha = ultimo > 0.0 ? ultimo : 0.0;
    std::snprintf(lado, sizeof lado, ObtenerMensaje(1, 8, 88), n, std::fabs(izquierda), derecha);
    RegPunto3D eje{}, pIzq{}, pDer{};
    double azimut = 0.0, radio = 0.0;
    const bool hayEje =
        CalcularPuntoEnPk(numRegistrosEje, registrosEje, pk, 0.0, &eje, &azimut, &radio) != 0;
    const bool hayIzq = primero < 0.0 && CalcularPuntoEnPk(numRegistrosEje, registrosEje, pk,
                                                           primero, &pIzq, &azimut, &radio);
    const bool hayDer = ultimo > 0.0 && CalcularPuntoEnPk(numRegistrosEje, registrosEje, pk,
                                                          ultimo, &pDer, &azimut, &radio);
    auto segmento = [&](const RegPunto3D& a, const RegPunto3D& b) {
      auto* s = new CSegmentoMapa(a, b);
      s->FijarColor(RGB(0, 0, 255));
      mapa.AnadirEntidad(capa, s);
    };
    // The segments meet at the alignment, whose point is taken at offset 0. If that point cannot
    // be computed but both ends can, one segment joins the ends.
    if (hayEje) {
      if (hayIzq) segmento(eje, pIzq);
      if (hayDer) segmento(eje, pDer);
    } else if (hayIzq && hayDer) {
      segmento(pIzq, pDer);
    }
    mapa.Regenerar();
  } else {
    std::snprintf(lado, sizeof lado, "%s", ObtenerMensaje(1, 8, 87));
  }
  // textoPk is renewed with the current section's chainage, which replaces a value typed in
  // AlElegirIrAPkPerfilTransversal and is offered there next time.
  std::snprintf(textoPk, sizeof textoPk, "%0.3lf", pk);
  CopiarTexto(textoEstado, std::string(ObtenerMensaje(1, 1, 76)) + " " + textoPk + "\n" + lado);
  MostrarEstado();
}

void CDlgVistaPerfilTransversal::MostrarEstado() { SetDlgItemText(IDC_VTP_ESTADO, textoEstado); }

void CDlgVistaPerfilTransversal::ActualizarEstado(const RegPunto3D* punto) {
  // A position arriving while the screen opens or a point is being measured would overwrite the
  // status or use a section not yet loaded.
  if (iniciando || midiendo) return;
  double o = 0.0, d = 0.0;
  if (!ProyectarEnSeccion(*punto, &o, &d)) {
    char fallo[300];
    std::snprintf(fallo, sizeof fallo, ObtenerMensaje(1, 8, 85), 1000);
    CopiarTexto(textoEstado,
                std::string(ObtenerMensaje(1, 1, 76)) + " " + textoPk + "\n  \n" + fallo);
    MostrarEstado();
    return;
  }
  char posicion[200];
  // The configured longitudinal tolerance chooses only the wording: with 0.05, d = 0.03 counts as
  // on the section and shows o alone, while d = -0.40 shows 0.40 and o with the text for the
  // negative side. The limits warning below uses tolerancia instead.
  if (std::fabs(d) < g_Configuracion->toleranciaLongitudinal) {
    std::snprintf(posicion, sizeof posicion, ObtenerMensaje(1, 8, 78), o);
  } else if (d > 0.0) {
    std::snprintf(posicion, sizeof posicion, ObtenerMensaje(1, 8, 79), d, o);
  } else {
    std::snprintf(posicion, sizeof posicion, ObtenerMensaje(1, 8, 80), std::fabs(d), o);
  }
  char cota[200];
  std::snprintf(cota, sizeof cota, ObtenerMensaje(1, 8, 81), punto->Z,
                verticesSeccion.ObtenerNumElementos());
  const int fuera = ComprobarLimites(o, d);
  const char* aviso = fuera == 3 ? ObtenerMensaje(1, 8, 82)
                      : fuera == 1 ? ObtenerMensaje(1, 8, 83)
                      : fuera == 2 ? ObtenerMensaje(1, 8, 84)
                                   : "";
  CopiarTexto(textoEstado, std::string(ObtenerMensaje(1, 1, 76)) + " " + textoPk + "\n" +
                               posicion + "\n" + cota + "\n" + aviso);
  MostrarEstado();
}

// 1 out of tolerance, 2 out of width, 3 both, 0 inside.
int CDlgVistaPerfilTransversal::ComprobarLimites(double o, double d) {
  // The result is made of two bits, so passing both limits gives 3. The left width is stored
  // negative: with tolerance 0.5 and widths -20 and 20, o = -21 and d = 0.7 give 1 | 2 = 3, while
  // o = -19 and d = 0.7 give 1.
  const RegPkSeccion& s = Seccion();
  const int fueraTolerancia = Excede(std::fabs(d), tolerancia) ? 1 : 0;
  const int fueraAncho =
      (o < 0.0 && Excede(-o, -s.izquierda)) || (o > 0.0 && Excede(o, s.derecha)) ? 2 : 0;
  return fueraTolerancia | fueraAncho;
}

// ---- Measuring ----

int CDlgVistaPerfilTransversal::MedirPunto() {
  if (!CargarConfiguracion(&g_Configuracion)) return 0;
  // A second request during a running measurement stores nothing.
  if (midiendo) return 0;
  midiendo = 1;
  const int almacenado = MedirPuntoProtegido();
  // Cleared before ActualizarEstado, which does nothing while it is set.
  midiendo = 0;
  if (!almacenado) return 0;
  const RegPunto3D xyz{puntoActual.x, puntoActual.y, puntoActual.z};
  ActualizarEstado(&xyz);
  return 1;
}

int CDlgVistaPerfilTransversal::MedirYProyectar(double* distancia, double* hz, double* v,
                                                RegPunto3D* xyz, double* o, double* d) {
  // The outputs count only when the result is 1. A point must pass three steps: be measured, be
  // computed from the station, and project onto the section line.
  if (!MedirDistanciaAngulos(distancia, hz, v, 1, 0)) return 0;
  const int radiacion = RadiarLectura(xyz, *distancia, *hz, *v, g_CoordenadasEstacionLecturas,
                                      g_AlturaInstrumentoLecturas, g_AlturaPrisma,
                                      g_CorreccionOrientacionLecturas, g_FactorEscala);
  if (radiacion != RADIACION_CORRECTA) {
    AvisarRadiacion(radiacion);
    return 0;
  }
  if (!ProyectarEnSeccion(*xyz, o, d)) {
    MostrarMensajeError(ObtenerMensaje(1, 8, 90));
    return 0;
  }
  return 1;
}

int CDlgVistaPerfilTransversal::PedirCodigo() {
  if (!pedirCodigo) {
    ultimoCodigo[0] = '\0';
    return 1;
  }
  CDlgIntroducirValor dialogo(this);
  dialogo.FijarEtiqueta(ObtenerMensaje(1, 8, 95));
  dialogo.FijarTitulo(ObtenerMensaje(1, 2, 61));
  dialogo.FijarValor(ultimoCodigo);
  // Cancel does not drop the measurement: the point is stored with the last accepted code. Only a
  // refused code returns 0 and stops the storing.
  if (dialogo.DoModal() != IDOK) return 1;
  // The user code is one word of the cross-section file and one token of the points
  // file's code: a blank would cut it there, a comma would make the point read as the
  // start of another section. A refused code leaves the last one offered.
  if (std::strpbrk(dialogo.Valor(), ", \t")) {
    MostrarAviso(ObtenerMensaje(1, 8, 96));
    return 0;
  }
  CopiarTexto(ultimoCodigo, dialogo.Valor());
  return 1;
}

int CDlgVistaPerfilTransversal::MedirPuntoProtegido() {
  std::memset(&puntoActual, 0, sizeof puntoActual);
  // The point takes the next number as its name, but siguienteNumero rises only in GuardarPunto,
  // so a failed attempt leaves the number free for the next one.
  std::snprintf(puntoActual.nombre, sizeof puntoActual.nombre, "%d", siguienteNumero);
  if (SeccionCerrada()) {
    MostrarMensajeError(ObtenerMensaje(0, 10, 41));
    return 0;
  }
  PausarLectura();
  RegMedidaSeccion m{};
  // Each step runs only if the one before it succeeded, and nothing is stored before GuardarPunto.
  // No step returns directly, so ReanudarLectura is reached after a failure too.
  int correcto = MedirYProyectar(&m.distancia, &m.hz, &m.v, &m.xyz, &m.o, &m.d);
  if (correcto) correcto = AceptarLimites(m.o, m.d);
  if (correcto) correcto = PedirCodigo();
  if (correcto) correcto = GuardarPunto(m);
  ReanudarLectura();
  return correcto;
}

int CDlgVistaPerfilTransversal::AceptarLimites(double o, double d) {
  // The limits do not forbid a point: outside them the user decides. Message 91 is for both
  // limits, 92 for the tolerance and 93 for the width.
  const int fuera = ComprobarLimites(o, d);
  if (!fuera) return 1;
  const int indice = fuera == 3 ? 91 : fuera == 1 ? 92 : 93;
  const std::string pregunta =
      std::string(ObtenerMensaje(1, 8, indice)) + "\n" + ObtenerMensaje(1, 8, 94);
  return MostrarPregunta(pregunta.c_str());
}

int CDlgVistaPerfilTransversal::GuardarPunto(const RegMedidaSeccion& m) {
  const RegPkSeccion& s = Seccion();
  const char* c = g_Configuracion->codigoTransversal;
  // Taken before the vertex is added, when an empty list still means that this point opens the
  // section; both codes below depend on it.
  const int primero = verticesSeccion.ObtenerNumElementos() == 0;
  puntoActual.x = m.xyz.X;
  puntoActual.y = m.xyz.Y;
  puntoActual.z = m.xyz.Z;
  CodigoPuntoSeccion(puntoActual.codigo, sizeof puntoActual.codigo, c, nombreTransversales,
                     ultimoCodigo, s.pk, primero);
  CodigoMapaPuntoSeccion(codigoMapa, sizeof codigoMapa, c, nombreTransversales, ultimoCodigo,
                         s.pk, primero);
  // The points file first: a point it does not hold is stored nowhere else.
  if (!AnadirPuntoFichero(&puntoActual)) return 0;
  // The result is not used: the point is already in the points file, so a field book that cannot
  // be written shows its message and the vertex is still added.
  AnadirLecturaLevantamiento(siguienteNumero, m.distancia, m.hz, m.v, puntoActual.codigo);
  RegPuntoTransversal vertice{};
  vertice.pk = s.pk;
  vertice.desplazamiento = m.o;
  vertice.cota = m.xyz.Z;
  std::snprintf(vertice.codigo, sizeof vertice.codigo, "%s", ultimoCodigo);
  verticesSeccion.Anadir(vertice);
  // The new vertex is put in its place, as DibujarSeccion reads the first and last vertices as the
  // ends: a point at -4 taken after one at 6 moves ahead of it.
  OrdenarPuntosTransversalesEstable(verticesSeccion.ObtenerDatosContiguos(),
                                    verticesSeccion.ObtenerNumElementos());
  DibujarSeccion();
  ++siguienteNumero;
  return 1;
}

int CDlgVistaPerfilTransversal::AnadirPuntoFichero(const RegPunto* punto) {
  // The line is formatted and its length checked before the file is touched, so a point too long
  // for a record is refused and not written cut.
  char linea[TAM_LINEA_FORMATEADA];
  if (!FormatearPuntoEnFichero(linea, punto, rutaPuntos) ||
      std::strlen(linea) - 1 > MAX_CARACTERES_LINEA_REGISTRO ||
      !platform::AppendToFile(rutaPuntos, linea, true)) {
    MostrarMensajeError(ObtenerMensaje(1, 8, 51));
    return 0;
  }
  ReproducirSonido("aviso.wav");
  return 1;
}

int CDlgVistaPerfilTransversal::AnadirLecturaLevantamiento(long numero, double distancia,
                                                           double hz, double v,
                                                           const char* codigo) {
  char libro[TAM_RUTA];
  // A project with no field book has nothing to record, which counts as success.
  if (ObtenerComponenteProyecto(libro, COMPONENTE_LECTURAS, g_RutaProyecto) != 1) return 1;
  RegLecturaPunto lectura;
  lectura.numero = numero;
  lectura.hz = hz;
  lectura.v = v;
  lectura.distancia = distancia;
  lectura.alturaPrisma = g_AlturaPrisma;
  std::snprintf(lectura.codigo, sizeof lectura.codigo, "%s", codigo);
  char linea[1024];
  if (!FormatearLineaPunto(linea, sizeof linea, lectura)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 87));
    return 0;
  }
  // This opening writes no line: it tells a book that cannot be opened, message 86, from a line
  // that cannot be written, message 87.
  FILE* f = std::fopen(platform::NativePath(libro).c_str(), "a");
  if (!f) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 86));
    return 0;
  }
  std::fclose(f);
  if (!platform::AppendToFile(libro, linea, true)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 87));
    return 0;
  }
  return 1;
}

// Tells from the points file whether the current section has already been ended, in which case
// MedirPuntoProtegido takes no more points. The opening point is found by its second and third
// tokens, the cross-section file name and the section label; the section is ended if a later point
// has the closing code or opens another section.
int CDlgVistaPerfilTransversal::SeccionCerrada() {
  CVectorBloques<RegPunto> puntos(128), seccion(128);
  // An unreadable file counts as closed, so nothing is measured; a missing one holds no points and
  // counts as open.
  if (platform::FileExists(rutaPuntos) && !LeerListaPuntos(&puntos, rutaPuntos)) return 1;
  SeleccionarPuntosTransversales(&puntos, &seccion);
  char etiqueta[300];
  std::snprintf(etiqueta, sizeof etiqueta, "%s %d", ObtenerMensaje(0, 10, 40),
                PkEnteroSeccion(Seccion().pk));
  const std::string fin = Formato(ObtenerMensaje(0, 10, 35), g_Configuracion->codigoTransversal);
  int inicio = -1;
  // Searched from the end so that the latest opening counts if the section was entered more than
  // once.
  for (int i = seccion.ObtenerNumElementos() - 1; i >= 0 && inicio < 0; --i) {
    const std::vector<std::string> t = TokensCodigo(seccion.ConsultarElementoExistente(i)->codigo);
    if (t.size() > 2 && CompararSinMayusculas(t[1].c_str(), nombreTransversales) == 0 &&
        CompararSinMayusculas(t[2].c_str(), etiqueta) == 0) {
      inicio = i;
    }
  }
  if (inicio < 0) return 0;
  // With section 20 opened at index 4, a plain point at 5 and section 40 opened at 6, section 20
  // is ended because the code at 6 has more than two tokens, while section 40 is still open.
  for (int i = inicio + 1; i < seccion.ObtenerNumElementos(); ++i) {
    const std::vector<std::string> t = TokensCodigo(seccion.ConsultarElementoExistente(i)->codigo);
    if (t.size() > 2 || t[0] == fin) return 1;
  }
  return 0;
}

// ---- Leaving a section ----

void CDlgVistaPerfilTransversal::CerrarSeccion() {
  // Gives the last point of the points file the closing code. A file that cannot be read or has no
  // points, or a code that takes no closing form, leaves everything as it is.
  CVectorBloques<RegPunto> puntos(128);
  if (!LeerListaPuntos(&puntos, rutaPuntos) || puntos.ObtenerNumElementos() == 0) return;
  RegPunto* ultimo = puntos.ObtenerElementoExistente(puntos.ObtenerNumElementos() - 1);
  if (!CodigoCierreSeccion(ultimo->codigo, sizeof ultimo->codigo,
                           g_Configuracion->codigoTransversal)) {
    return;
  }
  // Only that point's line changes: comments, header rows and the other points stay as the
  // file holds them.
  if (!ReemplazarUltimoPuntoFichero(rutaPuntos, ultimo)) {
    MostrarMensajeError(ObtenerMensaje(1, 8, 51));
  }
}

int CDlgVistaPerfilTransversal::GrabarSeccion() {
  const int n = verticesSeccion.ObtenerNumElementos();
  // An unchanged section is not written and counts as success. The doubles are compared exactly,
  // which works because verticesCargados is copied from the same values, not read back from text.
  if (n == verticesCargados.ObtenerNumElementos()) {
    bool iguales = true;
    for (int i = 0; i < n && iguales; ++i) {
      const RegPuntoTransversal& a = *verticesSeccion.ConsultarElementoExistente(i);
      const RegPuntoTransversal& b = *verticesCargados.ConsultarElementoExistente(i);
      iguales = a.pk == b.pk && a.desplazamiento == b.desplazamiento && a.cota == b.cota &&
                CompararSinMayusculas(a.codigo, b.codigo) == 0;
    }
    if (iguales) return 1;
  }
  {
    CWaitCursor espera;
    if (!conjunto.ReemplazarSeccion(verticesSeccion, Seccion().pk, rutaTransversales)) {
      MostrarMensajeError(ObtenerMensaje(1, 8, 114));
      return 0;
    }
  }
  verticesCargados.Vaciar();
  for (int i = 0; i < n; ++i) verticesCargados.Anadir(*verticesSeccion.ConsultarElementoExistente(i));
  // The old drawing is removed before the project is drawn again from the changed file, so that
  // outdated lines do not stay beneath.
  const int capas[][3] = {{0, 4, 144}, {0, 4, 142}, {0, 4, 134}, {0, 4, 138}, {0, 4, 136}, {0, 4, 137}};
  for (const auto& c : capas) mapa.EliminarCapa(ObtenerMensaje(c[0], c[1], c[2]));
  DibujarProyecto(kElementosSeccionGrabada, static_cast<int>(std::size(kElementosSeccionGrabada)));
  mapa.EliminarCapa(ObtenerMensaje(0, 4, 146));
  mapa.Regenerar();
  return 1;
}

// The list has to be in ascending chainage. With sections at 0, 10, 20 and 30, x = 20 gives index
// 2, x = 14 gives 1, the section before it, x = -5 gives 0 and x = 99 gives 3.
int CDlgVistaPerfilTransversal::BuscarSeccion(double x) const {
  const int n = secciones.ObtenerNumElementos();
  if (n == 0) return indiceSeccion;
  if (x <= secciones.ConsultarElementoExistente(0)->pk) return 0;
  if (x >= secciones.ConsultarElementoExistente(n - 1)->pk) return n - 1;
  // A section at the chainage typed is taken before the one whose span holds it, so that a
  // chainage equal to a section's gives that section and not the one before it.
  for (int i = 0; i < n; ++i) {
    if (std::fabs(secciones.ConsultarElementoExistente(i)->pk - x) < TOLERANCIA_PK_REFERENCIA) {
      return i;
    }
  }
  for (int i = 0; i + 1 < n; ++i) {
    if (secciones.ConsultarElementoExistente(i)->pk <= x &&
        x <= secciones.ConsultarElementoExistente(i + 1)->pk) {
      return i;
    }
  }
  return indiceSeccion;
}

void CDlgVistaPerfilTransversal::CambiarSeccion(int tipo) {
  PausarBarraEstado();
  int destino = indiceSeccion;
  const int n = secciones.ObtenerNumElementos();
  if (tipo == SECCION_ANTERIOR) {
    if (indiceSeccion == 0) {
      ReanudarBarraEstado();
      return;
    }
    destino = indiceSeccion - 1;
  } else if (tipo == SECCION_SIGUIENTE) {
    if (indiceSeccion >= n - 1) {
      ReanudarBarraEstado();
      return;
    }
    destino = indiceSeccion + 1;
  } else if (tipo == SECCION_EN_PK) {
    destino = BuscarSeccion(std::atof(textoPk));
  }
  // The line for the destination is built before the current section is written, so a chainage
  // without a line stops the move with nothing written. The old line is kept aside for a write
  // that fails, as the screen then stays on the old section.
  RegElementoEje lineaActual[2] = {lineaSeccion[0], lineaSeccion[1]};
  if (CrearLineaSeccion(secciones.ConsultarElementoExistente(destino)->pk)) {
    // A section that cannot be written keeps the screen on it, with its vertices.
    if (GrabarSeccion()) {
      // The index changes only after the write, because GrabarSeccion stores the vertices under
      // the chainage of the current section.
      indiceSeccion = destino;
      CargarSeccion();
    } else {
      lineaSeccion[0] = lineaActual[0];
      lineaSeccion[1] = lineaActual[1];
    }
  }
  ReanudarBarraEstado();
}

// ---- Bar, menu and keys ----

void CDlgVistaPerfilTransversal::AlPulsarMedirPerfilTransversal(void*, void* dato) {
  CDlgVistaPerfilTransversal* p = Pantalla(dato);
  if (p->MedirPunto()) p->AnadirPuntoAVista();
}

void CDlgVistaPerfilTransversal::AnadirPuntoAVista() {
  const RegPunto3D xyz{puntoActual.x, puntoActual.y, puntoActual.z};
  mapa.AnadirEntidad(ObtenerMensaje(0, 4, 134),
                     new CPuntoTopograficoMapa(xyz, puntoActual.nombre, codigoMapa));
  char etiqueta[64];
  // The layer is found by this text, so the three decimals must match the form of the code stored
  // in it: chainage 20 looks for "20.000".
  std::snprintf(etiqueta, sizeof etiqueta, "%0.3lf", Seccion().pk);
  AnadirPuntoACapaTransversal(codigosSeccion, puntoActual, &capasCodigo, rutaTransversales,
                              etiqueta);
  for (int i = capasCodigo.ObtenerNumElementos() - 1; i >= 0; --i) {
    const RegCapaCodigo* capa = capasCodigo.ConsultarElementoExistente(i);
    if (CompararSinMayusculas(capa->codigo, etiqueta) != 0) continue;
    const int lineas = capa->lineas ? capa->lineas->ObtenerNumElementos() : 0;
    if (lineas == 0) break;
    // Only the newest segment is added to the map: of the last line's vertices A, B and C the one
    // from B to C is drawn. With a single vertex there is nothing to join yet.
    const CPolilinea* linea = capa->lineas->ConsultarElementoExistente(lineas - 1);
    const int m = linea->ObtenerNumElementos();
    if (m >= 2) {
      const RegVertice& a = *linea->ConsultarElementoExistente(m - 2);
      const RegVertice& b = *linea->ConsultarElementoExistente(m - 1);
      auto* segmento = new CSegmentoMapa(RegPunto3D{a.X, a.Y, a.Z}, RegPunto3D{b.X, b.Y, b.Z});
      segmento->FijarColorIndice(kColorLineaSeccion);
      segmento->FijarGrosor(kGrosorLineaSeccion);
      mapa.AnadirEntidad(ObtenerMensaje(0, 4, 144), segmento);
    }
    break;
  }
  mapa.Regenerar();
}

void CDlgVistaPerfilTransversal::AlPulsarAnteriorPerfilTransversal(void*, void* dato) {
  CDlgVistaPerfilTransversal* p = Pantalla(dato);
  p->PausarBarraEstado();
  // Closing comes before the move: once the last point carries the closing code, SeccionCerrada
  // refuses more points for this section.
  p->CerrarSeccion();
  p->CambiarSeccion(SECCION_ANTERIOR);
  p->ReanudarBarraEstado();
}

void CDlgVistaPerfilTransversal::AlPulsarSiguientePerfilTransversal(void*, void* dato) {
  CDlgVistaPerfilTransversal* p = Pantalla(dato);
  p->PausarBarraEstado();
  p->CerrarSeccion();
  p->CambiarSeccion(SECCION_SIGUIENTE);
  p->ReanudarBarraEstado();
}

void CDlgVistaPerfilTransversal::MostrarMenuPerfilTransversal() {
  VaciarMenu();
  AnadirEntradaMenu(ENTRADA_TITULO, ObtenerMensaje(0, 9, 2), nullptr);
  AnadirComandoMenu(ObtenerMensaje(1, 9, 10), [this] { AlElegirIrAPkPerfilTransversal(); });
  char editar[80];
  std::snprintf(editar, sizeof editar, " %s", ObtenerMensaje(0, 1, 20));
  AnadirComandoMenu(editar, [this] { AlElegirEditarSeccionPerfilTransversal(); });
  AnadirSeparadorMenu();
  AnadirComandoMenu(ObtenerMensaje(2, 10, 33), [this] {
    if (!g_Configuracion->conPrisma) {
      MostrarAviso(ObtenerMensaje(2, 10, 37));
      return;
    }
    if (PantallaAlturaJalon pantalla = ObtenerPantallaAlturaJalon()) {
      PausarLectura();
      pantalla();
      ReanudarLectura();
    }
  });
  AnadirComandoMenu(ObtenerMensaje(2, 10, 34), [this] { CambiarPrecisionLecturaReplanteo(this); });
  AnadirSeparadorMenu();
  AnadirComandoMenu(ObtenerMensaje(0, 9, 8), [this] { AlElegirPropiedadesPerfilTransversal(); });
  AnadirComandoMenu(ObtenerMensaje(0, 9, 9), [this] { AlElegirCapasPerfilTransversal(); });
  MostrarMenu();
}

void CDlgVistaPerfilTransversal::AlElegirIrAPkPerfilTransversal() {
  CDlgIntroducirValor dialogo(this);
  dialogo.FijarEtiqueta(ObtenerMensaje(0, 1, 5));
  dialogo.FijarTitulo(ObtenerMensaje(0, 3, 107));
  dialogo.FijarValor(textoPk);
  if (dialogo.DoModal() == IDOK && dialogo.Valor()[0]) {
    CopiarTexto(textoPk, dialogo.Valor());
    CambiarSeccion(SECCION_EN_PK);
  }
}

void CDlgVistaPerfilTransversal::AlElegirEditarSeccionPerfilTransversal() {
  PausarLectura();
  EditarSeccion();
  mapa.BorrarEntidades();
  DibujarProyecto(kElementosEdicion, static_cast<int>(std::size(kElementosEdicion)));
  mapa.Regenerar();
  ReanudarLectura();
}

void CDlgVistaPerfilTransversal::EditarSeccion() {
  const int n = verticesSeccion.ObtenerNumElementos();
  if (n == 0) {
    MostrarAviso(ObtenerMensaje(1, 8, 99));
    return;
  }
  CTablaTransversales tabla;
  for (int i = 0; i < n; ++i) tabla.conjunto.vertices.Anadir(*verticesSeccion.ConsultarElementoExistente(i));
  tabla.MostrarTabla(false);
  if (tabla.aceptada == 1) {
    verticesSeccion.Vaciar();
    for (int i = 0; i < tabla.conjunto.vertices.ObtenerNumElementos(); ++i) {
      verticesSeccion.Anadir(*tabla.conjunto.vertices.ConsultarElementoExistente(i));
    }
    // When the number of vertices has changed, the points file's table is opened too, so that its
    // points can be brought into line.
    if (verticesSeccion.ObtenerNumElementos() != n) {
      CTablaPuntos puntos(rutaPuntos);
      puntos.MostrarTabla(false);
      puntos.Guardar();
    }
  }
  const int m = verticesSeccion.ObtenerNumElementos();
  // Edited offsets may be out of order, and DibujarSeccion needs them sorted.
  if (m > 0) OrdenarPuntosTransversalesEstable(verticesSeccion.ObtenerDatosContiguos(), m);
  DibujarSeccion();
  GrabarSeccion();
  // The points file may have changed above, so the code layers are read from it again.
  ConstruirCapas();
}

void CDlgVistaPerfilTransversal::AlElegirPropiedadesPerfilTransversal() {
  PausarBarraEstado();
  CDlgPropiedades dialogo(this);
  dialogo.LeerDeVista(mapa);
  if (dialogo.DoModal() == IDOK) dialogo.AplicarAVista(mapa);
  mapa.Regenerar();
  ReanudarBarraEstado();
}

void CDlgVistaPerfilTransversal::AlElegirCapasPerfilTransversal() {
  PausarBarraEstado();
  const bool franja = mapa.EsVisibleCapaFranja();
  CDlgCapas dialogo(this);
  if (dialogo.CargarCapas(mapa)) {
    dialogo.DoModal();
    dialogo.AplicarVisibilidad(mapa);
    mapa.AplicarCapaFranja(franja);
  }
  mapa.Regenerar();
  ReanudarBarraEstado();
}

BOOL CDlgVistaPerfilTransversal::PreTranslateMessage(MSG* mensaje) {
  // The capture key stores the point without adding it to the map, and nothing else sees it.
  if (mensaje->message == WM_KEYDOWN &&
      static_cast<int>(mensaje->wParam) == g_Configuracion->teclaCaptura) {
    MedirPunto();
    return TRUE;
  }
  return CDlgBase::PreTranslateMessage(mensaje);
}

int CDlgVistaPerfilTransversal::Terminar() {
  // Gives 0 while the screen opens, so OK is ignored then. Otherwise the points file gets its
  // closing code first and the section is then written to the cross-section file; the result is
  // that of the write.
  if (iniciando) return 0;
  CerrarSeccion();
  return GrabarSeccion();
}

void CDlgVistaPerfilTransversal::OnOK() {
  // A section that cannot be written keeps the screen open on it.
  if (!Terminar()) return;
  // The keys are released only once the section has been dealt with and the screen is about to
  // close; the flag keeps them from being released twice.
  if (teclasTomadas) GXCloseInput();
  teclasTomadas = false;
  CDlgBase::OnOK();
}

void CDlgVistaPerfilTransversal::OnCancel() {
  if (iniciando) return;
  // Cancel leaves even when the section cannot be written: its points stay in the points
  // file, from which the section can be entered again.
  Terminar();
  if (teclasTomadas) GXCloseInput();
  teclasTomadas = false;
  CDlgBase::OnCancel();
}
