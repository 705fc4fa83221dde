// The Bluetooth progress screen: a status line, a list, a progress bar, "Reintentar" and
// "Cancelar". Its retry button has no action; a double tap in the list disables the list.
// No screen opens it.
#pragma once

#include "legacy/screens/DlgBaseActivacion.h"
#include "platform/ui/afxcmn.h"

class CDlgBluetooth : public CDlgBaseActivacion {
 public:
  explicit CDlgBluetooth(CWnd* padre = nullptr);

  const CString& Estado() const { return estado; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR id) override;

 private:
  CListBox lista;
  CButton botonCancelar;
  CButton botonReintentar;
  CProgressCtrl progreso;
  CString estado;
};
