#include "tools/ComprobacionesCampos.h"

#include "core/CuadrosMensaje.h"
#include "core/ValidacionValores.h"
#include "platform/ui/afxwin.h"
#include "project/RegistrosPuntos.h"
#include "tools/NombresGuardados.h"

namespace {

// The control's text for a check; false when there is nothing to check.
bool TextoAComprobar(CDataExchange* dx, int idControl, CString* texto) {
  if (!dx->m_bSaveAndValidate || dx->Failed()) return false;
  HWND control = dx->PrepareCtrl(idControl);
  if (!control) return false;
  CWnd::FromHandle(control)->GetWindowText(*texto);
  return true;
}

}  // namespace

void ComprobarNoVacio(CDataExchange* dx, int idControl, const char* mensaje) {
  CString texto;
  if (!TextoAComprobar(dx, idControl, &texto) || !texto.IsEmpty()) return;
  MostrarMensajeError(mensaje);
  dx->Fail();
}

void ComprobarNombreGuardado(CDataExchange* dx, int idControl, int maximo) {
  CString texto;
  if (TextoAComprobar(dx, idControl, &texto) && !ValidarNombreGuardado(texto, maximo)) dx->Fail();
}

void ComprobarLargoTexto(CDataExchange* dx, int idControl, int maximo) {
  CString texto;
  if (TextoAComprobar(dx, idControl, &texto) && !ValidarLargoTexto(texto, maximo)) dx->Fail();
}

void ComprobarCodigoPunto(CDataExchange* dx, int idControl) {
  CString texto;
  if (!TextoAComprobar(dx, idControl, &texto)) return;
  if (!ValidarCodigoIntroducido(texto) || !ValidarLargoTexto(texto, MAX_CODIGO)) dx->Fail();
}

void ComprobarRealEnIntervalo(CDataExchange* dx, int idControl, double minimo, double maximo,
                              const char* mensaje) {
  CString texto;
  if (!TextoAComprobar(dx, idControl, &texto)) return;
  double valor = 0;
  if (LeerRealTexto(texto, &valor) && valor >= minimo && valor <= maximo) return;
  MostrarMensajeError(mensaje);
  dx->Fail();
}
