#include "tools/BitmapTransparente.h"

#include "cartography/images/DibujoTransparente.h"

#include <cstring>

namespace {

BITMAP Descripcion(const CBitmap& b) {
  BITMAP d;
  std::memset(&d, 0, sizeof d);
  b.GetBitmap(&d);
  return d;
}

}  // namespace

CBitmapTransparente::~CBitmapTransparente() {
  DeleteObject();
}

int CBitmapTransparente::ObtenerAncho() const {
  return Descripcion(*this).bmWidth;
}

int CBitmapTransparente::ObtenerAlto() const {
  return Descripcion(*this).bmHeight;
}

void CBitmapTransparente::Dibujar(CDC* dc, int x, int y) {
  CDC memoria;
  if (!memoria.CreateCompatibleDC(dc)) return;
  CBitmap* anterior = memoria.SelectObject(this);
  dc->BitBlt(x, y, ObtenerAncho(), ObtenerAlto(), &memoria, 0, 0, SRCCOPY);
  memoria.SelectObject(anterior);
}

void CBitmapTransparente::DibujarEscalado(CDC* dc, int x, int y, int ancho, int alto) {
  CDC memoria;
  if (!memoria.CreateCompatibleDC(dc)) return;
  CBitmap* anterior = memoria.SelectObject(this);
  dc->StretchBlt(x, y, ancho, alto, &memoria, 0, 0, ObtenerAncho(), ObtenerAlto(), SRCCOPY);
  memoria.SelectObject(anterior);
}

void CBitmapTransparente::DibujarTransparente(CDC* dc, int x, int y, COLORREF transparente) {
  // The mask's 1 bits become the background colour (white) and its 0 bits the text
  // colour (black) on the target, whose own colours are put back.
  ::DibujarTransparente(dc, this, x, y, transparente, ObtenerAncho(), ObtenerAlto());
}
