// The base dialog: construction, the start and end of a screen, and the
// window messages that reach its bars and menus.
#include "instrument/DlgBase.h"

#include "platform/ui/shell.h"

CDlgBase::CDlgBase(UINT idPlantilla, CWnd* padre) : CDialog(idPlantilla, padre) {
  // The screen font that AplicarFuente gives to controls: bold Sans Serif, 14 pixels.
  fuente = new CFont;
  fuente->CreateFont(14, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                     VARIABLE_PITCH | FF_SWISS, "Sans Serif");
}

CDlgBase::~CDlgBase() {
  delete fuente;
  imagenTitulo.Destruir();
  imagenBotones.Destruir();
  imagenEstado.Destruir();
  for (int i = 0; i < numMenus; ++i) delete menus[i];
  numMenus = 0;
  if (botonFoco.m_hWnd) botonFoco.DestroyWindow();
}

void CDlgBase::AplicarFuente(int idControl) {
  if (CWnd* control = GetDlgItem(idControl)) control->SetFont(fuente, FALSE);
}

void CDlgBase::ColocarPantallaCompleta() {
  SHINITDLGINFO info{SHIDIM_FLAGS, m_hWnd, SHIDIF_FULLSCREENNOMENUBAR};
  SHInitDialog(&info);
  if (HWND barraMenu = SHFindMenuBar(m_hWnd)) ::ShowWindow(barraMenu, SW_HIDE);
  SetForegroundWindow();
}

BOOL CDlgBase::OnInitDialog() {
  // A button of no size keeps the focus so that no edit box holds it.
  botonFoco.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY, CRect(0, 0, 0, 0), this,
                   ID_BOTON_FOCO);
  PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(botonFoco.m_hWnd), TRUE);
  CDialog::OnInitDialog();
  if (pantallaCompleta) {
    const int ancho = GetSystemMetrics(SM_CXSCREEN);
    const int alto = GetSystemMetrics(SM_CYSCREEN);
    // A full-screen window has no frame: its client area is the whole display.
    ModifyStyle(WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME, 0);
    ColocarPantallaCompleta();
    SetWindowPos(nullptr, 0, 0, ancho, alto, SWP_SHOWWINDOW);
  }
  CRect cliente;
  GetClientRect(&cliente);
  anchoCliente = cliente.Width();
  altoCliente = cliente.Height();
  PrepararBarras();
  CenterWindow();
  return TRUE;
}

void CDlgBase::OnOK() {
  DetenerTemporizadorEstado();
  fuente->DeleteObject();
  CDialog::OnOK();
}

void CDlgBase::OnCancel() {
  DetenerTemporizadorEstado();
  fuente->DeleteObject();
  CDialog::OnCancel();
}

BOOL CDlgBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A menu or accelerator command: no control, notification code 0.
  if (lParam == 0 && HIWORD(wParam) == 0) EjecutarEntradaMenu(LOWORD(wParam));
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgBase::OnLButtonDown(UINT flags, CPoint punto) {
  if (!menuMostrado) PulsarEnPunto(punto);
  CDialog::OnLButtonDown(flags, punto);
}

void CDlgBase::OnLButtonUp(UINT flags, CPoint punto) {
  // The tap that closed a menu presses nothing under it.
  if (menuMostrado) {
    menuMostrado = false;
  } else {
    SoltarEnPunto(punto);
  }
  CDialog::OnLButtonUp(flags, punto);
}

void CDlgBase::OnMouseMove(UINT flags, CPoint punto) {
  if (!menuMostrado) SeguirPunto(punto);
  CDialog::OnMouseMove(flags, punto);
}

void CDlgBase::OnPaint() {
  CPaintDC dc(this);
  if (pantallaCompleta) {
    ColocarPantallaCompleta();
    SHFullScreen(m_hWnd, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
    SetWindowPos(nullptr, 0, 0, anchoCliente, altoCliente, SWP_NOZORDER);
  }
  PintarBarras(&dc);
}

void CDlgBase::OnTimer(UINT_PTR id) {
  // The status tick, whatever the timer's id.
  if (barraEstado && refrescoEstado && temporizadorEstado != 0) ActualizarBarraEstado();
  CDialog::OnTimer(id);
}
