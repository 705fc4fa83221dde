// The raster backgrounds' file functions: world files as a table, JPEG files that Pillow
// wrote decoded pixel for pixel against Pillow's own decoding (imagenes_ref.py), the
// growable buffer, the transparent copy, and JPEG 2000 images with a GeoJP2 box against
// what gdalinfo and GDAL's reads give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cartography/images/BufferBytes.h"
#include "cartography/images/DibujoTransparente.h"
#include "cartography/images/FicheroMundo.h"
#include "cartography/images/ImagenesECW.h"
#include "cartography/images/ImagenesJPEG.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/ncsrenderer.h"
#include "tests/support/build_paths.h"
#include "tests/support/codestream_vacio.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

std::string LeerFixture(const std::string& nombre) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/images/" + nombre, std::ios::binary);
  EXPECT_TRUE(f.good()) << nombre;
  std::stringstream contenido;
  contenido << f.rdbuf();
  return contenido.str();
}

class Imagenes : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
  }
  std::string Fixture(const std::string& nombre) {
    const std::string ruta = "\\img\\" + nombre;
    WriteDeviceFile(ruta, LeerFixture(nombre));
    return ruta;
  }
  static std::string Texto(int g, int i, const std::string& ruta) {
    return std::string(ObtenerMensaje(0, g, i)) + "\n" + ruta;
  }
};

// A memory context over a bitmap filled with one colour.
class Lienzo {
 public:
  Lienzo(int ancho, int alto, COLORREF fondo) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, ancho, alto);
    anterior_ = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, ancho, alto, fondo);
  }
  ~Lienzo() { dc.SelectObject(anterior_); }
  COLORREF At(int x, int y) { return ::GetPixel(dc.GetSafeHdc(), x, y); }
  CDC dc;
  CBitmap bitmap;

 private:
  CBitmap* anterior_;
};

COLORREF Rgb(const std::string& pixeles, size_t i) {
  return RGB(static_cast<unsigned char>(pixeles[3 * i]),
             static_cast<unsigned char>(pixeles[3 * i + 1]),
             static_cast<unsigned char>(pixeles[3 * i + 2]));
}

