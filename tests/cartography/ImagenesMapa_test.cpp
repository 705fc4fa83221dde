// The image backgrounds as map entities on the test view: JPEG images placed by their
// world files and drawn from their decoded bitmap (pixels against Pillow's decoding,
// imagenes_ref.py), and JPEG 2000 images placed by their GeoJP2 box and drawn through
// the image library (pixels against GDAL's reading).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "cartography/ImagenECWMapa.h"
#include "cartography/ImagenRasterMapa.h"
#include "cartography/images/ImagenesECW.h"
#include "core/CatalogoMensajes.h"
#include "platform/base/files.h"
#include "platform/base/ncsfile.h"
#include "tests/cartography/MapaPrueba.h"
#include "tests/support/build_paths.h"

namespace {

using namespace pruebamapa;

std::string LeerImagen(const std::string& nombre) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/images/" + nombre, std::ios::binary);
  EXPECT_TRUE(f.good()) << nombre;
  std::stringstream contenido;
  contenido << f.rdbuf();
  return contenido.str();
}

COLORREF Rgb(const std::string& pixeles, size_t i) {
  return RGB(static_cast<unsigned char>(pixeles[3 * i]),
             static_cast<unsigned char>(pixeles[3 * i + 1]),
             static_cast<unsigned char>(pixeles[3 * i + 2]));
}

class ImagenesMapa : public MapaTest {
 protected:
  // Boxes are kept by the recorder, which answers them, rather than shown.
  void SetUp() override {
    MapaTest::SetUp();
    platform::SetMessageBoxHandler(nullptr);
  }
  // The fixture image as \img\<name>, with a world file beside it when one is given.
  std::string Imagen(const std::string& nombre, const char* mundo = nullptr) {
    const std::string ruta = "\\img\\" + nombre;
    WriteDeviceFile(ruta, LeerImagen(nombre));
    if (mundo) WriteDeviceFile(ruta.substr(0, ruta.rfind('.')) + ".jpgw", mundo);
    return ruta;
  }
};

