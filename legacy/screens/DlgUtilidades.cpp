// The older utilities screen: each button opens its screen modally, without a parent.
#include "legacy/screens/DlgUtilidades.h"

#include "collection/DlgLectura.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "instrument/OperacionesEquipo.h"
#include "instrument/ajustes/DlgConfiguracion.h"
#include "instrument/pantallas/DlgTerminal.h"
#include "platform/base/system.h"
#include "platform/ui/display.h"
#include "resources/dialogos/Utilidades.h"

namespace {

// The pause between the height and the coordinates, which the instrument needs (ms).
constexpr DWORD kPausaEnvioMs = 1000;

// Set at start-up or by a test, read on the user-interface thread.
PantallaUtilidad g_PantallaInformacionSistema = nullptr;
// Both entries start out null, and the buttons test them before calling, so a click before
// anything is installed does nothing.
PantallaUtilidad g_PantallaAcercaDe = nullptr;

}  // namespace

// Replaces the entry outright, without chaining to the earlier one. A caller that sets it for a
// while can read the old value with ObtenerPantallaInformacionSistema and put it back.
void FijarPantallaInformacionSistema(PantallaUtilidad pantalla) {
  g_PantallaInformacionSistema = pantalla;
}
PantallaUtilidad ObtenerPantallaInformacionSistema() {
  return g_PantallaInformacionSistema;
}
void FijarPantallaAcercaDe(PantallaUtilidad pantalla) {
  g_PantallaAcercaDe = pantalla;
}
PantallaUtilidad ObtenerPantallaAcercaDe() {
  return g_PantallaAcercaDe;
}

CDlgUtilidades::CDlgUtilidades(CWnd* padre) : CDlgBaseSimple(IDD_UTILIDADES, padre) {}

BOOL CDlgUtilidades::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  // The captions come from the message catalogue. Configuration, terminal and "Perfil Esviado" are
  // not set here, so those buttons keep the template's text.
  SetWindowText(ObtenerMensaje(2, 1, 36));
  SetDlgItemText(IDC_UT_LECTURA, ObtenerMensaje(2, 1, 41));
  SetDlgItemText(IDC_UT_POSICION, ObtenerMensaje(2, 5, 5));
  SetDlgItemText(IDC_UT_INFORMACION, ObtenerMensaje(2, 1, 38));
  SetDlgItemText(IDC_UT_CALIDAD, ObtenerMensaje(2, 1, 100));
  SetDlgItemText(IDC_UT_ENVIAR_ESTACION, ObtenerMensaje(2, 1, 37));
  SetDlgItemText(IDC_UT_ACERCA_DE, ObtenerMensaje(2, 1, 39));
  UpdateData(FALSE);
  return TRUE;
}

BOOL CDlgUtilidades::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The high word carries the notification code and the low word the control. Other notifications,
  // and clicks on controls not listed, go on to the base class.
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_UT_LECTURA:
        AbrirLectura();
        return TRUE;
      case IDC_UT_INFORMACION:
        AbrirInformacionSistema();
        return TRUE;
      case IDC_UT_ACERCA_DE:
        AbrirAcercaDe();
        return TRUE;
      case IDC_UT_CONFIGURACION:
        AbrirConfiguracion();
        return TRUE;
      case IDC_UT_TERMINAL:
        AbrirTerminal();
        return TRUE;
      case IDC_UT_ENVIAR_ESTACION:
        EnviarDatosEstacion();
        return TRUE;
      // Returning TRUE marks the click as handled, so it does not reach the base class.
      case IDC_UT_POSICION:
      case IDC_UT_CALIDAD:
      case IDC_UT_PERFIL_ESVIADO:
        return TRUE;  // utilities this program does not have
      default:
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

void CDlgUtilidades::AbrirLectura() {
  // DoModal returns only when the screen closes, so a local object lives long enough.
  CDlgLectura pantalla(nullptr);
  pantalla.DoModal();
}

void CDlgUtilidades::AbrirInformacionSistema() {
  if (g_PantallaInformacionSistema) g_PantallaInformacionSistema();
}

void CDlgUtilidades::AbrirAcercaDe() {
  if (g_PantallaAcercaDe) g_PantallaAcercaDe();
}

void CDlgUtilidades::AbrirConfiguracion() {
  CDlgConfiguracion pantalla(nullptr);
  pantalla.DoModal();
}

void CDlgUtilidades::AbrirTerminal() {
  CDlgTerminal pantalla(nullptr);
  pantalla.DoModal();
}

// Each step depends on the one before: if the height is not accepted, neither the pause nor the
// coordinates follow. The success message appears only when both sends succeed.
void CDlgUtilidades::EnviarDatosEstacion() {
  if (!EnviarAlturaAparato(g_AlturaInstrumento)) return;
  // The coordinates are read after this wait, so what goes out is the station as it stands then,
  // not at the click.
  platform::ui::PumpMessages(kPausaEnvioMs);
  // Tested after the height has gone out: without a station the instrument still receives the
  // height, and the user gets the notice instead of the coordinates.
  if (!HayEstacion()) {
    MostrarAviso(ObtenerMensaje(2, 8, 34));
    return;
  }
  if (EnviarCoordenadasBase(g_CoordenadasEstacion)) MostrarInformacion(ObtenerMensaje(2, 8, 58));
}
