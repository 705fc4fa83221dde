// "Distancia entre Puntos": two points taken with the point picker and the horizontal
// distance, azimuth, height difference and grade between them. Writes nothing.
#pragma once

#include "core/RegPunto3D.h"
#include "instrument/DlgBase.h"

class CDlgDistanciaEntrePuntos : public CDlgBase {
 public:
  explicit CDlgDistanciaEntrePuntos(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Elegir(int cual);
  void Calcular();

  RegPunto3D puntos_[2] = {};
  int hay_[2] = {0, 0};
};
