// The manual reading entry: template resources/dialogos/Manual.rc.
#include "setup/pantallas/DlgManual.h"

#include <cstdio>
#include <cstdlib>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "resources/dialogos/Manual.h"

CDlgManual::CDlgManual(CWnd* padre) : CDlgBase(IDD_MANUAL, padre) {}

BOOL CDlgManual::OnInitDialog() {
  // The keyboard on focus as the settings ask for it; no live reading here.
  ActivarTeclado(g_Configuracion->tecladoAlFoco);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 10, 39));
  SetDlgItemText(IDC_MAN_ETIQUETA_DISTANCIA, ObtenerMensaje(2, 9, 53));
  SetDlgItemText(IDC_MAN_CANCELAR, ObtenerMensaje(2, 1, 35));
  CDlgBase::OnInitDialog();
  return TRUE;
}

void CDlgManual::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  // Every value asked for must be a number: an empty or mistyped one is no reading.
  if (!soloAngulos_) ComprobarCampo(dx, IDC_MAN_DISTANCIA, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_MAN_DISTANCIA, distancia_);
  // A distance of 0 or less was never measured: the point would fall on the station or
  // behind it.
  if (dx->m_bSaveAndValidate && !soloAngulos_ && !dx->Failed() &&
      !(std::strtod(distancia_, nullptr) > 0.0)) {
    MostrarAviso(ObtenerMensaje(0, 6, 98));
    dx->PrepareCtrl(IDC_MAN_DISTANCIA);
    dx->Fail();  // the exchange stops here: the angles are not read
  }
  ComprobarCampo(dx, IDC_MAN_HORIZONTAL, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_MAN_HORIZONTAL, horizontal_);
  ComprobarCampo(dx, IDC_MAN_VERTICAL, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_MAN_VERTICAL, vertical_);
}

BOOL CDlgManual::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_MAN_ACEPTAR) {
    OnOK();
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_MAN_CANCELAR) {
    EndDialog(RESULTADO_MANUAL_CANCELADO);
    return TRUE;
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

int EjecutarPantallaManual(RegLecturaManual* textos) {
  CDlgManual pantalla;
  pantalla.FijarSoloAngulos(textos->soloAngulos != 0);
  const int resultado = static_cast<int>(pantalla.DoModal());
  if (resultado == IDOK) {
    std::snprintf(textos->distancia, sizeof textos->distancia, "%s",
                  static_cast<const char*>(pantalla.Distancia()));
    std::snprintf(textos->horizontal, sizeof textos->horizontal, "%s",
                  static_cast<const char*>(pantalla.Horizontal()));
    std::snprintf(textos->vertical, sizeof textos->vertical, "%s",
                  static_cast<const char*>(pantalla.Vertical()));
  }
  return resultado;
}
