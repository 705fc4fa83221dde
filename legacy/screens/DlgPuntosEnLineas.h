// The line stake-out screen "Puntos en Líneas": the live reading, the design data, a plan
// of the line, the station, the design point and the measured point, and after each
// measurement the guidance rows (ahead, side, sight, chainage and heights). Two modes:
// design point (the opener gives a point of the line; the surveyor is led to it) and on
// line (EstablecerModoLinea: each measured point is related to the line itself). The
// opener sets the line, the design point and the line's length, then runs it modally.
#pragma once

#include "core/RegPunto3D.h"
#include "legacy/screens/DlgMedicionAnterior.h"
#include "legacy/screens/GuiaReplanteoAnterior.h"
#include "planview/plano/VistaPlano.h"

class CDlgPuntosEnLineas : public CDlgMedicionAnterior {
 public:
  explicit CDlgPuntosEnLineas(CWnd* padre = nullptr);
  ~CDlgPuntosEnLineas() override;

  // On-line mode instead of the design point.
  void EstablecerModoLinea() { modoLinea_ = 1; }
  void EstablecerLinea(const RegPunto3D& inicio, const RegPunto3D& fin, double longitud) {
    puntoInicio_ = inicio;
    puntoFin_ = fin;
    longitudLinea_ = longitud;
  }
  void EstablecerPuntoTeorico(const RegPunto3D& p) { puntoTeorico_ = p; }

  int ModoLinea() const { return modoLinea_; }
  const RegPunto3D& PuntoTeorico() const { return puntoTeorico_; }
  const RegPunto3D& PuntoInicio() const { return puntoInicio_; }
  const RegPunto3D& PuntoFin() const { return puntoFin_; }
  double LongitudLinea() const { return longitudLinea_; }
  double DireccionTeorica() const { return direccionTeorica_; }
  double DistanciaTeorica() const { return distanciaTeorica_; }
  bool LineaPerpendicular() const { return lineaPerpendicular_; }
  bool LineaVisual() const { return lineaVisual_; }
  // The program-wide counts of the remote cycles as at program start.
  static void ReiniciarContadores();

  // The guidance after a measurement (puntoMedido, hz, distance and V set before).
  void CalcularMedida();
  // The guidance after a live reading in remote-control mode.
  void ActualizarGuiaLectura();
  // Ahead and side rows from the movement guide (no handler of the screen calls it).
  void ActualizarGuiaMovimiento();
  void Dibujar();
  void ElegirZoomYDibujar();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  void OnPaint() override;
  void CicloRemoto(const RegLecturaInstantanea& lectura) override;
  void TeclaCaptura() override;

 private:
  void OnMedir();
  void OnGrabar();
  void OnZoom(bool mas);
  void FilaAdelante(double a);

  int modoLinea_ = 0;
  CVistaPlano plano_;
  bool planoListo_ = false;
  RegPunto3D puntoInicio_{};
  RegPunto3D puntoFin_{};
  RegPunto3D puntoTeorico_{};
  double direccionTeorica_ = 0;
  double distanciaTeorica_ = 0;
  double hzMedido_ = 0;
  double distanciaMedida_ = 0;
  double toleranciaLongitudinal_ = 0.01;
  double toleranciaTransversal_ = 0.01;
  double vMedido_ = 0;
  double longitudLinea_ = 0;
  bool lineaPerpendicular_ = false;
  RegPunto3D perpendicular_[2]{};
  bool lineaVisual_ = false;
  RegPunto3D visual_[2]{};
  CBitmapButton botonGrabar_, botonMedir_, botonCoordenadas_, botonZoomMas_, botonZoomMenos_,
      botonConfig_;
};
