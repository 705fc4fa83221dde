// The simple base dialog: popup style, the hidden focus button and the keyboard on focus.
#include "instrument/DlgBaseSimple.h"

#include "instrument/DlgBase.h"
#include "platform/ui/display.h"

int g_TecladoAlFocoSimple = 1;

// Every simple screen is accepted with a tap: its caption bar carries OK (on the handheld
// the shell's "ok"), as the title bar of the full-screen screens does.
CDlgBaseSimple::CDlgBaseSimple(UINT idPlantilla, CWnd* padre) : CDialog(idPlantilla, padre) {
  SetCaptionOkButton(true);
}

CDlgBaseSimple::~CDlgBaseSimple() {
  if (botonAceptar.m_hWnd) botonAceptar.DestroyWindow();
  if (botonFoco.m_hWnd) botonFoco.DestroyWindow();
}

BOOL CDlgBaseSimple::OnInitDialog() {
  CDialog::OnInitDialog();
  tecladoListo = 0;
  comboPendiente = nullptr;
  ModifyStyle(0, WS_POPUP);
  botonFoco.Create("", WS_CHILD | WS_VISIBLE, CRect(-1, -1, 0, 0), this, IDOK);
  // A screen as tall as the display has no room for the caption: its OK stands in the
  // top right corner of the screen itself (after the focus button, which keeps the focus).
  if (HasCaptionOkButton() && !(GetWindowLong(m_hWnd, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN)) {
    CRect cliente;
    GetClientRect(&cliente);
    botonAceptar.Create(
        "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
        CRect(cliente.right - ANCHO_BOTON_ACEPTAR, 0, cliente.right, ALTO_BOTON_ACEPTAR), this,
        IDOK);
  }
  // To the first control of id 1: the focus button, or a template's own control of that id.
  if (CWnd* primero = GetDlgItem(IDOK)) {
    PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(primero->m_hWnd), TRUE);
  }
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  // Queued after the focus events of the start, which therefore open no keyboard.
  PostMessage(WM_COMMAND, MAKEWPARAM(0, NOTIF_TECLADO_LISTO), 0);
  return TRUE;
}

BOOL CDlgBaseSimple::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  const HWND control = reinterpret_cast<HWND>(lParam);
  // (Focus events while the keyboard runs come from its own opening and closing; a focus
  // that merely comes back after a message box or a screen above closed opens none.)
  const bool focoDeVuelta =
      (codigo == EN_SETFOCUS || codigo == CBN_SETFOCUS) && platform::ui::FocusIsReturning();
  if (tecladoEnFoco && g_TecladoAlFocoSimple && tecladoListo && !tecladoAbierto && !focoDeVuelta) {
    switch (codigo) {
      case EN_SETFOCUS:
        if (focosIgnorados == 0) {
          CWnd* edicion = GetDlgItem(id);
          if (!edicion || !(edicion->GetStyle() & ES_READONLY)) AbrirTecladoPantalla(control);
        } else {
          --focosIgnorados;
        }
        break;
      case CBN_DBLCLK:
        // Code 2 is also a list box's double tap, which is no call for the keyboard.
        if (AdmiteTeclado(control)) AbrirTecladoPantalla(control);
        break;
      case NOTIF_TECLADO_DIFERIDO:
        if (comboPendiente) {
          if (focosIgnorados == 0) {
            AbrirTecladoPantalla(comboPendiente);
          } else {
            --focosIgnorados;
          }
        }
        break;
      case CBN_SETFOCUS:
        comboPendiente = control;
        // Deferred, for a list with entries as for an empty one: a tap on the arrow drops
        // the list down before the posted command arrives, and opens no keyboard.
        if (GetDlgItem(id)) PostMessage(WM_COMMAND, MAKEWPARAM(id, NOTIF_TECLADO_DIFERIDO), lParam);
        break;
      case CBN_DROPDOWN:
        comboPendiente = nullptr;
        break;
      case CBN_CLOSEUP:
        GotoDlgCtrl(&botonFoco);
        break;
      default:
        break;
    }
  } else if (codigo == NOTIF_TECLADO_LISTO && id == 0 && !control) {
    // The start's own command, which has no control: an edit's EN_UPDATE carries the same
    // code, and the texts the start writes into its fields must not make the screen ready.
    tecladoListo = 1;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgBaseSimple::AbrirTecladoPantalla(HWND control) {
  if (tecladoAbierto || !AdmiteTeclado(control)) return;
  tecladoAbierto = true;
  EditarTextoConTeclado(control);
  tecladoAbierto = false;
  if (botonFoco.m_hWnd) GotoDlgCtrl(&botonFoco);
}
