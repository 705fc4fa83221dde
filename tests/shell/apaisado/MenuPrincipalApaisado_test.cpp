// The main window on a 320 x 240 display: the captions go on the landscape rectangle. The
// display is made once per process, so this suite has a process (and a main) of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "instrument/ConfiguracionVentana.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "platform/ui/display.h"
#include "resources/dialogos/MenuPrincipal.h"
#include "shell/DlgMenuPrincipal.h"
#include "tests/shell/ShellPrueba.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

class MenuPrincipalApaisadoTest : public pruebas_shell::PantallaProgramaTest {
 protected:
  void SetUp() override {
    PantallaProgramaTest::SetUp();
    std::strcpy(g_RutaConfiguracion, "\\config.ini");
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
  }
};

TEST_F(MenuPrincipalApaisadoTest, TheCaptionsTakeTheLandscapeRectangle) {
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
  ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 240);
  CDlgMenuPrincipal ventana(nullptr);
  ventana.Configurar("OrvZQ demo");
  ScriptedUser user;
  std::vector<RECT> rectangulos;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_MENU_PRINCIPAL);
    u.Settle();
    u.OnUi([&] {
      for (int i = 0; i < ventana.NumElementos(); ++i) {
        const RegElementoVentana* e = ventana.Elemento(i);
        if (e->tipo == ELEMENTO_BARRA_BOTONES) rectangulos.push_back(e->rectTexto);
      }
    });
    u.SavePng("ventana_principal_apaisada.png");
    u.TapAt(320 - 18, 10);
    u.AnswerBox(IDYES);
  });
  EXPECT_EQ(ventana.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(rectangulos.size(), 6u);
  for (const RECT& r : rectangulos) {
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 170);
    EXPECT_EQ(r.right, 78);
    EXPECT_EQ(r.bottom, 13);
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The display this process makes is landscape; later tests' settings reloads do not
  // change a display already made.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::SetSetting("DisplayWidth", "320");
  platform::SetSetting("DisplayHeight", "240");
  if (!platform::ui::Initialize()) return 1;
  return RUN_ALL_TESTS();
}
