// The 24-bit bitmap (bytes, padding, bottom-up rows, blue-green-red, 15-bit colours,
// sizes refused), the drawing primitives on the recording canvas, the JPEG writer decoded
// back through the memory source (odd widths, both ends of the quality scale, a missing
// folder, a truncated image, a skip past the end) and the full-screen work area.
#include <gtest/gtest.h>
#include <jerror.h>

#include <climits>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "legacy/computations/EscritorJPEG.h"
#include "legacy/computations/MapaBits24.h"
#include "legacy/computations/PantallaCompleta.h"
#include "legacy/computations/PrimitivasDibujo.h"
#include "tests/support/ui/DrawingLog.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

// The display with the program's catalogues (the failure texts).
class PantallaConCatalogo : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
  }
};
using MapaBits24 = PantallaConCatalogo;
using PrimitivasDibujo = PantallaConCatalogo;
using EscritorJPEG = PantallaConCatalogo;
using PantallaCompleta = PantallaConCatalogo;

// ---- 24-bit bitmap ------------------------------------------------------------------

TEST_F(MapaBits24, RowsArePaddedBottomUpBlueGreenRed) {
  CMapaBits24 m;
  ASSERT_EQ(m.CrearConColor(5, 3, 0xFF0000), 1);
  EXPECT_EQ(m.AnchoFila(), 8);
  const unsigned char* b = m.Bits();
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 8; ++x) {
      const unsigned char* p = b + (8 * y + x) * 3;
      if (x < 5) {
        EXPECT_EQ(p[0], 0x00);  // blue
        EXPECT_EQ(p[1], 0x00);
        EXPECT_EQ(p[2], 0xFF);  // red
      } else {
        EXPECT_EQ(p[0] | p[1] | p[2], 0) << "padding written at " << x;
      }
    }
  }
  CMapaBits24 ocho;
  ASSERT_EQ(ocho.Crear(8, 1), 1);
  EXPECT_EQ(ocho.AnchoFila(), 8);

  // The buffer's first row is the top row: the last one in memory.
  const unsigned char rgb[2 * 2 * 3] = {1, 2, 3, 4,  5,  6,  // top row
                                        7, 8, 9, 10, 11, 12};
  ASSERT_EQ(m.CopiarDeRGB(rgb, 2, 2), 1);
  EXPECT_EQ(m.AnchoFila(), 4);
  const unsigned char* f = m.Bits();
  const unsigned char abajo[6] = {9, 8, 7, 12, 11, 10};
  const unsigned char arriba[6] = {3, 2, 1, 6, 5, 4};
  EXPECT_EQ(std::memcmp(f, abajo, 6), 0);
  EXPECT_EQ(std::memcmp(f + 4 * 3, arriba, 6), 0);
  unsigned char bgr[3];
  ASSERT_EQ(m.ObtenerPixel(bgr, 1, 0), 1);
  EXPECT_EQ(bgr[0], 6);
  EXPECT_EQ(bgr[2], 4);
  EXPECT_EQ(m.ObtenerPixel(bgr, 2, 0), 0);
}

TEST_F(MapaBits24, SizesThatCannotBeHeldAreRefused) {
  CMapaBits24 m;
  for (auto [ancho, alto] : {std::pair{0, 5}, {5, 0}, {-3, 4}, {INT_MAX, 2}, {70000, 70000}}) {
    EXPECT_EQ(m.Crear(ancho, alto), 0) << ancho << " x " << alto;
    EXPECT_EQ(m.Bits(), nullptr);
    EXPECT_EQ(m.CrearConColor(ancho, alto, 0xFFFFFF), 0);
    EXPECT_EQ(m.ObtenerDC(), nullptr);
  }
  const unsigned char rgb[3] = {1, 2, 3};
  EXPECT_EQ(m.CopiarDeRGB(nullptr, 1, 1), 0);
  EXPECT_EQ(CrearBitmapDesdeRGB(rgb, 0, 1), nullptr);
}

