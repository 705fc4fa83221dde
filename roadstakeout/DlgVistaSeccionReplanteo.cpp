// The cross-section view: template resources/dialogos/VistaSeccionReplanteo.rc.
#include "roadstakeout/DlgVistaSeccionReplanteo.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cartography/InfoEntidad.h"
#include "cartography/LineasMapa.h"
#include "cartography/MensajesMapa.h"
#include "cartography/PuntosMapa.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/FormatosCatalogo.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "platform/ui/display.h"
#include "project/Proyecto.h"
#include "resources/dialogos/VistaSeccionReplanteo.h"
#include "roadstakeout/EntradasReplanteoCarretera.h"
#include "roadstakeout/TransversalActual.h"
#include "tools/DlgIntroducirValor.h"
#include "tools/tablas/TablaRejilla.h"
#include "tools/tablas/TablasPorPk.h"

namespace {

// The layout: the title bar's 21 pixels, a bottom margin of 20 and three 14-pixel lines of
// figures between the view and the margin.
constexpr int kArribaVista = 22;
// These heights are used twice, for the view and for the rectangle of the figures; both are worked
// out in the constructor and have to stay in step.
constexpr int kAltoTitulo = 21;
constexpr int kMargenInferior = 20;
constexpr int kAltoLinea = 14;
constexpr int kLineas = 3;
// The vertex marks: red squares of 3 pixels; the section: black, 2 pixels wide.
constexpr int kTamanoVertice = 3;
constexpr int kSimboloCuadrado = 4;
constexpr int kGrosorSeccion = 2;
// Unset chainage of the opener.
constexpr double kPkNulo = -99999999.0;
// The road screens' "no chainage".
constexpr double kPkNoDado = 1e8;

// The colours of the other files' sections, by the file's position modulo 9.
constexpr COLORREF kColoresFicheros[9] = {
    RGB(255, 191, 0), RGB(129, 96, 0),  RGB(255, 127, 0),   RGB(189, 0, 0),  RGB(0, 255, 255),
    RGB(255, 0, 255), RGB(128, 128, 128), RGB(189, 46, 0), RGB(255, 255, 0)};

// Edits a copy in the table: unless the table is accepted, the caller's section stays as it was
// and the result is 0.
int EditarConTabla(CVectorBloques<RegPuntoTransversal>* seccion) {
  CTablaTransversales tabla;
  for (int i = 0; i < seccion->ObtenerNumElementos(); ++i)
    tabla.conjunto.vertices.Anadir(*seccion->ConsultarElementoExistente(i));
  tabla.MostrarTabla(false);
  if (tabla.aceptada != 1) return 0;
  // Emptied before refilling, because Anadir appends and the old vertices would otherwise stay in
  // front of the edited ones.
  seccion->FijarNumElementos(0);
  for (int i = 0; i < tabla.conjunto.vertices.ObtenerNumElementos(); ++i)
    seccion->Anadir(*tabla.conjunto.vertices.ConsultarElementoExistente(i));
  return 1;
}

// Never null: it starts with the table editor, and FijarEditorSeccionTransversal puts that one
// back when given null. EditarSeccion can therefore call it without a check.
EditorSeccionTransversal g_EditorSeccion = &EditarConTabla;

// The file's name without folder (and without extension when asked).
std::string NombreFichero(const char* ruta, bool conExtension) {
  // Only the backslash counts as a folder separator; a path without one is taken whole as the
  // name.
  const char* barra = std::strrchr(ruta, '\\');
  std::string nombre = barra ? barra + 1 : ruta;
  if (!conExtension) {
    // Only the last extension is cut: "eje.v2.txt" gives "eje.v2". A name without a dot stays
    // whole.
    const size_t punto = nombre.rfind('.');
    if (punto != std::string::npos) nombre.resize(punto);
  }
  return nombre;
}

// Compares the vertices position by position, so the same vertices in another order count as a
// change.
bool MismosVertices(const CVectorBloques<RegPuntoTransversal>& a,
                    const CVectorBloques<RegPuntoTransversal>& b) {
  if (a.ObtenerNumElementos() != b.ObtenerNumElementos()) return false;
  for (int i = 0; i < a.ObtenerNumElementos(); ++i) {
    const RegPuntoTransversal& x = *a.ConsultarElementoExistente(i);
    const RegPuntoTransversal& y = *b.ConsultarElementoExistente(i);
    // Exact comparison, without tolerance: the smallest change in a number, or in the case of a
    // letter of the code, is enough for the section to be saved.
    if (x.pk != y.pk || x.desplazamiento != y.desplazamiento || x.cota != y.cota ||
        std::strcmp(x.codigo, y.codigo) != 0)
      return false;
  }
  return true;
}

}  // namespace