TEST_F(Imagenes, WorldFilesAsATable) {
  const struct {
    const char* contenido;
    int resultado;
    double a, d, b, e, c, f;
    int eNegativo;
    int linea;  // of a refused file: the line its message names
  } casos[] = {
      {"2.0\n0\n0\n-2.0\n1000.0\n2000.0\n", 1, 2, 0, 0, 2, 1000, 2000, 1, 0},
      {"2.0\n0\n0\n2.0\n1000.0\n2000.0\n", 1, 2, 0, 0, 2, 1000, 2000, 0, 0},
      {"-2.0\n0\n0\n-2.0\n1000.0\n2000.0\n", 1, 2, 0, 0, 2, 1000, 2000, 1, 0},
      // The last line without its line end, CR LF, words after the number.
      {"0.5\r\n0\r\n0\r\n-0.25 metros\r\n452000.125\r\n4478000.5", 1, 0.5, 0, 0, 0.25, 452000.125,
       4478000.5, 1, 0},
      // Lines longer than 31 characters are read whole.
      {"    0.500000000000000000000000000000000000\n0\n0\n-0.5\n  "
       "452000.0000000000000000000000001\n"
       "4478000.0\n",
       1, 0.5, 0, 0, 0.5, 452000, 4478000, 1, 0},
      {"2.0\n0.000001\n0\n-2.0\n1000.0\n2000.0\n", 1, 2, 0.000001, 0, 2, 1000, 2000, 1, 0},
      // A pixel of a micrometre is still a size.
      {"1e-6\n0\n0\n-0.000001\n1000.0\n2000.0\n", 1, 1e-6, 0, 0, 1e-6, 1000, 2000, 1, 0},
      {"2.0\n0\n0\n-2.0\n1000.0\n", 0, 0, 0, 0, 0, 0, 0, 0, 6},         // five lines
      {"2.0\n0\n\n-2.0\n1000.0\n2000.0\n", 0, 0, 0, 0, 0, 0, 0, 0, 3},  // a line without token
      {"2.0\n0\n0\n-2.0\nabc\n2000.0\n", 0, 0, 0, 0, 0, 0, 0, 0, 5},    // a token no number
      {"2.0\n0\n0\n-2.0\n1000.0\ninf\n", 0, 0, 0, 0, 0, 0, 0, 0, 6},    // a corner not finite
      {"0\n0\n0\n-2.0\n1000.0\n2000.0\n", 0, 0, 0, 0, 0, 0, 0, 0, 1},   // A of 0
      {"2.0\n0\n0\n0.0\n1000.0\n2000.0\n", 0, 0, 0, 0, 0, 0, 0, 0, 4},  // E of 0
      // Sizes no image has: denormal, under a micrometre, overflowing to infinity.
      {"1e-320\n0\n0\n-2.0\n1000.0\n2000.0\n", 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {"2.0\n0\n0\n-9.9e-7\n1000.0\n2000.0\n", 0, 0, 0, 0, 0, 0, 0, 0, 4},
      {"1e999\n0\n0\n-2.0\n1000.0\n2000.0\n", 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {"2.0\n0\n0\nnan\n1000.0\n2000.0\n", 0, 0, 0, 0, 0, 0, 0, 0, 4},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.contenido);
    WriteDeviceFile("\\img\\orto.jpgw", caso.contenido);
    double a = -1, d = -1, b = -1, e = -1, c = -1, f = -1;
    int eNegativo = -1;
    char error[TAM_ERROR_IMAGEN] = "x";
    ASSERT_EQ(LeerFicheroMundo(a, d, b, e, c, f, eNegativo, error, "\\img\\orto.jpgw"),
              caso.resultado);
    if (!caso.resultado) {
      EXPECT_EQ(error, std::string(ObtenerMensaje(0, 9, 29)) + " (" + ObtenerMensaje(0, 6, 70) +
                           " " + std::to_string(caso.linea) + ")\n\\img\\orto.jpgw");
      continue;
    }
    EXPECT_EQ(a, caso.a);
    EXPECT_EQ(d, caso.d);
    EXPECT_EQ(b, caso.b);
    EXPECT_EQ(e, caso.e);
    EXPECT_EQ(c, caso.c);
    EXPECT_EQ(f, caso.f);
    EXPECT_EQ(eNegativo, caso.eNegativo);
  }
  double a, d, b, e, c, f;
  int eNegativo;
  char error[TAM_ERROR_IMAGEN];
  EXPECT_EQ(LeerFicheroMundo(a, d, b, e, c, f, eNegativo, error, "\\img\\no.jpgw"), 0);
  EXPECT_EQ(error, Texto(5, 89, "\\img\\no.jpgw"));
}

TEST_F(Imagenes, JpegsDecodePixelForPixelAsPillowDecodesThem) {
  const struct {
    const char* nombre;
    int ancho, alto;
  } casos[] = {{"ancho5", 5, 3}, {"gris", 7, 4}, {"progresiva", 33, 17}, {"cmyk", 9, 6}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const std::string ruta = Fixture(std::string(caso.nombre) + ".jpg");
    const std::string pixeles = LeerFixture(std::string(caso.nombre) + ".rgb");
    int ancho = 0, alto = 0;
    char error[TAM_ERROR_IMAGEN] = "x";
    ASSERT_EQ(LeerTamanoJPEG(ancho, alto, error, ruta.c_str()), 1);
    EXPECT_STREQ(error, "");
    EXPECT_EQ(ancho, caso.ancho);
    EXPECT_EQ(alto, caso.alto);
    // One column and one row more than the image: the DIB's padding (a 5-pixel row is
    // 8 pixels wide) is never copied.
    Lienzo destino(ancho + 4, alto + 1, RGB(1, 2, 3));
    ASSERT_EQ(CargarJPEGEnDC(&destino.dc, error, ruta.c_str()), 1);
    for (int y = 0; y < alto; ++y) {
      for (int x = 0; x < ancho; ++x)
        ASSERT_EQ(destino.At(x, y), Rgb(pixeles, static_cast<size_t>(y) * ancho + x))
            << x << "," << y;
      EXPECT_EQ(destino.At(ancho, y), RGB(1, 2, 3));
    }
    EXPECT_EQ(destino.At(0, alto), RGB(1, 2, 3));
  }
}

TEST_F(Imagenes, UndecodableJpegsFailWithTheirText) {
  // The size comes from the header alone: a file whose rows are cut short still tells it
  // (40 x 30), and only the decode fails.
  const struct {
    const char* nombre;
    int mensaje;
    int ancho, alto;  // what the size probe gives; 0 when it fails too
  } casos[] = {{"truncada.jpg", 29, 40, 30},
               {"no_jpeg.jpg", 29, 0, 0},
               {"gigante.jpg", 29, 0, 0},
               {nullptr, 27, 0, 0}};
  for (const auto& caso : casos) {
    const std::string ruta = caso.nombre ? Fixture(caso.nombre) : "\\img\\no_existe.jpg";
    SCOPED_TRACE(ruta);
    int ancho = -1, alto = -1;
    char error[TAM_ERROR_IMAGEN] = "";
    EXPECT_EQ(LeerTamanoJPEG(ancho, alto, error, ruta.c_str()), caso.ancho ? 1 : 0);
    EXPECT_EQ(ancho, caso.ancho);
    EXPECT_EQ(alto, caso.alto);
    EXPECT_EQ(error, caso.ancho ? std::string() : Texto(9, caso.mensaje, ruta));
    Lienzo destino(8, 8, RGB(9, 9, 9));
    EXPECT_EQ(CargarJPEGEnDC(&destino.dc, error, ruta.c_str()), 0);
    EXPECT_EQ(error, Texto(9, caso.mensaje, ruta));
    EXPECT_EQ(destino.At(0, 0), RGB(9, 9, 9));
  }
  EXPECT_TRUE(TakeBoxes().empty());  // the library itself shows nothing
}

// Hand-made files whose entropy-coded data stops at a marker before the last row: the
// library would go on with grey rows, so the image is refused like a short file. Their
// headers are whole: the size probe, which reads no rows, gives the size they announce.
TEST_F(Imagenes, ScansThatRunOutAtAMarkerAreRefused) {
  // The offset of the first segment of the marker (FF code) after the SOI.
  auto Segmento = [](const std::string& jpeg, unsigned char codigo) {
    size_t i = 2;
    while (i + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[i]) == 0xFF) {
      if (static_cast<unsigned char>(jpeg[i + 1]) == codigo) return i;
      i += 2 + (static_cast<unsigned char>(jpeg[i + 2]) << 8) +
           static_cast<unsigned char>(jpeg[i + 3]);
    }
    ADD_FAILURE() << "no marker " << static_cast<int>(codigo);
    return std::string::npos;
  };
  // The file up to its scan header and `bytes` of scan data, then the end marker.
  auto Cortada = [&](const std::string& jpeg, size_t bytes) {
    const size_t sos = Segmento(jpeg, 0xDA);
    const size_t datos = sos + 2 + (static_cast<unsigned char>(jpeg[sos + 2]) << 8) +
                         static_cast<unsigned char>(jpeg[sos + 3]);
    return jpeg.substr(0, datos + bytes) + "\xFF\xD9";
  };
  // The 347-byte greyscale file whose frame header says 8000 x 8000: its 19 bytes of
  // scan hold one 8 x 8 block, and the end marker comes right after.
  std::string gigante = LeerFixture("gris.jpg");
  ASSERT_EQ(gigante.size(), 347u);
  const size_t sof = Segmento(gigante, 0xC0);
  ASSERT_NE(sof, std::string::npos);
  gigante.replace(sof + 5, 4, "\x1F\x40\x1F\x40");  // height and width 8000
  const struct {
    const char* nombre;
    std::string contenido;
    int ancho, alto;
  } casos[] = {
      {"gris8000.jpg", gigante, 8000, 8000},
      {"ancho5_mitad.jpg", Cortada(LeerFixture("ancho5.jpg"), 20), 5, 3},
      {"cmyk_mitad.jpg", Cortada(LeerFixture("cmyk.jpg"), 100), 9, 6},
      {"progresiva_corta.jpg", Cortada(LeerFixture("progresiva.jpg"), 40), 33, 17},
  };
  for (const auto& caso : casos) {
    const std::string ruta = std::string("\\img\\") + caso.nombre;
    SCOPED_TRACE(ruta);
    WriteDeviceFile(ruta, caso.contenido);
    int ancho = -1, alto = -1;
    char error[TAM_ERROR_IMAGEN] = "x";
    EXPECT_EQ(LeerTamanoJPEG(ancho, alto, error, ruta.c_str()), 1);
    EXPECT_EQ(ancho, caso.ancho);
    EXPECT_EQ(alto, caso.alto);
    EXPECT_STREQ(error, "");
    Lienzo destino(8, 8, RGB(9, 9, 9));
    error[0] = '\0';
    EXPECT_EQ(CargarJPEGEnDC(&destino.dc, error, ruta.c_str()), 0);
    EXPECT_EQ(error, Texto(9, 29, ruta));
    EXPECT_EQ(destino.At(0, 0), RGB(9, 9, 9));
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(Imagenes, ByteBufferGrowsByItsStep) {
  RegBufferBytes buffer;
  IniciarBufferBytes(buffer, 10);
  EXPECT_EQ(buffer.capacidad, 0);
  EXPECT_EQ(DatosBufferBytes(buffer), nullptr);
  const char datos[] = "abcdefghijklmnopqrstuvwxy";
  ASSERT_EQ(AnadirBufferBytes(buffer, datos, 7), 1);
  EXPECT_EQ(buffer.capacidad, 10);
  ASSERT_EQ(AnadirBufferBytes(buffer, datos + 7, 18), 1);  // two more growths
  EXPECT_EQ(buffer.capacidad, 30);
  EXPECT_EQ(buffer.usados, 25);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(DatosBufferBytes(buffer)), 25), datos);
  EXPECT_EQ(AnadirBufferBytes(buffer, datos, -1), 0);
  // A growth that cannot be had leaves what was stored.
  buffer.paso = INT64_MAX;
  EXPECT_EQ(AnadirBufferBytes(buffer, datos, 10), 0);
  EXPECT_EQ(buffer.usados, 25);
  EXPECT_EQ(buffer.capacidad, 30);
  EXPECT_EQ(std::memcmp(DatosBufferBytes(buffer), datos, 25), 0);
  LiberarBufferBytes(buffer);
  EXPECT_EQ(DatosBufferBytes(buffer), nullptr);
  EXPECT_EQ(buffer.usados, 0);
}

