/*
 * Stakes out a sequence of design points taken from the project's points file, typed in or picked
 * on the map. A set-up method must run before the dialog: it resets the state, loads the list and
 * leaves preparado_ at 0, without which InicializarControles refuses to start. Afterwards the
 * design point changes through the name field, the previous and next buttons or the graphic pick,
 * and CalcularGuia guides to whichever is current. Grafico.PuntoDiseno holds the target,
 * nombrePunto_ the accepted name and textoNombre_ the field's text; comparing the two names shows
 * whether the user has typed something new.
 */
#include "stakeout/DlgReplanteoPuntos.h"

#include <cstdio>
#include <cstring>

#include <strings.h>

#include "cartography/InfoEntidad.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/ventanas/TextosVentana.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "project/Proyecto.h"
#include "resources/dialogos/ReplanteoPuntos.h"
#include "stakeout/GuiaPunto.h"
#include "stakeout/PasoReplanteo.h"
#include "stakeout/TextosReplanteo.h"

int CDlgReplanteoPuntos::contadorRedibujo_ = 0;
// 1 means the next press of the graphic button starts a pick; 0 means it takes what has been
// selected.
int CDlgReplanteoPuntos::primeraPulsacionGrafica_ = 1;

namespace {

// The map bar's buttons of the screen (normal and pressed bitmaps).
constexpr int BMP_MODO_VISTA = 515, BMP_MODO_VISTA_PULSADO = 516;
constexpr int BMP_PUNTO_ANTERIOR = 669, BMP_PUNTO_ANTERIOR_PULSADO = 668;
constexpr int BMP_PUNTO_SIGUIENTE = 667, BMP_PUNTO_SIGUIENTE_PULSADO = 666;
constexpr int BMP_SELECCION_GRAFICA = 518, BMP_SELECCION_GRAFICA_PULSADO = 519;

const char* const NOMBRE_MANUAL = "Manual";
const char* const NOMBRE_CAD = "CAD";
// Marks a point picked on the map while the screen is open; IrPunto looks for this text in the
// field. A graphic point given by the set-up is named "CAD" instead.
const char* const NOMBRE_GRAFICO = "Gráfico";
const char* const TEXTO_SELECCION_GRAFICA = "Seleccione vértice/punto a replantear";

RegOpcionesReplanteo OpcionesPuntos(int* contador) {
  RegOpcionesReplanteo o;
  o.titulo = {2, 2, 30};
  o.contadorRedibujo = contador;
  return o;
}

}  // namespace

CDlgReplanteoPuntos::CDlgReplanteoPuntos(CWnd* padre)
    : CDlgBaseReplanteo(IDD_REPLANTEO_PUNTOS, OpcionesPuntos(&contadorRedibujo_), padre) {}

// ---- Set-up ----------------------------------------------------------------------------

void CDlgReplanteoPuntos::Reiniciar(int pedirCodigo) {
  // Stays -1 until a set-up method puts 0, the value InicializarControles asks for.
  preparado_ = -1;
  lista_.EliminarTodos();
  rutaPuntos_[0] = '\0';
  indiceInicial_ = indiceFinal_ = intervalo_ = 0;
  codigoBuscado_[0] = '\0';
  pedirCodigo_ = pedirCodigo;
  char ruta[256] = "";
  // Without a points file the list just stays empty. A file that cannot be read brings a message,
  // and the set-up still goes on.
  if (ObtenerFicheroPuntos(ruta)) {
    std::snprintf(rutaPuntos_, sizeof rutaPuntos_, "%s", ruta);
    if (!LeerListaPuntos(&lista_, rutaPuntos_)) MostrarMensajeError(ObtenerMensaje(2, 8, 5));
  }
}

int CDlgReplanteoPuntos::EstablecerPuntoLista(int modo, int primero, int ultimo, int intervalo,
                                             const char* codigo, int pedirCodigo) {
  Reiniciar(pedirCodigo);
  preparado_ = 0;
  modo_ = modo;
  intervalo_ = intervalo;
  std::snprintf(codigoBuscado_, sizeof codigoBuscado_, "%s", codigo ? codigo : "");
  indiceInicial_ = primero;
  indiceFinal_ = ultimo;
  indicePunto_ = primero;
  // An index outside the list leaves the design point and its name as they were.
  if (primero >= 0 && primero < lista_.ObtenerNumElementos()) {
    const RegPunto& p = *lista_.ObtenerElemento(primero);
    Grafico.PuntoDiseno = RegPunto3D{p.x, p.y, p.z};
    std::snprintf(nombrePunto_, sizeof nombrePunto_, "%s", p.nombre);
  }
  return 1;
}

