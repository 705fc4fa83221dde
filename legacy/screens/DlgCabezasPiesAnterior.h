// The older tops and toes screen "Cabezas y Pies": the surveyor picks a design cross
// section by its chainage (typed, or stepped with "<" and ">"); the screen shows, for each
// side, the direction, distance and height of the section's outermost design point. A
// measured point near the slope gets the catch point of the design slope run out from the
// edge of its side (a default cut or fill slope where the design gives no usable one,
// drawn red) and the way to it: along the sight line to the selected section, across to
// the catch offset. "Grabar" stores the point and moves to the next section. The opener
// sets the chainage, the default slopes and the name and reference-code choices.
#pragma once

#include <string>

#include "legacy/screens/DlgSeccionAnterior.h"

class CDlgCabezasPiesAnterior : public CDlgSeccionAnterior {
 public:
  explicit CDlgCabezasPiesAnterior(CWnd* padre = nullptr);

  // ---- What the opener sets ----
  double pkActual = 0;          // the selected section's chainage
  double taludDesmonte = 1.0;   // default cut slope, rise per metre outward
  double taludTerraplen = -0.5;  // default fill slope (falling: negative)
  int pedirNombre = 0;
  std::string codigoReferencia;
  int usarCodigoReferencia = 0;

  // The outermost design points of the section at pk into the side texts and end points.
  int CalcularExtremosSeccion(double pk);
  // The computation of one reading; `textos` receive the three lines. 1 when complete.
  void ProcesarMedida(double distancia, double hz, double v);
  void ProcesarMedidaRC(double distancia, double hz, double v, std::string textos[3]);

  const RegPunto3D& ExtremoIzquierdo() const { return extremoIzquierdo_; }
  const RegPunto3D& ExtremoDerecho() const { return extremoDerecho_; }
  double PkMedido() const { return pkMedido_; }
  double TaludUsado() const { return taludUsado_; }
  int TaludPorDefecto() const { return taludPorDefecto_; }
  static void ReiniciarContadores();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  void OnPaint() override;
  void CicloRemoto(const RegLecturaInstantanea& lectura) override;
  void TeclaCaptura() override;

 private:
  // CALCULO_SIN_PUNTO: the reading gives no point (its reason already told).
  enum Calculo {
    CALCULO_HECHO,
    CALCULO_SIN_PUNTO,
    CALCULO_SIN_PK,
    CALCULO_EN_EJE,
    CALCULO_SIN_BORDE
  };
  Calculo Calcular(double distancia, double hz, double v, std::string textos[3],
                   std::string* mensajeBorde, std::string* cortoBorde);
  int CargarDatosProyecto();
  void OnMedir();
  void OnGrabar();
  void OnCoordenadas();
  void CambiarSeccion(bool siguiente);
  int DibujarSeccion(double pk);
  void Lineas(const std::string textos[3]);

  RegPunto3D extremoDerecho_{};
  RegPunto3D extremoIzquierdo_{};
  RegPunto3D extremoLado_{};
  double desplazamientoMedido_ = 0;
  double pkMedido_ = 0;
  double toleranciaTransversal_ = 0.01, toleranciaLongitudinal_ = 0.01;
  int taludPorDefecto_ = 0;
  int ladoMedido_ = 1;
  double taludUsado_ = 0;
  CString textoPk_;
  CBitmapButton botonConfig_, botonMedir_, botonCoordenadas_, botonGrabar_;
};
