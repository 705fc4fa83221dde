// The simple base gives each screen built on it a caption bar whose OK sends IDOK, as the
// title bar's OK of the full-screen screens does; a screen on that base can always be
// accepted (its OK reads its fields back and checks them). Whatever a template's size, the
// base places that OK inside the display (in its caption, or in its top right corner on a
// screen as tall as the display), where one tap ends the screen with IDOK: each template of
// the program is tried on the bare base. That each screen of the program is built on the base
// and accepted as its own class is tried in tests/shell/AceptarPantallas_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instrument/DlgBaseSimple.h"
#include "platform/ui/resources.h"
#include "tests/instrument/AceptarBaseSimple.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

class AceptarDlgBaseSimpleTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    tecladoAntes_ = g_TecladoAlFocoSimple;
    g_TecladoAlFocoSimple = 0;
  }
  void TearDown() override {
    g_TecladoAlFocoSimple = tecladoAntes_;
    ScreenTest::TearDown();
  }
  int tecladoAntes_ = 1;
};

TEST_F(AceptarDlgBaseSimpleTest, EveryTemplateOnTheSimpleBaseIsAcceptedByATapOnItsOk) {
  const std::vector<int> ids = platform::ui::DialogTemplateIds();
  ASSERT_GT(ids.size(), 100u);  // the program's templates are registered
  std::vector<std::string> fallos;
  int probadas = 0;
  for (int id : ids) {
    const platform::ui::DialogTemplate* t = platform::ui::FindDialogTemplate(id);
    // A child template is a page inside another screen, never a screen of its own.
    if (!t || (t->style & WS_CHILD)) continue;
    ++probadas;
    CDlgBaseSimple pantalla(static_cast<UINT>(id), nullptr);
    ScriptedUser user;
    POINT ok{};
    bool cerrada = false;
    user.Start([&](ScriptedUser& u) {
      HWND ventana = u.WaitForTemplate(id);
      if (!ventana) return;
      u.OnUi([&] { ok = PuntoAceptarBaseSimple(ventana); });
      u.TapAt(ok.x, ok.y);
      cerrada = u.Eventually([&] { return !IsWindow(ventana); }, 3000);
      if (!cerrada) u.OnUi([&] { PostMessage(ventana, WM_COMMAND, IDCANCEL, 0); });
    });
    const intptr_t resultado = pantalla.DoModal();
    EXPECT_TRUE(user.Finish()) << "template " << id;
    const bool dentro = ok.x >= 0 && ok.y >= 0 && ok.x < GetSystemMetrics(SM_CXSCREEN) &&
                        ok.y < GetSystemMetrics(SM_CYSCREEN);
    if (!cerrada || resultado != IDOK) {
      fallos.push_back(std::to_string(id) + ": a tap on OK does not accept it");
    } else if (!dentro) {
      fallos.push_back(std::to_string(id) + ": its OK lies outside the display");
    }
    if (fallos.size() >= 5) break;  // enough to see the fault
  }
  EXPECT_GT(probadas, 100);
  for (const std::string& f : fallos) ADD_FAILURE() << "template " << f;
}

}  // namespace
