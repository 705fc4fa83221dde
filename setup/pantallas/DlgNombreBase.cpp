// The base name entry: template resources/dialogos/NombreBase.rc.
#include "setup/pantallas/DlgNombreBase.h"

#include <cstdio>

#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/NombreBase.h"

namespace {

constexpr int MAX_CARACTERES_NOMBRE = TAM_NOMBRE_BASE - 1;

}  // namespace

CDlgNombreBase::CDlgNombreBase(CWnd* padre)
    : CDlgBaseSimple(IDD_NOMBRE_BASE, padre), titulo_("Base") {}

void CDlgNombreBase::FijarNombre(const char* nombre) {
  std::snprintf(nombre_, sizeof nombre_, "%s", nombre ? nombre : "");
}

BOOL CDlgNombreBase::OnInitDialog() {
  // (The handheld's input panel is shown here; this display has none.)
  CDlgBaseSimple::OnInitDialog();
  SetWindowText(titulo_);
  texto_ = nombre_;
  SetDlgItemText(IDC_NB_NOMBRE, texto_);
  return TRUE;
}

void CDlgNombreBase::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  ComprobarCampo(
      dx, IDC_NB_NOMBRE,
      {.tipo = VALIDAR_NOMBRE_FICHERO, .minEntero = 1, .maxEntero = MAX_CARACTERES_NOMBRE});
  DDX_Text(dx, IDC_NB_NOMBRE, texto_);
  // A blank, comma or tab would split the name in every record it is written to.
  if (dx->m_bSaveAndValidate && !dx->Failed() && !ValidarNombreIntroducido(texto_)) {
    dx->PrepareCtrl(IDC_NB_NOMBRE);
    dx->Fail();
  }
}

void CDlgNombreBase::OnOK() {
  if (!UpdateData(TRUE)) return;
  std::snprintf(nombre_, sizeof nombre_, "%s", static_cast<const char*>(texto_));
  EndDialog(IDOK);
}

void CDlgNombreBase::OnCancel() {
  EndDialog(IDCANCEL);
}
