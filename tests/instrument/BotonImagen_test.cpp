// The picture button of a screen's own template, and the focus button of the base dialog.
#include "instrument/BotonImagen.h"

#include <gtest/gtest.h>

#include <vector>

#include "instrument/ConfiguracionVentana.h"
#include "instrument/DlgBase.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

// Runs a modal dialog built on template 901 while a scripted user presses keys and taps its
// controls. The dialog records each click notification from its picture button, and the script
// copies the counts, the focus and the button's rectangle into locals that the test checks once
// the dialog has closed.
constexpr int kBoton = 1500;
constexpr int kEdicion = 1501;

class PantallaBoton : public CDlgBase {
 public:
  PantallaBoton() : CDlgBase(901, nullptr) {}
  CBotonImagen boton;
  std::vector<int> pulsaciones;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    CDlgBase::DoDataExchange(dx);
    DDX_Control(dx, kBoton, boton);
  }
  BOOL OnInitDialog() override {
    AnadirBotonAceptar();
    CDlgBase::OnInitDialog();
    boton.LoadBitmaps(BMP_ACEPTAR, BMP_ACEPTAR_PULSADO, BMP_ACEPTAR_FOCO);
    // Needs the bitmaps loaded just above, since the button takes its size from them.
    boton.SizeToContent();
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The low word is the control id and the high word the notification, so other notifications
    // from the button are not counted.
    if (LOWORD(wParam) == kBoton && HIWORD(wParam) == BN_CLICKED) pulsaciones.push_back(kBoton);
    return CDlgBase::OnCommand(wParam, lParam);
  }
};

class BotonImagenTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RestablecerConfiguracionVentana();
  }
};

TEST_F(BotonImagenTest, EnterOnThePictureButtonPressesIt) {
  EXPECT_TRUE(testsupport::TemplateHasControls(901, {kBoton, kEdicion}));
  PantallaBoton pantalla;
  ScriptedUser user;
  int focoInicial = 0;
  RECT boton{};
  size_t trasEnter = 0;
  size_t trasToque = 0;
  // Started before DoModal, which blocks until the script's last Enter closes the dialog.
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(901);
    // The zero-size focus button holds the focus once the screen is up.
    u.WaitFor([] { return GetDlgCtrlID(GetFocus()) == static_cast<int>(ID_BOTON_FOCO); },
              "the focus button");
    focoInicial = GetDlgCtrlID(GetFocus());
    // Read while the dialog is open, because the window is gone after DoModal returns.
    GetWindowRect(u.Control(kBoton), &boton);
    u.OnUi([&] { pantalla.boton.SetFocus(); });
    u.PressKey(VK_RETURN);
    u.OnUi([&] { trasEnter = pantalla.pulsaciones.size(); });
    u.Tap(u.Control(kBoton));
    u.OnUi([&] { trasToque = pantalla.pulsaciones.size(); });
    // Enter anywhere else is the dialog's OK.
    u.Tap(u.Control(kEdicion));
    u.PressKey(VK_RETURN);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(focoInicial, static_cast<int>(ID_BOTON_FOCO));
  EXPECT_EQ(boton.right - boton.left, 36);  // sized to its bitmaps
  EXPECT_EQ(boton.bottom - boton.top, 21);
  EXPECT_EQ(trasEnter, 1u);
  // The list is never cleared, so the tap adds one to the click from Enter: 1, then 2.
  EXPECT_EQ(trasToque, 2u);
}

}  // namespace