void FijarEditorSeccionTransversal(EditorSeccionTransversal editor) {
  g_EditorSeccion = editor ? editor : &EditarConTabla;
}

// Lays out the screen and loads the data; nothing is drawn yet. The working vertices in trabajo_
// come from the current file, and OnInitDialog decides from what was loaded here whether the
// dialog can stay open.
CDlgVistaSeccionReplanteo::CDlgVistaSeccionReplanteo(CWnd* padre)
    : CDlgBase(IDD_VISTA_SECCION_REPLANTEO, padre) {
  const int ancho = platform::ui::DisplayWidth(), alto = platform::ui::DisplayHeight();
  vista_.FijarPosicionVentana(0, kArribaVista);
  // On a display 480 pixels high the view gets 480 - 21 - 20 - 42 - 2 = 395, so it runs from 22 to
  // 417 and the figures begin just below, at 418.
  vista_.FijarTamanoVentana(ancho, alto - kAltoTitulo - kMargenInferior - kLineas * kAltoLinea - 2);
  rectInformacion_ = CRect(0, alto - kMargenInferior - kLineas * kAltoLinea, ancho,
                           alto - kMargenInferior);
  AnadirBotonCancelar();
  AnadirBotonTitulo(&CDlgVistaSeccionReplanteo::MostrarMenuVista);
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 2, 12));
  CWaitCursor espera;
  ObtenerListaTransversales(&ficheros_);
  // Every listed file gets its index rebuilt here, because DibujarOtrosFicheros reads the other
  // files' sections through LeerIndice.
  for (int i = 0; i < ficheros_.ObtenerNumElementos(); ++i) {
    CConjuntoTransversales indice;
    indice.CrearIndice(ficheros_.ConsultarElementoExistente(i)->texto);
  }
  trabajo_.FijarNumElementos(0);
  // Without files both lists stay empty, and OnInitDialog then gives the notice and closes.
  if (ficheros_.ObtenerNumElementos() == 0) return;
  // An earlier choice of current file is respected; the first of the list is taken only when there
  // is none.
  if (g_RutaTransversalActual[0] == '\0')
    FijarRutaTransversalActual(ficheros_.ConsultarElementoExistente(0)->texto);
  CConjuntoTransversales actual;
  // The vertices have to arrive ordered by chainage: CalcularIndicesSeccion relies on it to find a
  // section as one unbroken run.
  actual.LeerOrdenado(g_RutaTransversalActual);
  CargarTrabajo(actual);
}

// The worker started in OnInitDialog holds a pointer to this dialog, so the threads are ended
// before its members go away.
CDlgVistaSeccionReplanteo::~CDlgVistaSeccionReplanteo() {
  hilos_.Finalizar();
}

// trabajo_ holds all the vertices of the current file, not just the section on screen. It is the
// reference for the indices primero_, ultimo_ and eje_, which lose their meaning when it is
// replaced until CalcularIndicesSeccion runs again.
void CDlgVistaSeccionReplanteo::CargarTrabajo(const CConjuntoTransversales& origen) {
  trabajo_.FijarNumElementos(0);
  for (int i = 0; i < origen.vertices.ObtenerNumElementos(); ++i)
    trabajo_.Anadir(*origen.vertices.ConsultarElementoExistente(i));
}

BOOL CDlgVistaSeccionReplanteo::OnInitDialog() {
  AplicarFuente(IDC_VSR_INFORMACION);
  CDlgBase::OnInitDialog();
  // Two cases with different texts: no files at all, or a current file that gave no vertices.
  if (ficheros_.ObtenerNumElementos() == 0 || trabajo_.ObtenerNumElementos() == 0) {
    // Nothing to show: said, so that the menu's drawing is not a tap that does nothing.
    if (ficheros_.ObtenerNumElementos() == 0) {
      MostrarAviso(ObtenerMensaje(1, 7, 164));
    } else {
      MostrarMensajeError(ObtenerMensaje(2, 7, 81));
    }
    CDlgBase::OnCancel();
    return TRUE;
  }
  double pk = trabajo_.ConsultarElementoExistente(0)->pk;
  // The chainage asked for is used only if some vertex has exactly that value; otherwise the view
  // opens at the first section of the file.
  if (pkPedido_ != kPkNulo) {
    for (int i = 0; i < trabajo_.ObtenerNumElementos(); ++i)
      if (trabajo_.ConsultarElementoExistente(i)->pk == pkPedido_) {
        pk = pkPedido_;
        break;
      }
  }
  SeleccionarSeccion(pk);
  if (rectInformacion_.Width() > 0 && rectInformacion_.Height() > 0) {
    ::SetWindowPos(GetDlgItem(IDC_VSR_INFORMACION)->m_hWnd, HWND_TOPMOST, rectInformacion_.left,
                   rectInformacion_.top, rectInformacion_.Width(), rectInformacion_.Height(),
                   SWP_SHOWWINDOW);
  }
  // OK, Cancel, the bar and the keys wait until the view is prepared.
  ocupado_ = true;
  // If no worker starts, nobody else would clear the flag, and OK and Cancel, which return at once
  // while it is set, could not close the dialog.
  if (!hilos_.Lanzar([this] { HiloPrepararVista(); })) ocupado_ = false;
  return TRUE;
}