TEST_F(MapaBits24, CopiesBetweenBitmapsAndContexts) {
  const unsigned char rgb[3 * 2 * 3] = {255, 0,  0,  0,  255, 0,  0,  0,  255,
                                        10,  20, 30, 40, 50,  60, 70, 80, 90};
  HBITMAP h = CrearBitmapDesdeRGB(rgb, 3, 2);  // the temporary object is gone
  ASSERT_NE(h, nullptr);
  CMapaBits24 copia;
  ASSERT_EQ(copia.CopiarDeBitmap(h), 1);
  EXPECT_EQ(copia.Ancho(), 4);  // the section is as wide as its rows
  unsigned char bgr[3];
  copia.ObtenerPixel(bgr, 2, 0);
  EXPECT_EQ(bgr[0], 255);
  copia.ObtenerPixel(bgr, 1, 1);
  EXPECT_EQ(bgr[0], 60);
  EXPECT_EQ(bgr[1], 50);
  EXPECT_EQ(bgr[2], 40);
  ::DeleteObject(h);

  // Drawn into a recorded canvas and read back from it.
  platform::ui::DrawingRecorder lienzo(20, 10);
  HDC dc = lienzo.CreateDC();
  CDC destino;
  destino.Attach(dc);
  CMapaBits24 rojo;
  ASSERT_EQ(rojo.CrearConColor(3, 2, 0x123456), 1);
  ASSERT_NE(rojo.ObtenerDC(), nullptr);
  EXPECT_NE(rojo.Dibujar(&destino, 5, 4), 0);
  EXPECT_EQ(lienzo.Pixel(6, 5), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(lienzo.Pixel(8, 5), RGB(255, 255, 255));
  CMapaBits24 trozo;
  EXPECT_NE(trozo.CopiarDeDC(&destino, CRect(4, 4, 8, 6)), 0);
  EXPECT_EQ(trozo.Ancho(), 4);
  trozo.ObtenerPixel(bgr, 1, 0);
  EXPECT_EQ(bgr[2], 0x12);
  trozo.ObtenerPixel(bgr, 0, 0);
  EXPECT_EQ(bgr[2], 255);
  destino.Detach();
  ::DeleteDC(dc);
}

TEST_F(MapaBits24, FifteenBitColours) {
  struct Caso {
    unsigned short color;
    BYTE b, g, r;
  } casos[] = {{0x7FFF, 255, 255, 255}, {0x0001, 16, 0, 0},
               {0x8000, 0, 0, 0},       {0x001E, 248, 0, 0},
               {0x03E0, 0, 255, 0},     {0x7C00 | 0x0020 | 0x0001, 16, 16, 255}};
  for (const auto& c : casos) {
    RGBQUAD q{1, 1, 1, 1};
    ConvertirColor15ARGB(&q, c.color);
    EXPECT_EQ(q.rgbBlue, c.b) << c.color;
    EXPECT_EQ(q.rgbGreen, c.g) << c.color;
    EXPECT_EQ(q.rgbRed, c.r) << c.color;
    EXPECT_EQ(q.rgbReserved, 0);
  }
}

// ---- Drawing primitives -------------------------------------------------------------

TEST_F(PrimitivasDibujo, EachCallDrawsWithItsOwnPen) {
  platform::ui::DrawingRecorder lienzo(120, 80);
  HDC dc = lienzo.CreateDC();
  CDC cdc;
  cdc.Attach(dc);
  HPEN antes = static_cast<HPEN>(::SelectObject(dc, ::GetStockObject(BLACK_PEN)));
  CPrimitivasDibujo p;
  p.DibujarLinea(&cdc, 1, 2, 30, 2, RGB(255, 0, 0), 1, 2);
  p.DibujarPunto(&cdc, 10, 10, RGB(0, 0, 255), 2);
  p.DibujarPunto(&cdc, 50, 50, RGB(0, 128, 0), 1);
  const int xs[] = {60, 70, 80}, ys[] = {5, 15, 5};
  p.DibujarPolilinea(&cdc, xs, ys, 3, RGB(0, 0, 0), 0, 1);
  p.DibujarPolilinea(&cdc, xs, ys, 1, RGB(0, 0, 0), 0, 1);  // one point: nothing
  p.DibujarRectangulo(&cdc, 90, 40, 20, 10, RGB(0, 0, 0), 0, 1);
  EXPECT_TRUE(testsupport::DrawingMatches(
      lienzo,
      {"LineTo (1,2)-(30,2) pen=dash/2/#FF0000", "FillRect (8,8,12,12) brush=#0000FF",
       "LineTo (50,50)-(50,50) pen=solid/1/#008000", "LineTo (60,5)-(70,15) pen=solid/1/#000000",
       "LineTo (70,15)-(80,5) pen=solid/1/#000000", "LineTo (90,40)-(110,40) pen=solid/1/#000000",
       "LineTo (110,40)-(110,50) pen=solid/1/#000000",
       "LineTo (110,50)-(90,50) pen=solid/1/#000000", "LineTo (90,50)-(90,40) pen=solid/1/#000000"},
      "primitivas_dibujo"));
  // The caller's pen is back in the context.
  EXPECT_EQ(::SelectObject(dc, antes), ::GetStockObject(BLACK_PEN));

  lienzo.Clear();
  p.DibujarCirculo(&cdc, 40, 40, 20.0, RGB(0, 0, 0), 0, 1);
  auto lineas = testsupport::CallsStartingWith(lienzo, "LineTo");
  ASSERT_EQ(lineas.size(), 180u);
  // Each end truncated toward zero: 40 + 20 sin 2 deg = 40.70 -> 40, 40 + 20 cos 2 deg = 59.99
  // -> 59.
  EXPECT_EQ(lineas[0], "LineTo (40,60)-(40,59) pen=solid/1/#000000");
  EXPECT_EQ(lineas[45], "LineTo (60,40)-(59,39) pen=solid/1/#000000");
  lienzo.Clear();
  p.DibujarCirculo(&cdc, 40, 40, 0.0, RGB(0, 0, 0), 0, 1);
  lineas = testsupport::CallsStartingWith(lienzo, "LineTo");
  ASSERT_EQ(lineas.size(), 180u);
  EXPECT_EQ(lineas[179], "LineTo (40,40)-(40,40) pen=solid/1/#000000");

  lienzo.Clear();
  RECT r{5, 5, 100, 30};
  p.DibujarTexto(&cdc, &r, "Ña", RGB(0, 0, 255), 14, 1, 1, DT_CENTER);
  EXPECT_TRUE(testsupport::DrawingMatches(lienzo,
                                          {"DrawText \"Ña\" (5,5,100,30) flags=0x1 "
                                           "font=\"Arial\"/14/700/* text=#0000FF bk=transparent"},
                                          "primitivas_texto"));
  EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);  // not put back
  cdc.Detach();
  ::DeleteDC(dc);
}

