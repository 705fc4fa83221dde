// The calculation tool "Polares a Rectangulares": the plan coordinates of a point from a
// known point, a horizontal distance and an azimuth (typed in the display angle unit, from
// north clockwise); the new point takes the known point's height and can be appended to the
// project's points file under a typed name and code.
//
// Nothing is computed or stored from texts that are not numbers or without a known point:
// each is refused with a message.
#pragma once

#include "core/RegPunto3D.h"
#include "instrument/DlgBase.h"

class CDlgPolaresRectangulares : public CDlgBase {
 public:
  explicit CDlgPolaresRectangulares(CWnd* padre = nullptr);

  const RegPunto3D& PuntoConocido() const { return conocido_; }
  bool ConocidoElegido() const { return elegido_ != 0; }
  double Distancia() const { return distancia_; }
  double Azimut() const { return azimut_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPuntoConocido();
  void OnCalcular();
  void OnGrabar();

  RegPunto3D conocido_{0.0, 0.0, 0.0};
  int elegido_ = 0;
  double distancia_ = 0.0;
  double azimut_ = 0.0;
  CString azimutTexto_{"0.000"}, distanciaTexto_{"0.000"}, codigo_{"Polares"};
  CString x_, y_, z_, origen_, nombre_;
  CButton grabar_;
};