CDlgReplanteoPuntos* CDlgReplanteoPuntos::EstablecerPuntoCoordenadas(int modo, double x, double y,
                                                                     double z, int pedirCodigo) {
  Reiniciar(pedirCodigo);
  preparado_ = 0;
  modo_ = modo;
  // In the other modes the coordinates are ignored.
  if (modo == SELECCION_MANUAL || modo == SELECCION_GRAFICO) {
    Grafico.PuntoDiseno = RegPunto3D{x, y, z};
    std::snprintf(nombrePunto_, sizeof nombrePunto_, "%s",
                  modo == SELECCION_MANUAL ? NOMBRE_MANUAL : NOMBRE_CAD);
  }
  return this;
}

void CDlgReplanteoPuntos::EstablecerPuntoCoordenadasNombre(int modo, const char* /*texto*/,
                                                           double x, double y, double z,
                                                           int pedirCodigo) {
  EstablecerPuntoCoordenadas(modo, x, y, z, pedirCodigo);
  // Emptied after the call above, which loads the list again. With no elements, IrPunto's range
  // check stops each step, so the given point stays in place.
  lista_.EliminarTodos();
  if (modo == SELECCION_MANUAL || modo == SELECCION_GRAFICO) {
    std::snprintf(nombrePunto_, sizeof nombrePunto_, "%s",
                  ObtenerMensaje(2, 9, modo == SELECCION_MANUAL ? 176 : 177));
  }
}

// ---- Start -------------------------------------------------------------------------------

int CDlgReplanteoPuntos::InicializarControles() {
  // Every mode but the manual one needs the project's points file.
  if (modo_ != SELECCION_MANUAL) {
    char ruta[256] = "";
    if (!ObtenerFicheroPuntos(ruta)) return 0;
  }
  // Has to precede UpdateData(FALSE), which copies this text into the name field.
  textoNombre_ = nombrePunto_;
  MostrarDatosEstacion(GetDlgItem(IDC_RP_ESTACION));
  if (preparado_ != 0) return 0;
  SetDlgItemText(IDC_RP_ETIQUETA_NOMBRE, "N.");
  // The sister screens' result line shares the name's row: unused here, it stays out of
  // the way of the name field.
  for (int id :
       {IDC_RP_DESPLAZAMIENTO, IDC_RP_LADO_IZQUIERDO, IDC_RP_LADO_DERECHO, IDC_RP_COPIA_GUIA}) {
    GetDlgItem(id)->ShowWindow(SW_HIDE);
  }
  UpdateData(FALSE);
  return 1;
}

void CDlgReplanteoPuntos::DoDataExchange(CDataExchange* dx) {
  CDlgBaseReplanteo::DoDataExchange(dx);
  // UpdateData(TRUE) replaces textoNombre_ with what the user typed and UpdateData(FALSE) writes
  // it back, so nombrePunto_ keeps the accepted name apart.
  DDX_Text(dx, IDC_RP_NOMBRE, textoNombre_);
  DDX_Radio(dx, IDC_RP_LADO_IZQUIERDO, lado_);
}

void CDlgReplanteoPuntos::AnadirBotonesMapa() {
  AnadirBotonMapa(BMP_MODO_VISTA, BMP_MODO_VISTA_PULSADO, &CDlgReplanteoPuntos::AlternarModoVista);
  AnadirBotonMapa(BMP_PUNTO_ANTERIOR, BMP_PUNTO_ANTERIOR_PULSADO,
                  &CDlgReplanteoPuntos::AlPulsarPuntoAnterior);
  AnadirBotonMapa(BMP_PUNTO_SIGUIENTE, BMP_PUNTO_SIGUIENTE_PULSADO,
                  &CDlgReplanteoPuntos::AlPulsarPuntoSiguiente);
  AnadirBotonMapa(BMP_SELECCION_GRAFICA, BMP_SELECCION_GRAFICA_PULSADO,
                  &CDlgReplanteoPuntos::AlPulsarSeleccionGrafica);
}

// ---- Guidance ----------------------------------------------------------------------------