void CDlgVistaSeccionReplanteo::HiloPrepararVista() {
  // The view is prepared and drawn on the user-interface thread, so that nothing the
  // handlers change is read meanwhile; the worker only lets the screen show first.
  if (hilos_.Esperar(ESPERA_PREPARAR_VISTA_SECCION_MS))
    platform::ui::RunOnUiThread([this] { PrepararVista(); });
  // Cleared also when the wait fails and the preparation is skipped, so that the dialog does not
  // stay locked.
  ocupado_ = false;
}

// Sets up the layers, the bar and the selection action, and draws last, because DibujarSeccion
// ends by fitting the zoom and writing the figures.
void CDlgVistaSeccionReplanteo::PrepararVista() {
  vista_.FijarVisibleCapa(NombreCapaMapa(INDICE_CAPA_FRANJA), false);
  vista_.SinBarraMedicion();
  vista_.DesactivarProgreso();
  vista_.CrearBotonesBarra();
  // The bar calls plain functions, so each button passes this dialog as its data and a static
  // method turns it back into a member call.
  vista_.AnadirBotonBarra(BMP_SECCION_ANTERIOR, BMP_SECCION_ANTERIOR_PULSADO,
                          &CDlgVistaSeccionReplanteo::AlPulsarSeccionAnterior, this, nullptr,
                          false, false);
  vista_.AnadirBotonBarra(BMP_SECCION_SIGUIENTE, BMP_SECCION_SIGUIENTE_PULSADO,
                          &CDlgVistaSeccionReplanteo::AlPulsarSeccionSiguiente, this, nullptr,
                          false, false);
  // The button to change file appears only when the opener allows it and there is a second file to
  // go to.
  if (cambioFichero_ && ficheros_.ObtenerNumElementos() > 1)
    vista_.AnadirBotonBarra(BMP_FICHERO_SIGUIENTE, BMP_FICHERO_SIGUIENTE_PULSADO,
                            &CDlgVistaSeccionReplanteo::AlPulsarFicheroSiguiente, this, nullptr,
                            false, false);
  vista_.FijarAccionSeleccion(&CDlgVistaSeccionReplanteo::AlSeleccionarPunto, this, 1);
  vista_.MostrarBarra();
  vista_.PrepararVista();
  DibujarSeccion();
}

void CDlgVistaSeccionReplanteo::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_VSR_VISTA, vista_);
  DDX_Text(dx, IDC_VSR_INFORMACION, informacion_);
}

// Finds the run of vertices of trabajo_ with exactly this chainage and leaves its ends in primero_
// and ultimo_. For a run from 3 to 6 without a vertex at offset 0, eje_ is (3 + 6) / 2 = 4. When
// there is no such section presente_ is false and the three indices keep their old values, so
// check it before using them.
int CDlgVistaSeccionReplanteo::CalcularIndicesSeccion(double pk) {
  presente_ = false;
  const int n = trabajo_.ObtenerNumElementos();
  int eje = -1;
  for (int i = 0; i < n; ++i) {
    const RegPuntoTransversal& v = *trabajo_.ConsultarElementoExistente(i);
    // The vertices ascend by chainage, so once past the value there is nothing more to find.
    if (v.pk > pk) break;
    if (v.pk != pk) continue;
    primero_ = ultimo_ = i;
    if (v.desplazamiento == 0.0) eje = i;
    // Follows the run to its last vertex. If several vertices have offset 0, the last of them
    // becomes the axis.
    for (int j = i + 1; j < n && trabajo_.ConsultarElementoExistente(j)->pk == pk; ++j) {
      ultimo_ = j;
      if (trabajo_.ConsultarElementoExistente(j)->desplazamiento == 0.0) eje = j;
    }
    // Without an axis vertex, the middle one.
    eje_ = eje >= 0 ? eje : (primero_ + ultimo_) / 2;
    presente_ = true;
    break;
  }
  return presente_ ? 1 : 0;
}

