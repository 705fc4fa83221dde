// The main window on the portrait display: its six captioned buttons, icon and caption, the
// menu builders looked up at each tap (none set: nothing shown), and the title-bar buttons
// that the instrument calls for, per test driver module.
#include "shell/DlgMenuPrincipal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instrument/ConfiguracionVentana.h"
#include "platform/ui/resources.h"
#include "resources/dialogos/MenuPrincipal.h"
#include "tests/instrument/EquipoPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

// What the builders were called with.
struct Llamada {
  int menu;
  CDlgBase* ventana;
  void* parametro;
};
// Global because the builders are plain functions that can capture nothing. Calls are kept in the
// order of the taps, and the list must be cleared before each count.
std::vector<Llamada> g_Llamadas;

// A builder is not told which menu it serves, so the template makes one function per menu with the
// number built in. The context must be the CDlgBase pointer itself, since a cast from void*
// adjusts nothing.
template <int kMenu>
void Constructor(void* contexto, void* parametro, RegElementoVentana*) {
  auto* ventana = static_cast<CDlgBase*>(contexto);
  g_Llamadas.push_back({kMenu, ventana, parametro});
  // Emptied first so that a window whose menus are opened one after another shows a single entry
  // each time.
  ventana->VaciarMenu();
  ventana->AnadirComandoMenu("Entrada", [] {});
  ventana->MostrarMenu();
}

class MenuPrincipalTest : public pruebas::EquipoTestSobre<testsupport::ScreenTest> {
 protected:
  void SetUp() override {
    EquipoTestSobre::SetUp();
    RestablecerConfiguracionVentana();
    g_Llamadas.clear();
    // The builders are kept outside the window, so one set by an earlier test would still answer a
    // tap here.
    for (int menu = 0; menu < NUM_MENUS_PRINCIPALES; ++menu) FijarConstructorMenuPrincipal(menu, nullptr);
  }
  void TearDown() override {
    for (int menu = 0; menu < NUM_MENUS_PRINCIPALES; ++menu) FijarConstructorMenuPrincipal(menu, nullptr);
    EquipoTestSobre::TearDown();
  }
  // The centre of a bar item, in display pixels (the window covers the display).
  static POINT Centro(const RegElementoVentana* e) {
    // Usable directly as a tap position only because the window starts at the display's corner.
    return {(e->rectangulo.left + e->rectangulo.right) / 2,
            (e->rectangulo.top + e->rectangulo.bottom) / 2};
  }
  // Keeps the window's own order, which the tests use as the button number. The pointers belong to
  // the window and must not be used after it is destroyed.
  static std::vector<const RegElementoVentana*> DeBarra(const CDlgBase& v, int tipo) {
    std::vector<const RegElementoVentana*> elementos;
    for (int i = 0; i < v.NumElementos(); ++i)
      if (v.Elemento(i)->tipo == tipo) elementos.push_back(v.Elemento(i));
    return elementos;
  }
};

TEST_F(MenuPrincipalTest, TheTemplateAndTheIconExist) {
  // With an empty list of controls only the existence of the template is checked.
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_MENU_PRINCIPAL, {}));
  EXPECT_TRUE(platform::ui::HasIconResource(IDI_PROGRAMA));
  EXPECT_FALSE(platform::ui::HasBitmapResource(IDI_PROGRAMA)) << "icons have ids of their own";
}

