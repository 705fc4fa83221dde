// The cartography items of the project drawing end to end, through the loaders that the
// cartography and the map view provide: images (a JPEG placed by its world file, a JPEG
// 2000 in metres, an ECW reported as unsupported and left out), the DXF drawing through
// its cache, the project's shapefiles as layers named after their files, and the WMS
// layer of the stored choice or of a screen's choice.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "cartography/CapaWMSMapa.h"
#include "cartography/ImagenECWMapa.h"
#include "cartography/ImagenRasterMapa.h"
#include "cartography/LineasMapa.h"
#include "cartography/dxf/ImportadorDXF.h"
#include "cartography/wms/EleccionWMS.h"
#include "core/CatalogoMensajes.h"
#include "platform/base/files.h"
#include "tests/planview/dibujo/DibujoPrueba.h"

namespace pruebadibujo {
namespace {

class CartografiaTest : public DibujoTest {
 protected:
  void Copiar(const std::string& fixture, const std::string& destino) {
    WriteDeviceFile(destino, testsupport::ReadFixture(fixture));
  }
};

// a.jpg by its world file and c.JPG in any case as JPEG; a JPEG 2000 in metres; an ECW
// (unsupported here) and a JPEG 2000 in feet are left out. One layer per image loaded,
// named after its file.
TEST_F(CartografiaTest, ImagesBecomeLayersNamedAfterTheirFiles) {
  Copiar("images/gris.jpg", "\\obra\\a.jpg");
  WriteDeviceFile("\\obra\\a.jpgw", "0.5\r\n0\r\n0\r\n-0.5\r\n1000\r\n2030\r\n");
  Copiar("images/gris.jpg", "\\obra\\c.JPG");
  WriteDeviceFile("\\obra\\c.jpgw", "1\r\n0\r\n0\r\n-1\r\n1100\r\n2030\r\n");
  Copiar("images/metros.jp2", "\\obra\\m.jp2");
  Copiar("images/orto.ecw", "\\obra\\b.ecw");
  Copiar("images/pies.jp2", "\\obra\\p.jp2");
  Componente("IMG1", "a.jpg");
  Componente("IMG2", "b.ecw");
  Componente("IMG3", "c.JPG");
  Componente("IMG4", "m.jp2");
  Componente("IMG5", "p.jp2");
  const std::vector<std::string> cajas = DibujarRespondiendo({DIBUJO_IMAGENES});
  EXPECT_EQ(De<CImagenRasterMapa>("a.jpg").size(), 1u);
  EXPECT_EQ(De<CImagenRasterMapa>("c.JPG").size(), 1u);
  EXPECT_EQ(De<CImagenECWMapa>("m.jp2").size(), 1u);
  EXPECT_EQ(Cuenta("b.ecw"), -1);
  EXPECT_EQ(Cuenta("p.jp2"), -1);
  EXPECT_EQ(vista.ObtenerCapas().NumeroCapas(), 3);
  // The ECW told as not supported.
  bool ecw = false;
  for (const std::string& caja : cajas)
    ecw = ecw || caja.find(ObtenerMensaje(0, 9, 26)) != std::string::npos;
  EXPECT_TRUE(ecw);
  RegExtension extension = De<CImagenRasterMapa>("a.jpg")[0]->ObtenerExtension();
  EXPECT_DOUBLE_EQ(extension.ObtenerXMin(), 1000.0);
}

// A JPEG that comes with the standard world file (".jgw", as GIS programs write it) and no
// ".jpgw" is placed by that one; where both are beside it, ".jpgw" decides. The project names
// the first one by its absolute path.
TEST_F(CartografiaTest, AJpegWithTheStandardWorldFileIsDrawn) {
  Copiar("images/gris.jpg", "\\orto.jpg");
  WriteDeviceFile("\\orto.jgw", "0.25\n0\n0\n-0.25\n431000\n4400300\n");
  Copiar("images/gris.jpg", "\\obra\\d.jpg");
  WriteDeviceFile("\\obra\\d.jpgw", "1\n0\n0\n-1\n1200\n2030\n");
  WriteDeviceFile("\\obra\\d.jgw", "1\n0\n0\n-1\n9999\n2030\n");
  Componente("IMG1", "\\orto.jpg");
  Componente("IMG2", "d.jpg");
  DibujarRespondiendo({DIBUJO_IMAGENES});
  ASSERT_EQ(De<CImagenRasterMapa>("orto.jpg").size(), 1u);
  EXPECT_DOUBLE_EQ(De<CImagenRasterMapa>("orto.jpg")[0]->ObtenerExtension().ObtenerXMin(),
                   431000.0);
  ASSERT_EQ(De<CImagenRasterMapa>("d.jpg").size(), 1u);
  EXPECT_DOUBLE_EQ(De<CImagenRasterMapa>("d.jpg")[0]->ObtenerExtension().ObtenerXMin(), 1200.0);
}

TEST_F(CartografiaTest, TheDrawingIsLoadedThroughItsCache) {
  Copiar("planview/mapa/carga.dxf", "\\obra\\plano.dxf");
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF] = "";
  CImportadorDXF importador;
  ASSERT_EQ(importador.Importar("\\obra\\plano.dxf", mensaje), 1) << mensaje;
  Componente("DXF", "plano.dxf,notas.txt");
  Dibujar({DIBUJO_DXF});
  EXPECT_TRUE(vista.ObtenerCapas().ExisteCapa("Muro"));
  EXPECT_GT(vista.NumeroEntidades(), 0);