// Moves to the section before or after pk, or straight to pk with SECCION_EN_PK. On failure it
// shows the message and returns 0 with pkActual_ and the indices unchanged, so callers know not to
// redraw.
int CDlgVistaSeccionReplanteo::CambiarSeccion(double pk, int direccion) {
  double nuevo = pk;
  char corto[TAM_TEXTO_TRANSVERSAL] = "", largo[TAM_TEXTO_TRANSVERSAL] = "";
  if (direccion == SECCION_ANTERIOR || direccion == SECCION_SIGUIENTE) {
    int hay = direccion == SECCION_ANTERIOR
                  ? conjunto_.PkAnteriorConMensaje(pk, &nuevo, corto, largo)
                  : conjunto_.PkSiguienteConMensaje(pk, &nuevo, corto, largo);
    // Without an index the set answers the first (last) section with its own chainage:
    // there is no section before (after) it.
    if (hay && std::fabs(nuevo - pk) < TOLERANCIA_TRANSVERSAL) {
      // The answer found is turned into "none", with the texts for the start or the end of the
      // file, so that both cases leave through the same error below.
      CopiarMensajesTransversales(corto, largo, direccion == SECCION_ANTERIOR ? 230 : 232);
      hay = 0;
    }
    if (!hay) {
      MostrarMensajeError(largo);
      return 0;
    }
  }
  pkActual_ = nuevo;
  // Indices and chainage change together: BuscarVerticeCercano and the editing read the indices,
  // the drawing reads pkActual_.
  CalcularIndicesSeccion(pkActual_);
  return 1;
}

// Rebuilds conjunto_ from trabajo_ before placing the section. It has to follow every replacement
// of trabajo_, or moving, searching and drawing would go on with the old vertices.
void CDlgVistaSeccionReplanteo::SeleccionarSeccion(double pk) {
  CWaitCursor espera;
  conjunto_.vertices.FijarNumElementos(0);
  // The index is emptied with the vertices, since it would describe the earlier ones.
  conjunto_.indice.FijarNumElementos(0);
  for (int i = 0; i < trabajo_.ObtenerNumElementos(); ++i)
    conjunto_.vertices.Anadir(*trabajo_.ConsultarElementoExistente(i));
  CambiarSeccion(pk, SECCION_EN_PK);
}

// Looks only on the side of the axis that was touched and returns a position in trabajo_, or -1 if
// there is no section or no vertex on that side. With offsets -8, -4, 0, 5 and 9, x = 6 gives the
// vertex at 5, and x = -5 the one at -4.
int CDlgVistaSeccionReplanteo::BuscarVerticeCercano(double x) const {
  if (!presente_) return -1;
  if (x == 0.0) return eje_;
  // The axis vertex belongs to the right side only: the left range stops at eje_ - 1 and is empty
  // when the axis is the first vertex.
  const int desde = x > 0 ? eje_ : primero_;
  const int hasta = x > 0 ? ultimo_ : eje_ - 1;
  int mejor = -1;
  double distanciaMejor = 0.0;
  for (int i = desde; i <= hasta; ++i) {
    const double d = trabajo_.ConsultarElementoExistente(i)->desplazamiento;
    // On the left the two distances to the axis are compared, without their signs: for x = -5 and
    // a vertex at -8, |8 - 5| = 3.
    const double distancia = x > 0 ? std::fabs(d - x) : std::fabs(std::fabs(d) - std::fabs(x));
    // On a tie the vertex met first wins.
    if (mejor < 0 || distancia < distanciaMejor) {
      mejor = i;
      distanciaMejor = distancia;
    }
  }
  return mejor;
}

// Draws the section at pkActual_ of each file other than the current one, each in a layer named
// after its file.
void CDlgVistaSeccionReplanteo::DibujarOtrosFicheros() {
  // The layers of all the files go, the current one's too: it may have been drawn as another file
  // before FicheroSiguiente made it the current one.
  for (int i = 0; i < ficheros_.ObtenerNumElementos(); ++i)
    vista_.EliminarCapa(NombreFichero(ficheros_.ConsultarElementoExistente(i)->texto, true).c_str());
  for (int i = 0; i < ficheros_.ObtenerNumElementos(); ++i) {
    const char* ruta = ficheros_.ConsultarElementoExistente(i)->texto;
    // Paths are compared without regard to case, as Windows does with file names.
    if (strcasecmp(ruta, g_RutaTransversalActual) == 0) continue;
    CConjuntoTransversales otro;
    CVectorBloques<RegPuntoTransversal> seccion(128);
    otro.LeerIndice(ruta);
    // A file without a section at this chainage is left out of the drawing, with no message.
    if (!otro.LeerSeccion(seccion, ruta, pkActual_)) continue;
    const std::string capa = NombreFichero(ruta, true);
    // Starts at 1 because each segment joins a vertex to the one before; a section of a single
    // vertex draws nothing.
    for (int k = 1; k < seccion.ObtenerNumElementos(); ++k) {
      const RegPuntoTransversal& a = *seccion.ConsultarElementoExistente(k - 1);
      const RegPuntoTransversal& b = *seccion.ConsultarElementoExistente(k);
      auto* segmento = new CSegmentoMapa(RegPunto3D{a.desplazamiento, a.cota, 0},
                                         RegPunto3D{b.desplazamiento, b.cota, 0});
      // The colour follows the position in the list, so a file keeps it while the sections change;
      // the tenth file takes the first colour again.
      segmento->FijarColor(kColoresFicheros[i % 9]);
      // The view takes the entity over when it is added; a negative result means it did not, and
      // it has to be freed here. DibujarSeccion follows the same rule.
      if (vista_.AnadirEntidad(capa.c_str(), segmento) < 0) delete segmento;
    }
  }
}