TEST_F(Imagenes, TransparentCopyLeavesTheTransparentColourOut) {
  constexpr COLORREF kTransparente = RGB(255, 0, 255);
  Lienzo imagen(4, 2, kTransparente);
  imagen.dc.FillSolidRect(1, 0, 2, 1, RGB(10, 200, 30));
  imagen.dc.FillSolidRect(0, 1, 1, 1, RGB(0, 0, 0));
  Lienzo destino(6, 4, RGB(90, 90, 90));
  destino.dc.FillSolidRect(0, 0, 6, 1, RGB(250, 250, 5));
  destino.dc.SetBkColor(RGB(7, 7, 7));
  destino.dc.SetTextColor(RGB(8, 8, 8));
  DibujarTransparente(&destino.dc, &imagen.bitmap, 1, 0, kTransparente, 4, 2);
  const std::string esperado =
      "Y Y G G Y Y\n"
      "D K D D D D\n"
      "D D D D D D\n";
  std::string obtenido;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) {
      const COLORREF c = destino.At(x, y);
      obtenido += c == RGB(250, 250, 5)   ? 'Y'
                  : c == RGB(10, 200, 30) ? 'G'
                  : c == RGB(90, 90, 90)  ? 'D'
                  : c == RGB(0, 0, 0)     ? 'K'
                                          : '?';
      obtenido += x < 5 ? " " : "\n";
    }
  }
  EXPECT_EQ(obtenido, esperado);
  EXPECT_EQ(destino.dc.GetBkColor(), RGB(7, 7, 7));
  EXPECT_EQ(destino.dc.GetTextColor(), RGB(8, 8, 8));
}

