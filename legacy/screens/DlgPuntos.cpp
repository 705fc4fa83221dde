// The older point stake-out screen: template resources/dialogos/Puntos.rc.
#include "legacy/screens/DlgPuntos.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "core/CuadrosMensaje.h"
#include "core/Sonidos.h"
#include "core/UltimaEstacion.h"
#include "core/Unidades.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "legacy/screens/DibujoAnterior.h"
#include "legacy/screens/GuiaReplanteoAnterior.h"
#include "project/FicheroLecturas.h"
#include "project/Proyecto.h"
#include "resources/dialogos/Puntos.h"
#include "tools/DlgEdicionPuntos.h"
#include "tools/DlgIntroducirValor.h"

namespace {

// Guides the surveyor to a design point and stores what was measured there. The opener's set-up
// leaves the design point, its name and the selection limits, so it must run before the dialog
// opens; OnInitDialog then prepares controls and plan and calls Iniciar, which works out the
// direction and distance to aim for. Two paths lead to puntoMedido_: OnMedir takes one full
// reading and ends in CalcularMedida, while in remote mode CicloRemoto takes running readings and
// ends in ActualizarGuiaLectura. The plan and OnGrabar work from that point, and Mover changes the
// design point and goes through Iniciar again.
constexpr int BMP_ZOOM_MAS = 307, BMP_ZOOM_MENOS = 308, BMP_CONFIG = 302, BMP_GRABAR = 306,
              BMP_INICIAR = 503, BMP_EDITAR = 490, BMP_EDITAR_PULSADO = 491,
              BMP_EDITAR_FOCO = 492, BMP_COORDENADAS = 286, BMP_COORDENADAS_PULSADO = 532,
              BMP_COORDENADAS_FOCO = 533, BMP_MEDIR = 449, BMP_MEDIR_REMOTO = 261;
// A reading shorter than this is no reading of the prism (metres).
constexpr double DISTANCIA_MINIMA_MEDIDA = 0.1;

// Program-wide: the question about a zero target height (asked once a screen), the failed
// remote cycles in a row (the tenth clears the measured point) and the cycles since the
// last fitted drawing.
int g_PreguntarAlturaCero = 1;
CContadorCiclos g_FallosPuntos(9);
int g_CiclosEncuadre = 0;

SelectorPuntoAnterior g_SelectorPunto = nullptr;

const int VALORES_GUIA[] = {IDC_PTS_ADELANTE, IDC_PTS_LADO, IDC_PTS_SUBIR,
                            IDC_PTS_AZIMUT, IDC_PTS_DISTANCIA, IDC_PTS_COTA};

}  // namespace

void FijarSelectorPuntoAnterior(SelectorPuntoAnterior selector) { g_SelectorPunto = selector; }
SelectorPuntoAnterior ObtenerSelectorPuntoAnterior() {
  return g_SelectorPunto;
}
int ElegirPuntoAnterior(CWnd* padre, const RegPunto3D& inicial, RegPunto3D* punto, char* nombre) {
  return g_SelectorPunto ? g_SelectorPunto(padre, inicial, punto, nombre) : 0;
}

void CDlgPuntos::ReiniciarContadores() {
  g_PreguntarAlturaCero = 1;
  g_FallosPuntos.Reiniciar();
  g_CiclosEncuadre = 0;
}

CDlgPuntos::CDlgPuntos(CWnd* padre)
    : CDlgMedicionAnterior(IDD_PUNTOS, padre,
                           RegControlesMedicion{.medir = IDC_PTS_MEDIR,
                                                .grabar = IDC_PTS_GRABAR,
                                                .coordenadas = IDC_PTS_COORDENADAS,
                                                .config = IDC_PTS_CONFIG}),
      lista_(128) {
  // The other two program-wide counts are not reset here and carry over from an earlier screen
  // until ReiniciarContadores or the remote cycle sets them back.
  g_PreguntarAlturaCero = 1;
}

CDlgPuntos::~CDlgPuntos() = default;

// ---------------------------------------------------------------------------
// Set-up by the opener