// Redraws everything for pkActual_: the other files, the section with its vertices, the axis mark
// and the line of figures. Offsets go along the drawing's X and elevations along its Y, so a point
// touched gives its offset directly as x.
void CDlgVistaSeccionReplanteo::DibujarSeccion() {
  DibujarOtrosFicheros();
  const char* capaVertices = ObtenerMensaje(0, 9, 117);
  const char* capaSeccion = ObtenerMensaje(0, 9, 118);
  const char* capaEje = ObtenerMensaje(0, 9, 119);
  // Removed before the early returns below, so that a section that cannot be read does not leave
  // the previous one on screen.
  for (const char* capa : {capaVertices, capaSeccion, capaEje}) vista_.EliminarCapa(capa);
  CVectorBloques<double> desplazamientos(128), cotas(128);
  CVectorBloques<RegCadena> codigos(128);
  if (!conjunto_.ObtenerPerfilSeccionCercanaConCodigos(desplazamientos, cotas, codigos, pkActual_))
    return;
  const int n = desplazamientos.ObtenerNumElementos();
  if (n == 0) return;
  // The extremes start from the first vertex, not from 0: a section between 640 and 655 metres
  // would otherwise show a minimum elevation of 0.
  double cotaMinima = *cotas.ConsultarElementoExistente(0), cotaMaxima = cotaMinima;
  double despMinimo = *desplazamientos.ConsultarElementoExistente(0), despMaximo = despMinimo;
  double suma = 0.0;
  for (int i = 0; i < n; ++i) {
    const double d = *desplazamientos.ConsultarElementoExistente(i);
    const double z = *cotas.ConsultarElementoExistente(i);
    cotaMinima = std::min(cotaMinima, z);
    cotaMaxima = std::max(cotaMaxima, z);
    despMinimo = std::min(despMinimo, d);
    despMaximo = std::max(despMaximo, d);
    suma += z;
    const RegPunto3D punto{d, z, 0};
    if (i > 0) {
      const RegPunto3D anterior{*desplazamientos.ConsultarElementoExistente(i - 1),
                                *cotas.ConsultarElementoExistente(i - 1), 0};
      auto* segmento = new CSegmentoMapa(anterior, punto);
      segmento->FijarColor(RGB(0, 0, 0));
      segmento->FijarGrosor(kGrosorSeccion);
      if (vista_.AnadirEntidad(capaSeccion, segmento) < 0) delete segmento;
    }
    auto* vertice = new CPuntoMapa(punto);
    vertice->FijarColor(RGB(255, 0, 0));
    vertice->FijarTamano(kTamanoVertice);
    vertice->FijarTipoSimbolo(kSimboloCuadrado);
    if (vista_.AnadirEntidad(capaVertices, vertice) < 0) delete vertice;
  }
  // The axis mark: as long as the outer offset of the last vertex (of the first when the
  // last lies on the axis), centred on the mean elevation.
  const double media = suma / n;
  // With a last offset of 8 and a mean elevation of 102, the mark is 8 long and goes from 98 to
  // 106.
  const double ultimo = std::fabs(*desplazamientos.ConsultarElementoExistente(n - 1));
  const double largo =
      ultimo != 0.0 ? ultimo : std::fabs(*desplazamientos.ConsultarElementoExistente(0));
  auto* eje = new CSegmentoMapa(RegPunto3D{0, media - largo / 2, 0}, RegPunto3D{0, media + largo / 2, 0});
  if (vista_.AnadirEntidad(capaEje, eje) < 0) delete eje;
  // After all the entities are added, so that the zoom takes them in.
  vista_.ZoomExtension();

  const char* formato = ObtenerMensaje(0, 9, 125);
  char cifras[TAM_BUFFER_MENSAJE + 400];
  // The format comes from the message catalogue. It is used only if it asks for exactly five real
  // numbers, because any other would make snprintf read arguments that do not match; the plain
  // format below serves instead.
  if (FormatoCatalogoValido(formato, "fffff"))
    std::snprintf(cifras, sizeof cifras, formato, pkActual_, cotaMaxima, cotaMinima, despMaximo,
                  despMinimo);
  else
    std::snprintf(cifras, sizeof cifras, "%0.3lf %0.3lf %0.3lf %0.3lf %0.3lf", pkActual_,
                  cotaMaxima, cotaMinima, despMaximo, despMinimo);
  informacion_ = (NombreFichero(g_RutaTransversalActual, false) + "    " + cifras).c_str();
  SetDlgItemText(IDC_VSR_INFORMACION, informacion_);
}

