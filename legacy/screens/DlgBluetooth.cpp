// The Bluetooth progress screen.
#include "legacy/screens/DlgBluetooth.h"

#include "resources/dialogos/Bluetooth.h"

// Binds the controls of a Bluetooth progress window to members and does no connection work of its
// own. Retry clicks and list notifications end here, timer ticks are ignored, and the remaining
// commands go on to the base class.
CDlgBluetooth::CDlgBluetooth(CWnd* padre) : CDlgBaseActivacion(IDD_BLUETOOTH, padre) {}

void CDlgBluetooth::DoDataExchange(CDataExchange* dx) {
  CDlgBaseActivacion::DoDataExchange(dx);
  DDX_Control(dx, IDC_BT_LISTA, lista);
  DDX_Control(dx, IDC_BT_CANCELAR, botonCancelar);
  DDX_Control(dx, IDC_BT_REINTENTAR, botonReintentar);
  DDX_Control(dx, IDC_BT_PROGRESO, progreso);
  DDX_Text(dx, IDC_BT_ESTADO, estado);
}

BOOL CDlgBluetooth::OnInitDialog() {
  CDlgBaseActivacion::OnInitDialog();
  return TRUE;
}

BOOL CDlgBluetooth::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), codigo = HIWORD(wParam);
  if (id == IDC_BT_REINTENTAR && codigo == BN_CLICKED) return TRUE;  // no action
  if (id == IDC_BT_LISTA) {
    // Nothing in this class enables the list again, so it stays disabled for as long as the window
    // is open.
    if (codigo == LBN_DBLCLK) lista.EnableWindow(FALSE);
    return TRUE;  // a change of selection has no action
  }
  return CDlgBaseActivacion::OnCommand(wParam, lParam);
}

void CDlgBluetooth::OnTimer(UINT_PTR) {}
