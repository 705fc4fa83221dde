// The cross-section vertex dialog: template resources/dialogos/VerticeTransversal.rc.
#include "legacy/screens/DlgVerticeTransversal.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/ValidacionValores.h"
#include "resources/dialogos/VerticeTransversal.h"
#include "tools/NombresGuardados.h"

namespace {

// Longest code, bytes (the record's field without its terminator).
constexpr int MAX_CODIGO_VERTICE = 255;

// Rounds to the millimetre: 12.3456 becomes "12.346". OnOK reads the numbers back from the field
// texts, so accepting an untouched field stores the rounded value.
CString Formato(double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", valor);
  return CString(texto);
}

}  // namespace

CDlgVerticeTransversal::CDlgVerticeTransversal(CWnd* padre)
    : CDlgBase(IDD_VERTICE_TRANSVERSAL, padre) {
  EstablecerPantallaCompleta(false);
}

// Call it before DoModal, because OnInitDialog builds the field texts from these members. The code
// is copied within the 256 bytes of codigo_.
void CDlgVerticeTransversal::FijarVertice(RegPuntoTransversal vertice) {
  pk_ = vertice.pk;
  desplazamiento_ = vertice.desplazamiento;
  cota_ = vertice.cota;
  CopiarTextoAcotado(codigo_, sizeof codigo_, vertice.codigo);
}

BOOL CDlgVerticeTransversal::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 1, 97));
  // One value other than -1.0 is enough to fill all the fields: offset -1.0 with elevation 0.0
  // shows "-1.000" and "0.000". The texts are set before the base OnInitDialog, where MFC moves
  // them to the controls.
  if (desplazamiento_ != VERTICE_SIN_VALORES || cota_ != VERTICE_SIN_VALORES) {
    textoDesplazamiento_ = Formato(desplazamiento_);
    textoCota_ = Formato(cota_);
    textoCodigo_ = codigo_;
  }
  CDlgBase::OnInitDialog();
  char marco[64];
  std::snprintf(marco, sizeof marco, "P.K.: %0.3lf", pk_);
  SetDlgItemText(IDC_MARCO_PK_VERTICE, marco);
  SetDlgItemText(IDC_ETIQUETA_DESPLAZAMIENTO_VERTICE, ObtenerMensaje(0, 1, 98));
  SetDlgItemText(IDC_ETIQUETA_COTA_VERTICE, ObtenerMensaje(0, 1, 99));
  SetDlgItemText(IDC_ETIQUETA_CODIGO_VERTICE, ObtenerMensaje(0, 1, 71));
  return TRUE;
}

// Runs in both directions. Each check stands just before the transfer of its own field, so a
// refused field stops the exchange there.
void CDlgVerticeTransversal::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  // An empty or unreadable number is refused rather than stored as 0.
  ComprobarCampo(dx, IDC_DESPLAZAMIENTO_VERTICE, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_DESPLAZAMIENTO_VERTICE, textoDesplazamiento_);
  ComprobarCampo(dx, IDC_COTA_VERTICE, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_COTA_VERTICE, textoCota_);
  ComprobarCampo(dx, IDC_CODIGO_VERTICE,
                 {.tipo = VALIDAR_NOMBRE_FICHERO, .maxEntero = MAX_CODIGO_VERTICE});
  DDX_Text(dx, IDC_CODIGO_VERTICE, textoCodigo_);
}

void CDlgVerticeTransversal::OnOK() {
  // On a refused field the dialog stays open and the numbers and code keep their earlier values,
  // since they are converted only after the whole exchange succeeds. The chainage is not editable
  // and keeps what FijarVertice gave it.
  if (!UpdateData(TRUE)) return;
  desplazamiento_ = TextoAReal(textoDesplazamiento_);
  cota_ = TextoAReal(textoCota_);
  CopiarTextoAcotado(codigo_, sizeof codigo_, textoCodigo_);
  CDlgBase::OnOK();
}
