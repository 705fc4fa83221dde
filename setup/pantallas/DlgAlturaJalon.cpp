// The pole height: template resources/dialogos/AlturaJalon.rc.
#include "setup/pantallas/DlgAlturaJalon.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "resources/dialogos/AlturaJalon.h"

namespace {

// The combo box's text is read up to this many characters.
constexpr int MAX_TEXTO_ALTURA = 255;

}  // namespace

void LlenarComboAlturasJalon(CComboBox* combo) {
  combo->ResetContent();
  CVectorBloques<double> alturas(128);
  LeerAlturasJalon(alturas);
  char texto[64];
  for (int i = 0; i < alturas.ObtenerNumElementos(); ++i) {
    std::snprintf(texto, sizeof texto, "%0.3lf", *alturas.ObtenerElemento(i));
    combo->AddString(texto);
  }
  // The current height stands in the field even when the list does not hold it.
  std::snprintf(texto, sizeof texto, "%0.3lf", g_AlturaPrisma);
  combo->SetWindowText(texto);
}

CDlgAlturaJalon::CDlgAlturaJalon(CWnd* padre) : CDlgBaseSimple(IDD_ALTURA_JALON, padre) {}

BOOL CDlgAlturaJalon::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  // The pole height is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_AJ_ALTURA});
  LlenarComboAlturasJalon(static_cast<CComboBox*>(GetDlgItem(IDC_AJ_ALTURA)));
  GetDlgItemText(IDC_AJ_ALTURA, altura_);
  SetWindowText(ObtenerMensaje(2, 1, 82));
  SetDlgItemText(IDC_AJ_ETIQUETA, ObtenerMensaje(2, 2, 42));
  return TRUE;
}

void CDlgAlturaJalon::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  if (dx->m_bSaveAndValidate) {
    CString texto;
    GetDlgItemText(IDC_AJ_ALTURA, texto);
    const std::string recortado(static_cast<const char*>(texto),
                                std::min<std::size_t>(texto.GetLength(), MAX_TEXTO_ALTURA));
    if (recortado.find_first_not_of(" \t") == std::string::npos) {
      MostrarMensajeError(ObtenerMensaje(2, 8, 2));
      dx->PrepareCtrl(IDC_AJ_ALTURA);
      dx->Fail();
      return;
    }
    // A height that is no number is refused, never taken as 0.
    ComprobarCampo(dx, IDC_AJ_ALTURA, {.tipo = VALIDAR_REAL});
  }
  DDX_CBString(dx, IDC_AJ_ALTURA, altura_);
}

void CDlgAlturaJalon::OnOK() {
  if (!UpdateData(TRUE)) return;
  g_AlturaPrisma = TextoAReal(altura_);
  EndDialog(IDOK);
}

void CDlgAlturaJalon::OnCancel() {
  EndDialog(IDCANCEL);
}
