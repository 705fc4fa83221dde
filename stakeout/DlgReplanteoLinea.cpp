/*
 * Guides a prism onto a design line by working out a new target point at each measurement.
 * EstablecerLinea must accept the line first; OnMedir then marks the reading as a measurement, and
 * CalcularGuia moves the design point, shows the guidance and draws the normals. Outside OnMedir
 * the same guidance runs against the last design point and draws no normals. disenoDeLectura_ ties
 * measuring to storing: it is set when a measurement finds a crossing, and AntesDeGrabar returns 0
 * without it.
 */
#include "stakeout/DlgReplanteoLinea.h"

#include <cstdio>

#include "cartography/LineasMapa.h"
#include "cartography/TextoMapa.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CalculosTopograficos.h"
#include "core/ventanas/TextosVentana.h"
#include "resources/dialogos/ReplanteoPuntos.h"
#include "stakeout/DlgReplanteoNormal.h"

const char* const CAPA_NORMAL_REPLANTEO = "NORMAL";
const char* const CAPA_NORMAL_LINEA_REPLANTEO = "NORMAL_LIN";

int CDlgReplanteoLinea::contadorRedibujo_ = 0;

namespace {

// The visual-normal text: at the view's top-left corner, in pixels, 14 high, bold, black on
// an opaque background.
constexpr int kAltoTextoNormal = 14;
constexpr COLORREF kVerde = RGB(0, 255, 0);
constexpr COLORREF kRojo = RGB(255, 0, 0);

RegOpcionesReplanteo OpcionesLinea(int* contador) {
  RegOpcionesReplanteo o = OpcionesReplanteoRecta({2, 10, 10}, contador);
  o.medirRemoto = MEDIR_RC_BUSQUEDA_PRISMA;
  o.girarRobotizada = false;
  o.modoDibujo = MODO_REPLANTEO_PLANO;
  o.controlesFuente[3] = IDC_RP_GUIA2;
  o.controlesFuente[4] = 0;
  return o;
}

CSegmentoMapa* Segmento(const RegPunto3D& a, const RegPunto3D& b, COLORREF color) {
  auto* s = new CSegmentoMapa(a, b);
  s->FijarColor(color);
  s->FijarGrosor(1);
  return s;
}

}  // namespace

CDlgReplanteoLinea::CDlgReplanteoLinea(CWnd* padre)
    : CDlgBaseReplanteo(IDD_REPLANTEO_PUNTOS, OpcionesLinea(&contadorRedibujo_), padre) {}

int CDlgReplanteoLinea::EstablecerLinea(const RegPunto3D& p1, const RegPunto3D& p2,
                                        int pedirCodigo) {
  if (!RectaDefinida(p1, p2)) return 0;
  p1_ = p1;
  p2_ = p2;
  pedirCodigo_ = pedirCodigo;
  Grafico.PuntoDiseno = p1;
  return 1;
}

int CDlgReplanteoLinea::EntidadesCapa(const char* capa) const {
  const CListaCapasMapa& capas = Mapa.ObtenerCapas();
  const int i = capas.BuscarCapa(capa);
  // A negative index means the layer does not exist yet, as before the first normal is drawn.
  return i < 0 ? 0 : capas.ObtenerCapa(i)->NumeroEntidades();
}

int CDlgReplanteoLinea::InicializarControles() { return InicializarControlesRecta(this); }

void CDlgReplanteoLinea::IniciarVistaReplanteo(int /*modo*/) {
  // Always the plan, with the station and the design point.
  Grafico.IniciarVistaLinea(&Mapa, p1_, p2_, MODO_REPLANTEO_PLANO);
  if (g_Configuracion->modoRepresentacion != MODO_REPLANTEO_PLANO) {
    Grafico.DibujarEstacionObjetivo(&Mapa);
  }
}

void CDlgReplanteoLinea::OnMedir() {
  // The flag is up just for the base call, which is how CalcularGuia tells a measurement from a
  // per-reading step.
  midiendo_ = true;
  CDlgBaseReplanteo::OnMedir();
  midiendo_ = false;
}

