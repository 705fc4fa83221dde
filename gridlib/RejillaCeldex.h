// The grid of the table editor window with the library's changes to the grid control:
// automatic sizing keeps the saved widths, an in-place edit that ends while the keyboard
// state is on always reaches the window, the empty choice of a fixed list gives an empty
// cell, and the colour list ends its edit when it closes.
#pragma once

#include "platform/ui/gridctrl.h"

class CRejillaCeldex : public CGridCtrl {
 public:
  int AutoSizeWidth(int columna, int medido) override;
  // While on, automatic sizing takes the measured widths (the title menu's sizing).
  void MedirSinGuardados(bool activo) { sinGuardados = activo; }
  void PrepareEndEditText(int fila, int columna, CString& texto, bool listaFija) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  bool sinGuardados = false;
};
