// The drawings of the projects menu: greyed until the project drawing is installed; then the
// graphic view with the items of the drawing in their order, its title, and the files a
// drawing needs checked before the view opens. The tools menu's area: taps on bases measure
// at once and OK gives the area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "collection/EntradasTomaDatos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "planview/dibujo/VisorMapaCompleto.h"
#include "planview/mapa/BarraComandosMapa.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "planview/mapa/EntradasVistaMapa.h"
#include "platform/base/files.h"
#include "platform/ui/display.h"
#include "project/Proyecto.h"
#include "resources/dialogos/FicherosArbol.h"
#include "resources/dialogos/VistaGraficaCompleta.h"
#include "roadmodel/Superficie.h"
#include "shell/ComandosDatos.h"
#include "shell/ComandosHerramientas.h"
#include "shell/DibujosProyecto.h"
#include "tests/shell/ShellPrueba.h"

namespace {

using testsupport::ScriptedUser;

std::vector<int> g_elementos;
int g_dibujos = 0;
// The area the recorded drawing shows.
RegExtension g_ventanaDibujo(480, 940, 600, 1040);
// Draws nothing; the view shows g_ventanaDibujo.
void DibujoAnotado(CVistaMapa* vista, const int* elementos, int n, const char*) {
  // The drawing job runs on the view's worker; what the test reads, and the view's fields,
  // are the interface thread's.
  std::vector<int> pedidos(elementos, elementos + n);
  platform::ui::RunOnUiThread([vista, pedidos] {
    g_elementos = pedidos;
    ++g_dibujos;
    vista->FijarVentana(g_ventanaDibujo);
    vista->AjustarEscalaAVentana();
  });
}

// The display pixel of a world point of the view, once the view's scale fits g_ventanaDibujo
// on its drawing area (the drawing job ran before the area had a size).
POINT PixelPantalla(CVistaMapa& vista, double x, double y) {
  vista.FijarVentana(g_ventanaDibujo);
  vista.AjustarEscalaAVentana();
  RegPunto3D pixel{};
  vista.MundoAPantalla(pixel, RegPunto3D{x, y, 0.0});
  POINT p{static_cast<LONG>(pixel.X), static_cast<LONG>(pixel.Y) + vista.ObtenerAltoBarra()};
  ClientToScreen(vista.GetSafeHwnd(), &p);
  return p;
}

CDlgVistaGraficaCompleta* VistaDe(HWND ventana) {
  return dynamic_cast<CDlgVistaGraficaCompleta*>(CWnd::FromHandlePermanent(ventana));
}

class DibujosMenuTest : public pruebas_shell::PantallaProgramaTest {
 protected:
  void SetUp() override {
    PantallaProgramaTest::SetUp();
    CreateDirectory("\\obra");
    ASSERT_EQ(CrearProyecto("\\obra\\obra.prj", PROYECTO_ZQ), 1);
    std::strcpy(g_RutaProyecto, "\\obra\\obra.prj");
    std::strcpy(g_CarpetaProyecto, "\\obra\\");
    g_elementos.clear();
    g_dibujos = 0;
  }
  void TearDown() override {
    FijarDibujoProyectoVista(nullptr);
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    PantallaProgramaTest::TearDown();
  }
  // The command of the vez-th row of the projects menu with that text (from 0).
  static ComandoMenuPrincipal Comando(int f, int g, int i, int vez) {
    int n = 0;
    const RegEntradaTablaMenu* tabla = TablaMenuProyecto(&n);
    return pruebas_shell::ComandoDeTabla(tabla, n, f, g, i, vez);
  }
};

TEST_F(DibujosMenuTest, TheDrawingOfTheProjectsPointsHasItsItemsAndTitle) {
  EXPECT_EQ(HayDibujoProyecto(), 0);
  FijarDibujoProyectoVista(&DibujoAnotado);
  EXPECT_EQ(HayDibujoProyecto(), 1);
  WriteDeviceFile("\\obra\\obra.pun", "P1 10 20 30 X\n");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.pun", COMPONENTE_PUNTOS), 1);
  const ComandoMenuPrincipal dibujarPuntos = Comando(2, 0, 21, 0);
  ASSERT_NE(dibujarPuntos, nullptr);
  std::string titulo;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
    auto* vista = dynamic_cast<CDlgVistaGraficaCompleta*>(CWnd::FromHandlePermanent(ventana));
    ASSERT_NE(vista, nullptr);
    u.WaitFor([&] { return !vista->Ocupada(); }, "the view drawn");
    u.OnUi([&] { titulo = vista->Titulo(); });
    u.SavePng("dibujo_puntos.png");
    u.TapAt(240 - 18, 10);
  });
  dibujarPuntos(nullptr, 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(g_dibujos, 1);
  EXPECT_EQ(g_elementos, (std::vector<int>{0, 6}));
  EXPECT_EQ(titulo, ObtenerMensaje(0, 1, 7));
}

