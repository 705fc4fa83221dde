/*
 * Shows a preset text in a small modal window whose accept button ends it with IDOK; FijarMensaje
 * has to run before the window starts, because the text is copied to the control only in
 * OnInitDialog.
 */
#include "shell/DlgMensaje.h"

#include "resources/dialogos/Mensaje.h"

namespace {
constexpr int MAX_TEXTO_MENSAJE = 255;
}  // namespace

CDlgMensaje::CDlgMensaje(CWnd* padre) : CDlgBaseSimple(IDD_MENSAJE, padre) {}
CDlgMensaje::~CDlgMensaje() = default;

void CDlgMensaje::FijarMensaje(const char* texto) {
  mensaje_ = texto ? texto : "";
  if (mensaje_.GetLength() > MAX_TEXTO_MENSAJE) mensaje_ = mensaje_.Left(MAX_TEXTO_MENSAJE);
}

BOOL CDlgMensaje::OnInitDialog() {
  // The window keeps its template size (dialogs here are never sized to the screen).
  CDlgBaseSimple::OnInitDialog();
  BringWindowToTop();
  if (mensaje_.IsEmpty()) return FALSE;
  SetDlgItemText(IDC_TEXTO_MENSAJE, mensaje_);
  return TRUE;
}

BOOL CDlgMensaje::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_ACEPTAR_MENSAJE && HIWORD(wParam) == BN_CLICKED) {
    // The click ends the window directly, without passing through OnOK or the base handler.
    EndDialog(IDOK);
    return TRUE;
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}