TEST_F(MenuPrincipalTest, TheSixButtonsCarryTheirPicturesCaptionsAndBuildersAndAnUnsetOneShowsNothing) {
  // Only the first and the sixth button get a builder; the other four stay unset, and the second
  // is tapped to see that.
  FijarConstructorMenuPrincipal(MENU_PROYECTO, &Constructor<MENU_PROYECTO>);
  FijarConstructorMenuPrincipal(MENU_UTILIDADES, &Constructor<MENU_UTILIDADES>);
  CDlgMenuPrincipal ventana(nullptr);
  ventana.Configurar("OrvZQ demo");
  ScriptedUser user;
  std::vector<const RegElementoVentana*> botones, titulo;
  std::vector<std::string> entradas;
  // Starts as true so that a script that stops before the second tap fails the check instead of
  // passing it.
  bool menuSinConstructor = true;
  HICON grande = nullptr, pequeno = nullptr;
  std::string textoSistema;
  user.Start([&](ScriptedUser& u) {
    HWND hwnd = u.WaitForTemplate(IDD_MENU_PRINCIPAL);
    u.Settle();
    u.OnUi([&] {
      botones = DeBarra(ventana, ELEMENTO_BARRA_BOTONES);
      titulo = DeBarra(ventana, ELEMENTO_BARRA_TITULO);
      grande = ventana.GetIcon(TRUE);
      pequeno = ventana.GetIcon(FALSE);
      char texto[64] = "";
      // The text the system holds for the window, which is checked apart from Titulo(): the two
      // differ, as Configurar changes only the latter.
      GetWindowText(hwnd, texto, sizeof texto);
      textoSistema = texto;
    });
    u.SavePng("ventana_principal.png");
    // The taps below index up to botones[5]; a wrong count is left for the ASSERT after the script
    // to report.
    if (botones.size() != 6) return;
    const POINT primero = Centro(botones[0]);
    u.TapAt(primero.x, primero.y);
    entradas = u.MenuEntries();
    u.ChooseMenuEntry("Entrada");
    const POINT segundo = Centro(botones[1]);  // no builder: nothing opens
    u.TapAt(segundo.x, segundo.y);
    // A menu opened by mistake needs time to appear; asking at once could miss it.
    u.Settle();
    menuSinConstructor = u.MenuOpen();
    const POINT sexto = Centro(botones[5]);
    u.TapAt(sexto.x, sexto.y);
    u.ChooseMenuEntry("Entrada");
    // The tap on OK does not close the main window by itself: a box asks first and has to be
    // answered with yes.
    u.TapAt(240 - 18, 10);
    u.AnswerBox(IDYES);
  });
  EXPECT_EQ(ventana.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(ventana.Titulo(), "OrvZQ demo");
  EXPECT_EQ(textoSistema, ObtenerMensaje(2, 2, 93));
  EXPECT_NE(grande, nullptr);
  EXPECT_EQ(grande, ventana.Icono());
  EXPECT_EQ(pequeno, ventana.Icono());
  ASSERT_EQ(titulo.size(), 1u) << "OK only, with a driver of neither kind";
  ASSERT_EQ(botones.size(), 6u);
  // One row per button, in the order normal, pressed, focused, matching the three fields compared
  // in the loop.
  const int bitmaps[6][3] = {{576, 561, 569}, {574, 563, 571}, {575, 562, 570},
                             {578, 560, 568}, {579, 558, 566}, {573, 564, 572}};
  const char* rotulos[6] = {ObtenerMensaje(1, 1, 1),  ObtenerMensaje(2, 1, 58),
                            ObtenerMensaje(2, 2, 23), ObtenerMensaje(2, 2, 24),
                            ObtenerMensaje(2, 2, 26), ObtenerMensaje(2, 2, 25)};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(botones[i]->bmpNormal, bitmaps[i][0]);
    EXPECT_EQ(botones[i]->bmpPulsado, bitmaps[i][1]);
    EXPECT_EQ(botones[i]->bmpFoco, bitmaps[i][2]);
    EXPECT_STREQ(botones[i]->texto, rotulos[i]);
    EXPECT_EQ(botones[i]->tamanoLetra, 12);
    EXPECT_EQ(botones[i]->rectTexto.left, 0);
    EXPECT_EQ(botones[i]->rectTexto.top, 120);
    EXPECT_EQ(botones[i]->rectTexto.right, 118);
    // The bottom, 13, is less than the top, 120, so these four values cannot be read as the edges
    // of an ordinary RECT.
    EXPECT_EQ(botones[i]->rectTexto.bottom, 13);
  }
  EXPECT_EQ(entradas, (std::vector<std::string>{"Entrada"}));
  EXPECT_FALSE(menuSinConstructor);
  // Three buttons were tapped and two calls noted: the second button, without a builder, adds
  // none.
  ASSERT_EQ(g_Llamadas.size(), 2u);
  EXPECT_EQ(g_Llamadas[0].menu, MENU_PROYECTO);
  EXPECT_EQ(g_Llamadas[0].ventana, static_cast<CDlgBase*>(&ventana));
  EXPECT_EQ(g_Llamadas[0].parametro, nullptr);
  EXPECT_EQ(g_Llamadas[1].menu, MENU_UTILIDADES);
}

