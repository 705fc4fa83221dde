// What the scripted user finds shown clipped or beyond the display: the check every screen
// test runs, tried on small screens made to fail it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/afxwin.h"
#include "platform/ui/automation.h"
#include "platform/ui/display.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

class MaquetacionTest : public testsupport::ScreenTest {};

// The findings that name that text.
int Hallazgos(const std::vector<std::string>& hallazgos, const std::string& texto) {
  return static_cast<int>(std::count_if(
      hallazgos.begin(), hallazgos.end(),
      [&](const std::string& h) { return h.find("\"" + texto + "\"") != std::string::npos; }));
}

TEST_F(MaquetacionTest, TextsWiderThanTheirControlAreFoundAndTextsThatFitAreNot) {
  CDialog pantalla(104, nullptr);
  ASSERT_TRUE(pantalla.Create(104, nullptr));
  pantalla.ShowWindow(SW_SHOW);
  // A value the surveyor only reads, clipped; the same in a field he types into, which scrolls.
  pantalla.SetDlgItemText(3203, "500120.000");
  pantalla.SetDlgItemText(3204, "4400250.000");
  // A result that rounds to zero, shown with its sign.
  pantalla.SetDlgItemText(3202, "-0.000");
  Pump(50);
  const std::vector<std::string> hallazgos = testsupport::LayoutFaults();
  EXPECT_EQ(Hallazgos(hallazgos, "Desplazamiento"), 1) << ::testing::PrintToString(hallazgos);
  EXPECT_EQ(Hallazgos(hallazgos, "500120.000"), 1);
  EXPECT_EQ(Hallazgos(hallazgos, "Mostrar el teclado en pantalla"), 1);
  EXPECT_EQ(Hallazgos(hallazgos, "-0.000"), 1);
  EXPECT_EQ(Hallazgos(hallazgos, "4400250.000"), 0);
  EXPECT_EQ(Hallazgos(hallazgos, "Aceptar"), 0);
  EXPECT_EQ(hallazgos.size(), 4u);
  pantalla.SetDlgItemText(3202, "-0.001");
  Pump(20);
  EXPECT_EQ(Hallazgos(testsupport::LayoutFaults(), "-0.001"), 0);
  // Widened to hold its text, the label is no longer found.
  CWnd* etiqueta = pantalla.GetDlgItem(3201);
  etiqueta->SetWindowPos(nullptr, 0, 0, 150, 15, SWP_NOMOVE | SWP_NOZORDER);
  Pump(20);
  EXPECT_EQ(Hallazgos(testsupport::LayoutFaults(), "Desplazamiento"), 0);
  pantalla.DestroyWindow();
}

TEST_F(MaquetacionTest, ACheckFailsTheTestOnceForEachFinding) {
  CDialog pantalla(105, nullptr);
  ASSERT_TRUE(pantalla.Create(105, nullptr));
  pantalla.ShowWindow(SW_SHOW);
  Pump(50);
  EXPECT_NONFATAL_FAILURE(testsupport::CheckLayout(), "\"Desplazamiento\": text clipped");
  // Looked at again, the same finding does not fail the test a second time.
  testsupport::CheckLayout();
  pantalla.DestroyWindow();
}

TEST_F(MaquetacionTest, AMenuWiderThanTheDisplayAndAnEntryWithABlankInFrontAreFound) {
  CDialog dueno(105, nullptr);
  ASSERT_TRUE(dueno.Create(105, nullptr));
  dueno.ShowWindow(SW_SHOW);
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1, "Una entrada mucho más ancha que la pantalla del equipo de campo");
  AppendMenu(menu, MF_STRING, 2, " Ver");
  std::vector<std::string> hallazgos;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    if (!u.Eventually([] { return ScriptedUser::MenuOpenNow(); }, 5000)) {
      u.Fail("no menu");
      return;
    }
    hallazgos = testsupport::LayoutFaults();
    u.DismissMenu();
  });
  TrackPopupMenu(menu, TPM_LEFTALIGN, 10, 10, 0, dueno.m_hWnd, nullptr);
  EXPECT_TRUE(user.Finish());
  DestroyMenu(menu);
  dueno.DestroyWindow();
  EXPECT_EQ(std::count_if(hallazgos.begin(), hallazgos.end(),
                          [](const std::string& h) {
                            return h.find("menu leaves the display") != std::string::npos;
                          }),
            1)
      << ::testing::PrintToString(hallazgos);
  EXPECT_EQ(Hallazgos(hallazgos, " Ver"), 1);
  // The owner's own clipped label is found with them.
  EXPECT_EQ(Hallazgos(hallazgos, "Desplazamiento"), 1);
}

