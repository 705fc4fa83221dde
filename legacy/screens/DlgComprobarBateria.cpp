// The battery check box.
#include "legacy/screens/DlgComprobarBateria.h"

#include "core/CatalogoMensajes.h"
#include "instrument/ControladorEquipo.h"
#include "platform/ui/display.h"
#include "resources/dialogos/ComprobarBateria.h"

namespace {

constexpr UINT_PTR kTemporizadorLimite = 1;

}  // namespace

// What the worker and the box share. `dialogo` is valid while set; it is read and
// cleared on the user-interface thread only.
struct CDlgComprobarBateria::Estado {
  CDlgComprobarBateria* dialogo = nullptr;
};

CDlgComprobarBateria::CDlgComprobarBateria(CWnd* padre)
    : CDialog(IDD_COMPROBAR_BATERIA, padre), estado(std::make_shared<Estado>()) {}

CDlgComprobarBateria::~CDlgComprobarBateria() {
  estado->dialogo = nullptr;
}

void CDlgComprobarBateria::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
}

BOOL CDlgComprobarBateria::OnInitDialog() {
  CDialog::OnInitDialog();
  nivelBateria = -1;
  agotoTiempo = false;
  estado->dialogo = this;
  // A worker of the box: its end waits for the call, so that nothing else talks to the
  // instrument while it is still inside the driver.
  auto* compartido = new std::shared_ptr<Estado>(estado);
  if (!hilos.Lanzar([compartido] { HiloBateria(compartido); })) {
    delete compartido;
    estado->dialogo = nullptr;
    EndDialog(IDOK);
    return TRUE;
  }
  SetTimer(kTemporizadorLimite, tiempoLimiteMs);
  SetDlgItemText(IDC_CB_MENSAJE, ObtenerMensaje(3, 2, 1));
  BringWindowToTop();
  return TRUE;
}

UINT CDlgComprobarBateria::HiloBateria(void* parametro) {
  std::shared_ptr<Estado> compartido = *static_cast<std::shared_ptr<Estado>*>(parametro);
  delete static_cast<std::shared_ptr<Estado>*>(parametro);
  int nivel = -1;
  if (!EquipoBateria(&nivel)) nivel = -1;  // a refusal, or no battery entry
  // The box closes on its own thread, so that its modal loop ends there.
  platform::ui::PostToUiThread([compartido, nivel] {
    if (compartido->dialogo) compartido->dialogo->RecibirNivel(nivel);
  });
  return 0;
}

void CDlgComprobarBateria::RecibirNivel(int nivel) {
  estado->dialogo = nullptr;
  KillTimer(kTemporizadorLimite);
  nivelBateria = nivel;
  EndDialog(IDOK);
}

void CDlgComprobarBateria::OnTimer(UINT_PTR id) {
  if (id != kTemporizadorLimite) return;
  // The driver did not answer in time: the level stays unknown and a late answer is
  // dropped. The box ends once the call has come back from the driver (messages are
  // processed meanwhile), so that its opener never talks to the instrument under it.
  estado->dialogo = nullptr;
  KillTimer(kTemporizadorLimite);
  agotoTiempo = true;
  nivelBateria = -1;
  hilos.Finalizar();
  EndDialog(IDOK);
}

BOOL CDlgComprobarBateria::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_CB_MENSAJE) return TRUE;  // the text has no action
  return CDialog::OnCommand(wParam, lParam);
}
