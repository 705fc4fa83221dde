// The timed presentation box.
#include "legacy/screens/DlgPresentacion.h"

#include "platform/ui/winuser.h"
#include "resources/dialogos/Presentacion.h"
#include "tools/BitmapTransparente.h"

namespace {

// Fills the box once, then lets a single timer tick end it. OnInitDialog makes the font, places
// the pictures and the version text, and starts the timer last; OnTimer stops it, releases the
// font and ends the dialog with IDOK. OnPaint draws one picture itself, apart from the controls.
constexpr UINT_PTR kTemporizador = 1000;
constexpr UINT kDuracionMs = 3000;  // the box stays up three seconds
constexpr const char* kVersion = "3.2.0";
constexpr COLORREF kBlanco = RGB(255, 255, 255);

// Puts the bitmap resource into a picture control of the box.
void MostrarImagen(CWnd* ventana, int id, int recurso) {
  ::SendDlgItemMessage(ventana->m_hWnd, id, STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(::LoadBitmap(nullptr, recurso)));
}

}  // namespace

CDlgPresentacion::CDlgPresentacion(CWnd* padre) : CDialog(IDD_PRESENTACION, padre) {}

void CDlgPresentacion::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_PR_VERSION, version);
}

BOOL CDlgPresentacion::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow(nullptr);  // on the display
  BringWindowToTop();
  // Height 17, weight 700, default precisions and quality (0), pitch and family 32.
  fuente.CreateFont(17, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, 0, 0, 0, 0, FF_SWISS, "Arial");
  if (CWnd* nombre = GetDlgItem(IDC_PR_NOMBRE)) nombre->SetFont(&fuente, FALSE);
  MostrarImagen(this, IDC_PR_LOGO, IDB_PR_LOGO);
  MostrarImagen(this, IDC_PR_DIBUJO, IDB_PR_DIBUJO);
  version.Format("Versión %s", kVersion);
  // The version must be formatted before this call, since FALSE copies the member into its control
  // through DoDataExchange.
  UpdateData(FALSE);
  SetTimer(kTemporizador, kDuracionMs);
  return TRUE;
}

void CDlgPresentacion::OnTimer(UINT_PTR id) {
  // A Windows timer repeats until it is killed, so stopping it here makes it fire once.
  KillTimer(kTemporizador);
  fuente.DeleteObject();
  CDialog::OnTimer(id);
  EndDialog(IDOK);
}

void CDlgPresentacion::OnPaint() {
  CPaintDC dc(this);
  CRect cliente;
  GetClientRect(&cliente);
  const int centroX = cliente.Width() / 2;
  const int centroY = cliente.Height() / 2;
  CBitmapTransparente dibujo;
  if (!dibujo.LoadBitmap(IDB_PR_DIBUJO)) return;
  // Half the picture is taken off the centre: 200 pixels of client width and a picture 60 wide
  // give a left edge of 100 - 30 = 70.
  dibujo.DibujarTransparente(&dc, centroX - dibujo.ObtenerAncho() / 2,
                             centroY - dibujo.ObtenerAlto() / 2, kBlanco);
}