TEST_F(DibujosMenuTest, ADrawingWhoseFileIsMissingOpensNoView) {
  FijarDibujoProyectoVista(&DibujoAnotado);
  struct Caso {
    ComandoMenuPrincipal comando;
    std::string mensaje;
  } const casos[] = {
      {Comando(2, 0, 21, 0), ObtenerMensaje(0, 5, 47)},   // points
      {Comando(0, 1, 22, 1), ObtenerMensaje(1, 5, 173)},  // longitudinal profile
      {Comando(2, 0, 21, 4), ObtenerMensaje(0, 4, 59)},   // cartography
      {Comando(2, 0, 21, 5), ObtenerMensaje(1, 5, 182)},  // surface
  };
  for (const Caso& c : casos) {
    ASSERT_NE(c.comando, nullptr) << c.mensaje;
    std::string caja;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) { caja = u.AnswerBox(IDOK); });
    c.comando(nullptr, 0);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, c.mensaje);
  }
  EXPECT_EQ(g_dibujos, 0);
}

// A tap on the alignment drawing tells the chainage, offset and azimuth of the tapped point:
// on the fixture's first straight (heading east from 500, 1000) the chainage is the easting
// past 500 and the offset the distance south of 1000 (to the right, positive).
TEST_F(DibujosMenuTest, ATapOnTheAlignmentTellsItsChainageOffsetAndAzimuth) {
  FijarDibujoProyectoVista(&DibujoAnotado);
  g_UnidadAngular = UNIDAD_GONS;
  WriteDeviceFile("\\obra\\arco.eje", testsupport::ReadFixture("menus/eje_arco.eje"));
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\arco.eje", COMPONENTE_EJE), 1);
  const ComandoMenuPrincipal dibujarEje = Comando(2, 0, 21, 2);
  ASSERT_NE(dibujarEje, nullptr);
  std::string texto;
  double x = 0, y = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
    auto* pantalla = dynamic_cast<CDlgVistaGraficaCompleta*>(CWnd::FromHandlePermanent(ventana));
    ASSERT_NE(pantalla, nullptr);
    u.WaitFor([&] { return !pantalla->Ocupada(); }, "the view drawn");
    POINT toque{};
    u.OnUi([&] {
      pantalla->Vista().PulsarBotonBarra(BMP_SELECCIONAR_PUNTO);
      toque = PixelPantalla(pantalla->Vista(), 525.0, 1003.0);
    });
    u.TapAt(toque.x, toque.y);
    u.Settle();
    u.OnUi([&] {
      texto = pantalla->Vista().Seleccion().texto;
      pantalla->Vista().ObtenerPuntoSeleccionado(x, y);
    });
    u.SavePng("dibujo_eje_seleccion.png");
    u.TapAt(240 - 18, 10);
  });
  dibujarEje(nullptr, 0);
  ASSERT_TRUE(user.Finish());
  // The three numbers of the text, in order.
  std::vector<double> numeros;
  for (const char* c = texto.c_str(); *c;) {
    char* fin = nullptr;
    const double v = std::strtod(c, &fin);
    if (fin != c && (std::isdigit(static_cast<unsigned char>(*c)) || *c == '-')) {
      numeros.push_back(v);
      c = fin;
    } else {
      ++c;
    }
  }
  ASSERT_EQ(numeros.size(), 3u) << texto;
  const double pk = numeros[0], desplazamiento = numeros[1], azimut = numeros[2];
  // The tap lands within a pixel or two of the point aimed at, beside the first straight.
  ASSERT_NEAR(x, 525.0, 1.0);
  ASSERT_NEAR(y, 1003.0, 1.0);
  EXPECT_NEAR(pk, x - 500.0, 0.0006);
  EXPECT_NEAR(desplazamiento, 1000.0 - y, 0.0006);  // positive to the right: the south
  EXPECT_NEAR(azimut, 100.0, 0.00006);
}

