// Message boxes shown in the display and answered by the scripted user, from the
// user-interface thread and from a worker.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/base/messagebox.h"
#include "platform/ui/afxcmn.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/automation.h"
#include "platform/ui/display.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

class CuadrosTest : public testsupport::ScreenTest {};

TEST_F(CuadrosTest, TheBoxShowsTextCaptionAndButtonsOfItsType) {
  struct Case {
    UINT type;
    int reply;
    std::vector<int> buttons;
  } cases[] = {
      {MB_OK | MB_ICONINFORMATION, IDOK, {IDOK}},
      {MB_OKCANCEL, IDCANCEL, {IDOK, IDCANCEL}},
      {MB_YESNO | MB_ICONQUESTION, IDYES, {IDYES, IDNO}},
      {MB_YESNOCANCEL | MB_ICONEXCLAMATION, IDNO, {IDYES, IDNO, IDCANCEL}},
  };
  for (const Case& c : cases) {
    ScriptedUser user;
    std::string texto;
    std::vector<int> botones;
    user.Start([&](ScriptedUser& u) {
      HWND box = u.WaitForMessageBox();
      for (int id : {IDOK, IDCANCEL, IDYES, IDNO}) {
        if (GetDlgItem(box, id)) botones.push_back(id);
      }
      texto = u.AnswerBox(c.reply);
    });
    const int reply = MessageBox(nullptr, "¿Borrar el punto 12?", "OrvZQ", c.type);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(reply, c.reply);
    EXPECT_EQ(texto, "¿Borrar el punto 12?");
    EXPECT_EQ(user.LastBoxCaption(), "OrvZQ");
    std::sort(botones.begin(), botones.end());
    std::vector<int> esperados = c.buttons;
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(botones, esperados) << c.type;
  }
  // Nothing went to the recorder of the unit tests.
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(CuadrosTest, EscapeAnswersCancelOrTheOnlyButtonAndNothingElse) {
  ScriptedUser user;
  bool abierta = false;
  user.Start([&](ScriptedUser& u) {
    u.WaitForMessageBox();
    u.PressKey(VK_ESCAPE);
    // A yes/no box has no cancel: Escape leaves it up.
    abierta = platform::ui::InnermostModalWindow() != nullptr;
    u.AnswerBox(IDNO);
    u.WaitForMessageBox();
    u.PressKey(VK_ESCAPE);
    u.WaitForMessageBox();
    u.PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(MessageBox(nullptr, "a", "b", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "a", "b", MB_OK), IDOK);
  EXPECT_EQ(MessageBox(nullptr, "a", "b", MB_OKCANCEL), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_TRUE(abierta);
}

UINT PreguntarDesdeHilo(void* param) {
  auto* respuesta = static_cast<std::atomic<int>*>(param);
  *respuesta = MessageBox(nullptr, "¿Continuar?", "OrvZQ", MB_YESNO | MB_ICONQUESTION);
  return 0;
}

TEST_F(CuadrosTest, AWorkersBoxIsShownOnTheScreenAndAnswered) {
  CDialog dialogo(101);
  std::atomic<int> respuesta{-1};
  ScriptedUser user;
  std::string texto;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(101);
    AfxBeginThread(&PreguntarDesdeHilo, &respuesta);
    texto = u.AnswerBox(IDYES);
    u.WaitFor([&] { return respuesta != -1; }, "the worker's answer");
    u.TapControl(IDCANCEL);
  });
  dialogo.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(texto, "¿Continuar?");
  EXPECT_EQ(respuesta, IDYES);
}

// A report list under the box's buttons, as on the screens with a table of points: a tap
// on a button answers the box and leaves the list untouched, even when the screen under
// it is shown again.
TEST_F(CuadrosTest, ATapOnTheButtonAnswersTheBoxOverAListUnderIt) {
  const int ancho = platform::ui::DisplayWidth(), alto = platform::ui::DisplayHeight();
  HWND pantalla = CreateWindowEx(0, nullptr, "Puntos", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0,
                                 ancho, alto, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(pantalla, nullptr);
  RECT cliente{};
  GetClientRect(pantalla, &cliente);
  HWND lista = CreateWindowEx(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0,
                              cliente.right, cliente.bottom, pantalla, reinterpret_cast<HMENU>(1009),
                              nullptr, nullptr);
  ASSERT_NE(lista, nullptr);
  LVCOLUMN columna{};
  columna.mask = LVCF_TEXT | LVCF_WIDTH;
  columna.cx = ancho;
  columna.pszText = const_cast<char*>("Punto");
  SendMessage(lista, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&columna));
  for (int i = 0; i < 40; ++i) {
    const std::string texto = "P" + std::to_string(i + 1);
    LVITEM fila{};
    fila.mask = LVIF_TEXT;
    fila.iItem = i;
    fila.pszText = const_cast<char*>(texto.c_str());
    SendMessage(lista, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&fila));
  }
  struct Case {
    UINT type;
    int reply;
  } cases[] = {{MB_OK | MB_ICONEXCLAMATION, IDOK}, {MB_YESNO | MB_ICONQUESTION, IDNO}};
  for (const Case& c : cases) {
    ScriptedUser user;
    bool bajoElBoton = false;
    user.Start([&](ScriptedUser& u) {
      HWND caja = u.WaitForMessageBox();
      // The screen shows itself again while the box is up, as a screen does from a
      // message it posted while it opened: the box must stay above it.
      u.OnUi([&] { ShowWindow(pantalla, SW_SHOW); });
      RECT boton{}, rejilla{};
      GetWindowRect(GetDlgItem(caja, c.reply), &boton);
      GetWindowRect(lista, &rejilla);
      const POINT centro{(boton.left + boton.right) / 2, (boton.top + boton.bottom) / 2};
      bajoElBoton = PtInRect(&rejilla, centro);
      u.TapAt(centro.x, centro.y);
    });
    const int reply = MessageBox(pantalla, "¿Borrar el punto 12?", "OrvZQ", c.type);
    ASSERT_TRUE(user.Finish());
    EXPECT_TRUE(bajoElBoton);
    EXPECT_EQ(reply, c.reply) << c.type;
    EXPECT_EQ(SendMessage(lista, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), -1);
  }
  DestroyWindow(pantalla);
}

}  // namespace
