// Where a screen on the simple base shows its OK, for the tests that tap it.
#pragma once

#include "instrument/DlgBaseSimple.h"

// In display pixels: the right end of the caption bar (20 pixels high), or, on a screen as
// tall as the display, the top right corner of the screen itself.
inline POINT PuntoAceptarBaseSimple(HWND ventana) {
  RECT marco{};
  GetWindowRect(ventana, &marco);
  if (GetWindowLong(ventana, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN) {
    return {marco.right - 12, marco.top + 10};
  }
  RECT cliente{};
  GetClientRect(ventana, &cliente);
  POINT p{cliente.right - ANCHO_BOTON_ACEPTAR / 2, ALTO_BOTON_ACEPTAR / 2};
  ClientToScreen(ventana, &p);
  return p;
}
