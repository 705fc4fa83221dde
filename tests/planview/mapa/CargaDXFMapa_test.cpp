// A DXF drawing into the map view through its cache (tests/fixtures/planview/mapa/carga.dxf,
// written by hand: two layer records that differ in case, an entity on a layer the table
// lacks, a line without its end, a text of height 0, a light polyline on a layer named in
// another case): one layer per kept DXF layer in table order, the colours by entity or
// layer, the progress texts and bar; no cache, no change. And a shapefile of
// tests/fixtures/shape through the default reader.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cartography/LineasMapa.h"
#include "cartography/TextoMapa.h"
#include "cartography/dxf/ImportadorDXF.h"
#include "planview/mapa/EntradasVistaMapa.h"
#include "platform/ui/afxcmn.h"
#include "tests/planview/mapa/VistaMapaPrueba.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"

namespace pruebavistamapa {
namespace {

class CargaDXFTest : public VistaMapaTest {
 protected:
  void SetUp() override {
    VistaMapaTest::SetUp();
    std::ifstream f(std::string(testsupport::FixturesDir()) + "/planview/mapa/carga.dxf",
                    std::ios::binary);
    std::stringstream contenido;
    contenido << f.rdbuf();
    WriteDeviceFile("\\obra\\carga.dxf", contenido.str());
    texto = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 16, padre,
                           reinterpret_cast<HMENU>(static_cast<std::intptr_t>(1472)), nullptr,
                           nullptr);
    barra = CreateWindowEx(0, "msctls_progress32", "", WS_CHILD | WS_VISIBLE, 0, 20, 200, 16,
                           padre, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(1497)),
                           nullptr, nullptr);
  }
  RegCapaMapa* Capa(const char* nombre) {
    const int i = vista->ObtenerCapas().BuscarCapa(nombre);
    return i < 0 ? nullptr : vista->ObtenerCapas().ObtenerCapa(i);
  }
  HWND texto = nullptr;
  HWND barra = nullptr;
};

TEST_F(CargaDXFTest, TheCacheBecomesLayersAndEntitiesWithTheirColours) {
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF] = "";
  CImportadorDXF importador;
  ASSERT_EQ(importador.Importar("\\obra\\carga.dxf", mensaje), 1) << mensaje;
  CVistaMapa& v = Crear();
  CProgressCtrl progreso;
  ASSERT_TRUE(progreso.Attach(barra));
  EXPECT_TRUE(v.CargarDXF("\\obra\\carga.dxf", CWnd::FromHandle(padre), 1472, &progreso));
  progreso.Detach();
  const CListaCapasMapa& capas = v.ObtenerCapas();
  ASSERT_EQ(capas.NumeroCapas(), 4);
  EXPECT_STREQ(capas.ObtenerCapa(1)->ObtenerNombre(), "Muro");
  EXPECT_STREQ(capas.ObtenerCapa(2)->ObtenerNombre(), "Cota");
  EXPECT_STREQ(capas.ObtenerCapa(3)->ObtenerNombre(), "Nueva");
  // Muro: the line in the layer's colour (3, the first record's), the line of colour 2,
  // the light polyline of layer "muro"; the line without its end is left out.
  RegCapaMapa* muro = Capa("Muro");
  ASSERT_EQ(muro->NumeroEntidades(), 3);
  EXPECT_EQ(muro->ObtenerEntidad(0)->ObtenerColor(), ColorPaletaACI(3));
  EXPECT_EQ(muro->ObtenerEntidad(1)->ObtenerColor(), ColorPaletaACI(2));
  EXPECT_EQ(muro->ObtenerEntidad(2)->ObtenerTipo(), ENTIDAD_POLILINEA);
  EXPECT_EQ(static_cast<CPolilineaMapa*>(muro->ObtenerEntidad(2))->NumeroVertices(), 3);
  EXPECT_EQ(muro->ObtenerEntidad(2)->ObtenerColor(), ColorPaletaACI(3));
  // Cota: the text (the one of height 0 left out) in the layer's red, and the point.
  RegCapaMapa* cota = Capa("Cota");
  ASSERT_EQ(cota->NumeroEntidades(), 2);
  ASSERT_EQ(cota->ObtenerEntidad(0)->ObtenerTipo(), ENTIDAD_TEXTO);
  EXPECT_STREQ(static_cast<CTextoMapa*>(cota->ObtenerEntidad(0))->ObtenerTexto(), "P1");
  EXPECT_EQ(cota->ObtenerEntidad(0)->ObtenerColor(), ColorPaletaACI(1));
  EXPECT_EQ(cota->ObtenerEntidad(1)->ObtenerTipo(), ENTIDAD_PUNTO);
  EXPECT_EQ(cota->ObtenerEntidad(1)->ObtenerTipoSimbolo(), 2);
  // Nueva: created on first use, after the table's layers, black without a colour.
  ASSERT_EQ(Capa("Nueva")->NumeroEntidades(), 1);
  EXPECT_EQ(Capa("Nueva")->ObtenerEntidad(0)->ObtenerColor(), RGB(0, 0, 0));
  // The progress: the last section's text and the whole file read.
  char leido[128] = "";
  GetWindowText(texto, leido, sizeof leido);
  EXPECT_EQ(std::string(leido), std::string(ObtenerMensaje(0, 1, 101)) + " (1 " +
                                    ObtenerMensaje(0, 1, 106) + ")...");
  EXPECT_EQ(SendMessage(barra, PBM_GETPOS, 0, 0), 100);
  // Loading it twice loads it twice.
  EXPECT_TRUE(v.CargarDXF("\\obra\\carga.dxf", nullptr, 0, nullptr));
  EXPECT_EQ(muro->NumeroEntidades(), 6);
}