// The surface drawing: a tap tells the surface's elevation there (one triangle whose plane is
// z = 10 + 0.1 x + 0.2 y), and a rectangle drawn with the window button opens the surface
// inside it in a second view.
TEST_F(DibujosMenuTest, TheSurfaceDrawingTellsElevationsAndOpensAWindowOfIt) {
  FijarDibujoProyectoVista(&DibujoAnotado);
  g_ventanaDibujo = RegExtension(-10, -10, 110, 110);
  WriteDeviceFile("\\obra\\sup.txt", "3\n0 0 10\n100 0 20\n0 100 30\n1\n0 1 2\n");
  {
    CSuperficie superficie;
    ASSERT_EQ(superficie.ImportarTexto("\\obra\\sup.txt"), 1);
    ASSERT_GT(superficie.Grabar("\\obra\\obra.sup"), 0);
  }
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.sup", COMPONENTE_SUPERFICIE), 1);
  const ComandoMenuPrincipal dibujarSuperficie = Comando(2, 0, 21, 5);
  ASSERT_NE(dibujarSuperficie, nullptr);
  std::string texto, tituloVentana;
  std::vector<int> elementosVentana;
  double x = 0, y = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
    CDlgVistaGraficaCompleta* pantalla = VistaDe(ventana);
    ASSERT_NE(pantalla, nullptr);
    u.WaitFor([&] { return !pantalla->Ocupada(); }, "the view drawn");
    POINT toque{};
    u.OnUi([&] {
      pantalla->Vista().PulsarBotonBarra(BMP_SELECCIONAR_PUNTO);
      toque = PixelPantalla(pantalla->Vista(), 20.0, 30.0);
    });
    u.TapAt(toque.x, toque.y);
    u.Settle();
    u.OnUi([&] {
      texto = pantalla->Vista().Seleccion().texto;
      pantalla->Vista().ObtenerPuntoSeleccionado(x, y);
    });
    POINT desde{}, hasta{};
    u.OnUi([&] {
      pantalla->Vista().PulsarBotonBarra(BMP_RECTANGULO);
      desde = PixelPantalla(pantalla->Vista(), 10.0, 40.0);
      hasta = PixelPantalla(pantalla->Vista(), 40.0, 10.0);
    });
    u.PenDown(desde.x, desde.y);
    u.PenMove((desde.x + hasta.x) / 2, (desde.y + hasta.y) / 2);
    u.PenMove(hasta.x, hasta.y);
    u.PenUp(hasta.x, hasta.y);
    u.WaitFor([] { return g_dibujos == 2; }, "the window of the surface drawn");
    HWND segunda = u.ActiveWindow();
    u.WaitFor([&] { return VistaDe(segunda) && !VistaDe(segunda)->Ocupada(); }, "the window view");
    u.OnUi([&] { tituloVentana = VistaDe(segunda)->Titulo(); });
    elementosVentana = g_elementos;
    u.SavePng("dibujo_superficie_ventana.png");
    u.TapAt(240 - 18, 10);
    u.WaitFor([segunda] { return !IsWindow(segunda); }, "the window view closed");
    u.TapAt(240 - 18, 10);
  });
  dibujarSuperficie(nullptr, 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(g_elementos, (std::vector<int>{12}));
  EXPECT_EQ(elementosVentana, (std::vector<int>{12}));
  EXPECT_EQ(tituloVentana, ObtenerMensaje(0, 9, 38));
  char esperado[256];
  std::snprintf(esperado, sizeof esperado, ObtenerMensaje(1, 5, 181), 10 + 0.1 * x + 0.2 * y);
  EXPECT_EQ(texto, esperado);
  EXPECT_NEAR(x, 20.0, 1.0);
  EXPECT_NEAR(y, 30.0, 1.0);
}

}  // namespace

