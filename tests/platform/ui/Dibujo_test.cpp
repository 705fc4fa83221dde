// Device contexts: the platform's pixel conventions for lines and shapes,
// block transfers with their raster operations, clipping, text and fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/base/files.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/automation.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

constexpr COLORREF kBlanco = RGB(255, 255, 255);
constexpr COLORREF kNegro = RGB(0, 0, 0);
constexpr COLORREF kRojo = RGB(255, 0, 0);

// A memory context over a white bitmap of the size.
class Lienzo {
 public:
  Lienzo(int ancho, int alto) : ancho_(ancho), alto_(alto) {
    dc = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc, ancho, alto);
    anterior_ = SelectObject(dc, bitmap_);
    PatBlt(dc, 0, 0, ancho, alto, WHITENESS);
  }
  ~Lienzo() {
    SelectObject(dc, anterior_);
    DeleteObject(bitmap_);
    DeleteDC(dc);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
  // The rows of the area as text: '#' for the colour, '.' for anything else.
  std::string Rows(COLORREF color, int x0, int y0, int x1, int y1) const {
    std::string out;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) out += At(x, y) == color ? '#' : '.';
      out += '\n';
    }
    return out;
  }
  // Bounding box of the pixels that are not white; empty when none.
  RECT Ink() const {
    RECT box{ancho_, alto_, -1, -1};
    for (int y = 0; y < alto_; ++y) {
      for (int x = 0; x < ancho_; ++x) {
        if (At(x, y) == kBlanco) continue;
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
    }
    return box;
  }
  HDC dc;

 private:
  int ancho_, alto_;
  HBITMAP bitmap_;
  HGDIOBJ anterior_;
};

class DibujoTest : public testsupport::ScreenTest {};

TEST_F(DibujoTest, LinesLeaveOutTheirEndPoint) {
  Lienzo l(8, 3);
  MoveToEx(l.dc, 1, 1, nullptr);
  LineTo(l.dc, 5, 1);
  EXPECT_EQ(l.Rows(kNegro, 0, 1, 8, 2), ".####...\n");
  POINT puntos[] = {{0, 0}, {3, 0}, {3, 2}};
  Lienzo p(5, 3);
  Polyline(p.dc, puntos, 3);
  EXPECT_EQ(p.Rows(kNegro, 0, 0, 5, 3), "####.\n...#.\n.....\n");
}