// ---- JPEG ---------------------------------------------------------------------------

struct ErrorPrueba {
  jpeg_error_mgr pub;
  std::jmp_buf salto;
};

[[noreturn]] void SaltarPrueba(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorPrueba*>(info->err)->salto, 1);
}

// Decodes the bytes through the memory source into rgb (room for ancho x alto x 3);
// 1 when the library finished, with the size and the warnings it gave. Plain data only
// between setjmp and the library's longjmp.
int Decodificar(const unsigned char* datos, unsigned tamano, long salto, unsigned char* rgb,
                int capacidad, int* ancho, int* alto, long* avisos) {
  jpeg_decompress_struct info;
  ErrorPrueba error;
  info.err = jpeg_std_error(&error.pub);
  error.pub.error_exit = SaltarPrueba;
  error.pub.output_message = [](j_common_ptr) {};
  if (setjmp(error.salto)) {
    jpeg_destroy_decompress(&info);
    return 0;
  }
  jpeg_create_decompress(&info);
  PrepararOrigenMemoriaJPEG(&info, datos, tamano);
  if (salto > 0) {
    // The library skips through the source; past the end the next read refills.
    (*info.src->fill_input_buffer)(&info);
    (*info.src->skip_input_data)(&info, salto);
    *avisos = static_cast<long>(info.src->bytes_in_buffer);
    jpeg_destroy_decompress(&info);
    return 1;
  }
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  *ancho = static_cast<int>(info.output_width);
  *alto = static_cast<int>(info.output_height);
  int leidas = 0;
  while (info.output_scanline < info.output_height) {
    JSAMPROW fila = rgb + static_cast<long>(info.output_scanline) * info.output_width * 3;
    if (static_cast<long>(info.output_scanline + 1) * info.output_width * 3 > capacidad) break;
    jpeg_read_scanlines(&info, &fila, 1);
    if (++leidas > 100000) break;  // a source that never ends
  }
  jpeg_finish_decompress(&info);
  *avisos = info.err->num_warnings;
  jpeg_destroy_decompress(&info);
  return 1;
}

