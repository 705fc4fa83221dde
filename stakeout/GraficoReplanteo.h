// CGraficoReplanteo: the graphic side of every stake-out measuring screen. A screen holds
// one beside its map view; it keeps the design point and the last measured point, draws
// them into the view in one of the two stake-out view modes, keeps the chainage-stepping
// data and the cross sections of the road screens, and gives the screens' large-text font.
//
// The two view modes (configuration `modoRepresentacion`):
// - MODO_REPLANTEO_PLANO (4096): the project's plan, the design point as a target symbol
//   and the measured point as the view's position marker;
// - MODO_REPLANTEO_GUIA (4): a circle of radius RadioGuia() around the design point, with
//   the point reflection of the measured point as the marker inside it or, farther out,
//   an arrow whose tip is the design point.
// IniciarVista and Dibujar draw nothing for any other value; the line variants treat every
// value other than 4096 as the guidance mode.
//
// Lengths are metres, angles gons; SIN_VALOR_REPLANTEO (-99999999) marks an unset point.
// Everything here runs on the user-interface thread.
#pragma once

#include "core/ListaRealesUnicos.h"
#include "core/RegPunto3D.h"
#include "platform/ui/afxwin.h"
#include "roadmodel/ConjuntoTransversales.h"

class CDlgBase;
class CVistaMapa;

constexpr int MODO_REPLANTEO_PLANO = 4096;
constexpr int MODO_REPLANTEO_GUIA = 4;
constexpr double SIN_VALOR_REPLANTEO = -99999999.0;
// "No chainage" and "no angle" of the road screens.
constexpr double SIN_PK_REPLANTEO = 1e8;

// The layers of the stake-out pictures.
extern const char* const CAPA_TEMPORAL_REPLANTEO;  // "TEMPORAL": the guidance arrow
extern const char* const CAPA_LINEA_REPLANTEO;     // "LINEA": the staked-out lines

// The project drawing items (what the drawing of the project puts into a view).
enum ElementoDibujoProyecto {
  DIBUJO_PUNTOS = 0,
  DIBUJO_BASES = 1,
  DIBUJO_EJE = 2,
  DIBUJO_DXF = 3,
  DIBUJO_RASTER = 11,
  DIBUJO_SHAPE = 17,
  DIBUJO_WMS = 18,
};

// The design and measured point last drawn by any CGraficoReplanteo (unset until then).
extern RegPunto3D g_PuntoObjetivoReplanteo;
extern RegPunto3D g_PuntoMedidoReplanteo;

// True when the point's X is set.
inline bool PuntoReplanteoDefinido(const RegPunto3D& p) { return p.X != SIN_VALOR_REPLANTEO; }

class CGraficoReplanteo {
 public:
  // Points and globals unset, the guidance radius from the configuration.
  CGraficoReplanteo();
  CGraficoReplanteo(const CGraficoReplanteo&) = delete;
  CGraficoReplanteo& operator=(const CGraficoReplanteo&) = delete;

  // "Arial" 13 pixels bold, for the screens' live-reading, guidance and station lines.
  void CrearFuente();
  CFont* Fuente() { return &fuente_; }

  // ---- View set-up and drawing ----
  void IniciarVista(CVistaMapa* vista, int modo);
  void IniciarVistaLinea(CVistaMapa* vista, const RegPunto3D& a, const RegPunto3D& b, int modo);
  void RedibujarVistaLinea(CVistaMapa* vista, const RegPunto3D& a, const RegPunto3D& b, int modo);
  void RedibujarVistaLineas(CVistaMapa* vista, const RegPunto3D& a, const RegPunto3D& b,
                            const RegPunto3D& c, const RegPunto3D& d, int modo);
  // The design point changed: target symbol, marker, zoom to station and design point.
  void DibujarEstacionObjetivo(CVistaMapa* vista);
  // After a measurement.
  void Dibujar(CVistaMapa* vista, int modo, int desdeMedido, int girar);
  void DibujarAjustado(CVistaMapa* vista, int desdeMedido, int girar);
  // The guidance circle with its ticks and the target; then the marker or the arrow.
  void DibujarMarcoGuia(CVistaMapa* vista);
  void DibujarGuia(CVistaMapa* vista);
  // The guidance zoom of buttons 462 and 464 (object: the view, data: this object).
  static void AmpliarGuia(void* vista, void* grafico);
  static void ReducirGuia(void* vista, void* grafico);

  // ---- Chainage stepping of the chainage screens ----
  double SiguientePk(double pk, double pkAnterior, int sentido) const;

  // The corners (smallest X, largest Y) and (largest X, smallest Y) of three points.
  static void CalcularEsquinas(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& c,
                               RegPunto3D* superiorIzquierda, RegPunto3D* inferiorDerecha);
  // Pen hooks of the screens; they do nothing.
  void AlPulsar() {}
  void AlSoltar() {}

  // ---- State ----
  RegPunto3D PuntoMedido{SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO};
  RegPunto3D PuntoDiseno{SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO};
  CListaRealesUnicos ListaPk{128};
  int IncluirPkElementosEje = 0;
  int IncluirPkVerticesRasante = 0;
  double IntervaloPk = 0.0;
  CConjuntoTransversales Transversales;
  double PkActual = 0.0;
  char Codigo[256] = "";

  double RadioGuia() const { return radioGuia_; }

 private:
  // The plan layout's common steps 1 to 6, with the items given.
  void PrepararPlano(CVistaMapa* vista, const int* elementos, int n, bool conHerramienta);
  void PrepararGuia(CVistaMapa* vista);
  void AnadirLineas(CVistaMapa* vista, const RegPunto3D* extremos, int n);
  // The line variants: the plan with the segments, the station and design point when asked.
  void VistaLineas(CVistaMapa* vista, const RegPunto3D* extremos, int n, int modo,
                   bool dibujarPuntos);

  CFont fuente_;
  double radioGuia_;
};

// The view-mode toggle of the point screens' map bar (object: the view, data: the screen,
// which must be a CDlgBase holding a CGraficoReplanteo reachable through the hooks
// below). The mode flips between 4 and 4096 in the configuration and config.ini; when
// writing fails the mode is put back and error (1,6,8) is shown.
struct RegPantallaGrafico {
  CDlgBase* pantalla = nullptr;
  CGraficoReplanteo* grafico = nullptr;
  CVistaMapa* vista = nullptr;
  // The screen's line end points for the line variants.
  RegPunto3D extremos[4];
  int numExtremos = 0;
};
// 1 when the mode was toggled and written.
int AlternarModoVistaReplanteo(const RegPantallaGrafico& datos);

// The title-bar actions of the stake-out screens.
void EditarAlturaJalonReplanteo(CDlgBase* pantalla);
void ElegirPrecisionLecturaReplanteo(CDlgBase* pantalla);
void MostrarCoordenadasPuntoReplanteo(const RegPunto3D* punto);

// The size of the texts of the two functions below.
constexpr int TAM_GUIA_COTA = 600;
// The road guidance text of the chainage screens (the turn angle: SIN_PK_REPLANTEO none).
void FormatearGuiaCotaDesplazamiento(char* texto, double distanciaMedida,
                                     double desplazamientoMedido, double distanciaDiseno,
                                     double desplazamientoDiseno, double angulo);
// Measured value against a design value with a tolerance (family of the above).
void FormatearComparacionValores(char* texto1, char* texto2, double medido, double diseno,
                                 double tolerancia, int* dentro);
// Moves the point 22 pixels up and returns 1 when it then lies in the window's client
// rectangle; otherwise puts it back and returns 0.
int PuntoEnAreaDibujo(CPoint* punto, CWnd* ventana);
