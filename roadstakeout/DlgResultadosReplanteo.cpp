// The stake-out results list: template resources/dialogos/ResultadosReplanteo.rc.
#include "roadstakeout/DlgResultadosReplanteo.h"

#include <algorithm>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "resources/dialogos/ResultadosReplanteo.h"

namespace {

// Fixed three decimals for the coordinates and differences: 12.34567 becomes "12.346", and a whole
// 5 becomes "5.000".
CString Numero(double valor) {
  CString texto;
  texto.Format("%0.3lf", valor);
  return texto;
}

}  // namespace

CDlgResultadosReplanteo::CDlgResultadosReplanteo(CWnd* padre)
    : CDlgBase(IDD_RESULTADOS_REPLANTEO, padre) {
  AnadirBotonCancelar();
  EstablecerTitulo(ObtenerMensaje(0, 2, 28));
}

// Reads into a local list first, so a failed read leaves resultados_ as it was. The list is not
// emptied beforehand: a second call on the same object adds the file's results again after those
// already there.
int CDlgResultadosReplanteo::CargarResultados() {
  CVectorBloques<RegResultado> leidos(128);
  char corto[TAM_BUFFER_MENSAJE] = "", largo[TAM_BUFFER_MENSAJE] = "";
  if (!LeerFicheroResultados(&leidos, g_RutaResultados, corto, largo)) {
    MostrarMensajeError(largo);
    return 0;
  }
  for (int i = 0; i < leidos.ObtenerNumElementos(); ++i)
    resultados_.Anadir(*leidos.ConsultarElementoExistente(i));
  return 1;
}

BOOL CDlgResultadosReplanteo::OnInitDialog() {
  CDlgBase::OnInitDialog();
  indice_ = 0;
  // An unreadable file and an empty one both end here. For the unreadable one the reader's own
  // text has already been shown, and this message follows it.
  if (!CargarResultados() || resultados_.ObtenerNumElementos() == 0) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 78));
    CDlgBase::OnCancel();
    return TRUE;
  }
  // The bitmap button is bound to its control by DDX_Control, so the base initialisation has to
  // come before this call.
  mapaBits_.ShowWindow(SW_HIDE);
  SetDlgItemText(IDC_RR_GRUPO_PUNTO, ObtenerMensaje(0, 2, 29));
  SetDlgItemText(IDC_RR_GRUPO_DIFERENCIAS, ObtenerMensaje(0, 2, 30));
  SetDlgItemText(IDC_RR_ETIQUETA_CODIGO, ObtenerMensaje(0, 1, 71));
  UpdateData(FALSE);
  MostrarResultado();
  return TRUE;
}

void CDlgResultadosReplanteo::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_RR_MAPA_BITS, mapaBits_);
  DDX_Text(dx, IDC_RR_X, x_);
  DDX_Text(dx, IDC_RR_Y, y_);
  DDX_Text(dx, IDC_RR_Z, z_);
  DDX_Text(dx, IDC_RR_DX, dx_);
  DDX_Text(dx, IDC_RR_DY, dy_);
  DDX_Text(dx, IDC_RR_DZ, dz_);
  DDX_Text(dx, IDC_RR_HORA_FECHA, horaFecha_);
  DDX_Text(dx, IDC_RR_COMENTARIO, comentario_);
  DDX_Text(dx, IDC_RR_NOMBRE, nombre_);
  DDX_Text(dx, IDC_RR_OCULTO, oculto_);
}

void CDlgResultadosReplanteo::MostrarResultado() {
  // This guard is what makes the browsing handlers work on an empty list: there OnSiguiente and
  // OnUltimo leave the index at -1, and nothing is read or drawn.
  if (indice_ < 0 || indice_ >= resultados_.ObtenerNumElementos()) return;
  const RegResultado& r = *resultados_.ConsultarElementoExistente(indice_);
  horaFecha_.Format("%s  %s", r.hora, r.fecha);
  x_ = Numero(r.puntoMedido.X);
  y_ = Numero(r.puntoMedido.Y);
  z_ = Numero(r.puntoMedido.Z);
  dx_ = Numero(r.diferencias.X);
  dy_ = Numero(r.diferencias.Y);
  dz_ = Numero(r.diferencias.Z);
  comentario_ = r.comentario;
  nombre_ = r.nombre;
  UpdateData(FALSE);
}

void CDlgResultadosReplanteo::OnPrimero() {
  indice_ = 0;
  MostrarResultado();
}

void CDlgResultadosReplanteo::OnAnterior() {
  // Stops at the first result instead of wrapping round; there the same result is simply shown
  // again.
  indice_ = std::max(indice_ - 1, 0);
  MostrarResultado();
}

void CDlgResultadosReplanteo::OnSiguiente() {
  // Stops at the last result: with 5 results and the index at 4, min(5, 4) stays at 4.
  indice_ = std::min(indice_ + 1, resultados_.ObtenerNumElementos() - 1);
  MostrarResultado();
}

void CDlgResultadosReplanteo::OnUltimo() {
  indice_ = resultados_.ObtenerNumElementos() - 1;
  MostrarResultado();
}

// The browsing buttons are handled here and not passed on; other commands, and other notifications
// of these same buttons, go to the base.
BOOL CDlgResultadosReplanteo::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_RR_PRIMERO: OnPrimero(); return TRUE;
      case IDC_RR_ANTERIOR: OnAnterior(); return TRUE;
      case IDC_RR_SIGUIENTE: OnSiguiente(); return TRUE;
      case IDC_RR_ULTIMO: OnUltimo(); return TRUE;
      case IDC_RR_MAPA_BITS: OnMapaBits(); return TRUE;
      default: break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}
