// The quick key screen: template resources/dialogos/TeclaRapida.rc.
#include "instrument/ajustes/DlgTeclaRapida.h"

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "instrument/ajustes/AjustesConfiguracion.h"
#include "platform/ui/shell.h"
#include "resources/dialogos/TeclaRapida.h"

CDlgTeclaRapida::CDlgTeclaRapida(CWnd* padre) : CDlgBaseSimple(IDD_TECLA_RAPIDA, padre) {}

CDlgTeclaRapida::~CDlgTeclaRapida() {
  SoltarTeclas();
}

bool CDlgTeclaRapida::TeclaRechazada(UINT codigo) {
  return codigo == VK_BACK || codigo == VK_SHIFT || codigo == VK_CONTROL ||
         codigo == VK_ESCAPE || codigo == VK_DELETE;
}

BOOL CDlgTeclaRapida::OnInitDialog() {
  SetWindowText(ObtenerMensaje(2, 9, 78));
  SetDlgItemText(IDC_TEC_MENSAJE, ObtenerMensaje(2, 9, 79));
  CDlgBaseSimple::OnInitDialog();
  if (!teclasTomadas) {
    GXOpenInput();
    teclasTomadas = true;
  }
  return TRUE;
}

BOOL CDlgTeclaRapida::PreTranslateMessage(MSG* mensaje) {
  if (mensaje->message != WM_KEYDOWN) return CDlgBaseSimple::PreTranslateMessage(mensaje);
  const UINT codigo = static_cast<UINT>(mensaje->wParam);
  if (TeclaRechazada(codigo)) {
    // The stored key stays as it was; the screen closes all the same.
    MostrarMensajeError(ObtenerMensaje(2, 8, 20));
  } else if (!GuardarTecla(codigo)) {
    return TRUE;  // the screen stays open for another key
  }
  SoltarTeclas();
  EndDialog(IDOK);
  // The key was this screen's: the dialog's own keys (Escape, Enter) must not end it again.
  return TRUE;
}

bool CDlgTeclaRapida::GuardarTecla(UINT codigo) {
  return GuardarCambiosConfiguracion(
             [codigo](RegConfiguracion& c) { c.teclaCaptura = static_cast<int>(codigo); }, 8,
             21) != 0;
}

void CDlgTeclaRapida::SoltarTeclas() {
  if (!teclasTomadas) return;
  GXCloseInput();
  teclasTomadas = false;
}

void CDlgTeclaRapida::OnDestroy() {
  // However the screen ends, the hardware keys go back to the shell.
  SoltarTeclas();
  CDlgBaseSimple::OnDestroy();
}