struct ReferenciaJp2 {
  std::string nombre;
  int ancho = 0, alto = 0, bandas = 0;
  double origenX = 0, origenY = 0, celdaX = 0, celdaY = 0;
  std::string unidad;
  int anchoMitad = 0, altoMitad = 0;
};

std::vector<ReferenciaJp2> LeerReferencias() {
  std::istringstream in(LeerFixture("geojp2_ref.txt"));
  std::vector<ReferenciaJp2> refs;
  std::string palabra;
  while (in >> palabra) {
    if (palabra == "#") {
      std::getline(in, palabra);
    } else if (palabra == "mitad") {
      in >> refs.back().anchoMitad >> refs.back().altoMitad;
    } else {
      ReferenciaJp2 r;
      r.nombre = palabra;
      in >> r.ancho >> r.alto >> r.bandas >> r.origenX >> r.origenY >> r.celdaX >> r.celdaY >>
          r.unidad;
      refs.push_back(r);
    }
  }
  return refs;
}

// The view of the whole image at w x h pixels, north up.
std::vector<unsigned char> Vista(CNCSFile& imagen, int w, int h, int* nivel) {
  const NCSFileViewFileInfoEx* i = imagen.GetFileInfo();
  const double x0 = i->fOriginX, x1 = x0 + i->nSizeX * i->fCellIncrementX;
  const double ya = i->fOriginY, yb = ya + i->nSizeY * i->fCellIncrementY;
  const int bandas[3] = {0, 1, 2};
  EXPECT_EQ(imagen.SetView(imagen.m_nNumberOfBands >= 3 ? 3 : 1, bandas, w, h, x0, std::max(ya, yb),
                           x1, std::min(ya, yb)),
            NCS_SUCCESS);
  *nivel = imagen.ViewResolutionLevel();
  std::vector<unsigned char> rgb;
  EXPECT_EQ(imagen.ReadViewRGB(&rgb), NCS_SUCCESS);
  return rgb;
}

