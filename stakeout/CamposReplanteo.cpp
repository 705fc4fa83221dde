/*
 * Reads a control's text, has it checked as a real number and converts it only after the check
 * passes, so *valor keeps its old value on failure.
 */
#include "stakeout/CamposReplanteo.h"

#include <cstdlib>

#include "core/ValidacionValores.h"
#include "platform/ui/afxwin.h"

int LeerCampoReal(CWnd* pantalla, int idControl, double* valor) {
  char texto[64] = "";
  pantalla->GetDlgItemText(idControl, texto, sizeof texto);
  RegValidacionEdicion v;
  v.texto = texto;
  v.idControl = idControl;
  v.tipo = VALIDAR_REAL;
  if (!ValidarValorEdicion(v)) {
    pantalla->GetDlgItem(idControl)->SetFocus();
    return 0;
  }
  *valor = std::atof(texto);
  return 1;
}
