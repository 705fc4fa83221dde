// A thin dialog base of the Bluetooth screens: activation goes to the window's default
// processing (not to the dialog's own activation handling) and a change of the system's
// settings to the window's default handler.
#pragma once

#include "platform/ui/afxwin.h"

class CDlgBaseActivacion : public CDialog {
 public:
  CDlgBaseActivacion() = default;
  CDlgBaseActivacion(UINT idPlantilla, CWnd* padre);
  // A template named "#<number>" or by its number; any other name finds no template (the
  // screen does not open).
  CDlgBaseActivacion(const char* nombrePlantilla, CWnd* padre);
  ~CDlgBaseActivacion() override = default;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  virtual void OnActivate(UINT estado, CWnd* otra, BOOL minimizada);
  virtual void OnSettingChange(UINT indicador, const char* seccion);
};