namespace {

int g_factorPedido = 0;
// The factor screen: OK with 10 after noting the factor it opened on.
int FactorDiez(int actual, int* elegido) {
  g_factorPedido = actual;
  *elegido = 10;
  return 1;
}

// The heights of the profile's segments of the view's layers (their first ends).
std::vector<double> AlturasPerfil(CVistaMapa& vista) {
  std::vector<double> ys;
  CListaCapasMapa& capas = vista.ObtenerCapas();
  for (int c = 0; c < capas.NumeroCapas(); ++c) {
    RegCapaMapa* capa = capas.ObtenerCapa(c);
    for (int k = 0; capa && k < capa->NumeroEntidades(); ++k)
      if (auto* s = dynamic_cast<CSegmentoMapa*>(capa->ObtenerEntidad(k))) {
        RegPunto3D a, b;
        s->ObtenerExtremos(a, b);
        ys.push_back(a.Y);
      }
  }
  return ys;
}

// The longitudinal profile's factor button draws the profile again at the factor chosen:
// the drawing's own items, not an empty view.
TEST_F(DibujosMenuTest, TheProfilesFactorButtonDrawsTheProfileAgainAtTheNewFactor) {
  FijarDibujoProyectoVista(&DibujarProyectoEnVista);
  FijarPantallaFactorDibujo(&FactorDiez);
  // The drawing job reads the configuration.
  const std::string rutaConfiguracion = g_RutaConfiguracion;
  CreateDirectory("\\msl");
  std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "\\msl\\config.ini");
  ASSERT_EQ(CrearConfiguracionDefecto(), 1);
  g_EstadoVistaMapa.factorDibujo = 5;
  WriteDeviceFile("\\obra\\perfil.lon", "0.000 100.000 a\n50.000 102.500 b\n100.000 101.000 c\n");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\perfil.lon", COMPONENTE_LONGITUDINAL), 1);
  const ComandoMenuPrincipal dibujarPerfil = Comando(0, 1, 22, 1);
  ASSERT_NE(dibujarPerfil, nullptr);
  std::vector<double> antes, despues;
  int factor = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
    CDlgVistaGraficaCompleta* pantalla = VistaDe(ventana);
    ASSERT_NE(pantalla, nullptr);
    u.WaitFor([&] { return !pantalla->Ocupada(); }, "the view drawn");
    u.OnUi([&] { antes = AlturasPerfil(pantalla->Vista()); });
    u.OnUi([&] { pantalla->Vista().PulsarBotonBarra(BMP_FACTOR); });
    u.Settle();
    u.OnUi([&] {
      despues = AlturasPerfil(pantalla->Vista());
      factor = pantalla->Vista().ObtenerFactorDibujo();
    });
    u.SavePng("dibujo_longitudinal_factor.png");
    u.TapAt(240 - 18, 10);
  });
  dibujarPerfil(nullptr, 0);
  ASSERT_TRUE(user.Finish());
  FijarPantallaFactorDibujo(nullptr);
  std::snprintf(g_RutaConfiguracion, sizeof g_RutaConfiguracion, "%s", rutaConfiguracion.c_str());
  EXPECT_EQ(g_factorPedido, 5);
  EXPECT_EQ(factor, 10);
  ASSERT_FALSE(antes.empty());
  // Drawn again, not left empty (the frame's ticks follow the new heights), and taller:
  // each height twice as far from the frame's base as before (5 to 10).
  ASSERT_FALSE(despues.empty());
  const auto extension = [](const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end());
  };
  EXPECT_GT(extension(despues), extension(antes) * 1.5);
}

// Four bases at the corners of a square of side 40 m, drawn as the project drawing draws them.
const RegPunto3D kBasesArea[] = {{500, 960, 0}, {540, 960, 0}, {540, 1000, 0}, {500, 1000, 0}};
void DibujoConBases(CVistaMapa* vista, const int* elementos, int n, const char* filtro) {
  DibujoAnotado(vista, elementos, n, filtro);
  platform::ui::RunOnUiThread([vista] {
    const char* nombres[] = {"B1", "B2", "B3", "B4"};
    for (int i = 0; i < 4; ++i) {
      vista->AnadirEntidad(ObtenerMensaje(0, 4, 135),
                           new CPuntoTopograficoColorMapa(kBasesArea[i], nombres[i]));
    }
  });
}