int CDlgPuntos::EstablecerSeleccion(int modo, int primero, int ultimo, int paso, const char* codigo) {
  lista_.Vaciar();
  modo_ = modo;
  primero_ = primero;
  ultimo_ = ultimo;
  paso_ = paso;
  // A null code becomes an empty text, and a code longer than 255 bytes is cut with its terminator
  // kept.
  std::snprintf(codigo_, sizeof codigo_, "%s", codigo ? codigo : "");
  if (!ObtenerFicheroPuntos(ficheroPuntos_)) return 0;
  if (!LeerListaPuntos(&lista_, ficheroPuntos_)) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 5));
    return 0;
  }
  PuntoDeLista(primero);
  return 1;
}

void CDlgPuntos::EstablecerPunto(int modo, double x, double y, double z) {
  lista_.Vaciar();
  ficheroPuntos_[0] = '\0';
  paso_ = primero_ = ultimo_ = 0;
  codigo_[0] = '\0';
  modo_ = modo;
  // Any other mode stops here: the list and the selection limits are already cleared, but the
  // former design point and its name stay.
  if (modo != SELECCION_MANUAL && modo != SELECCION_CAD) return;
  puntoDiseno_ = RegPunto3D{x, y, z};
  std::snprintf(nombreDiseno_, sizeof nombreDiseno_, "%s",
                modo == SELECCION_MANUAL ? "Manual" : "CAD");
}

void CDlgPuntos::EstablecerPuntoCatalogo(int modo, double x, double y, double z) {
  // This call also writes the fixed name, so the catalogue's name has to be put over it
  // afterwards.
  EstablecerPunto(modo, x, y, z);
  if (modo == SELECCION_MANUAL || modo == SELECCION_CAD)
    std::snprintf(nombreDiseno_, sizeof nombreDiseno_, "%s",
                  ObtenerMensaje(2, 9, modo == SELECCION_MANUAL ? 176 : 177));
}

void CDlgPuntos::PuntoDeLista(int indice) {
  // The record is copied into the design point, which therefore no longer depends on the list.
  // Without a record the index, point and name all stay as they were.
  const RegPunto* p = lista_.ObtenerElemento(indice);
  if (!p) return;
  indiceActual_ = indice;
  puntoDiseno_ = RegPunto3D{p->x, p->y, p->z};
  std::snprintf(nombreDiseno_, sizeof nombreDiseno_, "%s", p->nombre);
}

// ---------------------------------------------------------------------------
// Texts

void CDlgPuntos::Guiones() {
  for (int id : VALORES_GUIA) Texto(id, "-");
}

void CDlgPuntos::Habilitar(int id, bool habilitado) {
  if (CWnd* control = GetDlgItem(id)) control->EnableWindow(habilitado ? TRUE : FALSE);
}

// ---------------------------------------------------------------------------
// Opening

