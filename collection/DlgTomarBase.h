// "Tomar Base": measures a point from the current station and stores it as a new base of
// the project's bases file, with a name, a scale factor and a code. The screen shows the
// live reading, takes the pole height from the heights used before, and measures on
// "Medir" or on the handheld's capture key; "Grabar" stores the last point measured and is
// enabled again only by the next measurement. It opens only with an oriented station and a
// bases file in the project.
#pragma once

#include <string>

#include "instrument/DlgBase.h"

class CDlgTomarBase : public CDlgBase {
 public:
  explicit CDlgTomarBase(CWnd* padre = nullptr);

  // The station check first: without an oriented station the screen does not open (2).
  intptr_t DoModal() override;
  // 1 when the name, scale and code are acceptable and the name is new in the bases file.
  int ValidarDatosBase();

  double X() const { return x_; }
  double Y() const { return y_; }
  double Z() const { return z_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* mensaje) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void Medir();
  void Grabar();
  void Cerrar();

  std::string ficheroBases_;
  double x_ = 0, y_ = 0, z_ = 0;
  double hz_ = 0, v_ = 0;
  double distancia_ = -99999999.0;  // no value
  bool teclasTomadas_ = false;
};
