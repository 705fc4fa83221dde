// Popup menus of the base dialog: definitions, the menus built from them, the
// command that comes back, and the definitions refused for overflowing the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instrument/ConfiguracionVentana.h"
#include "instrument/DlgBase.h"
#include "tests/instrument/PantallasPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using pruebas::Pantalla;
using testsupport::ScriptedUser;

class MenusTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RestablecerConfiguracionVentana();
    pruebas::RegistrarBotones();
  }
};

// Builds the definition the extra title button opens.
struct Definicion {
  std::vector<std::pair<int, const char*>> entradas;
};

void AbrirMenu(void* contexto, void* parametro, RegElementoVentana*) {
  auto* pantalla = static_cast<Pantalla*>(contexto);
  auto* definicion = static_cast<Definicion*>(parametro);
  pantalla->VaciarMenu();
  for (const auto& [tipo, texto] : definicion->entradas) {
    pantalla->AnadirEntradaMenu(tipo, texto, &Pantalla::AnotarMenu, pantalla,
                                const_cast<char*>("menu"));
  }
  pantalla->MostrarMenu();
  // Added after the menu was shown: ignored, and so is a second showing.
  const int antes = pantalla->NumEntradasMenu();
  pantalla->AnadirEntradaMenu(ENTRADA_COMANDO, "tarde", nullptr, nullptr, nullptr);
  pantalla->MostrarMenu();
  pantalla->registro.push_back(
      "entradas:" + std::to_string(pantalla->NumEntradasMenu() - antes));
}

TEST_F(MenusTest, CommandIdsRestartWithEveryDefinition) {
  Pantalla pantalla;
  ASSERT_TRUE(pantalla.Create(pruebas::kPlantilla));
  pantalla.VaciarMenu();
  pantalla.AnadirEntradaMenu(ENTRADA_TITULO, "Herramientas", nullptr, nullptr, nullptr);
  pantalla.AnadirEntradaMenu(ENTRADA_COMANDO, "Medir", nullptr, nullptr, nullptr);
  pantalla.AnadirEntradaMenu(ENTRADA_SEPARADOR, "", nullptr, nullptr, nullptr);
  pantalla.AnadirEntradaMenu(ENTRADA_INICIO_SUBMENU, "Más", nullptr, nullptr, nullptr);
  pantalla.AnadirEntradaMenu(ENTRADA_COMANDO, std::string(70, 'x').c_str(), nullptr, nullptr,
                             nullptr);
  pantalla.AnadirEntradaMenu(ENTRADA_FIN_SUBMENU, "Más", nullptr, nullptr, nullptr);
  std::vector<int> ids;
  for (int i = 0; i < pantalla.NumEntradasMenu(); ++i) {
    ids.push_back(pantalla.EntradaMenu(i)->id);
  }
  EXPECT_EQ(ids, (std::vector<int>{0, 10000, 0, 0, 10001, 0}));
  EXPECT_EQ(std::string(pantalla.EntradaMenu(4)->texto), std::string(64, 'x'));
  pantalla.VaciarMenu();
  EXPECT_EQ(pantalla.NumEntradasMenu(), 0);
  pantalla.AnadirEntradaMenu(ENTRADA_COMANDO, "Otra", nullptr, nullptr, nullptr);
  EXPECT_EQ(pantalla.EntradaMenu(0)->id, PRIMER_ID_COMANDO_MENU);
  // A command id that no entry has runs nothing and leaves the flag.
  AccesoPruebasDlgBase::FijarMenuMostrado(pantalla, true);
  pantalla.EjecutarEntradaMenu(10007);
  EXPECT_TRUE(pantalla.MenuMostrado());
  pantalla.DestroyWindow();
}

// A definition with more than 25 menus, or an end without its start, is refused:
// nothing is built or shown.
TEST_F(MenusTest, DefinitionsThatOverflowTheMenuTableAreRefused) {
  struct Case {
    const char* nombre;
    std::vector<int> tipos;
  } cases[] = {
      {"26 menus", std::vector<int>(25, ENTRADA_INICIO_SUBMENU)},
      {"26 menus seguidos",
       [] {
         std::vector<int> t;
         for (int i = 0; i < 25; ++i) {
           t.push_back(ENTRADA_INICIO_SUBMENU);
           t.push_back(ENTRADA_COMANDO);
           t.push_back(ENTRADA_FIN_SUBMENU);
         }
         return t;
       }()},
      {"fin sin inicio", {ENTRADA_COMANDO, ENTRADA_FIN_SUBMENU, ENTRADA_COMANDO}},
      {"fin de mas",
       {ENTRADA_INICIO_SUBMENU, ENTRADA_COMANDO, ENTRADA_FIN_SUBMENU, ENTRADA_FIN_SUBMENU}},
  };
  for (const Case& c : cases) {
    Pantalla pantalla;
    ASSERT_TRUE(pantalla.Create(pruebas::kPlantilla));
    // Should a menu come up all the same, the guard closes it and fails the test.
    ScriptedUser guardia;
    guardia.Start([](ScriptedUser& u) {
      if (u.Eventually([] { return ScriptedUser::MenuOpenNow(); }, 300)) {
        u.DismissMenu();
        u.Fail("a refused definition showed a menu");
      }
    });
    pantalla.VaciarMenu();
    for (int tipo : c.tipos) pantalla.AnadirEntradaMenu(tipo, "e", nullptr, nullptr, nullptr);
    pantalla.MostrarMenu();
    EXPECT_EQ(pantalla.NumMenus(), 0) << c.nombre;
    EXPECT_FALSE(pantalla.MenuMostrado()) << c.nombre;
    EXPECT_TRUE(guardia.Finish()) << c.nombre;
    pantalla.DestroyWindow();
  }
}

