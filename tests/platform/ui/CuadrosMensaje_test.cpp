// Message boxes shown in the display and answered by the scripted user, from the
// user-interface thread and from a worker.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/base/messagebox.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/automation.h"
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

}  // namespace
