// The map viewer of the WMS and shapefile screens, run as those screens run it
// (MostrarVisorMapa once RegistrarVisorMapa has installed it) and driven by the scripted
// user: the WMS layer of the choice given or of the stored one, asked of a server of the
// test's own on the loopback interface (the map of tests/fixtures/wms/mapa_wms.py), with
// its bar and no strip, and its button fitting the view to the choice's box; the
// project's shapefiles (tests/fixtures/shape) as layers named after their files with the
// standard bar, and the pick of the nearest entity in the visible layers.
#include "planview/dibujo/VisorMapaCompleto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cartography/CapaWMSMapa.h"
#include "cartography/wms/EleccionWMS.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "instrument/ConfiguracionVentana.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "platform/base/files.h"
#include "platform/base/registry.h"
#include "project/Proyecto.h"
#include "resources/dialogos/VistaGraficaCompleta.h"
#include "tests/planview/mapa/VistaMapaPrueba.h"
#include "tests/shell/TecladoPrueba.h"
#include "tests/support/device_fixture.h"
#include "tests/support/http_server.h"

namespace pruebavistamapa {
namespace {

using testsupport::ReadFixture;
using testsupport::ScriptedUser;

constexpr const char* kPrj = "\\obra\\obra.prj";

// What a script checks once the viewer's action has ended: the screen and its view.
using Guion = std::function<void(ScriptedUser&, CDlgVistaGraficaCompleta&, CVistaMapa&)>;

class VisorMapaTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RestablecerConfiguracionVentana();
    pruebas_teclado::PrepararCatalogos();
    std::strcpy(g_CarpetaPrograma, "\\prog\\");
    std::strcpy(g_CarpetaMsl, "\\msl\\");
    CreateDirectory("\\prog");
    CreateDirectory("\\msl");
    CreateDirectory("\\obra");
    platform::SetRegistryFile("\\registro.ini");
    std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "\\msl\\config.ini");
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
    CVistaMapa::OlvidarVisibilidadCapas();
    CVistaMapa::BorrarEstadoVista(1);
    servidor.Responder("/wms", {200, "image/jpeg", ReadFixture("wms/mapa_wms.jpg")});
    RegistrarVisorMapa();
  }
  void TearDown() override {
    FijarVisorMapa(nullptr);
    platform::SetRegistryFile(nullptr);
    g_RutaProyecto[0] = '\0';
    CVistaMapa::OlvidarVisibilidadCapas();
    CVistaMapa::BorrarEstadoVista(1);
    ScreenTest::TearDown();
  }

  RegEleccionWMS Eleccion(const char* capas) const {
    RegEleccionWMS e{};
    std::snprintf(e.direccion, sizeof e.direccion, "%s", servidor.Url("/wms").c_str());
    std::snprintf(e.srs, sizeof e.srs, "EPSG:25830");
    std::snprintf(e.capas, sizeof e.capas, "%s", capas);
    std::snprintf(e.formato, sizeof e.formato, "image/jpeg");
    e.minx = 452000;
    e.miny = 4477000;
    e.maxx = 452500;
    e.maxy = 4477500;
    return e;
  }

  // Runs the viewer for the request; the script runs once the action has ended, then the
  // picture is saved and the viewer closed with OK.
  void Ver(const RegPeticionVisorMapa& peticion, const std::string& png, const Guion& guion) {
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
      CDlgVistaGraficaCompleta* pantalla = nullptr;
      u.OnUi([&] {
        pantalla = dynamic_cast<CDlgVistaGraficaCompleta*>(CWnd::FromHandlePermanent(ventana));
      });
      if (!pantalla) return u.Fail("the viewer is not a full-screen graphic view");
      u.WaitFor([&] { return !pantalla->Ocupada(); }, "the viewer's action");
      u.Settle();
      guion(u, *pantalla, pantalla->Vista());
      u.Settle();
      u.SavePng(png);
      u.TapAt(240 - 18, 10);
    });
    EXPECT_EQ(MostrarVisorMapa(peticion), 1);
    ASSERT_TRUE(user.Finish());
  }

  static std::vector<int> Botones(CVistaMapa& vista) {
    std::vector<int> ids;
    const CBarraComandosMapa& barra = vista.BarraPrincipal();
    for (int i = 0; i < barra.NumeroBotones(); ++i) ids.push_back(barra.ObtenerBoton(i)->ObtenerIdNormal());
    return ids;
  }
  // A tap on the first button of that bitmap, at its cell's centre.
  static void TocarBoton(ScriptedUser& u, CVistaMapa& vista, int id) {
    CRect celda;
    u.OnUi([&] {
      const CBarraComandosMapa& barra = vista.BarraPrincipal();
      for (int i = 0; i < barra.NumeroBotones(); ++i)
        if (barra.ObtenerBoton(i)->ObtenerIdNormal() == id) {
          celda = barra.ObtenerBoton(i)->ObtenerRectangulo();
          break;
        }
    });
    if (celda.IsRectEmpty()) return u.Fail("no button " + std::to_string(id));
    u.TapClient(vista.m_hWnd, celda.CenterPoint().x, celda.CenterPoint().y);
    u.Settle();
  }
  // A tap on the view at a world point.
  static void TocarMundo(ScriptedUser& u, CVistaMapa& vista, double x, double y) {
    RegPunto3D pixel;
    int alto = 0;
    u.OnUi([&] {
      vista.MundoAPantalla(pixel, RegPunto3D{x, y, 0.0});
      alto = vista.ObtenerAltoBarra();
    });
    u.TapClient(vista.m_hWnd, static_cast<int>(pixel.X + 0.5), static_cast<int>(pixel.Y + 0.5) + alto);
    u.Settle();
  }
  static std::string Peticion(const std::vector<std::string>& peticiones, size_t i) {
    return i < peticiones.size() ? peticiones[i] : std::string();
  }

  testsupport::ServidorHttp servidor;
};

