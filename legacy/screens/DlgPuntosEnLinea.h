// The line choice screen "Puntos en Línea": the two ends of a straight line, each typed,
// measured with the instrument or taken from the project's points file by number, and the
// distance from the first end; "Replantear" opens the line stake-out screen on the point of
// the line at that distance (its height interpolated along the line). A line whose ends
// coincide in plan has no direction and is refused.
#pragma once

#include "core/RegPunto3D.h"
#include "instrument/DlgBaseSimple.h"

class CDlgPuntosEnLinea : public CDlgBaseSimple {
 public:
  explicit CDlgPuntosEnLinea(CWnd* padre = nullptr);

  const RegPunto3D& PuntoInicio() const { return punto1_; }
  const RegPunto3D& PuntoFin() const { return punto2_; }
  // The design point of the last "Replantear".
  const RegPunto3D& PuntoDiseno() const { return puntoDiseno_; }
  int Replanteos() const { return replanteos_; }

  // The number text of a point: a whole number not below 0 (else its warning and the
  // focus on the edit). 1 valid.
  int ValidarNumeroPunto(const CString& texto, int idControl);
  // The seven coordinates and the distance, each a real number, in order. 1 valid.
  int ValidarDatos();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnMedirPunto(int cual);
  void OnBuscarPunto(int cual);
  void OnReplantear();
  // The point's X, Y, Z texts "%0.3lf".
  void PonerTextos(int cual, const RegPunto3D& p);

  RegPunto3D punto1_{};
  RegPunto3D punto2_{};
  RegPunto3D puntoDiseno_{};
  char ficheroPuntos_[260] = "";
  CString x1_, x2_, y1_, y2_, z1_, z2_, distancia_, numero1_, numero2_;
  int replanteos_ = 0;
};
