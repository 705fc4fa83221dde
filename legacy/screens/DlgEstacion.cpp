// The older insert-or-replace choice.
#include "legacy/screens/DlgEstacion.h"

#include "resources/dialogos/EstacionAntigua.h"

CDlgEstacion::CDlgEstacion(CWnd* padre) : CDialog(IDD_ESTACION_ANTIGUA, padre) {}

BOOL CDlgEstacion::OnInitDialog() {
  CDialog::OnInitDialog();  // a small box, not full screen
  return TRUE;
}

BOOL CDlgEstacion::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_EA_INSERTAR:
        opcion = kInsertar;
        EndDialog(IDOK);
        return TRUE;
      case IDC_EA_REEMPLAZAR:
        opcion = kReemplazar;
        EndDialog(IDOK);
        return TRUE;
      case IDC_EA_CANCELAR:
        OnCancel();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgEstacion::OnCancel() {
  // Cancel is told as cancel: an opener that looks only at the result must not insert.
  opcion = kNinguna;
  EndDialog(IDCANCEL);
}