bool CDlgReplanteoLinea::MoverDiseno() {
  RegPunto3D d;
  // With the station at (0,0), the prism at (0,10) and a line from (-20,0) to (20,40), the sight
  // runs along X = 0 and the design point becomes (0,20).
  if (!CalcularDisenoLinea(p1_, p2_, g_CoordenadasEstacion, Grafico.PuntoMedido, &d)) {
    // The old design point stays but does not belong to this reading, so storing is blocked by
    // both the flag and the greyed button. OnSiguiente is called here because CalcularGuia returns
    // before reaching its own call.
    disenoDeLectura_ = false;
    GetDlgItem(IDC_RP_GRABAR)->EnableWindow(FALSE);
    SetDlgItemText(IDC_RP_COPIA_GUIA, ObtenerMensaje(2, 10, 45));
    OnSiguiente();
    return false;
  }
  Grafico.PuntoDiseno = d;
  disenoDeLectura_ = true;
  MostrarDatosObjetivo();
  Grafico.DibujarEstacionObjetivo(&Mapa);
  return true;
}

void CDlgReplanteoLinea::CalcularGuia() {
  // Only "Medir" moves the design point; the per-reading step guides to the last one.
  if (midiendo_ && !MoverDiseno()) return;
  RegDatosGuiaLinea d;
  d.p1 = p1_;
  d.p2 = p2_;
  d.estacion = g_CoordenadasEstacion;
  d.medido = Grafico.PuntoMedido;
  // Copied after MoverDiseno, so a measurement is guided to the point it has just produced.
  d.diseno = Grafico.PuntoDiseno;
  d.distanciaMedida = DistanciaMedida;
  d.distanciaObjetivo = DistanciaObjetivo;
  d.toleranciaLongitud = g_Configuracion->toleranciaLongitudinal;
  guia_ = CalcularGuiaLinea(d);
  char resultado[TAM_TEXTO_GUIA];
  // Also fills the two member texts that the drawing steps below show, so it has to come before
  // them.
  FormatearGuiaLinea(guia_, resultado, textoNormalVisual_, textoNormalLinea_);
  SetDlgItemText(IDC_RP_COPIA_GUIA, resultado);
  if (guia_.distanciaDentro && guia_.cotaDentro) DentroDeTolerancias();
  if (midiendo_) {
    DibujarNormalVisual();
    DibujarNormalLinea();
  }
  OnSiguiente();
  UpdateData(FALSE);
}

void CDlgReplanteoLinea::DibujarNormalVisual() {
  // Without a valid visual normal the previous one stays on the plan; otherwise the layer is
  // emptied first, so it holds one text and one segment.
  if (!guia_.normalVisualValida) return;
  Mapa.EliminarCapa(CAPA_NORMAL_REPLANTEO);
  auto* texto = new CTextoMapa(RegPunto3D{0, 0, 0}, textoNormalVisual_);
  texto->FijarCoordenadasMundo(0);
  texto->FijarFondoTransparente(0);
  texto->UsarAlturaMundo(false);
  texto->FijarTamano(kAltoTextoNormal);
  texto->FijarNegrita(true);
  texto->FijarColor(RGB(0, 0, 0));
  Mapa.AnadirEntidad(CAPA_NORMAL_REPLANTEO, texto);
  Mapa.AnadirEntidad(CAPA_NORMAL_REPLANTEO,
                     Segmento(Grafico.PuntoMedido, guia_.pieVisual, kVerde));
}

void CDlgReplanteoLinea::DibujarNormalLinea() {
  if (!guia_.normalLineaValida) return;
  // Nothing is removed first, so the red segments add up. In the example of MoverDiseno this one
  // ends at (-5,15), while the green one ends at (-10,10).
  Mapa.AnadirEntidad(CAPA_NORMAL_LINEA_REPLANTEO,
                     Segmento(Grafico.PuntoMedido, guia_.pieLinea, kRojo));
  SetDlgItemText(IDC_RP_GUIA2, textoNormalLinea_);
}

void CDlgReplanteoLinea::RellenarResultado(RegResultado* resultado, const char* codigo) {
  RellenarResultadoRecta(resultado, codigo, {2, 2, 64});
}

BOOL CDlgReplanteoLinea::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (EsControlNumeroReplanteo(LOWORD(wParam))) return TRUE;  // hidden on this screen
  return CDlgBaseReplanteo::OnCommand(wParam, lParam);
}
