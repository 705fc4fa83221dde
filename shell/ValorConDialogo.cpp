/*
 * Runs the modal value dialog and, only after OK, copies its text into valor, which must hold
 * TAM_TEXTO_VALOR bytes.
 */
#include "shell/ValorConDialogo.h"

#include "core/Textos.h"
#include "tools/DlgIntroducirValor.h"

int IntroducirValorConDialogo(const char* titulo, const char* etiqueta, char* valor) {
  CDlgIntroducirValor dialogo(nullptr);
  dialogo.FijarTitulo(titulo);
  dialogo.FijarEtiqueta(etiqueta);
  dialogo.FijarValor(valor);
  if (dialogo.DoModal() != IDOK) return 0;
  CopiarTextoAcotado(valor, TAM_TEXTO_VALOR, dialogo.Valor());
  return 1;
}
