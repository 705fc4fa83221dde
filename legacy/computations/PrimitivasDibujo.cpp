#include "legacy/computations/PrimitivasDibujo.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Draws with a pen of its own, the previous pen put back and the own one deleted.
template <typename Dibujo>
void ConPluma(CDC* dc, COLORREF color, int discontinua, int grosor, Dibujo dibujo) {
  HPEN pluma = ::CreatePen(discontinua == 1 ? PS_DASH : PS_SOLID, grosor, color);
  HGDIOBJ anterior = ::SelectObject(dc->GetSafeHdc(), pluma);
  dibujo();
  ::SelectObject(dc->GetSafeHdc(), anterior);
  ::DeleteObject(pluma);
}

}  // namespace

void CPrimitivasDibujo::RellenarRectangulo(CDC* dc, const RECT* rect, COLORREF color) {
  HBRUSH pincel = ::CreateSolidBrush(color);
  ::FillRect(dc->GetSafeHdc(), rect, pincel);
  ::DeleteObject(pincel);
}

void CPrimitivasDibujo::DibujarPunto(CDC* dc, int x, int y, COLORREF color, int tamano) {
  if (tamano == 1) {
    DibujarLinea(dc, x, y, x, y, color, 0, 1);
    return;
  }
  const RECT cuadro{x - tamano, y - tamano, x + tamano, y + tamano};
  RellenarRectangulo(dc, &cuadro, color);
}

void CPrimitivasDibujo::DibujarLinea(CDC* dc, int x1, int y1, int x2, int y2, COLORREF color,
                                     int discontinua, int grosor) {
  ConPluma(dc, color, discontinua, grosor, [&] {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
  });
}

void CPrimitivasDibujo::DibujarPolilinea(CDC* dc, const int* xs, const int* ys, int n,
                                         COLORREF color, int discontinua, int grosor) {
  ConPluma(dc, color, discontinua, grosor, [&] {
    for (int i = 0; i + 1 < n; ++i) {
      dc->MoveTo(xs[i], ys[i]);
      dc->LineTo(xs[i + 1], ys[i + 1]);
    }
  });
}

void CPrimitivasDibujo::DibujarCirculo(CDC* dc, int cx, int cy, double radio, COLORREF color,
                                       int discontinua, int grosor) {
  constexpr double GRADO = std::numbers::pi / 180.0;
  auto px = [&](int a) { return static_cast<int>(cx + radio * std::sin(a * GRADO)); };
  auto py = [&](int a) { return static_cast<int>(cy + radio * std::cos(a * GRADO)); };
  ConPluma(dc, color, discontinua, grosor, [&] {
    for (int a = 0; a < 360; a += 2) {
      dc->MoveTo(px(a), py(a));
      dc->LineTo(px(a + 2), py(a + 2));
    }
  });
}

void CPrimitivasDibujo::DibujarRectangulo(CDC* dc, int x, int y, int ancho, int alto,
                                          COLORREF color, int discontinua, int grosor) {
  ConPluma(dc, color, discontinua, grosor, [&] {
    dc->MoveTo(x, y);
    dc->LineTo(x + ancho, y);
    dc->LineTo(x + ancho, y + alto);
    dc->LineTo(x, y + alto);
    dc->LineTo(x, y);
  });
}

void CPrimitivasDibujo::DibujarTexto(CDC* dc, RECT* rect, const char* texto, COLORREF color,
                                     int altura, int transparente, int negrita, int alineacion) {
  dc->SetTextColor(color);
  if (transparente) dc->SetBkMode(TRANSPARENT);
  LOGFONT lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = altura;
  lf.lfWeight = negrita ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = 0;
  lf.lfPitchAndFamily = 32;  // variable pitch, Swiss family
  std::strncpy(lf.lfFaceName, "Arial", sizeof lf.lfFaceName - 1);
  HFONT fuente = ::CreateFontIndirect(&lf);
  HGDIOBJ anterior = ::SelectObject(dc->GetSafeHdc(), fuente);
  ::DrawText(dc->GetSafeHdc(), texto, -1, rect, static_cast<UINT>(alineacion));
  ::SelectObject(dc->GetSafeHdc(), anterior);
  ::DeleteObject(fuente);
}
