// The older angular orientation screen.
#include "legacy/screens/DlgOrientacionAngular.h"

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/EstacionAntigua.h"

// Fills the title and the notice from the message catalogue and leaves all button handling to the
// base dialog, without touching the station globals.
CDlgOrientacionAngular::CDlgOrientacionAngular(CWnd* padre)
    : CDlgBaseSimple(IDD_ORIENTACION_ANGULAR, padre) {}

BOOL CDlgOrientacionAngular::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  SetWindowText(ObtenerMensaje(3, 9, 32));
  SetDlgItemText(IDC_OA_AVISO, ObtenerMensaje(3, 9, 35));
  return TRUE;
}
