// The library's small value dialog (template 358): a title, a label and one edit box,
// with the Cancel and OK title buttons. Every text is accepted as it is typed.
//
//   CDlgIntroducirValor dialogo(this);
//   std::snprintf(dialogo.titulo, ...); std::snprintf(dialogo.etiqueta, ...);
//   if (dialogo.DoModal() == IDOK) ... dialogo.valor ...
#pragma once

#include "gridlib/framework/DlgBase.h"

constexpr int TAM_TEXTO_VALOR = 257;

namespace celdex {

class CDlgIntroducirValor : public CDlgBase {
 public:
  explicit CDlgIntroducirValor(CWnd* padre);

  // Filled before the dialog runs; after OK `valor` holds the typed value when the edit
  // box was not empty (at most 256 bytes, never cut inside a character).
  char titulo[TAM_TEXTO_VALOR] = "";
  char etiqueta[TAM_TEXTO_VALOR] = "";
  char valor[TAM_TEXTO_VALOR] = "";

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CString textoValor;
  CString textoEtiqueta;
};

}  // namespace celdex