TEST_F(Imagenes, GeoJp2ImagesAsGdalSeesThem) {
  const std::vector<ReferenciaJp2> refs = LeerReferencias();
  ASSERT_EQ(refs.size(), 5u);
  for (const ReferenciaJp2& r : refs) {
    SCOPED_TRACE(r.nombre);
    CNCSFile imagen;
    ASSERT_EQ(imagen.Open(Fixture(r.nombre).c_str(), false, false), NCS_SUCCESS);
    const NCSFileViewFileInfoEx* info = imagen.GetFileInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(static_cast<int>(info->nSizeX), r.ancho);
    EXPECT_EQ(static_cast<int>(info->nSizeY), r.alto);
    EXPECT_EQ(info->nBands, r.bandas);
    EXPECT_EQ(imagen.m_nNumberOfBands, r.bandas);
    const CellSizeUnits unidad = r.unidad == "metre"    ? ECW_CELL_UNITS_METERS
                                 : r.unidad == "foot"   ? ECW_CELL_UNITS_FEET
                                 : r.unidad == "degree" ? ECW_CELL_UNITS_DEGREES
                                                        : ECW_CELL_UNITS_INVALID;
    EXPECT_EQ(info->eCellSizeUnits, unidad);
    if (unidad != ECW_CELL_UNITS_INVALID) {
      EXPECT_NEAR(info->fOriginX, r.origenX, 1e-9);
      EXPECT_NEAR(info->fOriginY, r.origenY, 1e-9);
      EXPECT_NEAR(info->fCellIncrementX, r.celdaX, 1e-12);
      EXPECT_NEAR(info->fCellIncrementY, r.celdaY, 1e-12);
    } else {
      EXPECT_STREQ(info->szDatum, "RAW");
      EXPECT_STREQ(info->szProjection, "RAW");
      continue;  // no georeference: nothing to view
    }
    // At 1:1, the image's own pixels; at half size, those of the first reduced level.
    // North up: rows stored south first come out reversed.
    const bool alNorte = info->fCellIncrementY > 0;
    for (int mitad = 0; mitad < 2; ++mitad) {
      const int w = mitad ? r.anchoMitad : r.ancho, h = mitad ? r.altoMitad : r.alto;
      int nivel = -1;
      const std::vector<unsigned char> vista = Vista(imagen, w, h, &nivel);
      EXPECT_EQ(nivel, mitad);
      const std::string gdal =
          LeerFixture(r.nombre.substr(0, r.nombre.size() - 4) + (mitad ? "_mitad.rgb" : ".rgb"));
      ASSERT_EQ(vista.size(), gdal.size());
      int distintos = 0;
      for (int y = 0; y < h; ++y) {
        const int fila = alNorte ? h - 1 - y : y;
        distintos += std::memcmp(vista.data() + static_cast<size_t>(y) * w * 3,
                                 gdal.data() + static_cast<size_t>(fila) * w * 3, w * 3) != 0;
      }
      EXPECT_EQ(distintos, 0) << "rows differing at level " << mitad;
    }
  }
}

