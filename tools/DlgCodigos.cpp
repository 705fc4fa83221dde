// The codes dialog: template resources/dialogos/Codigos.rc.
#include "tools/DlgCodigos.h"

#include "core/CatalogoMensajes.h"
#include "project/CodigosPunto.h"
#include "resources/dialogos/Codigos.h"
#include "tools/NombresGuardados.h"

CDlgCodigos::CDlgCodigos(CWnd* padre) : CDlgBase(IDD_CODIGOS, padre) {
  EstablecerPantallaCompleta(false);
}

CDlgCodigos::~CDlgCodigos() = default;

void CDlgCodigos::FijarCodigo(const char* codigo) {
  CopiarTextoAcotado(codigo_, sizeof codigo_, codigo);
}

BOOL CDlgCodigos::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(1, 2, 44));
  CDlgBase::OnInitDialog();
  for (int id : {IDC_MARCA_INICIO, IDC_MARCA_FIN, IDC_MARCA_CIERRE})
    GetDlgItem(id)->ShowWindow(SW_HIDE);
  CWnd* combo = GetDlgItem(IDC_COMBO_CODIGO);
  CRect rect;
  combo->GetWindowRect(&rect);
  ScreenToClient(&rect);
  rect =
      RectanguloControlCodigos(rect, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  codigoCtrl_ = CrearControlCodigos(this, rect, tipo_, boton_, combo_, codigo_);
  if (codigoCtrl_) {
    combo->ShowWindow(SW_HIDE);
  } else {
    // Without the control the template's combo box takes the code.
    combo->SetWindowText(codigo_);
  }
  GotoDlgCtrl(GetDlgItem(IDC_CANCELAR_CODIGOS));
  SetDlgItemText(IDC_MARCA_FIN, ObtenerMensaje(1, 5, 73));
  SetDlgItemText(IDC_CANCELAR_CODIGOS, ObtenerMensaje(1, 1, 53));
  return TRUE;
}

BOOL CDlgCodigos::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == IDC_MARCA_INICIO || id == IDC_MARCA_FIN || id == IDC_MARCA_CIERRE) AnadirMarca(id);
    if (id == IDC_CANCELAR_CODIGOS) OnCancel();
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgCodigos::AnadirMarca(int boton) {
  char codigo[TAM_CODIGO_PUNTO] = "";
  GetDlgItemText(IDC_COMBO_CODIGO, codigo, sizeof codigo);
  // TieneSufijoLinea trims the code itself.
  if (TieneSufijoLinea(codigo) || !codigo[0]) return;
  if (boton == IDC_MARCA_INICIO) AnadirSufijoInicioLinea(codigo);
  if (boton == IDC_MARCA_FIN) AnadirSufijoFinLinea(codigo);
  if (boton == IDC_MARCA_CIERRE) AnadirSufijoCierreLinea(codigo);
  SetDlgItemText(IDC_COMBO_CODIGO, codigo);
}

void CDlgCodigos::OnOK() {
  CString texto;
  if (codigoCtrl_) {
    texto = codigoCtrl_->NormalizarTexto();
    tipoCodigo_ = codigoCtrl_->ObtenerTipoCodigo();
    if (codigoCtrl_->TienePrimerCombo()) {
      const CVectorBloques<int>& lista = codigoCtrl_->ListaPrimerCombo();
      listaCombo_.Vaciar();
      for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
        listaCombo_.Anadir(*lista.ConsultarElementoExistente(i));
    }
  } else {
    // The template's combo box has no first combo of the control: no kind, no list.
    GetDlgItemText(IDC_COMBO_CODIGO, texto);
    tipoCodigo_ = -1;
  }
  CopiarTextoAcotado(codigo_, sizeof codigo_, texto);
  RecortarCodigo(codigo_);
  CDlgBase::OnOK();
}
