// The dialog base of the Bluetooth screens.
#include "legacy/screens/DlgBaseActivacion.h"

#include <cstdlib>

namespace {

// The number of a template named "#<number>" or "<number>"; 0 (no template) otherwise.
UINT NumeroPlantilla(const char* nombre) {
  if (!nombre) return 0;
  if (*nombre == '#') ++nombre;
  char* fin = nullptr;
  const long numero = std::strtol(nombre, &fin, 10);
  // Accepts a whole positive decimal number and nothing else: "#130" and "130" give 130, but
  // "130x" stops at the x, "#" has no digits and "-5" is not positive, so these three give 0.
  if (fin == nombre || *fin != '\0' || numero <= 0) return 0;
  return static_cast<UINT>(numero);
}

}  // namespace

CDlgBaseActivacion::CDlgBaseActivacion(UINT idPlantilla, CWnd* padre)
    : CDialog(idPlantilla, padre) {}

CDlgBaseActivacion::CDlgBaseActivacion(const char* nombrePlantilla, CWnd* padre)
    : CDialog(NumeroPlantilla(nombrePlantilla), padre) {}

void CDlgBaseActivacion::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
}

// Takes both messages before CDialog sees them. Returning TRUE with a zero result marks them as
// handled, so CDialog's own processing of them does not run.
BOOL CDlgBaseActivacion::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_ACTIVATE) {
    OnActivate(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
               HIWORD(wParam) != 0);
    *result = 0;
    return TRUE;
  }
  if (message == WM_SETTINGCHANGE) {
    OnSettingChange(static_cast<UINT>(wParam), reinterpret_cast<const char*>(lParam));
    *result = 0;
    return TRUE;
  }
  return CDialog::OnWndMsg(message, wParam, lParam, result);
}

void CDlgBaseActivacion::OnActivate(UINT, CWnd*, BOOL) {
  // Default() passes on the message in progress with its original parameters, so the handler has
  // no use for its own arguments.
  Default();
}

void CDlgBaseActivacion::OnSettingChange(UINT, const char*) {
  Default();
}
