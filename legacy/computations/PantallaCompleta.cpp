#include "legacy/computations/PantallaCompleta.h"

#include "platform/ui/afxwin.h"

namespace {

// The portrait handheld's whole screen.
constexpr RECT PANTALLA_COMPLETA{0, 0, 240, 320};

struct VentanaShell {
  const char* clase;
  HWND hwnd;
  RECT rect;
};

struct EstadoPantalla {
  RECT areaGuardada{};
  RECT completa = PANTALLA_COMPLETA;
  VentanaShell panel{"SipWndClass", nullptr, {}};
  VentanaShell botonPanel{"MS_SIPBUTTON", nullptr, {}};
  VentanaShell barra{"HHTaskBar", nullptr, {}};
};

EstadoPantalla g_pantalla;

int Alto(const RECT& r) {
  return r.bottom - r.top;
}
int Ancho(const RECT& r) {
  return r.right - r.left;
}

void Buscar(VentanaShell* v) {
  v->hwnd = ::FindWindow(v->clase, nullptr);
  if (v->hwnd != nullptr) ::GetWindowRect(v->hwnd, &v->rect);
}

void Mover(const VentanaShell& v, int x, int y) {
  if (v.hwnd != nullptr) ::MoveWindow(v.hwnd, x, y, Ancho(v.rect), Alto(v.rect), FALSE);
}

}  // namespace

int PrepararPantallaCompleta() {
  if (::SystemParametersInfo(SPI_GETWORKAREA, 0, &g_pantalla.areaGuardada, 0)) {
    g_pantalla.completa = PANTALLA_COMPLETA;
    ::SystemParametersInfo(SPI_SETWORKAREA, 0, &g_pantalla.completa, SPIF_UPDATEINIFILE);
  }
  Buscar(&g_pantalla.panel);
  Buscar(&g_pantalla.botonPanel);
  Buscar(&g_pantalla.barra);
  return 0;
}

int FijarPantallaCompleta(bool activar) {
  const EstadoPantalla& e = g_pantalla;
  if (activar) {
    RECT area = e.completa;
    ::SystemParametersInfo(SPI_SETWORKAREA, 0, &area, SPIF_UPDATEINIFILE);
    Mover(e.barra, 0, e.completa.bottom);
    Mover(e.panel, 0, e.completa.bottom - Alto(e.panel.rect));
    Mover(e.botonPanel, 0, e.completa.bottom);
    return 0;
  }
  RECT area = e.areaGuardada;
  ::SystemParametersInfo(SPI_SETWORKAREA, 0, &area, SPIF_UPDATEINIFILE);
  Mover(e.barra, e.barra.rect.left, e.barra.rect.top);
  Mover(e.botonPanel, e.botonPanel.rect.left, e.botonPanel.rect.top);
  const int altoBarra = e.barra.hwnd != nullptr ? Alto(e.barra.rect) : 0;
  Mover(e.panel, e.areaGuardada.left, e.areaGuardada.bottom - Alto(e.panel.rect) - altoBarra);
  return 0;
}
