/*
 * Shows the free space of the project's storage as text beside battery fields that are left empty.
 * OnInitDialog obtains the figure first and fills in the captions only if that worked; the members
 * reach the controls through UpdateData(FALSE).
 */
#include "shell/DlgInformacionSistema.h"

#include <cinttypes>
#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "resources/dialogos/InformacionSistema.h"

CString TextoEspacioLibre(std::uint64_t bytes) {
  char texto[32];
  // The division drops the remainder: 1535 bytes give "1 KB" and 1023 give "0 KB".
  std::snprintf(texto, sizeof texto, "%" PRIu64 " KB", bytes / 1024);
  return texto;
}

CDlgInformacionSistema::CDlgInformacionSistema(CWnd* padre)
    : CDlgBase(IDD_INFORMACION_SISTEMA, padre) {}
CDlgInformacionSistema::~CDlgInformacionSistema() = default;

BOOL CDlgInformacionSistema::OnInitDialog() {
  AnadirBotonCancelar();
  EstablecerTitulo(ObtenerMensaje(2, 2, 87));
  CDlgBase::OnInitDialog();
  MostrarBaterias();
  if (!MostrarEspacioLibre()) {
    // The base version is called directly to close the screen; the error has already been shown by
    // MostrarEspacioLibre.
    CDlgBase::OnCancel();
    return TRUE;
  }
  SetDlgItemText(IDC_GRUPO_BATERIAS, ObtenerMensaje(2, 2, 88));
  SetDlgItemText(IDC_ETIQUETA_PRINCIPAL, ObtenerMensaje(2, 1, 74));
  SetDlgItemText(IDC_ETIQUETA_RESERVA, ObtenerMensaje(2, 1, 75));
  SetDlgItemText(IDC_GRUPO_ESPACIO, ObtenerMensaje(2, 1, 76));
  // The exchange in MostrarBaterias ran before the free space was known, so this second one is
  // needed to show it.
  UpdateData(FALSE);
  return TRUE;
}

void CDlgInformacionSistema::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_BARRA_PRINCIPAL, bateriaPrincipal_);
  DDX_Control(dx, IDC_BARRA_RESERVA, bateriaReserva_);
  DDX_Text(dx, IDC_ESPACIO_LIBRE, espacioLibre_);
  DDX_Text(dx, IDC_PORCENTAJE_RESERVA, porcentajeReserva_);
  DDX_Text(dx, IDC_PORCENTAJE_PRINCIPAL, porcentajePrincipal_);
}

void CDlgInformacionSistema::MostrarBaterias() {
  // The handheld's battery is not measured: the bars keep their place, the texts are empty.
  UpdateData(FALSE);
}

bool CDlgInformacionSistema::MostrarEspacioLibre() {
  std::uint64_t bytes = 0;
  // An empty project folder counts as a failure, and the storage is then not queried.
  if (!g_CarpetaProyecto[0] || !platform::GetFreeSpace(g_CarpetaProyecto, &bytes)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 45));
    return false;
  }
  espacioLibre_ = TextoEspacioLibre(bytes);
  return true;
}
