/*
 * Stakes out one fixed point and supplies the pieces its sister screens share.
 * EstablecerPuntoNormal has to succeed before the dialog runs, since it sets both the design point
 * and the line the view draws; CalcularGuia then compares the current reading with that point and
 * writes a single result line. The protected constructor lets a derived screen bring its own
 * options and design point and keep this guidance. The free functions also serve the line screen,
 * which guides differently on the same dialog resource.
 */
#include "stakeout/DlgReplanteoNormal.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/ventanas/TextosVentana.h"
#include "resources/dialogos/ReplanteoPuntos.h"
#include "stakeout/GuiaLinea.h"

// Its address goes into the options before the object is built, which works because it is static.
int CDlgReplanteoNormal::contadorRedibujo_ = 0;

namespace {
constexpr int BMP_MODO_VISTA = 515, BMP_MODO_VISTA_PULSADO = 516;
// Wait after pausing the reader before the view is prepared (ms).
constexpr DWORD kEsperaVista = 500;
}  // namespace

RegOpcionesReplanteo OpcionesReplanteoRecta(RegMensaje titulo, int* contador) {
  RegOpcionesReplanteo o;
  o.titulo = titulo;
  o.idCopiaGuia = IDC_RP_COPIA_GUIA;
  o.restaurarTracking = false;
  o.esperaVistaMs = kEsperaVista;
  o.contadorRedibujo = contador;
  o.medirRemoto = MEDIR_RC_NADA;
  o.girarSinTracking = true;
  o.controlesFuente[0] = IDC_RP_GUIA1;
  o.controlesFuente[1] = IDC_RP_COPIA_GUIA;
  o.controlesFuente[2] = IDC_RP_ESTACION;
  // The 0 follows the last control in use. A screen that adds a control here must put the 0 in
  // slot 4, as the line and intersection screens do on their copies.
  o.controlesFuente[3] = 0;
  o.tituloCodigo = {2, 9, 107};
  o.etiquetaCodigo = {2, 2, 86};
  o.preguntaLibro = {2, 9, 108};
  o.tituloLibro = {2, 9, 109};
  o.etiquetaLibro = {2, 9, 110};
  return o;
}

int InicializarControlesRecta(CDlgBaseReplanteo* pantalla) {
  MostrarDatosEstacion(pantalla->GetDlgItem(IDC_RP_ESTACION));
  for (int id : {IDC_RP_NOMBRE, IDC_RP_ETIQUETA_NOMBRE, IDC_RP_DESPLAZAMIENTO,
                 IDC_RP_LADO_IZQUIERDO, IDC_RP_LADO_DERECHO}) {
    pantalla->GetDlgItem(id)->ShowWindow(SW_HIDE);
  }
  pantalla->UpdateData(FALSE);
  return 1;
}

bool EsControlNumeroReplanteo(int id) {
  return id == IDC_RP_NOMBRE || id == IDC_RP_DESPLAZAMIENTO || id == IDC_RP_LADO_IZQUIERDO ||
         id == IDC_RP_LADO_DERECHO;
}

void RellenarResultadoRecta(RegResultado* resultado, const char* codigo, RegMensaje comentario) {
  // Both texts go through "%s", so a percent sign in a code or a catalogue text is copied as it
  // is, and a text too long for its field is cut.
  std::snprintf(resultado->nombre, sizeof resultado->nombre, "%s", codigo);
  std::snprintf(resultado->comentario, sizeof resultado->comentario, "%s",
                ObtenerMensaje(comentario.f, comentario.g, comentario.i));
}

CDlgReplanteoNormal::CDlgReplanteoNormal(CWnd* padre)
    : CDlgReplanteoNormal(OpcionesReplanteoRecta({2, 2, 62}, &contadorRedibujo_), padre) {}

CDlgReplanteoNormal::CDlgReplanteoNormal(const RegOpcionesReplanteo& opciones, CWnd* padre)
    : CDlgBaseReplanteo(IDD_REPLANTEO_PUNTOS, opciones, padre) {}

int CDlgReplanteoNormal::EstablecerPuntoNormal(const RegPunto3D& p1, const RegPunto3D& p2,
                                               double distanciaOrigen, double distanciaRecta,
                                               double espesor, int pedirCodigo) {
  RegPunto3D d;
  // With P1 (0,0,100), P2 (0,50,105), DO 10 and DR 2, the point is (2,10) at height 101; a
  // thickness of 0.2 then makes it 101.2. The fields are filled after this test, so a refusal
  // changes nothing.
  if (!CalcularPuntoNormalRecta(p1, p2, distanciaOrigen, distanciaRecta, &d)) return 0;
  d.Z += espesor;
  p1_ = p1;
  p2_ = p2;
  distanciaOrigen_ = distanciaOrigen;
  distanciaRecta_ = distanciaRecta;
  espesor_ = espesor;
  pedirCodigo_ = pedirCodigo;
  Grafico.PuntoDiseno = d;
  return 1;
}

int CDlgReplanteoNormal::InicializarControles() { return InicializarControlesRecta(this); }

void CDlgReplanteoNormal::AnadirBotonesMapa() {
  AnadirBotonMapa(BMP_MODO_VISTA, BMP_MODO_VISTA_PULSADO, &CDlgReplanteoNormal::AlternarModoVista);
}

void CDlgReplanteoNormal::IniciarVistaReplanteo(int modo) {
  Grafico.IniciarVistaLinea(&Mapa, p1_, p2_, modo);
}

int CDlgReplanteoNormal::ExtremosVista(RegPunto3D* extremos) {
  extremos[0] = p1_;
  extremos[1] = p2_;
  return 2;
}

void CDlgReplanteoNormal::CalcularGuia() {
  const RegDatosGuiaPunto d = DatosGuiaPunto();
  const RegGuiaPunto g = CalcularGuiaNormal(d);
  char texto[TAM_TEXTO_GUIA], linea1[TAM_TEXTO_GUIA], linea2[TAM_TEXTO_GUIA], aviso[TAM_TEXTO_GUIA];
  // Called for aviso alone: the two lines are dropped, because the one result line comes from
  // FormatearGuiaNormal.
  FormatearGuiaPunto(g, d, linea1, linea2, aviso);
  // When AvisarGiro returns true, the old result text stays and this reading gets neither the
  // tolerance check nor OnSiguiente.
  if (g.fueraDeLinea && AvisarGiro(aviso)) return;
  FormatearGuiaNormal(g, texto);
  SetDlgItemText(IDC_RP_COPIA_GUIA, texto);
  if (g.distanciaDentro && g.cotaDentro) DentroDeTolerancias();
  OnSiguiente();
  UpdateData(FALSE);
}

void CDlgReplanteoNormal::RellenarResultado(RegResultado* resultado, const char* codigo) {
  RellenarResultadoRecta(resultado, codigo, {2, 2, 68});
}

BOOL CDlgReplanteoNormal::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (EsControlNumeroReplanteo(LOWORD(wParam))) return TRUE;  // hidden on this screen
  return CDlgBaseReplanteo::OnCommand(wParam, lParam);
}