void CDlgReplanteoPuntos::CalcularGuia() {
  const RegDatosGuiaPunto d = DatosGuiaPunto();
  // This screen shows both guidance lines. AvisarGiro is asked only when the reading is off line,
  // and if it returns true the tolerances are not checked.
  const RegGuiaPunto g = CalcularGuiaPunto(d);
  char linea1[TAM_TEXTO_GUIA], linea2[TAM_TEXTO_GUIA], aviso[TAM_TEXTO_GUIA];
  FormatearGuiaPunto(g, d, linea1, linea2, aviso);
  // The lines keep their texts after a turn: "Medir" must be pressed again.
  if (g.fueraDeLinea && AvisarGiro(aviso)) return;
  MostrarTextosGuia(linea1, linea2);
  if (g.distanciaDentro && g.cotaDentro) DentroDeTolerancias();
  UpdateData(FALSE);
}

void CDlgReplanteoPuntos::RellenarResultado(RegResultado* resultado, const char* codigo) {
  std::snprintf(resultado->nombre, sizeof resultado->nombre, "%s", codigo);
  char nombre[257];
  // The cast hands "%s" a plain character pointer; a CString object must not go through variable
  // arguments as it stands.
  std::snprintf(nombre, sizeof nombre, "%s", static_cast<const char*>(textoNombre_));
  FormatearMensaje(resultado->comentario, sizeof resultado->comentario, 2, 9, 179, "s", "%s",
                   nombre);
}

// ---- The design point --------------------------------------------------------------------

int CDlgReplanteoPuntos::BuscarNombre(const char* nombre) {
  return BuscarNombreEnLista(lista_, nombre);
}

// Gathers the run chosen at set-up and looks from desde, forwards with sentido 1 and backwards
// with -1. IrPunto takes a negative result as no further point.
int CDlgReplanteoPuntos::BuscarIndice(int desde, int sentido) {
  RegSeleccionPasos seleccion;
  seleccion.modo = modo_;
  seleccion.inicial = indiceInicial_;
  seleccion.final = indiceFinal_;
  seleccion.intervalo = intervalo_;
  seleccion.codigo = codigoBuscado_;
  return BuscarIndicePaso(lista_, seleccion, desde, sentido);
}

// Every change to a listed point comes through here, so that target, index, accepted name and
// field agree. The target is set before the drawing and the data that depend on it. An index of -1
// means the run has no current position.
void CDlgReplanteoPuntos::CambiarDiseno(const RegPunto3D& punto, const char* nombre, int indice) {
  Grafico.PuntoDiseno = punto;
  indicePunto_ = indice;
  std::snprintf(nombrePunto_, sizeof nombrePunto_, "%s", nombre);
  textoNombre_ = nombrePunto_;
  UpdateData(FALSE);
  Grafico.DibujarEstacionObjetivo(&Mapa);
  MostrarDatosObjetivo();
}

void CDlgReplanteoPuntos::IrPunto(bool siguiente) {
  UpdateData(TRUE);
  // A point picked on the map has no place in the run, so the buttons do nothing while the field
  // shows this name.
  if (strcasecmp(textoNombre_, NOMBRE_GRAFICO) == 0) return;
  if (strcasecmp(textoNombre_, nombrePunto_) != 0) {
    const int i = BuscarNombre(textoNombre_);
    if (i >= 0) {
      const RegPunto& p = *lista_.ObtenerElemento(i);
      // A typed name is taken instead of a step and the index becomes -1. If the run starts at 4
      // and the name is found at 9, this press shows point 9 and the next one, in either
      // direction, goes to 4.
      CambiarDiseno(RegPunto3D{p.x, p.y, p.z}, p.nombre, -1);
      return;
    }
    // An unknown name is dropped, and the step then goes on from the point in use.
    RestaurarNombre();
    MostrarMensajeError(ObtenerMensaje(2, 8, 8));
  }
  int nueva;
  if (indicePunto_ == -1) {
    nueva = indiceInicial_;
  } else {
    nueva = BuscarIndice(indicePunto_, siguiente ? 1 : -1);
    if (nueva < 0) return;
  }
  // Covers the first index of the run as well, which comes from the set-up and may lie outside the
  // list.
  if (nueva < 0 || nueva >= lista_.ObtenerNumElementos()) return;
  const RegPunto& p = *lista_.ObtenerElemento(nueva);
  CambiarDiseno(RegPunto3D{p.x, p.y, p.z}, p.nombre, nueva);
}