TEST_F(MenuPrincipalTest, TheCaptionRectangleFollowsTheScreensOrientation) {
  struct Caso {
    int ancho, alto;
    RECT esperado;
  } casos[] = {{240, 320, {0, 120, 118, 13}}, {320, 240, {0, 170, 78, 13}},
               {240, 240, {0, 170, 78, 13}}, {480, 640, {0, 120, 118, 13}}};
  for (const Caso& c : casos) {
    // A static function, so sizes other than the display's can be tried without a window. The
    // upright rectangle needs a height greater than the width: 240x320 gets it, while the square
    // 240x240 gets the wide one.
    const RECT r = CDlgMenuPrincipal::RectanguloTexto(c.ancho, c.alto);
    EXPECT_EQ(r.left, c.esperado.left) << c.ancho << "x" << c.alto;
    EXPECT_EQ(r.top, c.esperado.top) << c.ancho << "x" << c.alto;
    EXPECT_EQ(r.right, c.esperado.right) << c.ancho << "x" << c.alto;
    EXPECT_EQ(r.bottom, c.esperado.bottom) << c.ancho << "x" << c.alto;
  }
}

TEST_F(MenuPrincipalTest, TheTitleBarCarriesTheButtonsTheDriverCallsFor) {
  struct Caso {
    const char* modulo;
    int extras;            // title-bar buttons besides OK
    int menu;              // the menu of the first one (tapped), -1 when none
    int busquedasIniciadas;  // EjecutaLectura calls of the remote prism search
  } casos[] = {
      {"ZQ_PruebaMinima", 0, -1, 0},
      {"ZQ_PruebaNormal", 1, MENU_BUSQUEDA_TRACKING, 0},
      // Remote control without the entries the search uses (nothing to see of it).
      {"ZQ_PruebaSoloRC", 1, MENU_GIRO_ROBOTIZADO, 0},
      // Both buttons share the one extra place of the title bar: the first one answers.
      {"ZQ_PruebaRC", 2, MENU_GIRO_ROBOTIZADO, 1},
  };
  FijarConstructorMenuPrincipal(MENU_GIRO_ROBOTIZADO, &Constructor<MENU_GIRO_ROBOTIZADO>);
  FijarConstructorMenuPrincipal(MENU_BUSQUEDA_TRACKING, &Constructor<MENU_BUSQUEDA_TRACKING>);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.modulo);
    // Each case counts its own calls, and the check below expects exactly one.
    g_Llamadas.clear();
    // The driver has to be open before the window is created, because the title-bar buttons depend
    // on it.
    EstadoPruebaDriver* estado = AbrirPrueba(caso.modulo);
    ASSERT_NE(estado, nullptr);
    CDlgMenuPrincipal ventana(nullptr);
    ventana.Configurar("OrvZQ demo");
    // Opening the driver may already have used this entry, so the searches are counted as the
    // difference from here.
    const int antes = estado->llamadas[kEntradaEjecutaLectura];
    ScriptedUser user;
    std::vector<POINT> extras;
    int busquedas = -1;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_MENU_PRINCIPAL);
      u.Settle();
      u.OnUi([&] {
        for (const RegElementoVentana* e : DeBarra(ventana, ELEMENTO_BARRA_TITULO))
          if (e->id != ID_BOTON_ACEPTAR) extras.push_back(Centro(e));
        // Read before any tap: the search counted here was started by opening the window, not by
        // its button.
        busquedas = estado->llamadas[kEntradaEjecutaLectura] - antes;
      });
      if (!extras.empty()) {
        // With ZQ_PruebaRC both extra buttons have the same centre, so this one tap also settles
        // which of them answers.
        u.TapAt(extras[0].x, extras[0].y);
        u.ChooseMenuEntry("Entrada");
      }
      u.TapAt(240 - 18, 10);
      u.AnswerBox(IDYES);
    });
    ventana.DoModal();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(static_cast<int>(extras.size()), caso.extras);
    // Without an extra button nothing was tapped, and no builder may have been called.
    if (caso.menu < 0) {
      EXPECT_TRUE(g_Llamadas.empty());
    } else {
      ASSERT_EQ(g_Llamadas.size(), 1u);
      EXPECT_EQ(g_Llamadas[0].menu, caso.menu);
    }
    EXPECT_EQ(busquedas, caso.busquedasIniciadas);
    // The controller lets go of the driver before its library is freed; in the other order it
    // would be left using code no longer in memory.
    g_ControladorEquipo.Descargar();
    FreeLibrary(modulo_);
    // Cleared so that the handle just freed is not taken for a loaded module later; the next case
    // opens its own.
    modulo_ = nullptr;
  }
}

}  // namespace
