// The reading precision choice: template resources/dialogos/PrecisionLectura.rc.
#include "setup/pantallas/DlgPrecisionLectura.h"

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/DlgBase.h"
#include "resources/dialogos/PrecisionLectura.h"

CDlgPrecisionLectura::CDlgPrecisionLectura(CWnd* padre)
    : CDlgBaseSimple(IDD_PRECISION_LECTURA, padre) {}

BOOL CDlgPrecisionLectura::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  // Any stored value but 1 opens the box clear.
  altaPrecision_ = g_Configuracion->modoFino == 1 ? 1 : 0;
  SetWindowText(ObtenerMensaje(2, 10, 34));
  SetDlgItemText(IDC_PL_ALTA_PRECISION, ObtenerMensaje(2, 9, 217));
  UpdateData(FALSE);
  return TRUE;
}

void CDlgPrecisionLectura::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Check(dx, IDC_PL_ALTA_PRECISION, altaPrecision_);
}

void CDlgPrecisionLectura::OnOK() {
  if (!UpdateData(TRUE)) return;
  RegConfiguracion configuracion = g_Configuracion.Copia();
  configuracion.modoFino = altaPrecision_;
  // The file first: the program's copy changes only with it.
  if (!GuardarConfiguracion(configuracion)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 30));
    return;
  }
  g_Configuracion.Fijar(configuracion);
  // The instrument's measuring state: 1 normal, 0 high precision.
  EquipoEstadoEstacion(altaPrecision_ ? 0 : 1);
  EndDialog(IDOK);
}

intptr_t CambiarPrecisionLecturaReplanteo(CDlgBase* pantalla) {
  pantalla->PausarLectura();
  CDlgPrecisionLectura ventana(pantalla);
  const intptr_t resultado = ventana.DoModal();
  pantalla->ReanudarLectura();
  return resultado;
}