// Ignored while the view is being prepared. The drawing is renewed only if the section changed; at
// the start of the file the message is enough.
void CDlgVistaSeccionReplanteo::SeccionAnterior() {
  if (ocupado_) return;
  if (CambiarSeccion(pkActual_, SECCION_ANTERIOR)) DibujarSeccion();
}

void CDlgVistaSeccionReplanteo::SeccionSiguiente() {
  if (ocupado_) return;
  if (CambiarSeccion(pkActual_, SECCION_SIGUIENTE)) DibujarSeccion();
}

void CDlgVistaSeccionReplanteo::AlPulsarSeccionAnterior(void* pantalla, void*) {
  static_cast<CDlgVistaSeccionReplanteo*>(pantalla)->SeccionAnterior();
}

void CDlgVistaSeccionReplanteo::AlPulsarSeccionSiguiente(void* pantalla, void*) {
  static_cast<CDlgVistaSeccionReplanteo*>(pantalla)->SeccionSiguiente();
}

void CDlgVistaSeccionReplanteo::AlPulsarFicheroSiguiente(void* pantalla, void*) {
  static_cast<CDlgVistaSeccionReplanteo*>(pantalla)->FicheroSiguiente();
}

// Goes to the next file of the list and tries to stay at the same chainage.
void CDlgVistaSeccionReplanteo::FicheroSiguiente() {
  const int n = ficheros_.ObtenerNumElementos();
  if (ocupado_ || n == 0) return;
  // The one after the current file; a current file not in the list stays the same.
  std::string siguiente = g_RutaTransversalActual;
  for (int i = 0; i < n; ++i)
    if (strcasecmp(ficheros_.ConsultarElementoExistente(i)->texto, g_RutaTransversalActual) == 0) {
      // Wraps round: with 3 files, after position 2 comes (2 + 1) % 3 = 0.
      siguiente = ficheros_.ConsultarElementoExistente((i + 1) % n)->texto;
      break;
    }
  CConjuntoTransversales nuevo;
  nuevo.LeerOrdenado(siguiente.c_str());
  // The new file is read apart and checked before anything is replaced, so one without vertices
  // leaves the current path, section and drawing in force.
  if (nuevo.vertices.ObtenerNumElementos() == 0) {
    vista_.Refrescar();
    return;
  }
  FijarRutaTransversalActual(siguiente.c_str());
  CargarTrabajo(nuevo);
  double pk = trabajo_.ConsultarElementoExistente(0)->pk;
  // The new file may have no section at this chainage; then its first one is shown.
  for (int i = 0; i < trabajo_.ObtenerNumElementos(); ++i)
    if (trabajo_.ConsultarElementoExistente(i)->pk == pkActual_) {
      pk = pkActual_;
      break;
    }
  SeleccionarSeccion(pk);
  DibujarSeccion();
}

void CDlgVistaSeccionReplanteo::AlSeleccionarPunto(CVistaMapa*, void* dato) {
  static_cast<CDlgVistaSeccionReplanteo*>(dato)->SeleccionarPunto();
}

// Moves the point touched to the nearest vertex, shows that vertex's data, and keeps the texts
// that AbrirVistaSeccionReplanteo returns to the opener.
void CDlgVistaSeccionReplanteo::SeleccionarPunto() {
  double x = COORDENADA_INFO_NULA, y = COORDENADA_INFO_NULA;
  vista_.ObtenerPuntoSeleccionado(x, y);
  const char* codigo = "";
  // The search is made only when both coordinates were given; the null value would otherwise be
  // taken as a real offset.
  const int i = x != COORDENADA_INFO_NULA && y != COORDENADA_INFO_NULA ? BuscarVerticeCercano(x) : -1;
  if (i >= 0) {
    const RegPuntoTransversal& v = *trabajo_.ConsultarElementoExistente(i);
    // From here on the vertex's own offset and elevation replace those touched, in the text, in
    // the mark and in the offset returned.
    x = v.desplazamiento;
    y = v.cota;
    codigo = v.codigo;
    const char* formato = ObtenerMensaje(0, 9, 123);
    char texto[TAM_BUFFER_MENSAJE + 400];
    if (FormatoCatalogoValido(formato, "ffs"))
      std::snprintf(texto, sizeof texto, formato, x, y, codigo);
    else
      std::snprintf(texto, sizeof texto, "%0.3lf %0.3lf %s", x, y, codigo);
    RegInfoEntidad info;
    info.FijarTexto(texto);
    info.x = x;
    info.y = y;
    vista_.FijarSeleccion(info);
  }
  // Also reached when no vertex was found: a point touched on a side without vertices leaves the
  // code empty and its own offset as the text.
  codigo_ = codigo;
  desplazamiento_.Format("%0.3lf", x);
  pkSeleccion_.Format("%0.3lf", pkActual_);
}

