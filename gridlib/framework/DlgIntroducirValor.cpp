/*
 * Asks for one text in a small dialog: the caller's buffers fill the controls at the start, and OK
 * copies the edit box back into valor.
 */
#include "gridlib/framework/DlgIntroducirValor.h"

#include <cstring>

#include "gridlib/EstadoRejilla.h"
#include "resources/celdex/ValorCeldex.h"

namespace celdex {

CDlgIntroducirValor::CDlgIntroducirValor(CWnd* padre) : CDlgBase(IDD_VALOR_CELDEX, padre) {
  EstablecerPantallaCompleta(false);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
}

BOOL CDlgIntroducirValor::OnInitDialog() {
  // Before the base's start, which draws the title.
  EstablecerTitulo(titulo);
  CDlgBase::OnInitDialog();
  textoEtiqueta = etiqueta;
  if (valor[0]) textoValor = valor;
  UpdateData(FALSE);
  return TRUE;
}

void CDlgIntroducirValor::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Text(dx, IDC_VALOR_CELDEX, textoValor);
  // The label only goes to the screen; it is never read back.
  if (!dx->m_bSaveAndValidate) DDX_Text(dx, IDC_ETIQUETA_VALOR_CELDEX, textoEtiqueta);
}

void CDlgIntroducirValor::OnOK() {
  UpdateData(TRUE);
  // An empty box leaves valor as it was, though the dialog still ends with OK.
  if (!textoValor.IsEmpty()) {
    const std::string texto = CortarTexto(textoValor, TAM_TEXTO_VALOR - 1);
    std::memcpy(valor, texto.c_str(), texto.size() + 1);
  }
  CDlgBase::OnOK();
}

void CDlgIntroducirValor::OnCancel() {
  CDlgBase::OnCancel();
}

}  // namespace celdex