// A line of text a window paints into a picture of its own (a title bar drawn into a memory
// context made from its client context, then copied onto it) is found when its box cuts it;
// painted again in that box so that it fits, it is no longer found. A text allowed to run
// past its box, and one painted where no window will show it, are not findings.
TEST_F(MaquetacionTest, ALineAWindowPaintsWiderThanItsBoxIsFound) {
  CDialog pantalla(101, nullptr);
  ASSERT_TRUE(pantalla.Create(101, nullptr));
  pantalla.ShowWindow(SW_SHOW);
  Pump(20);
  const char* largo = "Replanteo P.K. y Desplazamiento";
  auto pintar = [&](const char* texto, const RECT& caja, UINT formato) {
    CClientDC ventana(&pantalla);
    CDC barra;
    barra.CreateCompatibleDC(&ventana);
    CBitmap mapa;
    mapa.CreateCompatibleBitmap(&ventana, 171, 21);
    CBitmap* anterior = barra.SelectObject(&mapa);
    RECT r = caja;
    barra.DrawText(texto, -1, &r, formato);
    barra.SelectObject(anterior);
  };
  const RECT estrecha{42, 0, 120, 21}, ancha{0, 0, 600, 21};
  pintar(largo, estrecha, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  std::vector<std::string> hallazgos = testsupport::LayoutFaults();
  ASSERT_EQ(Hallazgos(hallazgos, largo), 1) << ::testing::PrintToString(hallazgos);
  EXPECT_NE(hallazgos[0].find("painted text clipped: needs"), std::string::npos) << hallazgos[0];
  EXPECT_NE(hallazgos[0].find("has 78"), std::string::npos) << hallazgos[0];
  // The same box with a text that fits replaces the finding.
  pintar("Replanteo", estrecha, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_TRUE(testsupport::LayoutFaults().empty())
      << ::testing::PrintToString(testsupport::LayoutFaults());
  // Not cut: painted past its box on purpose, or in a box wide enough.
  pintar(largo, estrecha, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  pintar(largo, ancha, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // Painted where no window shows it.
  CDC suelto;
  suelto.CreateCompatibleDC(nullptr);
  RECT r = estrecha;
  suelto.DrawText(largo, -1, &r, DT_LEFT | DT_SINGLELINE);
  EXPECT_TRUE(testsupport::LayoutFaults().empty())
      << ::testing::PrintToString(testsupport::LayoutFaults());
  // Centred, it is cut at both ends.
  pintar(largo, estrecha, DT_CENTER | DT_SINGLELINE);
  EXPECT_EQ(Hallazgos(testsupport::LayoutFaults(), largo), 1);
  pantalla.DestroyWindow();
}

// A window larger than the display is found.
TEST_F(MaquetacionTest, AWindowLargerThanTheDisplayIsFound) {
  CDialog grande(106, nullptr);
  ASSERT_TRUE(grande.Create(106, nullptr));
  grande.ShowWindow(SW_SHOW);
  Pump(20);
  const std::vector<std::string> hallazgos = testsupport::LayoutFaults();
  EXPECT_EQ(std::count_if(hallazgos.begin(), hallazgos.end(),
                          [](const std::string& h) {
                            return h.find("template 106 \"Grande\", control 0") !=
                                       std::string::npos &&
                                   h.find("window leaves the display") != std::string::npos;
                          }),
            1)
      << ::testing::PrintToString(hallazgos);
  // Brought inside, it is no longer found.
  grande.SetWindowPos(nullptr, 0, 0, 200, 200, SWP_NOZORDER);
  Pump(20);
  EXPECT_TRUE(testsupport::LayoutFaults().empty())
      << ::testing::PrintToString(testsupport::LayoutFaults());
  grande.DestroyWindow();
}

// A screen as wide as the display is shown edge to edge and one as tall as the display
// without its caption bar: each inside the display, its client area the template's whole
// size. A smaller one keeps its frame and caption.
TEST_F(MaquetacionTest, AScreenAsWideOrAsTallAsTheDisplayIsShownInsideIt) {
  struct Caso {
    int plantilla;
    RECT ventana;  // on the display
    SIZE cliente;
  };
  // 140 x 160 units: 240 x 274 pixels, under a caption of 20 and a border line above and
  // below. 136 x 185: 233 x 317, no caption and no frame. 100 x 50 at (10, 10): 171 x 86
  // inside a border of 1 and the caption, at (17, 17).
  const Caso casos[] = {
      {107, {0, 0, 240, 296}, {240, 274}},
      {108, {0, 0, 233, 317}, {233, 317}},
      {101, {17, 17, 17 + 173, 17 + 108}, {171, 86}},
  };
  for (const Caso& caso : casos) {
    CDialog pantalla(static_cast<UINT>(caso.plantilla), nullptr);
    ASSERT_TRUE(pantalla.Create(static_cast<UINT>(caso.plantilla), nullptr));
    pantalla.ShowWindow(SW_SHOW);
    Pump(20);
    RECT ventana{}, cliente{};
    pantalla.GetWindowRect(&ventana);
    pantalla.GetClientRect(&cliente);
    EXPECT_EQ(ventana.left, caso.ventana.left) << caso.plantilla;
    EXPECT_EQ(ventana.top, caso.ventana.top) << caso.plantilla;
    EXPECT_EQ(ventana.right, caso.ventana.right) << caso.plantilla;
    EXPECT_EQ(ventana.bottom, caso.ventana.bottom) << caso.plantilla;
    EXPECT_EQ(cliente.right, caso.cliente.cx) << caso.plantilla;
    EXPECT_EQ(cliente.bottom, caso.cliente.cy) << caso.plantilla;
    EXPECT_TRUE(testsupport::LayoutFaults().empty())
        << caso.plantilla << ": " << ::testing::PrintToString(testsupport::LayoutFaults());
    pantalla.DestroyWindow();
  }
}

}  // namespace