TEST_F(Imagenes, WindowsQuarterAndOutsideAndTheRenderer) {
  CNCSRenderer imagen;
  ASSERT_EQ(imagen.Open(Fixture("metros.jp2").c_str(), false, false), NCS_SUCCESS);
  const std::string gdal = LeerFixture("metros.rgb");
  const int bandas[3] = {0, 1, 2};
  // The lower-right quarter at 1:1: 80 x 60 cells from (452040, 4477994).
  ASSERT_EQ(imagen.SetView(3, bandas, 80, 60, 452040, 4477994, 452080, 4477964), NCS_SUCCESS);
  EXPECT_EQ(imagen.ViewResolutionLevel(), 0);
  ASSERT_EQ(imagen.ReadImage(80, 60), NCS_SUCCESS);
  Lienzo destino(80, 60, RGB(1, 1, 1));
  RECT r{0, 0, 80, 60};
  ASSERT_EQ(imagen.DrawImage(destino.dc.GetSafeHdc(), &r, 452040, 4477994, 452080, 4477964),
            NCS_SUCCESS);
  for (int y = 0; y < 60; y += 7) {
    for (int x = 0; x < 80; x += 5)
      ASSERT_EQ(destino.At(x, y), Rgb(gdal, static_cast<size_t>(y + 60) * 160 + x + 80))
          << x << "," << y;
  }
  EXPECT_EQ(imagen.ReadImage(81, 60), NCS_INVALID_PARAMETER);  // not the prepared size
  // A window beside the image reads black without decoding anything.
  ASSERT_EQ(imagen.SetView(3, bandas, 10, 10, 460000, 4479000, 460010, 4478990), NCS_SUCCESS);
  std::vector<unsigned char> rgb;
  ASSERT_EQ(imagen.ReadViewRGB(&rgb), NCS_SUCCESS);
  EXPECT_EQ(rgb, std::vector<unsigned char>(300, 0));
  // The whole image in 20 x 15 pixels: 8 cells a pixel, the coarsest of its 3 levels.
  ASSERT_EQ(imagen.SetView(3, bandas, 20, 15, 452000, 4478024, 452080, 4477964), NCS_SUCCESS);
  EXPECT_EQ(imagen.ViewResolutionLevel(), 2);
  // Views the library cannot give.
  const int malas[3] = {0, 5, 2};
  EXPECT_EQ(imagen.SetView(3, malas, 10, 10, 452000, 4478024, 452080, 4477964),
            NCS_INVALID_PARAMETER);
  EXPECT_EQ(imagen.SetView(2, bandas, 10, 10, 452000, 4478024, 452080, 4477964),
            NCS_INVALID_PARAMETER);
  EXPECT_EQ(imagen.SetView(3, bandas, 0, 10, 452000, 4478024, 452080, 4477964),
            NCS_INVALID_PARAMETER);
  // A single-band image is given one band and shows grey.
  CNCSRenderer gris;
  ASSERT_EQ(gris.Open(Fixture("pies.jp2").c_str(), false, false), NCS_SUCCESS);
  ASSERT_EQ(gris.SetView(1, bandas, 160, 120, 6000000, 2100096, 6000320, 2099856), NCS_SUCCESS);
  ASSERT_EQ(gris.ReadViewRGB(&rgb), NCS_SUCCESS);
  const std::string pies = LeerFixture("pies.rgb");
  EXPECT_EQ(std::string(rgb.begin(), rgb.end()), pies);
  CNCSRenderer::ShutDown();
  EXPECT_NE(imagen.GetFileInfo(), nullptr);  // other open images go on
  EXPECT_EQ(imagen.Close(true), NCS_SUCCESS);
  EXPECT_EQ(imagen.GetFileInfo(), nullptr);
}