TEST_F(DibujoTest, ShapesDrawTheBorderInsideRightAndBottom) {
  Lienzo l(8, 8);
  HBRUSH rojo = CreateSolidBrush(kRojo);
  HGDIOBJ anterior = SelectObject(l.dc, rojo);
  Rectangle(l.dc, 1, 1, 6, 5);
  EXPECT_EQ(l.Rows(kNegro, 0, 0, 7, 6),
            ".......\n"
            ".#####.\n"
            ".#...#.\n"
            ".#...#.\n"
            ".#####.\n"
            ".......\n");
  EXPECT_EQ(l.Rows(kRojo, 0, 0, 7, 6),
            ".......\n"
            ".......\n"
            "..###..\n"
            "..###..\n"
            ".......\n"
            ".......\n");
  // Without a pen the fill itself stops one pixel short on the right and the bottom.
  Lienzo n(6, 6);
  SelectObject(n.dc, rojo);
  SelectObject(n.dc, GetStockObject(NULL_PEN));
  Rectangle(n.dc, 1, 1, 4, 4);
  EXPECT_EQ(n.Rows(kRojo, 0, 0, 5, 5), ".....\n.##..\n.##..\n.....\n.....\n");
  SelectObject(n.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(l.dc, anterior);
  EXPECT_TRUE(DeleteObject(rojo));

  Lienzo e(12, 12);
  Ellipse(e.dc, 1, 1, 11, 11);
  const RECT ink = e.Ink();
  EXPECT_EQ(ink.left, 1);
  EXPECT_EQ(ink.top, 1);
  EXPECT_EQ(ink.right, 11);
  EXPECT_EQ(ink.bottom, 11);
}

TEST_F(DibujoTest, FillRectAndFrameRectCoverTheirRectangle) {
  Lienzo l(6, 4);
  HBRUSH negro = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RECT r{1, 1, 4, 3};
  FillRect(l.dc, &r, negro);
  EXPECT_EQ(l.Rows(kNegro, 0, 0, 6, 4), "......\n.###..\n.###..\n......\n");
  Lienzo f(6, 5);
  RECT marco{1, 1, 5, 5};
  FrameRect(f.dc, &marco, negro);
  EXPECT_EQ(f.Rows(kNegro, 0, 0, 6, 5), "......\n.####.\n.#..#.\n.#..#.\n.####.\n");
}

TEST_F(DibujoTest, DashedPensLeaveGaps) {
  Lienzo l(60, 1);
  HPEN raya = CreatePen(PS_DASH, 1, kNegro);
  HGDIOBJ anterior = SelectObject(l.dc, raya);
  MoveToEx(l.dc, 0, 0, nullptr);
  LineTo(l.dc, 60, 0);
  // Dashes of 18 pixels, gaps of 6.
  EXPECT_EQ(l.Rows(kNegro, 0, 0, 30, 1),
            std::string(18, '#') + std::string(6, '.') + std::string(6, '#') + "\n");
  SelectObject(l.dc, anterior);
  DeleteObject(raya);
  Lienzo w(10, 10);
  HPEN ancha = CreatePen(PS_SOLID, 3, kNegro);
  SelectObject(w.dc, ancha);
  MoveToEx(w.dc, 1, 5, nullptr);
  LineTo(w.dc, 8, 5);
  EXPECT_EQ(w.At(4, 4), kNegro);
  EXPECT_EQ(w.At(4, 6), kNegro);
  EXPECT_EQ(w.At(4, 2), kBlanco);
  SelectObject(w.dc, GetStockObject(BLACK_PEN));
  DeleteObject(ancha);
}

TEST_F(DibujoTest, BlockTransfersApplyTheirRasterOperation) {
  const COLORREF fuente = RGB(0xF0, 0x0F, 0xAA);
  const COLORREF destino = RGB(0x3C, 0xC3, 0x55);
  struct Case {
    DWORD rop;
    COLORREF expected;
  } cases[] = {
      {SRCCOPY, fuente},
      {SRCAND, RGB(0xF0 & 0x3C, 0x0F & 0xC3, 0xAA & 0x55)},
      {SRCPAINT, RGB(0xF0 | 0x3C, 0x0F | 0xC3, 0xAA | 0x55)},
      {SRCINVERT, RGB(0xF0 ^ 0x3C, 0x0F ^ 0xC3, 0xAA ^ 0x55)},
      {NOTSRCCOPY, RGB(0x0F, 0xF0, 0x55)},
  };
  for (const Case& c : cases) {
    Lienzo s(2, 2);
    Lienzo d(4, 4);
    SetPixel(s.dc, 1, 1, fuente);
    SetPixel(d.dc, 3, 2, destino);
    EXPECT_TRUE(BitBlt(d.dc, 2, 1, 2, 2, s.dc, 0, 0, c.rop));
    EXPECT_EQ(d.At(3, 2), c.expected) << std::hex << c.rop;
  }
  // Stretching doubles every pixel into a 2 x 2 block.
  Lienzo s(2, 1);
  SetPixel(s.dc, 0, 0, kNegro);
  Lienzo d(4, 2);
  StretchBlt(d.dc, 0, 0, 4, 2, s.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(d.Rows(kNegro, 0, 0, 4, 2), "##..\n##..\n");
}

TEST_F(DibujoTest, ClippingKeepsDrawingInside) {
  Lienzo l(8, 2);
  EXPECT_EQ(IntersectClipRect(l.dc, 2, 0, 5, 2), SIMPLEREGION);
  PatBlt(l.dc, 0, 0, 8, 2, BLACKNESS);
  EXPECT_EQ(l.Rows(kNegro, 0, 0, 8, 1), "..###...\n");
  RECT box{};
  GetClipBox(l.dc, &box);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.right, 5);
  ExcludeClipRect(l.dc, 3, 0, 4, 2);
  SelectClipRgn(l.dc, nullptr);
  HRGN region = CreateRectRgn(6, 0, 8, 1);
  SelectClipRgn(l.dc, region);
  DeleteObject(region);
  PatBlt(l.dc, 0, 0, 8, 2, BLACKNESS);
  EXPECT_EQ(l.Rows(kNegro, 0, 0, 8, 2), "..###.##\n..###...\n");
}

TEST_F(DibujoTest, TextFollowsTheFormatFlagsAndColours) {
  LOGFONT lf{};
  lf.lfHeight = -14;
  lf.lfWeight = FW_BOLD;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Sans Serif");
  HFONT fuente = CreateFontIndirect(&lf);

  Lienzo l(100, 30);
  SelectObject(l.dc, fuente);
  RECT medida{0, 0, 100, 30};
  const int alto = DrawText(l.dc, "Cota", -1, &medida, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_GT(alto, 10);
  EXPECT_GT(medida.right, 20);
  EXPECT_LT(medida.right, 60);
  EXPECT_EQ(l.Ink().right, -1);  // measuring draws nothing

  SetBkMode(l.dc, TRANSPARENT);
  RECT caja{0, 0, 100, 30};
  DrawText(l.dc, "Cota", -1, &caja, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  RECT ink = l.Ink();
  EXPECT_GE(ink.right, 96);
  EXPECT_LE(ink.right, 100);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 15, 3);

  Lienzo c(100, 30);
  SelectObject(c.dc, fuente);
  SetTextColor(c.dc, kRojo);
  SetBkColor(c.dc, RGB(0, 0, 255));
  RECT centro{0, 0, 100, 30};
  DrawText(c.dc, "&Cota", -1, &centro, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  ink = c.Ink();
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 50, 3);
  // Opaque background: the text's box is filled with the background colour.
  EXPECT_EQ(c.At(ink.left, ink.top), RGB(0, 0, 255));
  bool rojo = false;
  for (int x = ink.left; x < ink.right; ++x) {
    for (int y = ink.top; y < ink.bottom; ++y) rojo = rojo || c.At(x, y) == kRojo;
  }
  EXPECT_TRUE(rojo);
  SelectObject(l.dc, GetStockObject(SYSTEM_FONT));
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  EXPECT_TRUE(DeleteObject(fuente));
}

TEST_F(DibujoTest, EscapementTurnsTheTextLine) {
  CFont vertical;
  vertical.CreateFont(-14, 0, 900, 900, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS,
                      "Sans Serif");
  Lienzo l(60, 80);
  CDC* dc = CDC::FromHandle(l.dc);
  CFont* anterior = dc->SelectObject(&vertical);
  dc->SetBkMode(TRANSPARENT);
  dc->TextOut(20, 70, "MMMMM");
  dc->SelectObject(anterior);
  const RECT ink = l.Ink();
  // Turned a quarter counter-clockwise: the line runs upwards from the reference point.
  EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
  EXPECT_LE(ink.bottom, 71);
  EXPECT_GE(ink.left, 18);
}

TEST_F(DibujoTest, DeviceCapsGiveTheDisplayInPixelsAndMillimetres) {
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 240);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 320);
  EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 53);
  EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), 71);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  ReleaseDC(nullptr, dc);
}