// Tools, area: the view measures from its start, so that each tap takes the base beside it
// (a metre off each corner, inwards); OK with two corners asks for three and stays, OK with
// four gives the square's area and the length of its three sides walked (the closing side is
// not counted), then closes.
TEST_F(DibujosMenuTest, TheToolsAreaTakesTheTappedBasesAndOkGivesTheArea) {
  g_ventanaDibujo = RegExtension(480, 940, 600, 1040);  // the surface test moves it
  FijarDibujoProyectoVista(&DibujoConBases);
  int n = 0;
  const RegEntradaTablaMenu* tabla = TablaMenuHerramientas(&n);
  const ComandoMenuPrincipal area = pruebas_shell::ComandoDeTabla(tabla, n, 2, 0, 85);
  ASSERT_NE(area, nullptr);
  const double toques[4][2] = {{501, 961}, {539, 961}, {539, 999}, {501, 999}};
  std::string faltan, resultado;
  bool abiertaTrasAviso = false;
  int medidos = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_GRAFICA_COMPLETA);
    CDlgVistaGraficaCompleta* pantalla = VistaDe(ventana);
    ASSERT_NE(pantalla, nullptr);
    u.WaitFor([&] { return !pantalla->Ocupada(); }, "the view drawn");
    u.Settle();
    auto tocar = [&](int i) {
      POINT toque{};
      u.OnUi([&] { toque = PixelPantalla(pantalla->Vista(), toques[i][0], toques[i][1]); });
      u.TapAt(toque.x, toque.y);
      u.Settle();
    };
    tocar(0);
    tocar(1);
    u.TapAt(240 - 18, 10);
    faltan = u.AnswerBox(IDOK);
    u.WaitFor([&] { return u.ActiveWindow() == ventana; }, "the view again");
    abiertaTrasAviso = true;
    tocar(2);
    tocar(3);
    u.OnUi([&] { medidos = pantalla->Vista().NumeroPuntosMedicion(); });
    u.SavePng("dibujo_area.png");
    u.TapAt(240 - 18, 10);
    resultado = u.AnswerBox(IDOK);
  });
  area(nullptr, 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(faltan, ObtenerMensaje(0, 4, 50));
  EXPECT_TRUE(abiertaTrasAviso);
  EXPECT_EQ(medidos, 4);
  // 40 x 40 m; three sides of 40 m.
  char esperado[256];
  std::snprintf(esperado, sizeof esperado, "%s : %0.3lf m\xC2\xB2\n\n%s : %0.3lf m",
                ObtenerMensaje(0, 1, 52), 1600.0, ObtenerMensaje(0, 1, 53), 120.0);
  EXPECT_EQ(resultado, esperado);
}

// The project's raster images are reached from the projects menu's cartography submenu: its
// images entry opens their tree, which lists the image the project names (root, folder, file).
TEST_F(DibujosMenuTest, TheCartographySubmenuOpensTheProjectsImages) {
  WriteDeviceFile("\\obra\\orto.jpg", "");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\orto.jpg", COMPONENTE_IMAGENES), 1);
  int n = 0;
  const RegEntradaTablaMenu* tabla = TablaMenuProyecto(&n);
  ComandoMenuPrincipal imagenes = nullptr;
  bool enCartografia = false;
  for (int k = 0; k < n; ++k) {
    const RegEntradaTablaMenu& e = tabla[k];
    const bool cartografia = e.fichero == 2 && e.grupo == 0 && e.indice == 14 && !e.textoFijo;
    if (e.tipo == ENTRADA_INICIO_SUBMENU && cartografia) enCartografia = true;
    if (e.tipo == ENTRADA_FIN_SUBMENU && cartografia) enCartografia = false;
    if (enCartografia && e.tipo == ENTRADA_COMANDO && e.textoFijo &&
        std::strcmp(e.textoFijo, " Imágenes") == 0)
      imagenes = e.comando;
  }
  ASSERT_NE(imagenes, nullptr);
  UINT elementos = 0;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_FICHEROS_ARBOL);
    HWND arbol = u.Control(IDC_FICHEROS_ARBOL);
    u.OnUi([&] { elementos = static_cast<UINT>(SendMessage(arbol, TVM_GETCOUNT, 0, 0)); });
    u.SavePng("cartografia_imagenes.png");
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  });
  imagenes(nullptr, 0);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(elementos, 3u);
}

}  // namespace