// An image with too few resolution levels for the view would have far more cells
// decoded than the view shows: 32,000 x 32,000 cells without decomposition levels (82
// bytes) in a 240 x 268 view are 4 GB at every drawing. Such a view is refused before
// anything is decoded, and the renderer then draws nothing, not the image it read
// before; a view of that image that needs few cells reads, and the budget's two bounds
// hold to the cell (16 cells a view pixel, 2^24 samples).
TEST_F(Imagenes, ViewsThatWouldDecodeFarMoreCellsThanTheyShowAreRefused) {
  const int bandas[3] = {0, 1, 2};
  const std::string codestream = testsupport::CodestreamVacio(32000, 32000);
  ASSERT_EQ(codestream.size(), 82u);
  WriteDeviceFile("\\img\\enorme.j2k", codestream);
  CNCSRenderer imagen;
  ASSERT_EQ(imagen.Open("\\img\\enorme.j2k", false, false), NCS_SUCCESS);
  ASSERT_EQ(imagen.GetFileInfo()->nSizeX, 32000u);
  ASSERT_EQ(imagen.GetFileInfo()->nSizeY, 32000u);
  // Without a georeference a cell is a world unit, rows running down from 0.
  // At 1:1, 240 x 268 cells in the middle: read, grey.
  ASSERT_EQ(imagen.SetView(1, bandas, 240, 268, 16000, 16000, 16240, 16268), NCS_SUCCESS);
  EXPECT_EQ(imagen.ViewDecodedCells(), 240.0 * 268);
  ASSERT_EQ(imagen.ReadImage(240, 268), NCS_SUCCESS);
  Lienzo destino(240, 268, RGB(9, 9, 9));
  RECT r{0, 0, 240, 268};
  ASSERT_EQ(imagen.DrawImage(destino.dc.GetSafeHdc(), &r, 0, 0, 0, 0), NCS_SUCCESS);
  EXPECT_EQ(destino.At(120, 134), RGB(128, 128, 128));
  // The whole image in the same view: refused, nothing read, nothing drawn.
  ASSERT_EQ(imagen.SetView(1, bandas, 240, 268, 0, 0, 32000, 32000), NCS_COULDNT_ALLOC_MEMORY);
  EXPECT_EQ(imagen.ViewDecodedCells(), 0);
  std::vector<unsigned char> rgb;
  EXPECT_EQ(imagen.ReadViewRGB(&rgb), NCS_INVALID_PARAMETER);
  EXPECT_EQ(imagen.ReadImage(240, 268), NCS_INVALID_PARAMETER);
  Lienzo despues(240, 268, RGB(9, 9, 9));
  EXPECT_EQ(imagen.DrawImage(despues.dc.GetSafeHdc(), &r, 0, 0, 32000, 32000),
            NCS_INVALID_PARAMETER);
  EXPECT_EQ(despues.At(120, 134), RGB(9, 9, 9));

  // Views of images without levels at the two bounds (only prepared: nothing decoded).
  const struct {
    std::uint32_t ancho, alto;
    int vistaAncho, vistaAlto;
    NCSError resultado;
  } casos[] = {
      {4096, 4096, 240, 268, NCS_SUCCESS},  // 2^24 samples
      {4097, 4096, 240, 268, NCS_COULDNT_ALLOC_MEMORY},
      {4097, 4096, 1024, 1025, NCS_SUCCESS},  // 16.01 cells a pixel: within 16
      {4097, 4096, 1024, 1024, NCS_COULDNT_ALLOC_MEMORY},
      {8000, 8000, 2000, 2000, NCS_SUCCESS},  // 16 cells a pixel
      {8000, 8000, 1999, 2000, NCS_COULDNT_ALLOC_MEMORY},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.ancho) + " x " + std::to_string(caso.alto) + " in " +
                 std::to_string(caso.vistaAncho) + " x " + std::to_string(caso.vistaAlto));
    WriteDeviceFile("\\img\\sin_niveles.j2k", testsupport::CodestreamVacio(caso.ancho, caso.alto));
    CNCSFile sinNiveles;
    ASSERT_EQ(sinNiveles.Open("\\img\\sin_niveles.j2k", false, false), NCS_SUCCESS);
    EXPECT_EQ(
        sinNiveles.SetView(1, bandas, caso.vistaAncho, caso.vistaAlto, 0, 0, caso.ancho, caso.alto),
        caso.resultado);
    EXPECT_EQ(sinNiveles.ViewDecodedCells(),
              caso.resultado == NCS_SUCCESS ? 1.0 * caso.ancho * caso.alto : 0.0);
  }
}

