// Popup menus with the platform's tracking: the choice reaches the owner as WM_COMMAND.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/afxwin.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

constexpr UINT WM_ABRIR_MENU = WM_APP + 40;

class DialogoMenu : public CDialog {
 public:
  DialogoMenu() : CDialog(101) {}
  std::vector<int> comandos;
  BOOL devuelto = -1;
  UINT banderas = TPM_CENTERALIGN;
  POINT donde{120, 100};

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ABRIR_MENU) {
      CMenu submenu;
      submenu.CreatePopupMenu();
      submenu.AppendMenu(MF_STRING, 20, "Replanteo");
      CMenu menu;
      menu.CreatePopupMenu();
      menu.AppendMenu(MF_STRING, 10, "Medir");
      menu.AppendMenu(MF_SEPARATOR, 30000, "");
      menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(submenu.Detach()), "Más");
      menu.AppendMenu(MF_STRING | MF_GRAYED, 11, "Borrar");
      devuelto = menu.TrackPopupMenu(banderas, donde.x, donde.y, this);
      return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (lParam == 0 && HIWORD(wParam) == 0) comandos.push_back(LOWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
  }
};

class MenusTest : public testsupport::ScreenTest {};

TEST_F(MenusTest, ChoiceArrivesAsTheItemsCommand) {
  DialogoMenu dialogo;
  ScriptedUser user;
  std::vector<std::string> entradas, subentradas;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(101);
    PostMessage(ventana, WM_ABRIR_MENU, 0, 0);
    entradas = u.MenuEntries();
    u.ChooseMenuEntry("Medir");
    u.WaitFor([&] { return !dialogo.comandos.empty(); }, "the command");
    PostMessage(ventana, WM_ABRIR_MENU, 0, 0);
    u.MenuEntries();
    u.ChooseMenuEntry("Más");
    subentradas = u.MenuEntries();
    u.ChooseMenuEntry("Replanteo");
    u.WaitFor([&] { return dialogo.comandos.size() == 2; }, "the second command");
    PostMessage(ventana, WM_ABRIR_MENU, 0, 0);
    u.MenuEntries();
    u.DismissMenu();
    u.WaitFor([&] { return !u.MenuOpen(); }, "the menu to close");
    u.TapControl(IDCANCEL);
  });
  dialogo.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(entradas, (std::vector<std::string>{"Medir", "Más", "Borrar"}));
  EXPECT_EQ(subentradas, (std::vector<std::string>{"Replanteo"}));
  // Dismissing the menu sends nothing; tracking itself succeeded.
  EXPECT_EQ(dialogo.comandos, (std::vector<int>{10, 20}));
  EXPECT_EQ(dialogo.devuelto, TRUE);
}

TEST_F(MenusTest, ReturnCommandGivesTheIdInsteadOfAMessage) {
  DialogoMenu dialogo;
  dialogo.banderas = TPM_RETURNCMD | TPM_CENTERALIGN;
  dialogo.donde = POINT{239, 319};  // the corner: the menu still lies inside the display
  ScriptedUser user;
  RECT menu{};
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(101);
    PostMessage(ventana, WM_ABRIR_MENU, 0, 0);
    u.MenuEntries();
    menu = u.MenuRect();
    u.ChooseMenuEntry("Medir");
    u.WaitFor([&] { return dialogo.devuelto != -1; }, "the tracking's end");
    u.TapControl(IDCANCEL);
  });
  dialogo.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(dialogo.devuelto, 10);
  EXPECT_TRUE(dialogo.comandos.empty());
  EXPECT_GT(menu.right - menu.left, 20);
  EXPECT_GE(menu.left, 0);
  EXPECT_GE(menu.top, 0);
  EXPECT_LE(menu.right, 240);
  EXPECT_LE(menu.bottom, 320);
}

}  // namespace