// The screen's choice, not yet stored, wins over the stored one; without a choice the
// stored one is drawn.
TEST_F(VisorMapaTest, TheWmsLayerOfTheChoiceGivenOrStoredWithItsBarAndNoStrip) {
  ASSERT_EQ(GuardarEleccionWMS(Eleccion("GUARDADA")), 1);
  const RegEleccionWMS pantalla = Eleccion("PNOA,Catastro");
  struct Caso {
    const RegEleccionWMS* eleccion;
    const char* capas;  // the LAYERS the server must be asked for
    const char* png;
  } casos[] = {{&pantalla, "LAYERS=PNOA,Catastro&", "visor_mapa_wms.png"},
               {nullptr, "LAYERS=GUARDADA&", "visor_mapa_wms_guardada.png"}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.capas);
    servidor.OlvidarPeticiones();
    std::vector<int> botones;
    int capasWMS = 0, alto = -1;
    bool franja = true;
    std::string titulo;
    RegExtension ventana, ampliada;
    Ver({nullptr, "WMS", ELEMENTO_DIBUJO_WMS, caso.eleccion}, caso.png,
        [&](ScriptedUser& u, CDlgVistaGraficaCompleta& p, CVistaMapa& v) {
          u.OnUi([&] {
            titulo = p.Titulo();
            botones = Botones(v);
            franja = v.EsVisibleCapaFranja();
            alto = v.ObtenerAltoFranja();
          });
          // Zoomed in, then the WMS button: the layer made anew, the view fitted to the
          // choice's box again.
          u.OnUi([&] {
            v.AmpliarZoom();
            v.ObtenerVentana(ampliada);
          });
          TocarBoton(u, v, BMP_ZOOM_EXTENSION);
          u.OnUi([&] {
            const CListaCapasMapa& capas = v.ObtenerCapas();
            capasWMS = capas.ObtenerCapa(capas.BuscarCapa(kCapaWMS))->NumeroEntidades();
            v.ObtenerVentana(ventana);
          });
        });
    EXPECT_EQ(titulo, "WMS");
    EXPECT_EQ(botones, (std::vector<int>{BMP_ZOOM_EXTENSION, BMP_ZOOM_VENTANA, BMP_AMPLIAR_ZOOM,
                                         BMP_REDUCIR_ZOOM, BMP_ZOOM_ANTERIOR, BMP_CAPAS,
                                         BMP_SELECCIONAR_PUNTO, BMP_MEDIR}));
    EXPECT_FALSE(franja);
    EXPECT_EQ(alto, 0);
    EXPECT_EQ(capasWMS, 1);
    EXPECT_LT(ampliada.ObtenerXMax() - ampliada.ObtenerXMin(), 400);
    // The window holds the whole box and is no wider than needed in one direction.
    EXPECT_LE(ventana.ObtenerXMin(), 452000 + 1e-6);
    EXPECT_GE(ventana.ObtenerXMax(), 452500 - 1e-6);
    EXPECT_LE(ventana.ObtenerYMin(), 4477000 + 1e-6);
    EXPECT_GE(ventana.ObtenerYMax(), 4477500 - 1e-6);
    EXPECT_TRUE(std::abs(ventana.ObtenerXMax() - ventana.ObtenerXMin() - 500) < 1 ||
                std::abs(ventana.ObtenerYMax() - ventana.ObtenerYMin() - 500) < 1);
    // The opening draw, the zoom and the button's draw asked for the layers of the case. The
    // layer downloads in the background and a draw that follows at once cancels the
    // download under way, so not every one of them need reach the server.
    const std::vector<std::string> peticiones = servidor.Peticiones();
    ASSERT_GE(peticiones.size(), 1u);
    for (const std::string& p : peticiones) EXPECT_NE(p.find(caso.capas), std::string::npos) << p;
    EXPECT_NE(Peticion(peticiones, 0).find("REQUEST=GetMap"), std::string::npos);
  }
}