// progresiva.jpg is 33 x 17 pixels.
TEST_F(ImagenesMapa, JpegIsPlacedByItsWorldFile) {
  const struct {
    const char* mundo;
    bool cargada;
    double x1, y1, x2, y2;
  } casos[] = {
      {"2.0\n0\n0\n-2.0\n1000.0\n2000.0\n", true, 1000, 2000, 1066, 1966},
      // E positive: rows run north, (C, F) is the lower-left corner.
      {"2.0\n0\n0\n2.0\n1000.0\n2000.0\n", true, 1000, 2034, 1066, 2000},
      {"-0.5\n0\n0\n-0.25\n452000.0\n4478000.0", true, 452000, 4478000, 452016.5, 4477995.75},
      {"2.0\n0\n0\n-2.0\n1000.0\n", false, 0, 0, 0, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.mundo);
    CImagenRasterMapa imagen;
    EXPECT_EQ(imagen.Cargar(Imagen("progresiva.jpg", caso.mundo).c_str()), caso.cargada);
    EXPECT_EQ(imagen.EsValida(), caso.cargada);
    EXPECT_EQ(imagen.ObtenerTipo(), 15);
    if (!caso.cargada) continue;
    EXPECT_EQ(imagen.ObtenerAncho(), 33);
    EXPECT_EQ(imagen.ObtenerAlto(), 17);
    const RegExtension e = imagen.ObtenerExtension();
    EXPECT_DOUBLE_EQ(imagen.ObtenerPrimeraEsquina().X, caso.x1);
    EXPECT_DOUBLE_EQ(imagen.ObtenerPrimeraEsquina().Y, caso.y1);
    EXPECT_DOUBLE_EQ(imagen.ObtenerSegundaEsquina().X, caso.x2);
    EXPECT_DOUBLE_EQ(imagen.ObtenerSegundaEsquina().Y, caso.y2);
    EXPECT_DOUBLE_EQ(e.ObtenerXMin(), caso.x1);
    EXPECT_DOUBLE_EQ(e.ObtenerYMax(), caso.y1);
    EXPECT_FALSE(imagen.ImagenCargada());  // decoded only when first drawn
  }
  EXPECT_TRUE(TakeBoxes().empty());
  // A turned image is refused with a warning; a missing world file or image, or a file
  // that is no JPEG, silently.
  CImagenRasterMapa girada;
  EXPECT_FALSE(girada.Cargar(Imagen("progresiva.jpg", "2\n0.000001\n0\n-2\n0\n0\n").c_str()));
  const auto cuadros = TakeBoxes();
  ASSERT_EQ(cuadros.size(), 1u);
  EXPECT_EQ(cuadros[0].text, ObtenerMensaje(0, 10, 74));
  for (const std::string& ruta :
       {Imagen("ancho5.jpg"), Imagen("no_jpeg.jpg", "1\n0\n0\n-1\n0\n0\n"),
        std::string("\\img\\no_existe.jpg")}) {
    CImagenRasterMapa imagen;
    EXPECT_FALSE(imagen.Cargar(ruta.c_str())) << ruta;
    EXPECT_FALSE(imagen.EsValida());
    imagen.Dibujar(*vista);
    EXPECT_FALSE(imagen.ImagenCargada());
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ImagenesMapa, WindowOnTheLowerRightQuarterStretchesOnlyThatQuarter) {
  // One metre a pixel with (C, F) = (0, 17): the image covers (0, 0) to (33, 17).
  CImagenRasterMapa imagen;
  ASSERT_TRUE(imagen.Cargar(Imagen("progresiva.jpg", "1\n0\n0\n-1\n0\n17\n").c_str()));
  const std::string pixeles = LeerImagen("progresiva.rgb");
  // At 4 pixels a metre, the window's top-left corner at (16, 8): the drawing area
  // meets the image from (0, 0) to (68, 32), which shows columns 16 to 32 and rows 9 to
  // 16 of the image.
  vista->Ventana(16, 8 - kAltoDibujo / 4.0, 4);
  Limpiar();
  imagen.Dibujar(*vista);
  EXPECT_TRUE(imagen.ImagenCargada());
  const Lineas copias = Llamadas("StretchBlt");
  EXPECT_TRUE(testsupport::LinesMatch(
      copias, {"StretchBlt (0,0,68,32) from=mem* (16,9,17,8) rop=SRCCOPY"}));
  for (int fila = 9; fila < 17; ++fila) {
    for (int columna = 16; columna < 33; ++columna) {
      const int x = (columna - 16) * 4 + 2, y = (fila - 9) * 4 + 2;
      ASSERT_EQ(grabador->Pixel(x, y), Rgb(pixeles, static_cast<size_t>(fila) * 33 + columna))
          << columna << "," << fila;
    }
  }
  EXPECT_EQ(grabador->Pixel(70, 10), RGB(255, 255, 255));
  EXPECT_EQ(grabador->Pixel(10, 34), RGB(255, 255, 255));
  testsupport::SaveDrawing(*grabador, "ImagenesMapa_cuarto");
  // The whole image at 1:1 from the image's own corner.
  vista->Ventana(0, 17 - kAltoDibujo, 1);
  EXPECT_TRUE(testsupport::LinesMatch(
      Dibujado(imagen), {"StretchBlt (0,0,33,17) from=mem* (0,0,33,17) rop=SRCCOPY"}));
  EXPECT_EQ(grabador->Pixel(32, 16), Rgb(pixeles, 16 * 33 + 32));
}

TEST_F(ImagenesMapa, JpegDecodedAtTheFirstDrawingEvenOutOfTheWindow) {
  CImagenRasterMapa fuera;
  ASSERT_TRUE(fuera.Cargar(Imagen("progresiva.jpg", "1\n0\n0\n-1\n5000\n5000\n").c_str()));
  Dibujado(fuera);
  EXPECT_TRUE(Llamadas("StretchBlt").empty());
  EXPECT_TRUE(fuera.ImagenCargada());
  fuera.LiberarTextos();
  EXPECT_FALSE(fuera.ImagenCargada());
  // An image gone before its first drawing: the loader's text once, then nothing.
  CImagenRasterMapa perdida;
  const std::string ruta = Imagen("gris.jpg", "1\n0\n0\n-1\n0\n17\n");
  ASSERT_TRUE(perdida.Cargar(ruta.c_str()));
  ASSERT_TRUE(DeleteFile(ruta.c_str()));
  EXPECT_TRUE(Dibujado(perdida).empty());
  auto cuadros = TakeBoxes();
  ASSERT_EQ(cuadros.size(), 1u);
  EXPECT_EQ(cuadros[0].text, std::string(ObtenerMensaje(0, 9, 27)) + "\n" + ruta);
  EXPECT_FALSE(perdida.EsValida());
  Imagen("gris.jpg");
  EXPECT_TRUE(Dibujado(perdida).empty());
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ImagenesMapa, NearerCornerAndDescription) {
  CImagenRasterMapa imagen;
  ASSERT_TRUE(imagen.Cargar(Imagen("progresiva.jpg", "2\n0\n0\n-2\n1000\n2000\n").c_str()));
  imagen.FijarNombre("orto");
  RegPunto3D cercano;
  RegInfoEntidad info;
  // Exactly as far from both corners: the upper-left is nearest, the lower-right is
  // described.
  const RegPunto3D medio = P(1033, 1983);
  ASSERT_EQ(imagen.PuntoMasCercano(cercano, medio, *vista), 1);
  EXPECT_EQ(cercano.X, 1000);
  EXPECT_EQ(cercano.Y, 2000);
  ASSERT_EQ(imagen.Describir(info, medio, *vista), 1);
  ASSERT_EQ(info.puntos.ObtenerNumElementos(), 1);
  const RegPuntoInfoEntidad* p = info.puntos.ConsultarElementoExistente(0);
  EXPECT_STREQ(p->nombre, "progresiva.jpg");
  EXPECT_EQ(p->x, 1066);
  EXPECT_EQ(p->y, 1966);
  EXPECT_EQ(info.indice, 0);
  EXPECT_EQ(info.x, 1066);
  char esperado[512];
  std::snprintf(esperado, sizeof esperado, ObtenerMensaje(0, 9, 32), "progresiva.jpg", 1000.0,
                2000.0, 1066.0, 1966.0, 1033.0, 1983.0);
  EXPECT_STREQ(info.texto, esperado);
  // Nearer to the lower-right corner.
  ASSERT_EQ(imagen.PuntoMasCercano(cercano, P(1060, 1970), *vista), 1);
  EXPECT_EQ(cercano.X, 1066);
  ASSERT_EQ(imagen.Describir(info, P(1001, 1999), *vista), 1);
  EXPECT_EQ(info.x, 1000);
  EXPECT_STREQ(imagen.ObtenerNombre(), "orto");
}

// metros.jp2: 160 x 120 cells of 0.5 m from (452000, 4478024), rows running south.
TEST_F(ImagenesMapa, Jp2IsPlacedByItsGeoreference) {
  const struct {
    const char* nombre;
    int abierta;
    double x1, y1, x2, y2;
    int bandas;
  } casos[] = {
      {"metros.jp2", 1, 452000, 4478024, 452080, 4477964, 3},
      // Rows running north: the origin is the lower-left corner.
      {"norte.jp2", 1, 452000, 4478030, 452040, 4478000, 3},
      // Feet, degrees and no georeference are not shown, and nothing is said.
      {"pies.jp2", 0, 0, 0, 0, 0, 1},
      {"grados.jp2", 0, 0, 0, 0, 0, 3},
      {"sin_geo.jp2", 0, 0, 0, 0, 0, 1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CImagenECWMapa imagen;
    EXPECT_EQ(imagen.Abrir(Imagen(caso.nombre).c_str()), caso.abierta);
    EXPECT_EQ(imagen.EsActiva(), caso.abierta == 1);
    EXPECT_EQ(imagen.ObtenerTipo(), 16);
    // A single-band image gives the library one band, 0.
    ASSERT_EQ(imagen.ObtenerNumBandas(), caso.bandas);
    for (int i = 0; i < caso.bandas; ++i) EXPECT_EQ(imagen.ObtenerBandas()[i], i);
    EXPECT_DOUBLE_EQ(imagen.ObtenerPrimeraEsquina().X, caso.x1);
    EXPECT_DOUBLE_EQ(imagen.ObtenerPrimeraEsquina().Y, caso.y1);
    EXPECT_DOUBLE_EQ(imagen.ObtenerSegundaEsquina().X, caso.x2);
    EXPECT_DOUBLE_EQ(imagen.ObtenerSegundaEsquina().Y, caso.y2);
    if (!caso.abierta) {
      EXPECT_FALSE(imagen.FijarVista(*vista));
    }
  }
  EXPECT_TRUE(TakeBoxes().empty());
  // What the library cannot open is said in a box: an ECW file with the catalogue's
  // text, anything else with the library's.
  const struct {
    std::string ruta;
    std::string texto;
  } fallos[] = {
      {Imagen("orto.ecw"), ObtenerMensaje(0, 9, 26)},
      {"\\img\\no_existe.jp2", NCSGetErrorText(NCS_FILE_NOT_FOUND)},
  };
  for (const auto& fallo : fallos) {
    CImagenECWMapa imagen;
    EXPECT_EQ(imagen.Abrir(fallo.ruta.c_str()), 0);
    EXPECT_FALSE(imagen.EsActiva());
    imagen.Dibujar(*vista);
    const auto cuadros = TakeBoxes();
    ASSERT_EQ(cuadros.size(), 1u) << fallo.ruta;
    EXPECT_EQ(cuadros[0].text, fallo.texto);
  }
}

TEST_F(ImagenesMapa, Jp2DrawsWhatTheWindowShowsAtTheViewsSize) {
  auto imagen = std::make_unique<CImagenECWMapa>();
  ASSERT_EQ(imagen->Abrir(Imagen("metros.jp2").c_str()), 1);
  const std::string gdal = LeerImagen("metros.rgb");
  // Two pixels a metre (a cell a pixel), the window's top-left corner at (452040,
  // 4477994): the lower-right quarter of the image, read at 1:1.
  vista->Ventana(452040, 4477994 - kAltoDibujo / 2.0, 2);
  Limpiar();
  imagen->Dibujar(*vista);
  ASSERT_TRUE(testsupport::LinesMatch(
      Llamadas("StretchBlt"), {"StretchBlt (0,0,80,60) from=mem* (0,0,80,60) rop=SRCCOPY"}));
  const RECT r = imagen->ObtenerRectanguloDibujo();
  EXPECT_EQ(r.right, 80);
  EXPECT_EQ(r.bottom, 60);
  EXPECT_DOUBLE_EQ(imagen->ObtenerVentanaVista()[0], 452040);
  EXPECT_DOUBLE_EQ(imagen->ObtenerVentanaVista()[1], 4477994);
  EXPECT_DOUBLE_EQ(imagen->ObtenerVentanaVista()[2], 452080);
  EXPECT_DOUBLE_EQ(imagen->ObtenerVentanaVista()[3], 4477964);
  for (int y = 0; y < 60; y += 3) {
    for (int x = 0; x < 80; x += 3)
      ASSERT_EQ(grabador->Pixel(x, y), Rgb(gdal, static_cast<size_t>(y + 60) * 160 + x + 80))
          << x << "," << y;
  }
  EXPECT_EQ(grabador->Pixel(81, 10), RGB(255, 255, 255));
  testsupport::SaveDrawing(*grabador, "ImagenesMapa_jp2");
  // Another image of the same file stays readable when one is closed.
  CImagenECWMapa otra;
  ASSERT_EQ(otra.Abrir("\\img\\metros.jp2"), 1);
  imagen->LiberarTextos();
  imagen->LiberarTextos();
  EXPECT_TRUE(Dibujado(*imagen).empty());
  Dibujado(otra);
  EXPECT_EQ(Llamadas("StretchBlt").size(), 1u);
  imagen.reset();
  // A window that does not reach the image: nothing prepared, nothing read.
  vista->Ventana(460000, 4470000, 2);
  EXPECT_FALSE(otra.FijarVista(*vista));
  EXPECT_TRUE(Dibujado(otra).empty());
  RegInfoEntidad info;
  ASSERT_EQ(otra.Describir(info, P(452000, 4478000), *vista), 1);
  EXPECT_STREQ(info.puntos.ConsultarElementoExistente(0)->nombre, "metros.jp2");
  EXPECT_EQ(info.x, 452000);
  EXPECT_EQ(info.y, 4478024);
}

}  // namespace