TEST_F(Imagenes, UnitsCheckNamesUnitDatumAndProjection) {
  const struct {
    const char* nombre;
    int resultado;
    std::string error;
  } casos[] = {
      {"metros.jp2", 1, ""},
      {"norte.jp2", 1, ""},
      {"pies.jp2", 0, "Imagen inválida.Unidades: Pies,Datum: NAD83 , Proyección: EPSG:2227."},
      {"grados.jp2", 0, "Imagen inválida.Unidades: Grados,Datum: WGS 84 , Proyección: GEODETIC."},
      {"sin_geo.jp2", 0, "Imagen inválida.Unidades: ,Datum: RAW , Proyección: RAW."},
  };
  for (const auto& caso : casos) {
    char error[TAM_ERROR_IMAGEN] = "x";
    EXPECT_EQ(ComprobarUnidadesECW(error, Fixture(caso.nombre).c_str()), caso.resultado)
        << caso.nombre;
    EXPECT_EQ(error, caso.error);
  }
  // An ECW file cannot be read here: the catalogue says so.
  char error[TAM_ERROR_IMAGEN];
  const std::string ecw = Fixture("orto.ecw");
  EXPECT_EQ(ComprobarUnidadesECW(error, ecw.c_str()), 0);
  EXPECT_EQ(error, Texto(9, 26, ecw));
  CNCSFile imagen;
  EXPECT_EQ(imagen.Open(ecw.c_str(), false, false), NCS_FILE_FORMAT_NOT_SUPPORTED);
  EXPECT_EQ(imagen.GetFileInfo(), nullptr);
  EXPECT_STREQ(TextoErrorImagenECW(NCS_FILE_FORMAT_NOT_SUPPORTED), ObtenerMensaje(0, 9, 26));
  WriteDeviceFile("\\img\\basura.jp2", "no es una imagen");
  EXPECT_EQ(imagen.Open("\\img\\basura.jp2", false, false), NCS_FILE_INVALID);
  EXPECT_EQ(ComprobarUnidadesECW(error, "\\img\\basura.jp2"), 0);
  EXPECT_EQ(error, std::string(NCSGetErrorText(NCS_FILE_INVALID)) + "\n\\img\\basura.jp2");
  EXPECT_EQ(imagen.Open("\\img\\no_existe.jp2", false, false), NCS_FILE_NOT_FOUND);
  EXPECT_EQ(imagen.Open(Fixture("metros.jp2").c_str(), true, false), NCS_INVALID_PARAMETER);
  // A JP2 cut short: its header reads, its data does not.
  const std::string entera = LeerFixture("metros.jp2");
  WriteDeviceFile("\\img\\corta.jp2", entera.substr(0, entera.size() / 3));
  const NCSError corta = imagen.Open("\\img\\corta.jp2", false, false);
  EXPECT_TRUE(corta == NCS_SUCCESS || corta == NCS_FILE_INVALID) << corta;
  if (corta == NCS_SUCCESS) {
    const int bandas[3] = {0, 1, 2};
    ASSERT_EQ(imagen.SetView(3, bandas, 160, 120, 452000, 4478024, 452080, 4477964), NCS_SUCCESS);
    std::vector<unsigned char> rgb;
    EXPECT_NE(imagen.ReadViewRGB(&rgb), NCS_SUCCESS);
  }
}

}  // namespace
