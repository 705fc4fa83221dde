/*
 * Offers three ways to get a current project and closes once one of them succeeds. Each button
 * runs a project command and passes its result to TerminarSiAbierto, the one place that ends the
 * screen with RESULTADO_PROYECTO_ABIERTO. The configuration supplies the last project's path, read
 * once to show it and again when its button is tapped.
 */
#include "shell/DlgProyecto.h"

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "project/ComandosProyecto.h"
#include "resources/dialogos/Proyecto.h"

CDlgProyecto::CDlgProyecto(CWnd* padre) : CDlgBase(IDD_PROYECTO, padre) {}
CDlgProyecto::~CDlgProyecto() = default;

BOOL CDlgProyecto::OnInitDialog() {
  AnadirBotonCancelar();
  EstablecerTitulo(ObtenerMensaje(0, 2, 49));
  CDlgBase::OnInitDialog();
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) {
    // The flag lets the caller tell this ending from a Cancel by the user, since both close the
    // screen as cancelled.
    configuracionLeida_ = false;
    CDlgBase::OnCancel();
    return TRUE;
  }
  // A last project that no longer opens (deleted, or on a card not inserted) is not offered.
  if (ExisteFichero(configuracion.ultimoProyecto))
    ultimoProyecto_ = configuracion.ultimoProyecto;
  else
    botonUltimo_.EnableWindow(FALSE);
  SetDlgItemText(IDC_ETIQUETA_ULTIMO, ObtenerMensaje(0, 2, 50));
  SetDlgItemText(IDC_ULTIMO_PROYECTO, ObtenerMensaje(0, 2, 50));
  SetDlgItemText(IDC_NUEVO_PROYECTO, ObtenerMensaje(0, 2, 52));
  SetDlgItemText(IDC_SELECCIONAR_PROYECTO, ObtenerMensaje(0, 2, 51));
  // This caption is only provisional: the exchange below replaces it with ultimoProyecto_, which
  // is empty when the last project is not offered.
  SetDlgItemText(IDC_RUTA_ULTIMO, ObtenerMensaje(0, 2, 50));
  UpdateData(FALSE);  // the path into its text
  return TRUE;
}

void CDlgProyecto::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  // Binds the button that OnInitDialog may disable, so an exchange has to run before that point.
  DDX_Control(dx, IDC_ULTIMO_PROYECTO, botonUltimo_);
  DDX_Control(dx, IDC_OCULTO_2, botonOculto_);
  DDX_Text(dx, IDC_RUTA_ULTIMO, ultimoProyecto_);
}

BOOL CDlgProyecto::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    if (id == IDC_NUEVO_PROYECTO) OnNuevoProyecto();
    if (id == IDC_SELECCIONAR_PROYECTO) OnSeleccionarProyecto();
    if (id == IDC_ULTIMO_PROYECTO) OnUltimoProyecto();
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgProyecto::OnNuevoProyecto() {
  TerminarSiAbierto(NuevoProyecto());
}

void CDlgProyecto::OnSeleccionarProyecto() {
  TerminarSiAbierto(SeleccionarProyecto());
}

void CDlgProyecto::OnUltimoProyecto() {
  RegConfiguracion configuracion;
  // The path is read afresh from the configuration, not taken from the text on the screen; if the
  // reading fails, the screen simply stays open.
  if (!CargarConfiguracion(&configuracion)) return;
  TerminarSiAbierto(AbrirProyecto(configuracion.ultimoProyecto));
}

void CDlgProyecto::TerminarSiAbierto(int resultado) {
  // A command that failed has shown its own message; the screen stays for another try.
  if (resultado == 1) EndDialog(RESULTADO_PROYECTO_ABIERTO);
}
