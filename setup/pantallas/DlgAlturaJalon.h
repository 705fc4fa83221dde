// "Altura de Jalón": the height of the prism pole, the target height g_AlturaPrisma that
// every later reading uses. It offers the heights of the program's pole-height list
// "jalon.dat" (one "%0.3lf" height a line, program folder) and takes any typed height.
// Result 1 when a height was accepted (g_AlturaPrisma changed), 2 when cancelled.
#pragma once

#include "instrument/DlgBaseSimple.h"

// Fills the combo box with the heights of "jalon.dat" ("%0.3lf", in file order) and puts
// the current target height g_AlturaPrisma in its field.
void LlenarComboAlturasJalon(CComboBox* combo);

class CDlgAlturaJalon : public CDlgBaseSimple {
 public:
  explicit CDlgAlturaJalon(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  CString altura_;
};