TEST_F(CargaDXFTest, WithoutACacheNothingChanges) {
  CVistaMapa& v = Crear();
  EXPECT_FALSE(v.CargarDXF("\\obra\\carga.dxf", nullptr, 0, nullptr));
  EXPECT_EQ(v.ObtenerCapas().NumeroCapas(), 1);
}

// The view reads shapefiles with the cartography's reader unless another is installed,
// and gets it back when the installed one is taken away.
TEST_F(CargaDXFTest, AShapefileLoadsWithTheDefaultReaderIntoALayerNamedAfterIt) {
  for (const char* ext : {".shp", ".shx"})
    WriteDeviceFile(std::string("\\obra\\parcelas") + ext,
                    testsupport::ReadFixture(std::string("shape/parcelas") + ext));
  CVistaMapa& v = Crear();
  EXPECT_FALSE(v.CargarShape("\\obra\\falta.shp", nullptr, 0, nullptr));
  EXPECT_EQ(v.ObtenerCapas().NumeroCapas(), 1);
  ASSERT_TRUE(v.CargarShape("\\obra\\parcelas.shp", nullptr, 0, nullptr));
  RegCapaMapa* parcelas = Capa("parcelas");
  ASSERT_NE(parcelas, nullptr);
  // The four rings of shape_ref.txt's "parcelas", each a polyline.
  EXPECT_EQ(parcelas->NumeroEntidades(), 4);
  FijarCargadorShape([](const char* ruta, CVistaMapa& vista, CWnd*, int, CProgressCtrl*) {
    vista.AsegurarCapa(ruta);
    return true;
  });
  EXPECT_TRUE(v.CargarShape("otra", nullptr, 0, nullptr));
  EXPECT_TRUE(v.ObtenerCapas().ExisteCapa("otra"));
  FijarCargadorShape(nullptr);
  ASSERT_TRUE(v.CargarShape("\\obra\\PARCELAS.SHP", nullptr, 0, nullptr));
  EXPECT_EQ(parcelas->NumeroEntidades(), 8);
}

}  // namespace
}  // namespace pruebavistamapa
