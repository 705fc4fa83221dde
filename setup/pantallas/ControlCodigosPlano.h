// The code field of a template's own combo box, for a screen whose point-code control
// (CComboSufCodigos) has not been installed: the codes as typed, separated by ",", each
// trimmed; a code that would break a record (a tab or a line end) is refused with its
// warning; the codes used go to the top of the list.
#pragma once

#include "tools/ControlCodigos.h"

class CControlCodigosPlano : public CControlCodigos {
 public:
  explicit CControlCodigosPlano(HWND combo) : combo_(combo) {}

  CString NormalizarTexto() override;
  int ObtenerCodigos(char* codigo) override;
  void RellenarCodigos(const char* codigo) override;
  // The plain field has no suffix list: no line kind, no list, nothing to restart.
  int ObtenerTipoCodigo() override { return -1; }
  bool TienePrimerCombo() const override { return false; }
  const CVectorBloques<int>& ListaPrimerCombo() const override { return vacia_; }
  void ReiniciarLinea(const char*, char*) override {}

 private:
  HWND combo_;
  CVectorBloques<int> vacia_;
};