BOOL CDlgPuntos::OnInitDialog() {
  CDlgBaseLectura::OnInitDialog();
  SetWindowText(ObtenerMensaje(3, 9, 133));
  // The "Número" label: the catalogue's (3,3,13) names the prism height elsewhere.
  Texto(IDC_PTS_ETIQUETA_NUMERO, ObtenerMensaje(2, 1, 93));
  Texto(IDC_PTS_ETIQUETA_JALON, ObtenerMensaje(3, 6, 6));
  Texto(IDC_PTS_MODO_FINO, ObtenerMensaje(2, 9, 72));
  Texto(IDC_PTS_GRUPO_TEORICOS, ObtenerMensaje(3, 9, 89));
  Texto(IDC_PTS_GRUPO_MOVER, ObtenerMensaje(3, 9, 90));
  PrepararMedicion(true);
  for (int id : {IDC_PTS_ADELANTE, IDC_PTS_LADO, IDC_PTS_SUBIR, IDC_PTS_ETIQUETA_ADELANTE,
                 IDC_PTS_ETIQUETA_LADO, IDC_PTS_ETIQUETA_SUBIR, IDC_PTS_AZIMUT, IDC_PTS_DISTANCIA,
                 IDC_PTS_COTA})
    PonerFuente(id);
  // Only the manual mode can work without a points file. The base's OnCancel is called directly
  // because this class's own goes through Cerrar, which would store the fine mode and the station
  // for a screen that never started.
  if (modo_ != SELECCION_MANUAL && !ObtenerFicheroPuntos(ficheroPuntos_)) {
    EmpezarCierre();
    CDlgBaseLectura::OnCancel();
    return TRUE;
  }
  plano_.Inicializar(GetDlgItem(IDC_PTS_PLANO), VISTA_DIRECTA);
  // Until this is set, Dibujar and ElegirZoomYDibujar return at once, so a paint message that
  // comes early does not reach a view that has no control yet.
  planoListo_ = true;
  plano_.ElegirNivelZoom(puntoDiseno_, g_CoordenadasEstacion);
  const RegConfiguracion configuracion = g_Configuracion.Copia();
  toleranciaLongitudinal_ = configuracion.toleranciaLongitudinal;
  toleranciaTransversal_ = configuracion.toleranciaTransversal;
  LlenarAlturasJalon();
  const bool remoto = Remoto() != 0;
  CargarBoton(botonZoomMas_, IDC_PTS_ZOOM_MAS, BMP_ZOOM_MAS);
  CargarBoton(botonZoomMenos_, IDC_PTS_ZOOM_MENOS, BMP_ZOOM_MENOS);
  CargarBoton(botonConfig_, IDC_PTS_CONFIG, BMP_CONFIG);
  CargarBoton(botonGrabar_, IDC_PTS_GRABAR, BMP_GRABAR);
  CargarBoton(botonIniciar_, IDC_PTS_INICIAR, BMP_INICIAR);
  CargarBoton(botonTomar_, IDC_PTS_TOMAR, BMP_INICIAR);
  botonEditar_.SubclassDlgItem(IDC_PTS_EDITAR, this);
  botonEditar_.LoadBitmaps(BMP_EDITAR, BMP_EDITAR_PULSADO, BMP_EDITAR_FOCO);
  botonCoordenadas_.SubclassDlgItem(IDC_PTS_COORDENADAS, this);
  botonCoordenadas_.LoadBitmaps(BMP_COORDENADAS, BMP_COORDENADAS_PULSADO, BMP_COORDENADAS_FOCO);
  botonMedir_.SubclassDlgItem(IDC_PTS_MEDIR, this);
  if (remoto) {
    botonMedir_.LoadBitmaps(BMP_MEDIR_REMOTO, 0, BMP_MEDIR_REMOTO);
  } else {
    botonMedir_.LoadBitmaps(BMP_MEDIR, BMP_MEDIR, BMP_MEDIR);
  }
  GetDlgItem(IDC_PTS_INICIAR)->ShowWindow(SW_HIDE);
  // The sideways row belongs to the live guidance, where ActualizarGuiaLectura fills it. The
  // full-reading path reports a sideways error in a message and puts no value here, so the row is
  // hidden outside remote mode.
  GetDlgItem(IDC_PTS_ETIQUETA_LADO)->ShowWindow(remoto ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_PTS_LADO)->ShowWindow(remoto ? SW_SHOW : SW_HIDE);
  if (remoto) InstalarCicloRemoto();
  Texto(IDC_PTS_NUMERO, nombreDiseno_);
  LeerModoFinoConfiguracion();
  Habilitar(IDC_PTS_MODO_FINO, EquipoTieneAltaPrecision() != 0);
  if (!remoto && EquipoTieneConfEquipo()) GetDlgItem(IDC_PTS_MODO_FINO)->ShowWindow(SW_HIDE);
  MostrarEstacion();
  UpdateData(FALSE);
  // Offered for a robotic instrument worked from the station; the button runs OnTomar, which goes
  // through Iniciar and its GirarHaciaPunto call again.
  if (EquipoEsRobotizada() && !remoto) GetDlgItem(IDC_PTS_TOMAR)->ShowWindow(SW_SHOW);
  // Comes last because it writes into the prepared controls and ends by drawing the plan, which
  // needs the view and the design point.
  Iniciar();
  return TRUE;
}

// ---------------------------------------------------------------------------
// Commands

