// The view factor dialog "Factor" (IDD 564): the vertical factor by which the profile
// drawings of the graphic views multiply every height, picked among 1, 2, 5, 10 and 20.
// The map view's factor button runs it (InstalarPantallaFactorEscala installs it there):
//
//   CDlgFactorEscala dialogo;
//   dialogo.FactorActual = factor;
//   if (dialogo.DoModal() == IDOK) factor = dialogo.Factor;
//
// Only a choice in the list changes the factor; a factor that is none of the five comes
// back unchanged after OK with no entry shown.
#pragma once

#include "instrument/DlgBase.h"

class CDlgFactorEscala : public CDlgBase {
 public:
  explicit CDlgFactorEscala(CWnd* padre = nullptr);

  int FactorActual = 5;  // set by the caller before the run
  int Factor = 5;        // the result, read after OK

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnSelchangeFactor();
  CComboBox combo_;
};

// The factor of entry i of the list (index 2 and no selection: 5), and the entry of a
// factor (-1 for none of the five).
int FactorDeIndice(int indice);
int IndiceDeFactor(int factor);

// Makes this dialog the map view's drawing-factor screen.
void InstalarPantallaFactorEscala();