std::vector<unsigned char> Degradado(int ancho, int alto) {
  std::vector<unsigned char> rgb(static_cast<size_t>(ancho) * alto * 3);
  for (int y = 0; y < alto; ++y)
    for (int x = 0; x < ancho; ++x) {
      unsigned char* p = &rgb[(static_cast<size_t>(y) * ancho + x) * 3];
      p[0] = static_cast<unsigned char>(x * 255 / (ancho > 1 ? ancho - 1 : 1));
      p[1] = static_cast<unsigned char>(y * 255 / (alto > 1 ? alto - 1 : 1));
      p[2] = 128;
    }
  return rgb;
}

double ErrorMedio(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  double s = 0;
  for (size_t i = 0; i < a.size(); ++i) s += std::abs(int(a[i]) - int(b[i]));
  return s / a.size();
}

TEST_F(EscritorJPEG, WrittenFilesDecodeBack) {
  struct Caso {
    int ancho, alto, calidad;
    double errorMaximo;
  } casos[] = {{33, 17, 100, 2.0}, {1, 1, 90, 3.0}, {37, 29, 1, 60.0}, {64, 48, 75, 4.0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ancho);
    const auto rgb = Degradado(c.ancho, c.alto);
    char mensaje[512] = "sin tocar";
    ASSERT_EQ(GuardarJPEG(mensaje, "\\img.jpg", c.ancho, c.alto, c.calidad, rgb.data()), 1);
    EXPECT_STREQ(mensaje, "sin tocar");
    const std::string f = ReadDeviceFile("\\img.jpg");
    ASSERT_GT(f.size(), 100u);
    // A baseline file: start of frame 0 (FF C0).
    EXPECT_NE(f.find("\xFF\xC0", 0, 2), std::string::npos);
    std::vector<unsigned char> leido(rgb.size());
    int ancho = 0, alto = 0;
    long avisos = -1;
    ASSERT_EQ(Decodificar(reinterpret_cast<const unsigned char*>(f.data()),
                          static_cast<unsigned>(f.size()), 0, leido.data(),
                          static_cast<int>(leido.size()), &ancho, &alto, &avisos),
              1);
    EXPECT_EQ(ancho, c.ancho);
    EXPECT_EQ(alto, c.alto);
    EXPECT_EQ(avisos, 0);
    EXPECT_LT(ErrorMedio(rgb, leido), c.errorMaximo);
  }
}

TEST_F(EscritorJPEG, FailuresLeaveNoFileAndSayWhy) {
  const auto rgb = Degradado(8, 8);
  char mensaje[512];
  const std::string esperado = std::string(ObtenerMensaje(0, 3, 90)) + "\n\\no hay\\img.jpg";
  EXPECT_EQ(GuardarJPEG(mensaje, "\\no hay\\img.jpg", 8, 8, 80, rgb.data()), 0);
  EXPECT_EQ(esperado, mensaje);
  EXPECT_EQ(GuardarJPEG(mensaje, "\\nada.jpg", 8, 8, 80, nullptr), 0);
  EXPECT_EQ(ReadDeviceFile("\\nada.jpg"), "");
  // A library error (an image too wide for it) keeps the file that was there.
  WriteDeviceFile("\\viejo.jpg", "antes");
  const std::vector<unsigned char> fila(70000 * 3, 7);
  EXPECT_EQ(GuardarJPEG(mensaje, "\\viejo.jpg", 70000, 1, 80, fila.data()), 0);
  EXPECT_NE(g_TextoErrorJPEG[0], '\0');
  EXPECT_EQ(ReadDeviceFile("\\viejo.jpg"), "antes");
  EXPECT_EQ(std::string(mensaje).rfind(ObtenerMensaje(0, 3, 90), 0), 0u);
}

