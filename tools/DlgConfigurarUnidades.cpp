// The units screen: template resources/dialogos/ConfigurarUnidades.rc.
#include "tools/DlgConfigurarUnidades.h"

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Unidades.h"
#include "resources/dialogos/ConfigurarUnidades.h"

CDlgConfigurarUnidades::CDlgConfigurarUnidades(CWnd* padre) : CDlgBase(IDD_CONFIGURAR_UNIDADES, padre) {}

BOOL CDlgConfigurarUnidades::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 9, 10));
  CDlgBase::OnInitDialog();
  // An unreadable record (the reader's box said so) leaves the initial values on screen.
  leida_ = CargarConfiguracion(&configuracion_) == 1;
  if (!leida_) return TRUE;
  unidadAngular_ = configuracion_.unidadAngular;
  unidadPendiente_ = configuracion_.unidadPendiente;
  SetDlgItemText(IDC_GRUPO_ANGULOS, ObtenerMensaje(0, 9, 14));
  SetDlgItemText(IDC_GRADOS, ObtenerMensaje(0, 9, 15));
  SetDlgItemText(IDC_RADIANES, ObtenerMensaje(0, 9, 16));
  SetDlgItemText(IDC_GONIOS, ObtenerMensaje(0, 9, 17));
  SetDlgItemText(IDC_GRUPO_PENDIENTES, ObtenerMensaje(0, 9, 153));
  SetDlgItemText(IDC_PENDIENTE_HV, ObtenerMensaje(0, 9, 154));
  SetDlgItemText(IDC_PENDIENTE_VH, ObtenerMensaje(0, 9, 155));
  SetDlgItemText(IDC_PENDIENTE_PORCENTAJE, ObtenerMensaje(0, 9, 156));
  UpdateData(FALSE);
  return TRUE;
}

void CDlgConfigurarUnidades::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Radio(dx, IDC_GRADOS, unidadAngular_);
  DDX_Radio(dx, IDC_PENDIENTE_HV, unidadPendiente_);
}

void CDlgConfigurarUnidades::OnOK() {
  // A record that was not read is never written over the file.
  if (!leida_) {
    EndDialog(IDOK);
    return;
  }
  if (!UpdateData(TRUE)) return;
  RegConfiguracion nuevo = configuracion_;
  nuevo.unidadAngular = unidadAngular_;
  nuevo.unidadPendiente = unidadPendiente_;
  // Written first: the units take effect only once they are stored, so that a card that
  // cannot be written leaves the program as it was and the screen open.
  if (!GuardarConfiguracion(nuevo)) {
    MostrarMensajeError(ObtenerMensaje(0, 5, 60));
    return;
  }
  configuracion_ = nuevo;
  g_UnidadPendiente = unidadPendiente_;
  g_UnidadAngular = unidadAngular_;
  CDlgBase::OnOK();
}