void CDlgVistaSeccionReplanteo::MostrarMenuVista() {
  if (ocupado_) return;
  VaciarMenu();
  AnadirEntradaMenu(ENTRADA_TITULO, ObtenerMensaje(0, 9, 2), nullptr);
  AnadirComandoMenu(ObtenerMensaje(0, 9, 124), &CDlgVistaSeccionReplanteo::EditarSeccion);
  AnadirComandoMenu(ObtenerMensaje(1, 9, 10), &CDlgVistaSeccionReplanteo::IrAPk);
  MostrarMenu();
}

// Goes to a typed chainage; the box opens with the current one.
void CDlgVistaSeccionReplanteo::IrAPk() {
  CDlgIntroducirValor valor(this);
  valor.FijarTitulo(ObtenerMensaje(1, 1, 76));
  valor.FijarEtiqueta(ObtenerMensaje(1, 9, 10));
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", pkActual_);
  valor.FijarValor(texto);
  // Cancelling or accepting an empty box changes nothing and gives no message.
  if (valor.DoModal() != IDOK || valor.Valor()[0] == '\0') return;
  double pk = 0.0;
  int indice = -1;
  const int n = conjunto_.vertices.ObtenerNumElementos();
  // A text that is no number finds no section.
  if (!LeerNumeroDecimal(valor.Valor(), &pk) ||
      !conjunto_.BuscarPuntoTransversalConPk(pk, conjunto_.vertices, &indice, 0, n - 1)) {
    MostrarAviso(ObtenerMensaje(1, 7, 147));
    return;
  }
  // Uses the chainage stored in the vertex found, not the one typed: CalcularIndicesSeccion
  // compares exactly, and the box shows only three decimals.
  CambiarSeccion(conjunto_.vertices.ConsultarElementoExistente(indice)->pk, SECCION_EN_PK);
  DibujarSeccion();
}

// Lets the editor work on a copy of the current section and saves it only if it really changed.
void CDlgVistaSeccionReplanteo::EditarSeccion() {
  // Recomputes the range, since GrabarSeccionEditada replaces exactly the vertices from primero_
  // to ultimo_.
  if (!CalcularIndicesSeccion(pkActual_)) return;
  CVectorBloques<RegPuntoTransversal> anterior(128), seccion(128);
  for (int i = primero_; i <= ultimo_; ++i) {
    anterior.Anadir(*trabajo_.ConsultarElementoExistente(i));
    seccion.Anadir(*trabajo_.ConsultarElementoExistente(i));
  }
  // Cancelled, or accepted as it was: the file is not touched.
  if (!g_EditorSeccion(&seccion) || MismosVertices(anterior, seccion)) return;
  GrabarSeccionEditada(seccion);
  // Run whether or not the saving worked: after a failure trabajo_ still has the old vertices, so
  // the drawing shows what it held before the edit.
  SeleccionarSeccion(pkActual_);
  DibujarSeccion();
}

// Builds the whole file again, with the edited section in place of the old one, and returns 1 once
// the vertices are written. primero_ and ultimo_ must still describe trabajo_ as it was when the
// section was copied.
int CDlgVistaSeccionReplanteo::GrabarSeccionEditada(
    const CVectorBloques<RegPuntoTransversal>& seccion) {
  CWaitCursor espera;
  CConjuntoTransversales nuevo;
  for (int i = 0; i < trabajo_.ObtenerNumElementos(); ++i)
    if (i < primero_ || i > ultimo_) nuevo.vertices.Anadir(*trabajo_.ConsultarElementoExistente(i));
  for (int i = 0; i < seccion.ObtenerNumElementos(); ++i)
    nuevo.vertices.Anadir(*seccion.ConsultarElementoExistente(i));
  // The edited vertices were added at the end and may carry another chainage, so the set is sorted
  // before saving. The sort is stable: vertices it holds equal keep the order in which they were
  // added. With no contiguous data it is skipped.
  if (RegPuntoTransversal* datos = nuevo.vertices.ObtenerDatosContiguos())
    OrdenarPuntosTransversalesEstable(datos, nuevo.vertices.ObtenerNumElementos());
  // The file keeps every line the edit does not change (Grabar).
  if (!nuevo.Grabar(g_RutaTransversalActual)) {
    AvisarFalloGrabacion(g_RutaTransversalActual);
    return 0;
  }
  // Only after a successful write, so that the memory does not get ahead of the file.
  CargarTrabajo(nuevo);
  // The vertices are already saved at this point, so a failure of the index is announced with the
  // index's path but does not turn the result into 0.
  if (!nuevo.CrearIndice(g_RutaTransversalActual)) {
    char indice[TAM_RUTA] = "";
    ObtenerRutaIndiceTransversales(indice, g_RutaTransversalActual);
    AvisarFalloGrabacion(indice);
  }
  return 1;
}