TEST_F(DibujoTest, DeletedObjectsStillSelectedLiveUntilDeselected) {
  Lienzo l(4, 1);
  HPEN rojo = CreatePen(PS_SOLID, 1, kRojo);
  HGDIOBJ anterior = SelectObject(l.dc, rojo);
  EXPECT_TRUE(DeleteObject(rojo));
  MoveToEx(l.dc, 0, 0, nullptr);
  LineTo(l.dc, 3, 0);
  EXPECT_EQ(l.At(1, 0), kRojo);
  SelectObject(l.dc, anterior);
  EXPECT_EQ(GetObjectType(rojo), 0u);  // freed with the deselection
}

TEST_F(DibujoTest, PrivateFontsLoadAndGo) {
  const char* sistema = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  ASSERT_TRUE(std::filesystem::exists(sistema)) << "fonts-dejavu-core is needed";
  std::filesystem::copy_file(sistema, platform::NativePath("\\fuente.ttf"));
  EXPECT_EQ(AddFontResource("\\no-existe.ttf"), 0);
  EXPECT_GE(AddFontResource("\\fuente.ttf"), 1);
  EXPECT_TRUE(RemoveFontResource("\\fuente.ttf"));
  EXPECT_FALSE(RemoveFontResource("\\fuente.ttf"));
}

// A static control used as a drawing area: what its device context draws (a context held
// open, never released, as a plan view keeps it) is what the display shows there, inside
// the control's frame; a static text nobody draws into keeps its own look.
TEST_F(DibujoTest, AStaticControlShowsWhatItsContextDraws) {
  CDialog dialogo;
  ASSERT_TRUE(dialogo.Create(103));
  dialogo.ShowWindow(SW_SHOW);
  CWnd* area = dialogo.GetDlgItem(3101);
  ASSERT_NE(area, nullptr);
  CRect cliente;
  area->GetClientRect(&cliente);
  HDC dc = GetDC(area->m_hWnd);
  ASSERT_NE(dc, nullptr);
  RECT caja{10, 8, 30, 20};
  HBRUSH rojo = CreateSolidBrush(kRojo);
  FillRect(dc, &caja, rojo);
  DeleteObject(rojo);
  MoveToEx(dc, 0, cliente.Height() / 2, nullptr);
  LineTo(dc, cliente.Width(), cliente.Height() / 2);
  Pump(50);

  const std::string imagen = testsupport::TestOutputFolder() + "/area_de_dibujo_estatica.png";
  ASSERT_TRUE(platform::ui::SaveDisplayImage(imagen.c_str()));
  CRect enPantalla;
  area->GetWindowRect(&enPantalla);
  auto pixel = [&](int x, int y) {
    return testsupport::PixelInPicture(imagen, enPantalla.left + x, enPantalla.top + y);
  };
  EXPECT_EQ(pixel(15, 12), kRojo);
  EXPECT_EQ(pixel(3, cliente.Height() / 2), kNegro);  // the line
  EXPECT_EQ(pixel(5, 3), kBlanco);                    // not drawn: white
  EXPECT_EQ(pixel(0, 3), kNegro);                     // the frame, over the drawing
  EXPECT_EQ(pixel(cliente.Width() - 1, cliente.Height() / 2 - 3), kNegro);
  // The text static beside it was never drawn into: it still shows its text.
  CRect texto;
  dialogo.GetDlgItem(3102)->GetWindowRect(&texto);
  bool tinta = false;
  for (int y = texto.top; y < texto.bottom && !tinta; ++y)
    for (int x = texto.left; x < texto.right && !tinta; ++x)
      tinta = testsupport::PixelInPicture(imagen, x, y) != kBlanco;
  EXPECT_TRUE(tinta);
  ReleaseDC(area->m_hWnd, dc);
  dialogo.DestroyWindow();
}

}  // namespace