TEST_F(EscritorJPEG, ABitmapIsWrittenAtItsOwnWidth) {
  CBitmap b;
  ASSERT_TRUE(b.CreateBitmap(5, 3, 1, 32, nullptr));  // black, 5 pixels wide
  char mensaje[512];
  ASSERT_EQ(GuardarBitmapJPEG(mensaje, "\\bitmap.jpg", 95, b), 1);
  const std::string f = ReadDeviceFile("\\bitmap.jpg");
  std::vector<unsigned char> leido(5 * 3 * 3);
  int ancho = 0, alto = 0;
  long avisos = 0;
  ASSERT_EQ(
      Decodificar(reinterpret_cast<const unsigned char*>(f.data()), static_cast<unsigned>(f.size()),
                  0, leido.data(), 45, &ancho, &alto, &avisos),
      1);
  EXPECT_EQ(ancho, 5);
  EXPECT_EQ(alto, 3);
  for (unsigned char v : leido) EXPECT_LT(v, 6);
  EXPECT_EQ(GuardarBitmapJPEG(mensaje, "\\nulo.jpg", 95, nullptr), 0);
}

TEST_F(EscritorJPEG, TheMemorySourceEndsATruncatedImage) {
  const auto rgb = Degradado(40, 40);
  char mensaje[512];
  ASSERT_EQ(GuardarJPEG(mensaje, "\\m.jpg", 40, 40, 90, rgb.data()), 1);
  const std::string f = ReadDeviceFile("\\m.jpg");
  std::vector<unsigned char> leido(rgb.size());
  int ancho = 0, alto = 0;
  long avisos = 0;
  // Cut in the middle of the scan: the decoder gets an end marker, warns and finishes
  // instead of reading the image again from its start.
  ASSERT_EQ(Decodificar(reinterpret_cast<const unsigned char*>(f.data()),
                        static_cast<unsigned>(f.size() * 2 / 3), 0, leido.data(),
                        static_cast<int>(leido.size()), &ancho, &alto, &avisos),
            1);
  EXPECT_EQ(ancho, 40);
  EXPECT_GT(avisos, 0);
  // A skip past the end stops at the end; the next read gives the end marker.
  long quedan = -1;
  ASSERT_EQ(
      Decodificar(reinterpret_cast<const unsigned char*>(f.data()), static_cast<unsigned>(f.size()),
                  static_cast<long>(f.size()) + 500, nullptr, 0, &ancho, &alto, &quedan),
      1);
  EXPECT_EQ(quedan, 0);
}

// ---- Full screen --------------------------------------------------------------------

TEST_F(PantallaCompleta, OnThenOffRestoresTheWorkArea) {
  RECT antes{};
  ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &antes, 0));
  const RECT reducida{0, 26, 240, 294};
  RECT r = reducida;
  ASSERT_TRUE(::SystemParametersInfo(SPI_SETWORKAREA, 0, &r, 0));
  // The input panel and its button as the shell would have them; no task bar.
  HWND panel = ::CreateWindowEx(0, "SipWndClass", "", WS_POPUP | WS_VISIBLE, 0, 214, 240, 80,
                                nullptr, nullptr, nullptr, nullptr);
  HWND boton = ::CreateWindowEx(0, "MS_SIPBUTTON", "", WS_POPUP | WS_VISIBLE, 200, 296, 40, 24,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(::FindWindow("sipwndclass", nullptr), panel);
  EXPECT_EQ(::FindWindow("HHTaskBar", nullptr), nullptr);

  EXPECT_EQ(PrepararPantallaCompleta(), 0);
  EXPECT_EQ(FijarPantallaCompleta(true), 0);
  RECT area{}, w{};
  ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
  EXPECT_EQ(area.bottom, 320);
  EXPECT_EQ(area.top, 0);
  ::GetWindowRect(panel, &w);
  EXPECT_EQ(w.top, 320 - 80);
  EXPECT_EQ(w.bottom - w.top, 80);
  ::GetWindowRect(boton, &w);
  EXPECT_EQ(w.left, 0);
  EXPECT_EQ(w.top, 320);

  EXPECT_EQ(FijarPantallaCompleta(false), 0);
  ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
  EXPECT_EQ(area.top, reducida.top);
  EXPECT_EQ(area.bottom, reducida.bottom);
  ::GetWindowRect(boton, &w);
  EXPECT_EQ(w.left, 200);
  EXPECT_EQ(w.top, 296);
  ::GetWindowRect(panel, &w);
  EXPECT_EQ(w.top, reducida.bottom - 80);  // no task bar below it
  ::DestroyWindow(panel);
  ::DestroyWindow(boton);
  ::SystemParametersInfo(SPI_SETWORKAREA, 0, &antes, 0);
}

}  // namespace