// Left and right change section, up and down change the zoom.
BOOL CDlgVistaSeccionReplanteo::PreTranslateMessage(MSG* mensaje) {
  if (mensaje->message == WM_KEYDOWN) {
    const int tecla = static_cast<int>(mensaje->wParam);
    if (tecla == VK_LEFT || tecla == VK_RIGHT || tecla == VK_UP || tecla == VK_DOWN) {
      // Only in the view's default tool; the four keys are taken in any mode.
      if (!ocupado_ && vista_.ObtenerModo() == MODO_DESPLAZAMIENTO) {
        // Goes through the bar's button, so the key and the touch follow the same path.
        if (tecla == VK_LEFT) vista_.PulsarBotonBarra(BMP_SECCION_ANTERIOR);
        if (tecla == VK_RIGHT) vista_.PulsarBotonBarra(BMP_SECCION_SIGUIENTE);
        if (tecla == VK_UP) CVistaMapa::AlPulsarAmpliarZoom(&vista_, nullptr);
        if (tecla == VK_DOWN) CVistaMapa::AlPulsarReducirZoom(&vista_, nullptr);
      }
      // The arrow is consumed even when it did nothing, so that it does not go on to the standard
      // dialog handling and move the focus.
      return TRUE;
    }
  }
  // The standard handling, without the base's keyboard navigation.
  return CDialog::PreTranslateMessage(mensaje);
}

// Removes the same layers that the drawing creates; a new layer in DibujarSeccion has to be added
// here as well.
void CDlgVistaSeccionReplanteo::BorrarCapas() {
  for (int id : {117, 118, 119}) vista_.EliminarCapa(ObtenerMensaje(0, 9, id));
  for (int i = 0; i < ficheros_.ObtenerNumElementos(); ++i)
    vista_.EliminarCapa(NombreFichero(ficheros_.ConsultarElementoExistente(i)->texto, true).c_str());
}

// While the view is being prepared the dialog stays open, since the pending work uses it. The
// layers are removed before the base closes the window.
void CDlgVistaSeccionReplanteo::OnOK() {
  if (ocupado_) return;
  BorrarCapas();
  CDlgBase::OnOK();
}

void CDlgVistaSeccionReplanteo::OnCancel() {
  if (ocupado_) return;
  BorrarCapas();
  CDlgBase::OnCancel();
}

// Changes the point from the dialog's coordinates to the view's and says whether it falls inside:
// y = 100 becomes 78, and x stays because the view starts at the left edge. Outside the view the
// point is given back untouched.
bool CDlgVistaSeccionReplanteo::PuntoEnVista(CPoint* punto) {
  const CPoint original = *punto;
  punto->y -= kArribaVista;
  CRect cliente;
  vista_.GetClientRect(&cliente);
  if (cliente.PtInRect(*punto)) return true;
  *punto = original;
  return false;
}

// Opens the view modally. The result is 1 only when it was accepted; otherwise seleccion is not
// touched.
int AbrirVistaSeccionReplanteo(double pk, bool cambiarFichero, RegSeleccionSeccion* seleccion) {
  CDlgVistaSeccionReplanteo vista;
  // The road screens' "no chainage" is not passed on, so it is never searched for as if it were a
  // real one.
  if (pk != kPkNoDado) vista.FijarPkPedido(pk);
  vista.PermitirCambioFichero(cambiarFichero);
  if (vista.DoModal() != IDOK) return 0;
  // The opener may pass null when it wants only the result. The texts are read while the dialog
  // object still exists, each limited to the size of its destination.
  if (seleccion) {
    CopiarTextoAcotado(seleccion->codigo, sizeof seleccion->codigo, vista.CodigoSeleccionado());
    CopiarTextoAcotado(seleccion->desplazamiento, sizeof seleccion->desplazamiento,
                       vista.DesplazamientoSeleccionado());
    CopiarTextoAcotado(seleccion->pk, sizeof seleccion->pk, vista.PkSeleccionado());
  }
  return 1;
}
