// The value entry: the small dialog with which screens all over the program ask for one
// text (a name, a height, a zone, a code). The caller sets the title, the label and an
// optional initial text, runs it and, after OK, reads the value back:
//
//   CDlgIntroducirValor dialogo(this);
//   dialogo.FijarTitulo(ObtenerMensaje(0, 6, 36));
//   dialogo.FijarEtiqueta(ObtenerMensaje(0, 6, 36));
//   if (dialogo.DoModal() == IDOK && dialogo.Valor()[0]) ... use dialogo.Valor() ...
//
// It knows nothing of what the value means: it refuses only characters that a file name
// cannot hold (\ / : * ? < > |), so that the value can always become a name. OK with the
// edit left empty gives back the initial text.
#pragma once

#include "instrument/DlgBase.h"
// Bytes of each of the dialog's texts, terminator included: TAM_TEXTO_VALOR, the size of
// the value entry's texts that the data tables' entry shares.
#include "tools/tablas/EntradasTablas.h"

class CDlgIntroducirValor : public CDlgBase {
 public:
  explicit CDlgIntroducirValor(CWnd* padre = nullptr);
  ~CDlgIntroducirValor() override;

  // Before the run; each text is cut at 256 bytes, at a character. An empty title leaves
  // the title bar without text; an empty initial value leaves the edit empty.
  void FijarTitulo(const char* titulo);
  void FijarEtiqueta(const char* etiqueta);
  void FijarValor(const char* valor);

  // After OK: the text confirmed (at most 256 bytes, cut at a character), or the initial
  // value when the edit was empty. After Cancel: the initial value.
  const char* Valor() const { return valor_; }
  const char* Etiqueta() const { return etiqueta_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // g_TecladoAlFoco as it was before the run.
  void RestablecerTeclado();

  char titulo_[TAM_TEXTO_VALOR] = "";
  char etiqueta_[TAM_TEXTO_VALOR] = "";
  char valor_[TAM_TEXTO_VALOR] = "";
  CString textoEtiqueta_;
  CString textoValor_;
  int tecladoAnterior_ = -1;  // g_TecladoAlFoco before the run; -1 until it starts
};
