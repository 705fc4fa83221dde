// The code field of a template's own combo box, for a screen whose point-code control
// (CComboSufCodigos) has not been installed: the codes as typed, separated by ",", each
// trimmed; a code that would break a record (a tab or a line end) is refused with its
// warning; the codes used go to the top of the list.
#pragma once

#include "setup/pantallas/PantallasExternas.h"

class CControlCodigosPlano : public CControlCodigos {
 public:
  explicit CControlCodigosPlano(HWND combo) : combo_(combo) {}

  void NormalizarTexto(CString* texto) override;
  int ObtenerCodigos(char* codigo) override;
  void RellenarCodigos(const char* codigo) override;

 private:
  HWND combo_;
};