// Typed actions: a member function and a lambda; an action that defines the menu anew
// (VaciarMenu frees the actions of the old definition) runs to its end all the same.
TEST_F(MenusTest, TypedActionsRunAndMayRebuildTheirOwnMenu) {
  Pantalla pantalla;
  ASSERT_TRUE(pantalla.Create(pruebas::kPlantilla));
  const std::string capturado(40, 'c');  // long enough to live outside the action object
  pantalla.VaciarMenu();
  pantalla.AnadirComandoMenu("Metodo", &Pantalla::Marcar);
  pantalla.AnadirSeparadorMenu();
  pantalla.AnadirComandoMenu("Rehacer", [&pantalla, capturado] {
    pantalla.VaciarMenu();
    pantalla.AnadirComandoMenu("Nueva", [&pantalla] { pantalla.registro.push_back("nueva"); });
    pantalla.registro.push_back(capturado);  // read after the old definition was freed
  });
  ASSERT_EQ(pantalla.NumEntradasMenu(), 3);
  EXPECT_EQ(pantalla.EntradaMenu(1)->tipo, ENTRADA_SEPARADOR);
  pantalla.EjecutarEntradaMenu(PRIMER_ID_COMANDO_MENU);
  pantalla.EjecutarEntradaMenu(PRIMER_ID_COMANDO_MENU + 1);
  ASSERT_EQ(pantalla.NumEntradasMenu(), 1);
  pantalla.EjecutarEntradaMenu(PRIMER_ID_COMANDO_MENU);
  EXPECT_EQ(pantalla.registro, (std::vector<std::string>{"metodo", capturado, "nueva"}));
  pantalla.DestroyWindow();
}

TEST_F(MenusTest, NoEntriesShowNothingAndLeaveTheFlag) {
  Pantalla pantalla;
  ASSERT_TRUE(pantalla.Create(pruebas::kPlantilla));
  pantalla.VaciarMenu();
  AccesoPruebasDlgBase::FijarMenuMostrado(pantalla, true);
  pantalla.MostrarMenu();
  EXPECT_TRUE(pantalla.MenuMostrado());
  EXPECT_EQ(pantalla.NumMenus(), 0);
  pantalla.DestroyWindow();
}

TEST_F(MenusTest, TheChosenEntryArrivesAsItsCommand) {
  Definicion definicion{{{ENTRADA_TITULO, "Herramientas"},
                         {ENTRADA_COMANDO, "Medir"},
                         {ENTRADA_SEPARADOR, "no se ve"},
                         {ENTRADA_INICIO_SUBMENU, "Más"},
                         {ENTRADA_COMANDO, "Replanteo"},
                         {ENTRADA_FIN_SUBMENU, "Más"},
                         {ENTRADA_COMANDO, "Salir"}}};
  Pantalla pantalla;
  pantalla.preparar = [&](Pantalla& p) {
    p.AnadirBotonCancelar();
    p.AnadirBotonTitulo(&AbrirMenu, &p, &definicion);
    p.AnadirBotonAceptar();
  };
  ScriptedUser user;
  std::vector<std::string> entradas, subentradas;
  RECT menu{};
  int menus = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(pruebas::kPlantilla);
    u.TapAt(39 + 18, 10);  // the extra button, right of Cancel
    entradas = u.MenuEntries();
    menu = u.MenuRect();
    u.OnUi([&] { menus = pantalla.NumMenus(); });
    u.ChooseMenuEntry("Más");
    subentradas = u.MenuEntries();
    u.ChooseMenuEntry("Replanteo");
    u.WaitFor([&] { return !pantalla.MenuMostrado() && pantalla.registro.size() >= 2; },
              "the command");
    u.TapAt(240 - 18, 10);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  // Titles and separators show no text; the submenu hangs from its caption.
  EXPECT_EQ(entradas, (std::vector<std::string>{"Medir", "Más", "Salir"}));
  EXPECT_EQ(subentradas, (std::vector<std::string>{"Replanteo"}));
  EXPECT_EQ(menus, 2);
  // Centred on the centre of the button pressed, as far as the display's left edge allows.
  const int ancho = menu.right - menu.left;
  EXPECT_NEAR(menu.left, std::max(0, 39 + 18 - ancho / 2), 1);
  EXPECT_EQ(menu.top, 10);
  EXPECT_EQ(pantalla.registro, (std::vector<std::string>{"entradas:0", "menu:10001"}));
}