TEST_F(VisorMapaTest, TheProjectsShapefilesAreLayersNamedAfterTheirFilesAndPickable) {
  ASSERT_EQ(CrearProyecto(kPrj, PROYECTO_ZQ), 1);
  std::snprintf(g_RutaProyecto, TAM_RUTA, "%s", kPrj);
  ObtenerCarpeta(g_CarpetaProyecto, g_RutaProyecto);
  for (const char* base : {"parcelas", "lineas"})
    for (const char* ext : {".shp", ".shx"})
      WriteDeviceFile(std::string("\\obra\\") + base + ext,
                      ReadFixture(std::string("shape/") + base + ext));
  // A file of the list that is gone adds nothing and stops nothing.
  for (const char* ruta : {"\\obra\\parcelas.shp", "\\obra\\falta.shp", "\\obra\\lineas.shp"})
    ASSERT_EQ(AsignarComponenteProyecto(ruta, COMPONENTE_SHAPES), 1);

  std::vector<int> botones;
  std::vector<std::pair<std::string, int>> capas;
  struct Toque {
    double x, y;
    bool ocultarLineas;
    const char* capa;  // the layer named in the selection; null: nothing selected
  };
  // (220, 200) is the end of a polyline of "lineas"; the parcels are over 100 m away.
  const Toque toques[] = {{220, 200, false, "lineas"},
                          {150, 150, false, nullptr},
                          {220, 200, true, nullptr}};
  std::vector<RegInfoEntidad> selecciones;
  std::string titulo;
  Ver({nullptr, "Shape", ELEMENTO_DIBUJO_SHAPES, nullptr}, "visor_mapa_shapes.png",
      [&](ScriptedUser& u, CDlgVistaGraficaCompleta& p, CVistaMapa& v) {
        u.OnUi([&] {
          titulo = p.Titulo();
          botones = Botones(v);
          const CListaCapasMapa& lista = v.ObtenerCapas();
          for (int i = 0; i < lista.NumeroCapas(); ++i)
            capas.emplace_back(lista.ObtenerCapa(i)->ObtenerNombre(),
                               lista.ObtenerCapa(i)->NumeroEntidades());
        });
        TocarBoton(u, v, BMP_SELECCIONAR_PUNTO);
        for (const Toque& t : toques) {
          u.OnUi([&] { v.FijarVisibleCapa("lineas", !t.ocultarLineas); });
          TocarMundo(u, v, t.x, t.y);
          u.OnUi([&] { selecciones.push_back(v.Seleccion()); });
        }
        u.OnUi([&] { v.FijarVisibleCapa("lineas", true); });
      });
  EXPECT_EQ(titulo, "Shape");
  EXPECT_EQ(botones, (std::vector<int>{BMP_ZOOM_EXTENSION, BMP_ZOOM_VENTANA, BMP_AMPLIAR_ZOOM,
                                       BMP_REDUCIR_ZOOM, BMP_CAPAS, BMP_SELECCIONAR_PUNTO,
                                       BMP_MEDIR}));
  // After the strip's layer: the shapefiles in the project's order (four rings and three
  // lines in shape_ref.txt), nothing for the missing one.
  ASSERT_GE(capas.size(), 2u);
  using Capas = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(Capas(capas.end() - 2, capas.end()), (Capas{{"parcelas", 4}, {"lineas", 3}}));
  for (const auto& c : capas) EXPECT_NE(c.first, "falta");
  ASSERT_EQ(selecciones.size(), 3u);
  for (size_t i = 0; i < selecciones.size(); ++i) {
    SCOPED_TRACE(i);
    const RegInfoEntidad& s = selecciones[i];
    if (!toques[i].capa) {
      EXPECT_STREQ(s.texto, "");
      continue;
    }
    EXPECT_NE(std::string(s.texto).find(toques[i].capa), std::string::npos) << s.texto;
    EXPECT_DOUBLE_EQ(s.x, toques[i].x);
    EXPECT_DOUBLE_EQ(s.y, toques[i].y);
  }
}

}  // namespace
}  // namespace pruebavistamapa