  // A list without a drawing file (no dxf, flx or dwg) draws nothing.
  vista.EliminarCapas();
  Componente("DXF", "notas.txt,foto.jpg");
  Dibujar({DIBUJO_DXF});
  EXPECT_EQ(vista.ObtenerCapas().NumeroCapas(), 0);
  // Nor does a drawing that does not exist.
  Componente("DXF", "falta.dxf");
  Dibujar({DIBUJO_DXF});
  EXPECT_EQ(vista.ObtenerCapas().NumeroCapas(), 0);
}

// A drawing edited after its cache was written is drawn as it is now: the drawing job
// imports it again before it reads the cache, as the screens that open the drawing do.
TEST_F(CartografiaTest, ADrawingEditedAfterItsCacheIsDrawnAsEdited) {
  // The vertices of the one line of layer "Nueva", from the view's pool.
  auto LineaNueva = [&] {
    std::vector<std::pair<double, double>> vertices;
    const std::vector<CPolilineaMapa*> lineas = De<CPolilineaMapa>("Nueva");
    EXPECT_EQ(lineas.size(), 1u);
    for (int i = lineas.empty() ? 1 : lineas[0]->ObtenerPrimerIndice();
         !lineas.empty() && i <= lineas[0]->ObtenerUltimoIndice(); ++i) {
      RegPunto3D v{};
      EXPECT_EQ(vista.ObtenerVertice(v, i), 1);
      vertices.emplace_back(v.X, v.Y);
    }
    return vertices;
  };
  const std::string original = testsupport::ReadFixture("planview/mapa/carga.dxf");
  WriteDeviceFile("\\obra\\plano.dxf", original);
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF] = "";
  CImportadorDXF importador;
  ASSERT_EQ(importador.Importar("\\obra\\plano.dxf", mensaje), 1) << mensaje;
  Componente("DXF", "plano.dxf");
  Dibujar({DIBUJO_DXF});
  using Vertices = std::vector<std::pair<double, double>>;
  EXPECT_EQ(LineaNueva(), (Vertices{{0.0, 5.0}, {10.0, 5.0}}));

  // The surveyor moves the line's end in the drawing; its cache is older now.
  std::string editado = original;
  const std::string fin = "11\n10.0\n21\n5.0\n";
  const size_t posicion = editado.find(fin);
  ASSERT_NE(posicion, std::string::npos);
  editado.replace(posicion, fin.size(), "11\n40.0\n21\n25.0\n");
  WriteDeviceFile("\\obra\\plano.dxf", editado);
  for (const auto& [ruta, segundos] :
       {std::pair{"\\obra\\plano.bin", 1000000L}, std::pair{"\\obra\\plano.dxf", 2000000L}}) {
    const timespec tiempos[2] = {{segundos, 0}, {segundos, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, platform::NativePath(ruta).c_str(), tiempos, 0), 0) << ruta;
  }
  vista.EliminarCapas();
  EXPECT_EQ(DibujarRespondiendo({DIBUJO_DXF}), std::vector<std::string>{});
  EXPECT_EQ(LineaNueva(), (Vertices{{0.0, 5.0}, {40.0, 25.0}}));
  EXPECT_TRUE(vista.ObtenerCapas().ExisteCapa("Muro"));
}

TEST_F(CartografiaTest, EveryShapefileGetsALayerOfItsName) {
  for (const char* f : {"lineas.shp", "lineas.shx", "parcelas.shp", "parcelas.shx",
                        "MAYUSCULAS.SHP", "MAYUSCULAS.SHX"})
    Copiar(std::string("shape/") + f, std::string("\\obra\\") + f);
  Componente("SHP1", "lineas.shp");
  Componente("SHP2", "parcelas.shp");
  Componente("SHP3", "MAYUSCULAS.SHP");
  Dibujar({DIBUJO_SHAPES});
  for (const char* capa : {"lineas", "parcelas", "MAYUSCULAS"}) EXPECT_GT(Cuenta(capa), 0) << capa;
}

TEST_F(CartografiaTest, TheWmsLayerOnlyWithAServer) {
  // The default configuration names no server: no layer.
  Dibujar({DIBUJO_WMS});
  EXPECT_EQ(Cuenta(kCapaWMS), -1);

  RegEleccionWMS guardada{};
  std::snprintf(guardada.direccion, sizeof guardada.direccion, "%s", "http://127.0.0.1:9/wms");
  std::snprintf(guardada.srs, sizeof guardada.srs, "%s", "EPSG:25830");
  std::snprintf(guardada.capas, sizeof guardada.capas, "%s", "ORTO,CALLES");
  std::snprintf(guardada.formato, sizeof guardada.formato, "%s", "image/jpeg");
  guardada.minx = 1000;
  guardada.miny = 1900;
  guardada.maxx = 1300;
  guardada.maxy = 2100;
  ASSERT_EQ(GuardarEleccionWMS(guardada), 1);
  Dibujar({DIBUJO_WMS});
  auto capas = De<CCapaWMSMapa>(kCapaWMS);
  ASSERT_EQ(capas.size(), 1u);
  EXPECT_STREQ(capas[0]->ObtenerCapasWMS(), "ORTO,CALLES");
  EXPECT_STREQ(capas[0]->ObtenerFichero(), "\\prog\\wms.jpg");

  // A screen's choice, not stored, wins.
  vista.EliminarCapas();
  RegEleccionWMS eleccion = guardada;
  std::snprintf(eleccion.capas, sizeof eleccion.capas, "%s", "OTRA");
  trabajo = std::make_unique<CDlgProgresoDibujo>();
  trabajo->FijarEleccionWMS(&eleccion);
  trabajo->Preparar(&vista, Lista({DIBUJO_WMS}), "");
  trabajo->DibujarProyecto();
  capas = De<CCapaWMSMapa>(kCapaWMS);
  ASSERT_EQ(capas.size(), 1u);
  EXPECT_STREQ(capas[0]->ObtenerCapasWMS(), "OTRA");
}

}  // namespace
}  // namespace pruebadibujo
