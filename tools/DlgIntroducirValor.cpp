// The value entry: template resources/dialogos/IntroducirValor.rc.
#include "tools/DlgIntroducirValor.h"

#include "resources/dialogos/IntroducirValor.h"
#include "tools/NombresGuardados.h"

CDlgIntroducirValor::CDlgIntroducirValor(CWnd* padre) : CDlgBase(IDD_INTRODUCIR_VALOR, padre) {
  EstablecerPantallaCompleta(false);
}

CDlgIntroducirValor::~CDlgIntroducirValor() {
  RestablecerTeclado();
}

void CDlgIntroducirValor::RestablecerTeclado() {
  if (tecladoAnterior_ >= 0) g_TecladoAlFoco = tecladoAnterior_;
  tecladoAnterior_ = -1;
}

void CDlgIntroducirValor::FijarTitulo(const char* titulo) {
  CopiarTextoAcotado(titulo_, sizeof titulo_, titulo);
}

void CDlgIntroducirValor::FijarEtiqueta(const char* etiqueta) {
  CopiarTextoAcotado(etiqueta_, sizeof etiqueta_, etiqueta);
}

void CDlgIntroducirValor::FijarValor(const char* valor) {
  CopiarTextoAcotado(valor_, sizeof valor_, valor);
}

BOOL CDlgIntroducirValor::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(titulo_);
  textoEtiqueta_ = etiqueta_;
  textoValor_ = valor_;
  CDlgBase::OnInitDialog();
  // The value is typed: the on-screen keyboard opens when the edit takes the focus, for this
  // dialog only (the caller's screen keeps the configured behaviour).
  tecladoAnterior_ = g_TecladoAlFoco;
  ActivarTeclado(1);
  return TRUE;
}

void CDlgIntroducirValor::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Text(dx, IDC_ETIQUETA_VALOR, textoEtiqueta_);
  // Any length; none of the characters a file name cannot hold.
  ComprobarCampo(dx, IDC_VALOR, {.tipo = VALIDAR_NOMBRE_FICHERO});
  DDX_Text(dx, IDC_VALOR, textoValor_);
}

void CDlgIntroducirValor::OnOK() {
  if (!UpdateData(TRUE)) return;
  // An empty edit gives the initial value back.
  if (!textoValor_.IsEmpty()) CopiarTextoAcotado(valor_, sizeof valor_, textoValor_);
  CDlgBase::OnOK();
  RestablecerTeclado();
}

void CDlgIntroducirValor::OnCancel() {
  CDlgBase::OnCancel();
  RestablecerTeclado();
}
