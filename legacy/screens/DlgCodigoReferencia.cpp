// The reference code dialog: template resources/dialogos/CodigoReferencia.rc.
#include "legacy/screens/DlgCodigoReferencia.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/ValidacionValores.h"
#include "resources/dialogos/CodigoReferencia.h"
#include "tools/NombresGuardados.h"

namespace {

// Longest code, bytes.
constexpr int MAX_CODIGO_REFERENCIA = 256;

}  // namespace

CDlgCodigoReferencia::CDlgCodigoReferencia(CWnd* padre) : CDlgBase(IDD_CODIGO_REFERENCIA, padre) {
  EstablecerPantallaCompleta(false);
}

// The buffer is 257 bytes, so a code of 256 bytes still keeps its terminator. The code reaches the
// edit field through textoCodigo_, which OnInitDialog fills.
void CDlgCodigoReferencia::FijarCodigo(const char* codigo) {
  CopiarTextoAcotado(codigo_, sizeof codigo_, codigo);
}

// The two CStrings are filled before the base call because the base initialisation copies them
// into the edit fields.
BOOL CDlgCodigoReferencia::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 1, 61));
  textoCodigo_ = codigo_;
  char texto[64];
  // The offset is shown with three decimals, so 0.15 appears as "0.150". OnOK takes the value back
  // from this text, so further decimals do not survive an accepted dialog.
  std::snprintf(texto, sizeof texto, "%0.3lf", retranqueo_);
  textoRetranqueo_ = texto;
  CDlgBase::OnInitDialog();
  SetDlgItemText(IDC_MARCO_DATOS, ObtenerMensaje(0, 1, 62));
  SetDlgItemText(IDC_ETIQUETA_CODIGO, ObtenerMensaje(0, 1, 63));
  SetDlgItemText(IDC_ETIQUETA_RETRANQUEO, ObtenerMensaje(0, 1, 64));
  SetDlgItemText(IDC_CANCELAR_CODIGO, ObtenerMensaje(0, 1, 35));
  return TRUE;
}

void CDlgCodigoReferencia::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  // May be empty; none of the characters a file name cannot hold.
  ComprobarCampo(dx, IDC_CODIGO,
                 {.tipo = VALIDAR_NOMBRE_FICHERO, .maxEntero = MAX_CODIGO_REFERENCIA});
  DDX_Text(dx, IDC_CODIGO, textoCodigo_);
  ComprobarCampo(dx, IDC_RETRANQUEO, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_RETRANQUEO, textoRetranqueo_);
}

// When a field is refused, the dialog stays open and codigo_ and retranqueo_ keep their values.
// They are written here and not during the exchange, so cancelling leaves what the opener set.
void CDlgCodigoReferencia::OnOK() {
  if (!UpdateData(TRUE)) return;
  CopiarTextoAcotado(codigo_, sizeof codigo_, textoCodigo_);
  retranqueo_ = TextoAReal(textoRetranqueo_);
  CDlgBase::OnOK();
}

// The template's own cancel button has its own identifier, so it is routed to OnCancel by hand.
BOOL CDlgCodigoReferencia::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_CANCELAR_CODIGO) {
    OnCancel();
    return TRUE;
  }
  return CDlgBase::OnCommand(wParam, lParam);
}
