// The bitmap drawn at full size, stretched and with a transparent colour, on the recording
// canvas: the background shows through the transparent colour and the target's colours
// are put back.
#include "tools/BitmapTransparente.h"

#include <gtest/gtest.h>

#include "tests/support/ui/DrawingLog.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using BitmapTransparente = testsupport::ScreenTest;

constexpr COLORREF BLANCO = RGB(255, 255, 255);
constexpr COLORREF ROJO = RGB(200, 0, 0);
constexpr COLORREF VERDE = RGB(0, 160, 0);
constexpr COLORREF AZUL = RGB(0, 0, 220);

// A 4 x 2 logo: white background, a red pixel, a black one and a blue one.
void PintarLogo(CBitmapTransparente* logo, CDC* referencia) {
  ASSERT_TRUE(logo->CreateCompatibleBitmap(referencia, 4, 2));
  CDC memoria;
  ASSERT_TRUE(memoria.CreateCompatibleDC(referencia));
  CBitmap* antes = memoria.SelectObject(logo);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) memoria.SetPixel(x, y, BLANCO);
  memoria.SetPixel(1, 0, ROJO);
  memoria.SetPixel(2, 1, RGB(0, 0, 0));
  memoria.SetPixel(3, 1, AZUL);
  memoria.SelectObject(antes);
}

TEST_F(BitmapTransparente, TheBackgroundShowsThroughTheTransparentColour) {
  platform::ui::DrawingRecorder lienzo(16, 8);
  CDC dc;
  dc.Attach(lienzo.CreateDC());
  const RECT todo{0, 0, 16, 8};
  CBrush verde(VERDE);
  dc.FillRect(&todo, &verde);
  CBitmapTransparente logo;
  PintarLogo(&logo, &dc);
  EXPECT_EQ(logo.ObtenerAncho(), 4);
  EXPECT_EQ(logo.ObtenerAlto(), 2);

  dc.SetBkColor(RGB(1, 2, 3));
  dc.SetTextColor(RGB(4, 5, 6));
  logo.DibujarTransparente(&dc, 2, 3, BLANCO);
  EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
  EXPECT_EQ(dc.GetTextColor(), RGB(4, 5, 6));
  EXPECT_EQ(lienzo.Pixel(2, 3), VERDE);  // white: transparent
  EXPECT_EQ(lienzo.Pixel(3, 3), ROJO);
  EXPECT_EQ(lienzo.Pixel(4, 4), RGB(0, 0, 0));
  EXPECT_EQ(lienzo.Pixel(5, 4), AZUL);
  EXPECT_EQ(lienzo.Pixel(6, 3), VERDE);  // outside the logo
  testsupport::SaveDrawing(lienzo, "bitmap_transparente");

  // Opaque, at full size and stretched to its own size: the same pixels.
  logo.Dibujar(&dc, 8, 0);
  logo.DibujarEscalado(&dc, 8, 4, 4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(lienzo.Pixel(8 + x, y), lienzo.Pixel(8 + x, 4 + y));
  EXPECT_EQ(lienzo.Pixel(8, 0), BLANCO);
  EXPECT_EQ(lienzo.Pixel(9, 0), ROJO);
  // Stretched to twice its size every pixel doubles.
  logo.DibujarEscalado(&dc, 0, 0, 8, 4);
  EXPECT_EQ(lienzo.Pixel(2, 0), ROJO);
  EXPECT_EQ(lienzo.Pixel(3, 1), ROJO);
  EXPECT_EQ(lienzo.Pixel(7, 3), AZUL);
  ::DeleteDC(dc.Detach());
}

}  // namespace
