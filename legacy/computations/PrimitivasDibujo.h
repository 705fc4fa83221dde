// Drawing primitives on a device context given to each call: every pen operation makes
// its own pen (solid, or dashed with discontinua 1; grosor pixels wide), selects it,
// draws, selects the previous pen back and deletes its own; the text does the same with
// its font. Coordinates are device pixels.
#pragma once

#include "platform/ui/afxwin.h"

class CPrimitivasDibujo {
 public:
  void RellenarRectangulo(CDC* dc, const RECT* rect, COLORREF color);
  // tamano 1: one pixel; otherwise the square of half-side tamano filled.
  void DibujarPunto(CDC* dc, int x, int y, COLORREF color, int tamano);
  void DibujarLinea(CDC* dc, int x1, int y1, int x2, int y2, COLORREF color, int discontinua,
                    int grosor);
  void DibujarPolilinea(CDC* dc, const int* xs, const int* ys, int n, COLORREF color,
                        int discontinua, int grosor);
  // 180 chords of 2 degrees, each end (cx + r sin a, cy + r cos a) truncated to pixels.
  void DibujarCirculo(CDC* dc, int cx, int cy, double radio, COLORREF color, int discontinua,
                      int grosor);
  void DibujarRectangulo(CDC* dc, int x, int y, int ancho, int alto, COLORREF color,
                         int discontinua, int grosor);
  // The text in the rectangle with the DT_ flags alineacion (0 left-aligned), in Arial
  // of height altura (bold with negrita); transparente leaves the background mode
  // transparent afterwards.
  void DibujarTexto(CDC* dc, RECT* rect, const char* texto, COLORREF color, int altura,
                    int transparente, int negrita, int alineacion);
};