// A menu closed without a choice leaves the screen's next tap to act at once; the tap
// beside an open menu that closes it presses nothing under it.
TEST_F(MenusTest, AMenuClosedWithoutAChoiceLeavesTheNextTapToAct) {
  Definicion definicion{{{ENTRADA_COMANDO, "Medir"}}};
  Pantalla pantalla;
  pantalla.preparar = [&](Pantalla& p) {
    p.AnadirBotonTitulo(&AbrirMenu, &p, &definicion);
    p.AnadirBotonAceptar();
    p.AnadirBoton(pruebas::kBotonNormal, pruebas::kBotonPulsado, pruebas::kBotonFoco,
                  &Pantalla::Anotar, &p, const_cast<char*>("boton"));
  };
  ScriptedUser user;
  std::vector<std::string> trasEscape, trasTocarFuera;
  bool mostradoTrasCerrar = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(pruebas::kPlantilla);
    u.TapAt(3 + 18, 10);
    u.MenuEntries();
    u.DismissMenu();
    u.WaitFor([&] { return !ScriptedUser::MenuOpenNow(); }, "the menu to close");
    u.OnUi([&] { mostradoTrasCerrar = pantalla.MenuMostrado(); });
    u.TapAt(120, 160);  // on the button: it runs at once
    u.OnUi([&] { trasEscape = pantalla.registro; });
    u.TapAt(3 + 18, 10);
    u.MenuEntries();
    u.TapAt(120, 160);  // beside the menu: closes it only
    u.WaitFor([&] { return !ScriptedUser::MenuOpenNow(); }, "the menu to close");
    u.OnUi([&] { trasTocarFuera = pantalla.registro; });
    u.TapAt(120, 160);
    u.TapAt(240 - 18, 10);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_FALSE(mostradoTrasCerrar);
  EXPECT_EQ(trasEscape, (std::vector<std::string>{"entradas:0", "boton"}));
  EXPECT_EQ(trasTocarFuera, (std::vector<std::string>{"entradas:0", "boton", "entradas:0"}));
  EXPECT_EQ(pantalla.registro,
            (std::vector<std::string>{"entradas:0", "boton", "entradas:0", "boton"}));
}

TEST_F(MenusTest, ASubmenuWithoutItsEndTakesTheRestAndIsNotShown) {
  Definicion sinFin{
      {{ENTRADA_COMANDO, "Antes"}, {ENTRADA_INICIO_SUBMENU, "Sub"}, {ENTRADA_COMANDO, "Dentro"}}};
  // Twenty-four submenus and the top-level menu: the table's 25 exactly. Four submenus of
  // five each, so that the top-level menu fits the display.
  Definicion lleno;
  lleno.entradas.push_back({ENTRADA_COMANDO, "Primero"});
  for (int i = 0; i < 4; ++i) {
    lleno.entradas.push_back({ENTRADA_INICIO_SUBMENU, "S"});
    for (int j = 0; j < 5; ++j) {
      lleno.entradas.push_back({ENTRADA_INICIO_SUBMENU, "s"});
      lleno.entradas.push_back({ENTRADA_COMANDO, "c"});
      lleno.entradas.push_back({ENTRADA_FIN_SUBMENU, "s"});
    }
    lleno.entradas.push_back({ENTRADA_FIN_SUBMENU, "S"});
  }
  Pantalla pantalla;
  pantalla.preparar = [&](Pantalla& p) {
    p.AnadirBotonCancelar();
    p.AnadirBotonTitulo(&AbrirMenu, &p, &sinFin);
  };
  ScriptedUser user;
  std::vector<std::string> entradas, todas;
  int menus = 0;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(pruebas::kPlantilla);
    u.TapAt(39 + 18, 10);
    entradas = u.MenuEntries();
    u.DismissMenu();
    u.WaitFor([&] { return !ScriptedUser::MenuOpenNow(); }, "the menu to close");
    u.TapAt(200, 200);  // clears the flag left by the dismissed menu
    u.OnUi([&] { pantalla.ElementoBarra(1)->parametro = &lleno; });
    u.TapAt(39 + 18, 10);
    todas = u.MenuEntries();
    u.OnUi([&] { menus = pantalla.NumMenus(); });
    u.DismissMenu();
    u.WaitFor([&] { return !ScriptedUser::MenuOpenNow(); }, "the menu to close");
    u.TapAt(200, 200);
    u.TapAt(18, 10);  // Cancel
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(entradas, (std::vector<std::string>{"Antes"}));
  EXPECT_EQ(menus, 25);
  EXPECT_EQ(todas, (std::vector<std::string>{"Primero", "S", "S", "S", "S"}));
}

}  // namespace
