// The older point stake-out screen "Puntos": the direction and distance from the station
// to the design point, full readings with the guidance to it (forward or back, left or
// right, up or down), a small plan that turns the sight line up the screen, and the
// result stored in the results file and, on request, in the field book. It works with an
// instrument at the station and with a robotic one driven from the pole (remote-control
// mode). The opener calls one set-up (EstablecerSeleccion, EstablecerPunto or
// EstablecerPuntoCatalogo), runs it modally and destroys it.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "legacy/screens/DlgMedicionAnterior.h"
#include "planview/plano/VistaPlano.h"
#include "project/RegistrosPuntos.h"

// Selection modes.
constexpr int SELECCION_MANUAL = 0;   // one point given by the opener
constexpr int SELECCION_RANGO = 1;    // a range of the points file, with a step
constexpr int SELECCION_CODIGO = 2;   // the points of one code inside a range
constexpr int SELECCION_CAD = 3;      // a point handed over by the CAD program

// The point picker of the stake-out ("...") until it is built: started on `inicial`; 1
// with the accepted point and its name (256 bytes), 0 when cancelled. Without one the
// picker is never accepted.
using SelectorPuntoAnterior = int (*)(CWnd* padre, const RegPunto3D& inicial, RegPunto3D* punto,
                                      char* nombre);
void FijarSelectorPuntoAnterior(SelectorPuntoAnterior selector);
SelectorPuntoAnterior ObtenerSelectorPuntoAnterior();
// Runs the installed picker; 0 without one.
int ElegirPuntoAnterior(CWnd* padre, const RegPunto3D& inicial, RegPunto3D* punto, char* nombre);

class CDlgPuntos : public CDlgMedicionAnterior {
 public:
  explicit CDlgPuntos(CWnd* padre = nullptr);
  ~CDlgPuntos() override;

  // Modes 1 and 2: the whole points file read; the point at `primero` the design point.
  // 0 without a points file, or with error (2,8,5) when it cannot be read.
  int EstablecerSeleccion(int modo, int primero, int ultimo, int paso, const char* codigo);
  // Modes 0 ("Manual") and 3 ("CAD"): the design point given.
  void EstablecerPunto(int modo, double x, double y, double z);
  // The same named by the catalogue: (2,9,176) in mode 0, (2,9,177) in mode 3.
  void EstablecerPuntoCatalogo(int modo, double x, double y, double z);

  int Modo() const { return modo_; }
  int IndiceActual() const { return indiceActual_; }
  const char* NombreDiseno() const { return nombreDiseno_; }
  const RegPunto3D& PuntoDiseno() const { return puntoDiseno_; }
  double DireccionReplanteo() const { return direccion_; }
  double DistanciaReplanteo() const { return distancia_; }
  // The program-wide counts as at program start, and the zero-height question asked anew.
  static void ReiniciarContadores();

  // The guidance after "Medir", the live guidance of remote-control mode, the plans.
  void CalcularMedida();
  void ActualizarGuiaLectura();
  void Dibujar();
  void DibujarEncuadre();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  void OnPaint() override;
  void CicloRemoto(const RegLecturaInstantanea& lectura) override;
  void TeclaCaptura() override;

 private:
  void Iniciar();
  void OnMedir();
  void OnGrabar();
  void Mover(bool siguiente);
  void OnEditar();
  void OnElegir();
  void OnTomar();
  void OnCancelarGuia();
  void ElegirZoomYDibujar();
  void Cerrar(int resultado);
  // The symbols of the plan into a view: rotated as the sight line when there is a
  // measured point.
  void AnadirSimbolos(CVistaPlano& vista, RegPunto3D* estacion, RegPunto3D* diseno,
                      RegPunto3D* medido);
  void PuntoDeLista(int indice);
  void Guiones();  // "-" in the six values
  void Habilitar(int id, bool habilitado);

  CVistaPlano plano_;
  bool planoListo_ = false;
  int modo_ = -1;
  int primero_ = 0, ultimo_ = 0, paso_ = 0;
  char codigo_[256] = "";
  CVectorBloques<RegPunto> lista_;
  int indiceActual_ = 0;
  char nombreDiseno_[256] = "";
  RegPunto3D puntoDiseno_{};
  double direccion_ = 0;
  double distancia_ = 0;
  double hzMedido_ = 0, distanciaMedida_ = 0;
  double toleranciaLongitudinal_ = 0.01, toleranciaTransversal_ = 0.01;
  double vMedido_ = 0;
  char ficheroPuntos_[256] = "";
  bool haMedido_ = false;
  CBitmapButton botonZoomMas_, botonZoomMenos_, botonConfig_, botonGrabar_, botonIniciar_,
      botonTomar_, botonEditar_, botonCoordenadas_, botonMedir_;
};
