// The six main menus as the main window builds them for each kind of instrument (the test
// driver modules: plain, remote control, robotic, robotic in remote control, tracking): the
// conditional rows of the stake-out and tools menus, the structure of every menu, the rows
// greyed while the screen they open has not been provided, and a provided row running its
// screen with the main window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "instrument/ConfiguracionVentana.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"
#include "resources/dialogos/MenuPrincipal.h"
#include "shell/DlgMenuPrincipal.h"
#include "shell/MenusPrincipales.h"
#include "shell/PantallasMenu.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/shell/ShellPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

// One entry of a built menu: its kind, its text and whether it can be chosen.
struct Entrada {
  int tipo;
  std::string texto;
  bool elegible;
};
using Menu = std::vector<Entrada>;

std::string Texto(int f, int g, int i, bool blanco = false) {
  return (blanco ? " " : "") + std::string(ObtenerMensaje(f, g, i));
}

struct CasoEquipo {
  const char* modulo;
  int robotizada;  // what EsRobotizada answers
  bool rc;
};

// The tapped screen of a provided entry, with what it was given.
struct Apertura {
  CWnd* padre = nullptr;
  int valor = -1;
  int veces = 0;
};
Apertura g_apertura;
int PantallaAnotada(CWnd* padre, const char*, int valor) {
  g_apertura.padre = padre;
  g_apertura.valor = valor;
  ++g_apertura.veces;
  return 1;
}

class MenusEquiposTest : public pruebas::EquipoTestSobre<testsupport::ScreenTest>,
                         public ::testing::WithParamInterface<CasoEquipo> {
 protected:
  void SetUp() override {
    EquipoTestSobre::SetUp();
    RestablecerConfiguracionVentana();
    std::strcpy(g_RutaProyecto, "\\Storage Card\\obra\\tunel.prj");
    std::strcpy(g_CarpetaProyecto, "\\Storage Card\\obra\\");
    CreateDirectory("\\Storage Card\\obra");
    // No screen behind any entry but those each test provides.
    for (int p = 0; p < NUM_PANTALLAS_MENU; ++p) FijarPantallaMenu(p, nullptr);
    g_apertura = Apertura{};
  }
  void TearDown() override {
    for (int menu = 0; menu < NUM_MENUS_PRINCIPALES; ++menu)
      FijarConstructorMenuPrincipal(menu, nullptr);
    for (int p = 0; p < NUM_PANTALLAS_MENU; ++p) FijarPantallaMenu(p, nullptr);
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    EquipoTestSobre::TearDown();
  }
  static void TocarBoton(ScriptedUser& u, const CDlgBase& v, int boton) {
    pruebas_shell::TocarBotonPrincipal(u, v, boton);
  }
  // Taps the button, reads the menu the window built, and closes the popup.
  static Menu LeerMenu(ScriptedUser& u, const CDlgBase& v, int boton) {
    TocarBoton(u, v, boton);
    u.MenuEntries();
    Menu menu;
    u.OnUi([&] {
      for (int i = 0; i < v.NumEntradasMenu(); ++i) {
        const RegEntradaMenu* e = v.EntradaMenu(i);
        menu.push_back({e->tipo, e->texto, e->callback != nullptr});
      }
    });
    pruebas_shell::CerrarMenu(u);
    return menu;
  }
  static std::vector<std::string> Textos(const Menu& menu) {
    std::vector<std::string> textos;
    for (const Entrada& e : menu) textos.push_back(e.tipo == ENTRADA_SEPARADOR ? "-" : e.texto);
    return textos;
  }
};

// The same fixture for plain tests.
class MenusPrincipalesTituloTest : public pruebas::EquipoTestSobre<testsupport::ScreenTest> {
 protected:
  void SetUp() override {
    EquipoTestSobre::SetUp();
    RestablecerConfiguracionVentana();
    std::strcpy(g_RutaProyecto, "\\Storage Card\\obra\\tunel.prj");
    std::strcpy(g_CarpetaProyecto, "\\Storage Card\\obra\\");
    CreateDirectory("\\Storage Card\\obra");
    ASSERT_EQ(CrearProyecto(g_RutaProyecto, PROYECTO_ZQ), 1);
  }
  void TearDown() override {
    for (int menu = 0; menu < NUM_MENUS_PRINCIPALES; ++menu)
      FijarConstructorMenuPrincipal(menu, nullptr);
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    EquipoTestSobre::TearDown();
  }
};