BOOL CDlgPuntos::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Clicks handled here return TRUE and do not reach the base class; every other command, the
  // unlisted buttons included, is passed on to it.
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_PTS_MEDIR: OnMedir(); return TRUE;
      case IDC_PTS_GRABAR: OnGrabar(); return TRUE;
      case IDC_PTS_SIGUIENTE: Mover(true); return TRUE;
      case IDC_PTS_ANTERIOR: Mover(false); return TRUE;
      case IDC_PTS_INICIAR: Iniciar(); return TRUE;
      case IDC_PTS_TOMAR: OnTomar(); return TRUE;
      case IDC_PTS_CANCELAR: OnCancelarGuia(); return TRUE;
      case IDC_PTS_ELEGIR: OnElegir(); return TRUE;
      case IDC_PTS_EDITAR: OnEditar(); return TRUE;
      case IDC_PTS_COORDENADAS: MostrarCoordenadas(puntoMedido_); return TRUE;
      case IDC_PTS_ZOOM_MAS: plano_.AumentarNivelZoom(); Dibujar(); return TRUE;
      case IDC_PTS_ZOOM_MENOS: plano_.ReducirNivelZoom(); Dibujar(); return TRUE;
      case IDC_PTS_MODO_FINO: CambiarModoFino(); return TRUE;
      case IDC_PTS_CONFIG: ConfigurarEquipo(false); return TRUE;
      default: break;
    }
  }
  return CDlgMedicionAnterior::OnCommand(wParam, lParam);
}

