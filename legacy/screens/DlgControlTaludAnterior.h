// The older slope control screen "Control de Talud": the surveyor holds the target on the
// ground near a slope and measures; the screen finds the point's chainage and offset,
// looks in the design section on the point's side for the place that has the measured
// height, and tells how far the point lies outside or inside it; a third line compares the
// measured height with the design height at the measured offset (or at the point of a
// reference code). No menu opens it: the opener may set the reference code and the
// comparison cross sections, then runs it modally.
#pragma once

#include <string>

#include "legacy/screens/DlgSeccionAnterior.h"

class CDlgControlTaludAnterior : public CDlgSeccionAnterior {
 public:
  explicit CDlgControlTaludAnterior(CWnd* padre = nullptr);

  // The code of the design point that gives the reference height; empty (by default): the
  // height at the measured offset.
  void EstablecerCodigoReferencia(const char* codigo) { codigoReferencia_ = codigo ? codigo : ""; }
  double PkActual() const { return pkActual_; }
  double PkInicial() const { return pkInicial_; }
  double DesplazamientoMedido() const { return desplazamientoMedido_; }
  // The class's count of unusable remote readings, as at program start.
  static void ReiniciarContadores();

  // The computation of one reading (distance, Hz, V).
  void ProcesarMedida(double distancia, double hz, double v);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  void OnPaint() override;
  void CicloRemoto(const RegLecturaInstantanea& lectura) override;
  void TeclaCaptura() override;

 private:
  int CargarDatosProyecto();
  void OnMedir();
  void OnGrabar();
  void OnCoordenadas();
  void DibujarSeccion();
  // A failed computation: its text in the reading line (remote) or a box, then back to
  // the first section.
  void FalloCalculo(const RegMensajeCatalogo& enLectura, const RegMensajeCatalogo& enCaja);
  void Lineas(const char* primera, const char* segunda, const char* tercera);

  std::string codigoReferencia_;
  double pkActual_ = 0;
  double desplazamientoMedido_ = 0;
  double toleranciaTransversal_ = 0.01;
  double pkInicial_ = 0;
  CBitmapButton botonConfig_, botonMedir_, botonCoordenadas_, botonGrabar_;
};