void CDlgReplanteoPuntos::RestaurarNombre() {
  textoNombre_ = nombrePunto_;
  UpdateData(FALSE);
}

void CDlgReplanteoPuntos::IrPuntoAnterior() { IrPunto(false); }
void CDlgReplanteoPuntos::IrPuntoSiguiente() { IrPunto(true); }

void CDlgReplanteoPuntos::AlPulsarPuntoAnterior() {
  // The pause and the resume enclose the whole change. IrPunto has several early returns, so the
  // pair is kept out here, where each of them still reaches the resume.
  PausarConTracking();
  IrPuntoAnterior();
  ReanudarConTracking();
}

void CDlgReplanteoPuntos::AlPulsarPuntoSiguiente() {
  PausarConTracking();
  IrPuntoSiguiente();
  ReanudarConTracking();
}

void CDlgReplanteoPuntos::OnCambioNombre() {
  UpdateData(TRUE);
  // Enter and the loss of focus both lead here. After the first has been handled the two names
  // match, so the second ends at this test. Case is ignored.
  if (strcasecmp(textoNombre_, nombrePunto_) == 0) return;
  const int i = BuscarNombre(textoNombre_);
  if (i < 0) {
    // The field shows the design point again before the box takes the focus (leaving the
    // field must not look the same name up twice).
    RestaurarNombre();
    MostrarMensajeError(ObtenerMensaje(2, 8, 8));
    return;
  }
  const RegPunto& p = *lista_.ObtenerElemento(i);
  // Unlike IrPunto, this keeps the index found, so the next step starts from the typed point.
  CambiarDiseno(RegPunto3D{p.x, p.y, p.z}, p.nombre, i);
}

void CDlgReplanteoPuntos::AlPulsarSeleccionGrafica() {
  PausarConTracking();
  if (primeraPulsacionGrafica_) {
    Mapa.AlternarModoInformacion();
    MostrarInformacion(TEXTO_SELECCION_GRAFICA);
    primeraPulsacionGrafica_ = 0;
    ReanudarConTracking();
    return;
  }
  // Reset before the selection is checked: a press with nothing valid selected also ends the pick,
  // and the next one starts another.
  primeraPulsacionGrafica_ = 1;
  RegInfoEntidad info;
  // The selection must point at one of the entity's vertices: with four of them, indexes 0 to 3
  // are accepted. Otherwise the design point stays.
  if (Mapa.ObtenerSeleccion(info) && info.indice >= 0 &&
      info.indice < info.puntos.ObtenerNumElementos()) {
    const RegPuntoInfoEntidad& v = *info.puntos.ObtenerElemento(info.indice);
    Grafico.PuntoDiseno = RegPunto3D{v.x, v.y, v.z};
    textoNombre_ = NOMBRE_GRAFICO;
    UpdateData(FALSE);
    Grafico.DibujarEstacionObjetivo(&Mapa);
    MostrarDatosObjetivo();
  }
  ReanudarConTracking();
}

// ---- Events ------------------------------------------------------------------------------

BOOL CDlgReplanteoPuntos::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // Leaving the field accepts the typed name, and the message still goes on to the base class.
  if (id == IDC_RP_NOMBRE && HIWORD(wParam) == EN_KILLFOCUS) {
    OnCambioNombre();
  } else if ((id == IDC_RP_DESPLAZAMIENTO || id == IDC_RP_LADO_IZQUIERDO ||
              id == IDC_RP_LADO_DERECHO) &&
             HIWORD(wParam) == BN_CLICKED) {
    return TRUE;  // hidden on this screen
  }
  return CDlgBaseReplanteo::OnCommand(wParam, lParam);
}

BOOL CDlgReplanteoPuntos::PreTranslateMessage(MSG* mensaje) {
  // Enter in the name field accepts the name. Returning TRUE consumes the key, which would
  // otherwise reach the dialog and press its default button.
  if (mensaje->message == WM_KEYDOWN && mensaje->wParam == VK_RETURN &&
      mensaje->hwnd == GetDlgItem(IDC_RP_NOMBRE)->m_hWnd) {
    OnCambioNombre();
    return TRUE;
  }
  return CDlgBaseReplanteo::PreTranslateMessage(mensaje);
}