// Sets direccion_ and distancia_, the values CalcularMedida later compares a reading with. With a
// design azimuth of 150 gon and an orientation correction of 30 gon, direccion_ is 120 gon.
void CDlgPuntos::Iniciar() {
  Texto(IDC_PTS_ETIQUETA_ADELANTE, "");
  Texto(IDC_PTS_ETIQUETA_SUBIR, "");
  Guiones();
  UpdateData(FALSE);
  // The circle reading that points at the design point (azimuth = reading + correction).
  CalcularAzimutDistancia(&direccion_, &distancia_, g_CoordenadasEstacion, puntoDiseno_,
                          g_FactorEscala, g_CorreccionOrientacion);
  char texto[64];
  // The direction stays in gon in the member; the conversion to the user's angular unit is for
  // display alone.
  std::snprintf(texto, sizeof texto, "%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, direccion_));
  Texto(IDC_PTS_AZIMUT, texto);
  Valor(IDC_PTS_DISTANCIA, distancia_);
  Valor(IDC_PTS_COTA, puntoDiseno_.Z);
  EstablecerReferencia(direccion_, distancia_);
  GirarHaciaPunto(puntoDiseno_, direccion_, false);
  // Undoes the disabling done by OnCancelarGuia, so measuring is possible again after each start.
  Habilitar(IDC_PTS_MEDIR, true);
  ElegirZoomYDibujar();
}

void CDlgPuntos::TeclaCaptura() {
  GotoDlgCtrl(GetDlgItem(IDC_PTS_JALON));
  OnMedir();
}

void CDlgPuntos::OnMedir() {
  // In remote mode readings already arrive through CicloRemoto, so the button looks for the prism
  // instead of taking a reading.
  if (Remoto()) {
    BuscarPrismaRemoto();
    return;
  }
  UpdateData(TRUE);
  // An unusable pole height leaves before the live reading is paused, so nothing has to be resumed
  // on this way out.
  if (!LeerAlturaJalonSilencioso(true)) {
    GotoDlgCtrl(GetDlgItem(IDC_PTS_JALON));
    return;
  }
  // From here on each way out has to call ReanudarLectura, or the live reading would stay paused.
  PausarLectura();
  if (g_AlturaPrisma == 0.0) {
    // The flag is read first and then cleared, whatever the answer. If the surveyor refuses at the
    // first press, nothing is measured; a second press with the height still zero finds the flag
    // at 0 and measures without asking.
    const bool preguntar = g_PreguntarAlturaCero && g_Configuracion.Copia().conPrisma;
    g_PreguntarAlturaCero = 0;
    if (preguntar && !MostrarPregunta(ObtenerMensaje(3, 6, 16))) {
      ReanudarLectura();
      return;
    }
  }
  // Keeps a second click from starting another reading while this one runs; the button comes back
  // below whether or not the reading succeeded.
  Habilitar(IDC_PTS_MEDIR, false);
  double d = 0, hz = 0, v = 0;
  const int leida = MedirCompleto(&d, &hz, &v, modoFino_, false);
  RegPunto3D medido{};
  // The tests run from left to right, so a point is computed only from a reading that came back
  // with enough distance: 0.05 m is refused, 0.1 m passes. The local copy protects puntoMedido_,
  // which keeps the previous result if any test fails.
  if (leida && d >= DISTANCIA_MINIMA_MEDIDA && RadiarMedida(&medido, d, hz, v)) {
    distanciaMedida_ = d;
    // Compared with the design direction as a face-1 sight (and so noted).
    ReducirPrimeraCara(hz, v, &hzMedido_, &vMedido_);
    haMedido_ = true;
    // The point and its reduced angles must be stored before CalcularMedida, which reads them from
    // the members.
    puntoMedido_ = medido;
    CalcularMedida();
    Habilitar(IDC_PTS_COORDENADAS, true);
    Dibujar();
  }
  Habilitar(IDC_PTS_MEDIR, true);
  ReanudarLectura();
}

void CDlgPuntos::OnGrabar() {
  // Nothing measured yet: no result to store (its coordinates and angles would be undefined).
  if (!PuntoDefinido(puntoMedido_)) {
    MostrarAviso(ObtenerMensaje(2, 8, 43));
    return;
  }
  PausarLectura();
  char nombre[TAM_TEXTO_VALOR] = "-";
  // The return value is not used here: the result is stored with whatever the name holds, "-" if
  // it was not changed. The field-book question further down, in contrast, writes nothing unless
  // its name was accepted.
  PedirNombre(nombre, {2, 9, 109}, {2, 9, 109});
  CString numero;
  GetDlgItem(IDC_PTS_NUMERO)->GetWindowText(numero);
  const std::string comentario = FormatoTexto({2, 9, 179}, "P. %s", numero.GetString());
  GrabarResultado(puntoMedido_, nombre, comentario.c_str(), puntoDiseno_);
  for (int id : {IDC_PTS_SUBIR, IDC_PTS_ETIQUETA_SUBIR, IDC_PTS_ADELANTE, IDC_PTS_LADO,
                 IDC_PTS_ETIQUETA_ADELANTE, IDC_PTS_DISTANCIA, IDC_PTS_AZIMUT, IDC_PTS_COTA})
    Texto(id, "");
  // A point from CicloRemoto sets puntoMedido_ but no distance or angles. haMedido_ tells that
  // OnMedir has stored these, and the field-book record is made of them.
  if (haMedido_ && MostrarPregunta(ObtenerMensaje(2, 9, 138))) {
    char anotado[TAM_TEXTO_VALOR] = "";
    if (PedirNombre(anotado, {2, 9, 139}, {2, 9, 110}))
      AnotarLecturaReplanteo(anotado, distanciaMedida_, hzMedido_, vMedido_, g_AlturaPrisma);
  }
  ReanudarLectura();
}

void CDlgPuntos::Mover(bool siguiente) {
  CString numero;
  GetDlgItem(IDC_PTS_NUMERO)->GetWindowText(numero);
  // A number typed over the current name takes priority over the step: if the list has it, that
  // point becomes the design point and neither direction is followed. Upper and lower case count
  // as equal.
  if (strcasecmp(numero.GetString(), nombreDiseno_) != 0) {
    int indice = -1;
    if (BuscarPuntoPorNombreEnLista(numero.GetString(), &lista_, &indice) && indice >= 0) {
      PuntoDeLista(indice);
      // PuntoDeLista has just set the real index, so this must follow it. The -1 marks a point
      // reached by name, and the next press, in either direction, goes to primero_.
      indiceActual_ = -1;
      Texto(IDC_PTS_NUMERO, nombreDiseno_);
      Iniciar();
      return;
    }
    // An unknown number is reported and the field gets the current name back; the step from the
    // current point is then still tried.
    MostrarMensajeError(ObtenerMensaje(2, 8, 8));
    Texto(IDC_PTS_NUMERO, nombreDiseno_);
  }
  int nuevo = -1;
  if (indiceActual_ == -1) {
    nuevo = primero_;
  } else if (modo_ == SELECCION_RANGO) {
    // With limits 10 and 20 and a step of 4, going forward gives 10, 14 and 18; the next
    // candidate, 22, is past the limit, so nuevo stays -1 and the point does not change.
    const int candidato = siguiente ? indiceActual_ + paso_ : indiceActual_ - paso_;
    if (siguiente ? candidato <= ultimo_ : candidato >= primero_) nuevo = candidato;
  } else if (modo_ == SELECCION_CODIGO) {
    if (siguiente) {
      // The loop ends at the first match because nuevo stops being negative. With codes A, B, A at
      // 0, 1, 2 and A selected, going forward from 0 gives 2.
      for (int i = indiceActual_ + 1; i <= ultimo_ && nuevo < 0; ++i) {
        const RegPunto* p = lista_.ObtenerElemento(i);
        if (p && strcasecmp(p->codigo, codigo_) == 0) nuevo = i;
      }
    } else {
      for (int i = indiceActual_ - 1; i >= primero_ && nuevo < 0; --i) {
        const RegPunto* p = lista_.ObtenerElemento(i);
        if (p && strcasecmp(p->codigo, codigo_) == 0) nuevo = i;
      }
    }
  }
  // nuevo is still -1 at the end of the range, when no further point has the code, and in the
  // manual and CAD modes. The upper test is needed because the limits come from the opener and are
  // not checked against the list's size.
  if (nuevo < 0 || nuevo >= lista_.ObtenerNumElementos()) return;
  PuntoDeLista(nuevo);
  Texto(IDC_PTS_NUMERO, nombreDiseno_);
  Guiones();
  Iniciar();
  if (!siguiente) ElegirZoomYDibujar();
}

void CDlgPuntos::OnEditar() {
  char fichero[260];
  if (ObtenerComponenteProyecto(fichero, COMPONENTE_PUNTOS, g_RutaProyecto) != 1) return;
  CString numero;
  GetDlgItem(IDC_PTS_NUMERO)->GetWindowText(numero);
  if (numero.IsEmpty()) return;
  int indice = -1;
  // The search runs on the file and not on lista_, since the editor is given that same file and
  // the record's index. A missing file, an empty number or an unknown name ends the command
  // silently.
  if (!BuscarPuntoPorNombreYCodigo(numero.GetString(), "", fichero, &indice) || indice < 0) return;
  CDlgEdicionPuntos editor(this);
  editor.FijarFichero(fichero);
  editor.FijarRegistroActual(indice);
  editor.FijarModo(2);
  editor.DoModal();
}

void CDlgPuntos::OnElegir() {
  RegPunto3D punto{};
  char nombre[256] = "";
  // A cancelled picker keeps the design point as it was.
  if (!ElegirPuntoAnterior(this, g_CoordenadasEstacion, &punto, nombre)) return;
  puntoDiseno_ = punto;
  std::snprintf(nombreDiseno_, sizeof nombreDiseno_, "%s", nombre);
  Texto(IDC_PTS_NUMERO, nombreDiseno_);
  // The figures on show belonged to the former design point, so dashes replace them.
  for (int id : {IDC_PTS_ADELANTE, IDC_PTS_LADO, IDC_PTS_SUBIR, IDC_PTS_AZIMUT, IDC_PTS_DISTANCIA,
                 IDC_PTS_COTA})
    Texto(id, "-");
}

void CDlgPuntos::OnTomar() {
  // Iniciar may turn the instrument, so the live reading is held until it is done.
  PausarLectura();
  Iniciar();
  ReanudarLectura();
}

void CDlgPuntos::OnCancelarGuia() {
  Habilitar(IDC_PTS_INICIAR, true);
  // Measuring stays off until Iniciar enables it again.
  Habilitar(IDC_PTS_MEDIR, false);
  for (int id : {IDC_PTS_LADO, IDC_PTS_ADELANTE, IDC_PTS_ETIQUETA_ADELANTE, IDC_PTS_DISTANCIA,
                 IDC_PTS_AZIMUT, IDC_PTS_COTA})
    Texto(id, "");
}

// ---------------------------------------------------------------------------
// Guidance

void CDlgPuntos::CalcularMedida() {
  RegGuiaPuntoDiseno g;
  CalcularGuiaPuntoDiseno(g_CoordenadasEstacion, puntoMedido_, puntoDiseno_, hzMedido_, direccion_,
                          distancia_, g_FactorEscala, toleranciaLongitudinal_,
                          toleranciaTransversal_, &g);
  // Along the sight line just one of three cases applies: off to the side, within tolerance, or
  // still some way forward or back. The height rows below are filled separately from this choice.
  if (g.fueraLateral) {
    MostrarAviso(TextoGiroReplanteo(g, g.subir).c_str());
    Texto(IDC_PTS_ETIQUETA_ADELANTE, "");
    Texto(IDC_PTS_ADELANTE, "");
    Texto(IDC_PTS_LADO, "");
    if (EquipoEsRobotizada() && MostrarPregunta(ObtenerMensaje(2, 9, 180))) {
      double d, hz, v;
      CalcularReplanteo(&d, &hz, &v, puntoDiseno_, g_CoordenadasEstacion, g_FactorEscala);
      // Once the instrument is sent to the design direction the measured point no longer serves as
      // guidance, so the method returns without the height rows. If the surveyor declines, they
      // are still filled.
      PosicionarEquipo(hz, v, 1, 1, 1);
      UpdateData(FALSE);
      return;
    }
  } else if (g.adelanteEnTolerancia) {
    Texto(IDC_PTS_ETIQUETA_ADELANTE, ObtenerMensaje(2, 9, 40));
    Texto(IDC_PTS_ADELANTE, FormatoReales({2, 9, 181}, "f", "%0.3lf", g.adelante).c_str());
  } else {
    // The sign chooses the label and the value is shown without it: -0.25 takes text 141 and shows
    // 0.25. Within tolerance, above, the signed value is shown instead.
    Texto(IDC_PTS_ETIQUETA_ADELANTE, ObtenerMensaje(3, 9, g.adelante >= 0 ? 142 : 141));
    Valor(IDC_PTS_ADELANTE, std::fabs(g.adelante));
  }
  if (g.subirEnTolerancia) {
    Texto(IDC_PTS_ETIQUETA_SUBIR, ObtenerMensaje(3, 2, 55));
    Texto(IDC_PTS_SUBIR, FormatoReales({2, 9, 181}, "f", "%0.3lf", g.subir).c_str());
  } else {
    Texto(IDC_PTS_ETIQUETA_SUBIR, ObtenerMensaje(3, 9, g.subir >= 0 ? 146 : 145));
    Valor(IDC_PTS_SUBIR, std::fabs(g.subir));
  }
  // The sound needs all three conditions, so a point that fits in plan but not in height stays
  // silent.
  if (!g.fueraLateral && g.adelanteEnTolerancia && g.subirEnTolerancia) ReproducirSonido("aviso.wav");
  UpdateData(FALSE);
}

void CDlgPuntos::ActualizarGuiaLectura() {
  // Across the line of sight the transversal tolerance holds.
  FilasMovimiento(CalcularGuiaMovimiento(puntoMedido_, puntoDiseno_, g_CoordenadasEstacion),
                  IDC_PTS_ETIQUETA_ADELANTE, IDC_PTS_ADELANTE, {2, 9, 40}, IDC_PTS_ETIQUETA_LADO,
                  IDC_PTS_LADO, toleranciaLongitudinal_, toleranciaTransversal_);
  // Design minus measured, so a positive value means up: 102.50 against 102.20 gives 0.30 and text
  // 146. The longitudinal tolerance also serves for the height, and a difference exactly equal to
  // it still counts as a movement.
  const double h = puntoDiseno_.Z - puntoMedido_.Z;
  if (std::fabs(h) < toleranciaLongitudinal_) {
    Texto(IDC_PTS_ETIQUETA_SUBIR, ObtenerMensaje(3, 2, 55));
    Texto(IDC_PTS_SUBIR, ObtenerMensaje(2, 9, 117));
  } else {
    Texto(IDC_PTS_ETIQUETA_SUBIR, ObtenerMensaje(3, 9, h >= 0 ? 146 : 145));
    Valor(IDC_PTS_SUBIR, std::fabs(h));
  }
}

void CDlgPuntos::CicloRemoto(const RegLecturaInstantanea& lectura) {
  // Without a usable pole height the whole cycle is skipped: it counts neither as a failure nor
  // towards the next fitted drawing.
  if (!LeerAlturaJalonSilencioso()) return;
  // A reading that gives no point counts as a failed cycle.
  RegPunto3D medido{};
  if (lectura.valida && RadiarDesdeEstacion(&medido, lectura.distancia, lectura.anguloH,
                                            lectura.anguloV) == RADIACION_CORRECTA) {
    puntoMedido_ = medido;
    ActualizarGuiaLectura();
    g_FallosPuntos.Reiniciar();
  } else if (g_FallosPuntos.AnotarFallo()) {
    // Until the counter reports too many failures in a row the last good point is kept, so a short
    // loss of the prism does not empty the plan.
    puntoMedido_ = PuntoSinDefinir();
  }
  // Counting from 0, ten cycles only raise the counter and the eleventh draws and resets it.
  if (g_CiclosEncuadre == 10) {
    DibujarEncuadre();
    g_CiclosEncuadre = 0;
  } else {
    ++g_CiclosEncuadre;
  }
}

// ---------------------------------------------------------------------------
// Plans

void CDlgPuntos::AnadirSimbolos(CVistaPlano& vista, RegPunto3D* estacion, RegPunto3D* diseno,
                                RegPunto3D* medido) {
  const bool hayMedido = PuntoDefinido(puntoMedido_) != 0;
  // Turns the coordinates in place, which is why callers hand over copies of the station, design
  // and measured points and not the members. Without a measured point nothing is turned.
  if (hayMedido) OrientarPuntos(Remoto(), estacion, diseno, medido);
  AnadirSimboloPlano(vista, *diseno, SIMBOLO_DISENO, COLOR_NEGRO_ANTERIOR, 6, 1);
  AnadirSimboloPlano(vista, *estacion, SIMBOLO_ESTACION, COLOR_ROJO_ANTERIOR, 6, 2);
  if (hayMedido) AnadirSimboloPlano(vista, *medido, SIMBOLO_MEDIDO, COLOR_AZUL_ANTERIOR, 8, 2);
}

void CDlgPuntos::Dibujar() {
  // Also reached from OnPaint, which can come before the plan is ready or while the screen is
  // closing.
  if (!planoListo_ || Cerrando()) return;
  plano_.BorrarEntidades(1);
  plano_.BorrarFondo();
  RegPunto3D estacion = g_CoordenadasEstacion, diseno = puntoDiseno_, medido = puntoMedido_;
  AnadirSimbolos(plano_, &estacion, &diseno, &medido);
  RegPunto3D arriba, abajo;
  // With a measured point the plan is framed on what is left to walk, from the measured to the
  // design point; before that, on the station and the design point. Both use the copies that
  // AnadirSimbolos may have turned.
  if (PuntoDefinido(puntoMedido_)) {
    plano_.EncuadrarPuntos(diseno, medido, 0, &arriba, &abajo);
  } else {
    plano_.EncuadrarPuntos(estacion, diseno, 0, &arriba, &abajo);
  }
  plano_.Redibujar(0);
  plano_.DibujarEscalaPropia();
}

void CDlgPuntos::DibujarEncuadre() {
  if (Cerrando()) return;
  // A temporary view on the same control, so the fitted drawing leaves the entities and zoom level
  // of plano_ alone.
  CVistaPlano vista(GetDlgItem(IDC_PTS_PLANO), VISTA_DIRECTA);
  RegPunto3D estacion = g_CoordenadasEstacion, diseno = puntoDiseno_, medido = puntoMedido_;
  AnadirSimbolos(vista, &estacion, &diseno, &medido);
  vista.BorrarFondo();
  vista.Redibujar(1);
  vista.DibujarEscalaPropia();
}

void CDlgPuntos::ElegirZoomYDibujar() {
  if (!planoListo_) return;
  // Replaces a level set with the zoom buttons; those call Dibujar directly, so their choice lasts
  // until the next start.
  plano_.ElegirNivelZoom(puntoDiseno_, g_CoordenadasEstacion);
  Dibujar();
}

void CDlgPuntos::OnPaint() {
  // Constructing the paint context marks the window as painted; without it Windows would keep
  // sending paint messages. The plan itself is drawn through plano_.
  CPaintDC dc(this);
  Dibujar();
}

// ---------------------------------------------------------------------------
// Closing: OK and the title bar's cancel alike store the fine mode and the station.

void CDlgPuntos::Cerrar(int resultado) {
  // Must come first: both drawing methods check Cerrando() and then do nothing while the settings
  // are stored and the dialog ends.
  EmpezarCierre();
  GuardarModoFino();
  GuardarUltimaEstacionAvisando();
  if (resultado == IDOK) {
    CDlgBaseLectura::OnOK();
  } else {
    CDlgBaseLectura::OnCancel();
  }
}

void CDlgPuntos::OnOK() { Cerrar(IDOK); }

void CDlgPuntos::OnCancel() { Cerrar(IDOK); }
