#include "tools/ValoresControles.h"

#include <cstdio>

#include "platform/ui/afxwin.h"

void MostrarRealFormateado(CWnd* ventana, int id, const char* formato, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valor);
  ventana->SetDlgItemText(id, texto);
}
