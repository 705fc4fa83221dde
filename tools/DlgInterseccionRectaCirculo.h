// "Intersección Recta y Círculo": a line given by two picked points and a circle by a
// picked centre and a typed radius; OK computes the crossings of the segment with the
// circle (IntersectarRectaCirculo), heights along the line, and shows them on the
// solutions screen, which stores them.
#pragma once

#include "core/RegPunto3D.h"
#include "instrument/DlgBase.h"

class CDlgInterseccionRectaCirculo : public CDlgBase {
 public:
  explicit CDlgInterseccionRectaCirculo(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  // Runs the picker for one of the three points (0 point 1, 1 point 2, 2 centre).
  void ElegirPunto(int cual);

  RegPunto3D puntos_[3] = {};  // point 1, point 2, centre
  int hay_[3] = {0, 0, 0};
};
