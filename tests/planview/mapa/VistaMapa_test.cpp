// The map view's model: attachment, the world-to-screen transform and its inverse at the
// rotations that matter, the physical size from the display's millimetres, the strip of
// the scale-bar layer, the visibility remembered between views and the view kept between
// screens.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "platform/base/settings.h"
#include "platform/ui/display.h"
#include "tests/planview/mapa/VistaMapaPrueba.h"

namespace pruebavistamapa {
namespace {

TEST_F(VistaMapaTest, AttachmentSetsTheViewUpWithTheScaleBarLayerAndPanMode) {
  CVistaMapa& v = Crear(200, 150);
  int ancho = 0, alto = 0;
  v.ObtenerTamanoVentana(ancho, alto);
  EXPECT_EQ(ancho, 200);
  EXPECT_EQ(alto, 150);
  // The scale-bar layer exists, hidden while the strip is 0.
  ASSERT_EQ(v.ObtenerCapas().NumeroCapas(), 1);
  EXPECT_STREQ(v.ObtenerCapas().ObtenerCapa(0)->ObtenerNombre(), NombreCapaMapa(INDICE_CAPA_FRANJA));
  EXPECT_FALSE(v.EsVisibleCapaFranja());
  EXPECT_EQ(v.ObtenerModo(), MODO_DESPLAZAMIENTO);
  EXPECT_TRUE(v.EsPrimerDibujo());
  EXPECT_EQ(v.ObtenerEscala(), ESCALA_SIN_FIJAR);
  EXPECT_EQ(v.ObtenerColorPrimerPlano(), RGB(0, 0, 0));
  v.FijarColorFondo(RGB(10, 200, 255));
  EXPECT_EQ(v.ObtenerColorPrimerPlano(), RGB(245, 55, 0));
}

TEST_F(VistaMapaTest, APlacedViewMovesToItsPositionWithTheSizeGiven) {
  vista = std::make_unique<CVistaMapa>();
  vista->FijarPosicionVentana(0, 22);
  vista->FijarTamanoVentana(240, 299);
  ventana = CreateWindowEx(0, "VistaMapa", "", WS_CHILD | WS_VISIBLE, 5, 5, 100, 100, padre,
                           nullptr, nullptr, nullptr);
  ASSERT_TRUE(vista->SubclassWindow(ventana));
  RECT r{};
  GetWindowRect(ventana, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 22);
  EXPECT_EQ(r.right - r.left, 240);
  EXPECT_EQ(r.bottom - r.top, 299);
  EXPECT_EQ(vista->ZonaDePunto(239, 298), ZONA_DIBUJO);
  EXPECT_EQ(vista->ZonaDePunto(240, 10), ZONA_FUERA);
}

TEST_F(VistaMapaTest, WorldToScreenAtTheRotationsThatMatter) {
  // Drawing area 240 x 300 (no bar, no strip): centre pixel (120, 150); 2 pixels a metre.
  CVistaMapa& v = Crear();
  Preparar();
  Ventana(1000.0, 2000.0, 2.0);
  RegPunto3D centro;
  v.ObtenerCentroVentana(centro);
  const double s2 = 2.0 * std::sqrt(0.5);
  struct Caso {
    double rotacion;
    double dx, dy;  // metres from the window's centre
    double px, py;  // the pixel, worked by hand
  } casos[] = {
      {0.0, 0, 0, 120, 150},     {0.0, 1, 0, 122, 150},       {0.0, 0, 1, 120, 148},
      {50.0, 1, 0, 120 + s2, 150 - s2},                         {50.0, 0, 1, 120 - s2, 150 - s2},
      {100.0, 0, 1, 118, 150},   {100.0, 1, 0, 120, 148},     {300.0, 0, 1, 122, 150},
      {300.0, 1, 0, 120, 152},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.rotacion);
    v.FijarRotacion(c.rotacion);
    RegPunto3D pixel;
    v.MundoAPantalla(pixel, P(centro.X + c.dx, centro.Y + c.dy, 7.5));
    EXPECT_NEAR(pixel.X, c.px, 1e-9);
    EXPECT_NEAR(pixel.Y, c.py, 1e-9);
    EXPECT_EQ(pixel.Z, 7.5);
  }
  // The heading rotation adds to the map rotation: 60 + 40 is a quarter turn.
  v.FijarRotacion(60.0);
  v.FijarRotacionRumbo(40.0);
  RegPunto3D pixel;
  v.MundoAPantalla(pixel, P(centro.X, centro.Y + 1));
  EXPECT_NEAR(pixel.X, 118.0, 1e-9);
  // Out-of-range rotations are ignored.
  for (double fuera : {-0.1, 400.0, 399.99995}) {
    v.FijarRotacion(fuera);
    EXPECT_EQ(v.ObtenerRotacion(), 60.0);
  }
}

TEST_F(VistaMapaTest, ScreenToWorldReturnsThePixelAndUsesAlmostAQuarterTurnAtExactlyOne) {
  CVistaMapa& v = Crear();
  Preparar();
  Ventana(500000.0, 4400000.0, 0.8);
  for (double rotacion : {0.0, 50.0, 123.4567, 100.0, 300.0}) {
    SCOPED_TRACE(rotacion);
    v.FijarRotacion(rotacion);
    for (RegPunto3D pixel : {P(0, 0), P(239, 299), P(17.25, 230.5), P(120, 150)}) {
      RegPunto3D mundo, vuelta;
      v.PantallaAMundo(mundo, pixel);
      v.MundoAPantalla(vuelta, mundo);
      const double distancia = std::hypot(pixel.X - 120.0, pixel.Y - 150.0);
      if (rotacion == 100.0 || rotacion == 300.0) {
        // The inverse turns by 0.0001 gon less: a return off by at most 1.6e-6 of the
        // distance from the centre, yet not exact away from it.
        const double error = std::hypot(vuelta.X - pixel.X, vuelta.Y - pixel.Y);
        EXPECT_LE(error, 1.6e-6 * distancia + 1e-9);
        if (distancia > 100) {
          EXPECT_GT(error, 1e-5);
        }
      } else {
        EXPECT_NEAR(vuelta.X, pixel.X, 1e-6);
        EXPECT_NEAR(vuelta.Y, pixel.Y, 1e-6);
      }
    }
  }
}

TEST_F(VistaMapaTest, ScaleToTheWindowTakesTheTighterSideAndIgnoresAMissingSide) {
  CVistaMapa& v = Crear();
  Preparar();  // drawing area 240 x 300
  struct Caso {
    RegExtension ventana;
    double escala;
  } casos[] = {
      {RegExtension(0, 0, 120, 100), 2.0},      // 240 / 120 against 300 / 100
      {RegExtension(0, 0, 24, 600), 0.5},       // 10 against 0.5
      {RegExtension(0, 0, 0, 30), 10.0},        // no width: the height decides
      {RegExtension(5, 5, 5, 5), 100000000.0},  // a point
  };
  for (const Caso& c : casos) {
    v.FijarVentana(c.ventana);
    v.AjustarEscalaAVentana();
    EXPECT_DOUBLE_EQ(v.ObtenerEscala(), c.escala);
  }
  // The proportions of the drawing area around the same centre.
  v.FijarVentana(RegExtension(0, 0, 120, 100));
  v.AjustarEscalaAVentana();
  v.AjustarVentanaAProporcion();
  RegExtension w;
  v.ObtenerVentana(w);
  EXPECT_DOUBLE_EQ(w.ObtenerXMin(), 0.0);
  EXPECT_DOUBLE_EQ(w.ObtenerXMax(), 120.0);
  EXPECT_DOUBLE_EQ(w.ObtenerYMin(), 50.0 - 75.0);
  EXPECT_DOUBLE_EQ(w.ObtenerYMax(), 50.0 + 75.0);
}

TEST_F(VistaMapaTest, HidingTheScaleBarLayerGivesTheDrawingAreaItsStrip) {
  CVistaMapa& v = Crear();
  Preparar(true);
  int ancho = 0, alto = 0;
  v.ObtenerTamanoDibujo(ancho, alto);
  EXPECT_EQ(alto, kAlto - ALTO_FRANJA_ESCALA);
  EXPECT_EQ(v.ZonaDePunto(10, kAlto - 5), ZONA_FRANJA);
  v.FijarVisibleCapa("ESCALA", false);  // the layer's name in another case
  EXPECT_EQ(v.ObtenerAltoFranja(), 0);
  v.PrepararVista();
  v.ObtenerTamanoDibujo(ancho, alto);
  EXPECT_EQ(alto, kAlto);
  // All layers visible again brings the strip back.
  v.FijarVisibleTodas(true);
  EXPECT_EQ(v.ObtenerAltoFranja(), ALTO_FRANJA_ESCALA);
}

TEST_F(VistaMapaTest, VisibilityIsRememberedBetweenViewsButNotTheStripsAndNamesAreCut) {
  const std::string largo = "Capa de un nombre de mas de 32 letras";
  {
    CVistaMapa& v = Crear();
    Anadir("Muro", 0, 0);
    Anadir(largo.c_str(), 1, 1);
    v.FijarVisibleCapa("Muro", false);
    v.FijarVisibleCapa(NombreCapaMapa(INDICE_CAPA_FRANJA), true);
    vista.reset();  // its destructor remembers
  }
  ASSERT_EQ(NumeroVisibilidadesRecordadas(), 2);
  char nombre[TAM_NOMBRE_CAPA_MAPA];
  int visible = 1;
  ASSERT_TRUE(ObtenerVisibilidadRecordada(0, nombre, &visible));
  EXPECT_STREQ(nombre, "Muro");
  EXPECT_EQ(visible, 0);
  ASSERT_TRUE(ObtenerVisibilidadRecordada(1, nombre, &visible));
  EXPECT_EQ(std::string(nombre), largo.substr(0, 32));
  // The next view gets the layer, hidden, before any entity arrives; the strip is its own.
  CVistaMapa& otra = Crear();
  EXPECT_TRUE(otra.ObtenerCapas().ExisteCapa("MURO"));
  EXPECT_FALSE(otra.ObtenerCapas().EsVisible("Muro"));
  EXPECT_FALSE(otra.EsVisibleCapaFranja());
  // A view that does not remember leaves the list alone.
  otra.NoRecordarVisibilidad();
  otra.FijarVisibleCapa("Muro", true);
  vista.reset();
  ASSERT_TRUE(ObtenerVisibilidadRecordada(0, nombre, &visible));
  EXPECT_EQ(visible, 0);
}

TEST_F(VistaMapaTest, TheViewKeptBetweenScreensMovesOnlyWithFlagOne) {
  CVistaMapa& v = Crear();
  Preparar(true);
  v.FijarEscala(3.5);
  v.FijarVentana(RegExtension(1, 2, 3, 4));
  v.FijarFactorDibujo(10);
  v.GuardarEstadoVista(0);
  EXPECT_EQ(g_EstadoVistaMapa.escala, ESCALA_SIN_FIJAR);
  v.GuardarEstadoVista(1);
  EXPECT_EQ(g_EstadoVistaMapa.escala, 3.5);
  EXPECT_TRUE(g_EstadoVistaMapa.ventana == RegExtension(1, 2, 3, 4));
  EXPECT_EQ(g_EstadoVistaMapa.factorDibujo, 10);
  EXPECT_EQ(g_EstadoVistaMapa.altoFranja, ALTO_FRANJA_ESCALA);
  CVistaMapa::BorrarEstadoVista(2);
  EXPECT_EQ(g_EstadoVistaMapa.escala, 3.5);
  CVistaMapa::BorrarEstadoVista(1);
  EXPECT_EQ(g_EstadoVistaMapa.escala, ESCALA_SIN_FIJAR);
  EXPECT_TRUE(g_EstadoVistaMapa.ventana == RegExtension());
  EXPECT_EQ(g_EstadoVistaMapa.altoFranja, 0);
  EXPECT_EQ(g_EstadoVistaMapa.factorDibujo, 10);  // the factor stays
  g_EstadoVistaMapa.factorDibujo = 5;
}

TEST_F(VistaMapaTest, LayerOperationsByNameAndIndex) {
  CVistaMapa& v = Crear();
  Anadir("A", 0, 0);
  Anadir("a", 1, 0);  // the same layer
  Anadir("B", 2, 0);
  EXPECT_EQ(v.ObtenerCapas().NumeroCapas(), 3);
  EXPECT_EQ(v.NumeroEntidades(), 3);
  v.FijarVisibleCapaIndice(2, false);
  v.FijarVisibleCapaIndice(7, false);  // no such layer: nothing
  CListaCapasMapa copia;
  v.CopiarCapas(copia);
  ASSERT_EQ(copia.NumeroCapas(), 3);
  EXPECT_EQ(copia.NumeroEntidades(), 0);
  EXPECT_TRUE(copia.ObtenerCapa(1)->EsVisible());
  EXPECT_FALSE(copia.ObtenerCapa(2)->EsVisible());
  v.VaciarCapa("A");
  EXPECT_EQ(v.NumeroEntidades(), 1);
  EXPECT_TRUE(v.ObtenerCapas().ExisteCapa("A"));
  v.BorrarEntidades();
  EXPECT_EQ(v.NumeroEntidades(), 0);
  EXPECT_EQ(v.ObtenerCapas().NumeroCapas(), 3);
}

// The display's millimetres are read once, as the user interface starts: a process of its
// own (ctest runs each test in one) whose plataforma.ini gives them.
class VistaMapaMilimetrosTest : public VistaMapaTest {
 protected:
  void SetUp() override {
    testsupport::DeviceTest::SetUp();
    std::ofstream ini(ProgramFolder() + "/plataforma.ini");
    ini << "DisplayWidthMm=60\nDisplayHeightMm=80\n";
    ini.close();
    platform::SetProgramFolderNative(ProgramFolder());
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ASSERT_TRUE(platform::ui::Initialize());
    if (platform::ui::DisplayHeightMm() != 80) {
      GTEST_SKIP() << "the display was started by an earlier test of this process";
    }
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    padre = CreateWindowEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, kAncho, kAlto, nullptr,
                           nullptr, nullptr, nullptr);
  }
};

TEST_F(VistaMapaMilimetrosTest, ThePhysicalHeightAndTheScaleComeFromPlataformaIni) {
  CVistaMapa& v = Crear();
  Preparar(true);  // drawing area 240 x 280 of a 240 x 320 display of 60 x 80 mm
  EXPECT_DOUBLE_EQ(v.ObtenerAltoFisico(), 280 * 0.080 / 320);  // 0.07 m
  EXPECT_DOUBLE_EQ(v.ObtenerAnchoFisico(), 240 * 0.060 / 240);
  Anadir("A", 0, 0);
  Anadir("A", 700, 700);
  v.Regenerar();
  // The data's 700 m fill the width, 240 px; the window's height is 280 / 240 of that.
  EXPECT_NEAR(v.ObtenerDenominadorEscala(), 700.0 * 280 / 240 / 0.07, 1e-6);
}

}  // namespace
}  // namespace pruebavistamapa
