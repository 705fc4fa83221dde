// A bitmap drawn on a screen's device context: at full size, stretched, or with one colour
// treated as transparent so that the background shows through (a logo with a white
// background). The bitmap is loaded with the base class's operations.
#pragma once

#include "platform/ui/afxwin.h"

class CBitmapTransparente : public CBitmap {
 public:
  CBitmapTransparente() = default;
  ~CBitmapTransparente() override;

  int ObtenerAncho() const;
  int ObtenerAlto() const;
  void Dibujar(CDC* dc, int x, int y);
  void DibujarEscalado(CDC* dc, int x, int y, int ancho, int alto);
  // Every pixel of the transparent colour leaves the target as it was; the target's
  // background and text colours are put back afterwards.
  void DibujarTransparente(CDC* dc, int x, int y, COLORREF transparente);
};
