// The menus as tables on the main window: a table's conditions evaluated at every tap, its
// command run with the window and the menu's value and the title brought up to date after
// it, an entry without its command greyed and not to be chosen; the utilities menu in
// order, opening the about screen.
#include "shell/MenusPrincipales.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "instrument/ConfiguracionVentana.h"
#include "resources/dialogos/AcercaDe.h"
#include "resources/dialogos/InformacionSistema.h"
#include "resources/dialogos/MenuPrincipal.h"
#include "shell/DlgMenuPrincipal.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/shell/ShellPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

struct Llamada {
  CDlgBase* ventana;
  int valor;
};
std::vector<Llamada> g_llamadas;
int g_ofrecido = 1;
int Ofrecido() { return g_ofrecido; }
void Anotar(CDlgBase* ventana, int valor) { g_llamadas.push_back({ventana, valor}); }

const RegEntradaTablaMenu kPrueba[] = {
    {ENTRADA_TITULO, 2, 0, 110, nullptr, 0, nullptr, nullptr},
    {ENTRADA_COMANDO, 0, 0, 0, "Uno", 0, nullptr, &Anotar},
    {ENTRADA_COMANDO, 0, 0, 0, "Condicional", 0, &Ofrecido, &Anotar},
    {ENTRADA_SEPARADOR, 0, 0, 0, nullptr, 0, nullptr, nullptr},
    {ENTRADA_COMANDO, 2, 0, 111, nullptr, 1, nullptr, nullptr},
};
void MenuPrueba(void* contexto, void*, RegElementoVentana*) {
  ConstruirMenuDesdeTabla(static_cast<CDlgBase*>(contexto), kPrueba, 5, 7);
}

class MenusPrincipalesTest : public pruebas::EquipoTestSobre<testsupport::ScreenTest> {
 protected:
  void SetUp() override {
    EquipoTestSobre::SetUp();
    RestablecerConfiguracionVentana();
    g_llamadas.clear();
    g_ofrecido = 1;
    std::strcpy(g_RutaProyecto, "\\Storage Card\\obra\\tunel.prj");
    std::strcpy(g_CarpetaProyecto, "\\Storage Card\\obra\\");
    CreateDirectory("\\Storage Card\\obra");
  }
  void TearDown() override {
    for (int menu = 0; menu < NUM_MENUS_PRINCIPALES; ++menu) FijarConstructorMenuPrincipal(menu, nullptr);
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = '\0';
    EquipoTestSobre::TearDown();
  }
  // Taps the big button of that menu (the window covers the display).
  static void TocarBoton(ScriptedUser& u, const CDlgBase& v, int boton) {
    pruebas_shell::TocarBotonPrincipal(u, v, boton);
  }
  static void Salir(ScriptedUser& u) {
    u.TapAt(240 - 18, 10);
    u.AnswerBox(IDYES);
  }
};

TEST_F(MenusPrincipalesTest, ATableIsEvaluatedAtEveryTapAndRunsItsCommandWithWindowAndValue) {
  FijarConstructorMenuPrincipal(MENU_PROYECTO, &MenuPrueba);
  CDlgMenuPrincipal ventana(nullptr);
  ventana.Configurar("OrvZQ demo");
  // A row with the table's blank in front shows its text from the first letter.
  const std::string conBlanco = ObtenerMensaje(2, 0, 111);
  std::vector<std::string> primera, grises, segunda;
  bool abiertoTrasGris = false;
  std::string tituloTrasComando;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_MENU_PRINCIPAL);
    u.Settle();
    TocarBoton(u, ventana, 0);
    primera = u.MenuEntries();
    grises = u.GreyedMenuEntries();
    u.ChooseMenuEntry(conBlanco);  // greyed: the menu stays and nothing runs
    u.Settle();
    abiertoTrasGris = u.MenuOpen();
    u.ChooseMenuEntry("Condicional");
    u.Settle();
    u.OnUi([] { g_ofrecido = 0; });
    TocarBoton(u, ventana, 0);
    segunda = u.MenuEntries();
    u.ChooseMenuEntry("Uno");
    u.Settle();
    u.OnUi([&] { tituloTrasComando = ventana.Titulo(); });
    // A menu closed without a choice: the next tap acts at once.
    TocarBoton(u, ventana, 0);
    u.MenuEntries();
    u.DismissMenu();
    u.WaitFor([] { return !ScriptedUser::MenuOpenNow(); }, "the menu to close");
    Salir(u);
  });
  EXPECT_EQ(ventana.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(primera, (std::vector<std::string>{"Uno", "Condicional", conBlanco}));
  EXPECT_EQ(grises, (std::vector<std::string>{conBlanco}));
  EXPECT_TRUE(abiertoTrasGris);
  EXPECT_EQ(segunda, (std::vector<std::string>{"Uno", conBlanco}));
  ASSERT_EQ(g_llamadas.size(), 2u) << "the greyed entry ran a command";
  for (const Llamada& l : g_llamadas) {
    EXPECT_EQ(l.ventana, static_cast<CDlgBase*>(&ventana));
    EXPECT_EQ(l.valor, 7);
  }
  EXPECT_EQ(tituloTrasComando, "OrvZQ - tunel");
}

TEST_F(MenusPrincipalesTest, TheUtilitiesMenuListsItsEntriesAndOpensTheAboutScreen) {
  InstalarMenusPrincipales();
  CDlgMenuPrincipal ventana(nullptr);
  ventana.Configurar("OrvZQ demo");
  std::vector<std::string> entradas, grises;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_MENU_PRINCIPAL);
    u.Settle();
    TocarBoton(u, ventana, 5);
    entradas = u.MenuEntries();
    grises = u.GreyedMenuEntries();
    u.SavePng("menu_utilidades.png");
    u.ChooseMenuEntry(ObtenerMensaje(2, 0, 117));
    const HWND acerca = u.WaitForTemplate(IDD_ACERCA_DE);
    u.TapAt(18, 10);
    u.WaitFor([acerca] { return !IsWindow(acerca); }, "the about screen closed");
    u.Settle();
    Salir(u);  // the first tap after the screen closed acts
  });
  EXPECT_EQ(ventana.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  std::vector<std::string> esperadas;
  for (int indice : {111, 112, 113, 114, 117}) esperadas.push_back(ObtenerMensaje(2, 0, indice));
  EXPECT_EQ(entradas, esperadas);
  EXPECT_TRUE(grises.empty()) << grises.front();
  int n = 0;
  const RegEntradaTablaMenu* tabla = TablaMenuUtilidades(&n);
  ASSERT_EQ(n, 8);
  EXPECT_EQ(tabla[0].tipo, ENTRADA_TITULO);
  EXPECT_EQ(tabla[2].tipo, ENTRADA_SEPARADOR);
  EXPECT_EQ(tabla[6].tipo, ENTRADA_SEPARADOR);
}

}  // namespace
