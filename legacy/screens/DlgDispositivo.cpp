// The Bluetooth device screen.
#include "legacy/screens/DlgDispositivo.h"

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/Dispositivo.h"

namespace {

// The outside Bluetooth manager's notifications, registered by name (the program
// registers them at its start; the same name gives the same message).
UINT MensajeDispositivoRespondio() {
  // Registered at the first call and kept in the static. The number is known only at run time, so
  // OnWndMsg has to compare it with if and cannot use it as a case label.
  static const UINT mensaje = RegisterWindowMessage("ORV_WM_ONDEVICERESPONDEDBLUETOOTHMESSAGE");
  return mensaje;
}
UINT MensajeConsultaTerminada() {
  static const UINT mensaje = RegisterWindowMessage("ORV_WM_ONINQUIRYCOMPLETEBLUETOOTHMESSAGE");
  return mensaje;
}
UINT MensajeDescubrimientoTerminado() {
  static const UINT mensaje =
      RegisterWindowMessage("ORV_WM_ONDISCOVERYCOMPLETEBLUETOOTHMESSAGE");
  return mensaje;
}

}  // namespace

CDlgDispositivo::CDlgDispositivo(CWnd* padre) : CDlgBaseSimple(IDD_DISPOSITIVO, padre) {}

void CDlgDispositivo::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  // The button and list members have no window until this exchange has bound them; the handlers
  // that enable buttons and count or empty the lists depend on it.
  DDX_Control(dx, IDC_DIS_ELIMINAR, botonEliminar);
  DDX_Control(dx, IDC_DIS_SELECCIONAR, botonSeleccionar);
  DDX_Control(dx, IDC_DIS_BUSCAR_DISPOSITIVOS, botonBuscarDispositivos);
  DDX_Control(dx, IDC_DIS_BUSCAR_SERVICIOS, botonBuscarServicios);
  DDX_Control(dx, IDC_DIS_SERVICIOS, listaServicios);
  DDX_Control(dx, IDC_DIS_DISPOSITIVOS, listaDispositivos);
}

BOOL CDlgDispositivo::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  SetDlgItemText(IDC_DIS_GRUPO_DISPOSITIVOS, ObtenerMensaje(0, 1, 68));
  SetDlgItemText(IDC_DIS_GRUPO_SERVICIOS, ObtenerMensaje(0, 1, 69));
  SetDlgItemText(IDC_DIS_CANCELAR, ObtenerMensaje(0, 1, 66));
  // Both search buttons take the same text, (0,1,37); the group titles above them tell the device
  // search from the service search.
  SetDlgItemText(IDC_DIS_BUSCAR_DISPOSITIVOS, ObtenerMensaje(0, 1, 37));
  SetDlgItemText(IDC_DIS_BUSCAR_SERVICIOS, ObtenerMensaje(0, 1, 37));
  SetDlgItemText(IDC_DIS_SELECCIONAR, ObtenerMensaje(0, 1, 19));
  SetDlgItemText(IDC_DIS_ELIMINAR, ObtenerMensaje(1, 5, 5));
  SetWindowText(ObtenerMensaje(0, 1, 67));
  return TRUE;
}

// Handles the clicks of the screen's own five buttons and leaves every other command to the base
// class. The two closing buttons call EndDialog directly, so OnOK and OnCancel are not run for
// them.
BOOL CDlgDispositivo::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_DIS_CANCELAR:
        EndDialog(IDCANCEL);
        return TRUE;
      case IDC_DIS_SELECCIONAR:
        EndDialog(IDOK);
        return TRUE;
      case IDC_DIS_BUSCAR_DISPOSITIVOS:
      case IDC_DIS_BUSCAR_SERVICIOS:
      case IDC_DIS_ELIMINAR:
        return TRUE;  // the manager is not driven from here
      default:
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

// Takes the three manager messages out of the normal dispatch and answers them with 0. Two of them
// change the buttons; the "device responded" message is consumed without any action, since it
// fails the last test and falls through to the common end.
BOOL CDlgDispositivo::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The parameters of the manager's messages are not read.
  if (message == MensajeConsultaTerminada()) {
    OnConsultaTerminada();
  } else if (message == MensajeDescubrimientoTerminado()) {
    OnDescubrimientoTerminado();
  } else if (message != MensajeDispositivoRespondio()) {
    // Leaves before the result is set to 0, so the base class's own answer stands. Ordinary
    // commands also travel this way, and must, for OnCommand to be reached.
    return CDlgBaseSimple::OnWndMsg(message, wParam, lParam, result);
  }
  *result = 0;
  return TRUE;
}

// Follows the end of an inquiry. With an empty device list the service search keeps the state it
// had; it is not switched off here.
void CDlgDispositivo::OnConsultaTerminada() {
  botonBuscarDispositivos.EnableWindow(TRUE);
  // The found devices are the device list's entries.
  if (listaDispositivos.GetCount() != 0) botonBuscarServicios.EnableWindow(TRUE);
}

// The service list is not consulted: a discovery that ends without finding a service enables both
// buttons as well.
void CDlgDispositivo::OnDescubrimientoTerminado() {
  botonBuscarServicios.EnableWindow(TRUE);
  botonSeleccionar.EnableWindow(TRUE);
}

// Only the entries go. The buttons keep their state and the service list its content until a later
// message or call changes them.
void CDlgDispositivo::VaciarDispositivos() {
  listaDispositivos.ResetContent();
}