TEST_P(MenusEquiposTest, EachMenuOffersTheRowsItsInstrumentCallsFor) {
  const CasoEquipo caso = GetParam();
  EstadoPruebaDriver* estado = AbrirPrueba(caso.modulo);
  ASSERT_NE(estado, nullptr);
  estado->resultado[kEntradaEsRobotizada] = caso.robotizada;
  InstalarMenusPrincipales();
  // Two screens provided: their rows are the only stake-out rows that can be chosen.
  FijarPantallaMenu(PANTALLA_PUNTOS_NORMALES, &PantallaAnotada);
  FijarPantallaMenu(PANTALLA_INTERSECCION_LINEAS, &PantallaAnotada);
  CDlgMenuPrincipal ventana(nullptr);
  ventana.Configurar("OrvZQ demo");
  Menu menus[6];
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_MENU_PRINCIPAL);
    u.Settle();
    for (int boton = 0; boton < 6; ++boton) menus[boton] = LeerMenu(u, ventana, boton);
    if (std::string(caso.modulo) == "ZQ_PruebaMinima") {
      TocarBoton(u, ventana, 2);
      u.MenuEntries();
      u.SavePng("menu_replanteo.png");
      pruebas_shell::CerrarMenu(u);
      // The tools' intersection of two lines: the same screen, calculation only, no parent.
      TocarBoton(u, ventana, 3);
      u.ChooseMenuEntry(Texto(2, 0, 87));
      u.Settle();
    }
    pruebas_shell::SalirMenuPrincipal(u);
  });
  EXPECT_EQ(ventana.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());

  // Stake-out: the four rows after the chainage and code are not offered in remote control.
  std::vector<std::string> replanteo = {
      Texto(2, 0, 50), Texto(2, 0, 41), "-", Texto(2, 0, 51), Texto(2, 0, 52),
      Texto(2, 0, 53), Texto(2, 0, 54), "-", Texto(2, 0, 55), Texto(2, 0, 56)};
  if (!caso.rc)
    for (int i : {57, 59, 120, 60}) replanteo.push_back(Texto(2, 0, i));
  EXPECT_EQ(Textos(menus[2]), replanteo);
  // Only the set-up and the provided normal points (and its line mode) can be chosen.
  std::vector<std::string> elegibles;
  for (const Entrada& e : menus[2])
    if (e.elegible) elegibles.push_back(e.texto);
  EXPECT_EQ(elegibles, (std::vector<std::string>{Texto(2, 0, 41), Texto(2, 0, 52), Texto(2, 0, 53),
                                                 Texto(2, 0, 54)}));
  if (std::string(caso.modulo) == "ZQ_PruebaMinima") {
    EXPECT_EQ(g_apertura.veces, 1);
    EXPECT_EQ(g_apertura.padre, nullptr);
    EXPECT_EQ(g_apertura.valor, 1);
  } else {
    EXPECT_EQ(g_apertura.veces, 0);
  }

  // Tools: remote height not in remote control; scanning only for a robotic instrument that
  // is not in remote control.
  std::vector<std::string> herramientas = {Texto(2, 0, 80), Texto(2, 0, 81), Texto(2, 0, 82)};
  if (!caso.rc) herramientas.push_back(Texto(2, 0, 83));
  for (const std::string& t : {std::string("-"), Texto(2, 0, 84), Texto(2, 0, 85), std::string("-"),
                               Texto(2, 0, 87), Texto(2, 0, 88), Texto(2, 0, 89), Texto(2, 0, 90)})
    herramientas.push_back(t);
  if (caso.robotizada && !caso.rc) herramientas.push_back(Texto(2, 10, 51));
  EXPECT_EQ(Textos(menus[3]), herramientas);

  // The menus without conditions: their sizes, and submenus that open and close in pairs (the
  // projects menu with the images entry of its cartography submenu).
  const size_t tamanos[6] = {109, 12, 0, 0, 14, 8};
  for (int m : {0, 1, 4, 5}) {
    EXPECT_EQ(menus[m].size(), tamanos[m]) << "menu " << m;
    int abiertos = 0;
    for (const Entrada& e : menus[m]) {
      if (e.tipo == ENTRADA_INICIO_SUBMENU) ++abiertos;
      if (e.tipo == ENTRADA_FIN_SUBMENU) --abiertos;
      EXPECT_GE(abiertos, 0) << "menu " << m;
    }
    EXPECT_EQ(abiertos, 0) << "menu " << m;
    EXPECT_EQ(menus[m].front().tipo, ENTRADA_TITULO);
  }
  EXPECT_EQ(menus[0].front().texto, Texto(2, 0, 1));
  EXPECT_EQ(menus[4][7].texto, Texto(2, 0, 106));      // the code database submenu as it stands
  EXPECT_EQ(menus[4][8].texto, Texto(0, 1, 1, true));  // its rows with a blank in front
  // Nothing of the utilities menu waits for a screen.
  for (const Entrada& e : menus[5]) {
    if (e.tipo == ENTRADA_COMANDO) {
      EXPECT_TRUE(e.elegible) << e.texto;
    }
  }
}

// The main window's title-bar menus: the tracking search asks the instrument to search with
// the window's reading paused; the robotic turn checks the station first (here the project
// has no field book, so the turning screen does not open).
TEST_F(MenusPrincipalesTituloTest, TheTitleBarMenusSearchAndCheckTheStationBeforeTurning) {
  struct Caso {
    const char* modulo;
    std::string entrada;
    std::string caja;  // empty: none
    int busquedas;
  } const casos[] = {
      {"ZQ_PruebaNormal", ObtenerMensaje(2, 10, 53), "", 1},
      {"ZQ_PruebaSoloRC", ObtenerMensaje(2, 10, 52), ObtenerMensaje(2, 8, 37), 0},
  };
  InstalarMenusPrincipales();
  for (const Caso& c : casos) {
    EstadoPruebaDriver* estado = AbrirPrueba(c.modulo);
    ASSERT_NE(estado, nullptr);
    CDlgMenuPrincipal ventana(nullptr);
    ventana.Configurar("OrvZQ demo");
    std::vector<std::string> entradas;
    std::string caja;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_MENU_PRINCIPAL);
      u.Settle();
      POINT extra{};
      u.OnUi([&] {
        for (int i = 0; i < ventana.NumElementos(); ++i) {
          const RegElementoVentana* e = ventana.Elemento(i);
          if (e->tipo == ELEMENTO_BARRA_TITULO && e->id != ID_BOTON_ACEPTAR)
            extra = {(e->rectangulo.left + e->rectangulo.right) / 2,
                     (e->rectangulo.top + e->rectangulo.bottom) / 2};
        }
      });
      u.TapAt(extra.x, extra.y);
      entradas = u.MenuEntries();
      u.ChooseMenuEntry(c.entrada);
      if (!c.caja.empty()) caja = u.AnswerBox(IDOK);
      // The search runs after the pause of the window's reading (at least a second).
      if (c.busquedas > 0)
        u.WaitFor([&] { return estado->llamadas[kEntradaLocalizarPrismaTracking] > 0; },
                  "the search");
      u.Settle();
      pruebas_shell::SalirMenuPrincipal(u);
    });
    EXPECT_EQ(ventana.DoModal(), IDOK);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(entradas, (std::vector<std::string>{c.entrada})) << c.modulo;
    EXPECT_EQ(caja, c.caja) << c.modulo;
    EXPECT_EQ(estado->llamadas[kEntradaLocalizarPrismaTracking], c.busquedas) << c.modulo;
    g_ControladorEquipo.Descargar();
    FreeLibrary(modulo_);
    modulo_ = nullptr;
  }
}

INSTANTIATE_TEST_SUITE_P(Equipos, MenusEquiposTest,
                         ::testing::Values(CasoEquipo{"ZQ_PruebaMinima", 0, false},
                                           CasoEquipo{"ZQ_PruebaSoloRC", 0, true},
                                           CasoEquipo{"ZQ_PruebaNormal", 1, false},
                                           CasoEquipo{"ZQ_PruebaRC", 1, true},
                                           CasoEquipo{"ZQ_PruebaNormal", 0, false}));

}  // namespace
