// The scripted user of screen tests. The script runs on a thread of its own
// while the test's thread runs the screen (DoModal): every step acts on the
// display through the toolkit's input events and waits until the user
// interface has handled them, so the script runs "inside" whatever modal loop
// is current - a screen, a message box, an open popup menu.
//
//   testsupport::ScriptedUser user;
//   user.Start([](testsupport::ScriptedUser& u) {
//     u.WaitForTemplate(100);
//     u.TapControl(IDOK);
//   });
//   int result = dialog.DoModal();
//   EXPECT_TRUE(user.Finish());
//
// A step that fails (a window that never comes, a control that does not exist)
// records a test failure and turns the remaining steps into nothing; the
// screens left open are then ended with IDCANCEL so the test never hangs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/wingdi.h"
#include "platform/ui/winuser.h"
#include "tests/support/device_fixture.h"

namespace testsupport {

class ScriptedUser {
 public:
  using Script = std::function<void(ScriptedUser&)>;

  ScriptedUser();
  ~ScriptedUser();  // finishes the script if the test did not
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  void Start(Script script);
  // Waits for the script's end, processing messages; true when it ran without a failure.
  bool Finish(int timeoutMs = 30000);

  // ---- Steps (called from the script) ----
  // Waits until the condition, evaluated on the user-interface thread, holds.
  bool WaitFor(const std::function<bool()>& condition, const std::string& what,
               int timeoutMs = 5000);
  // The same without failing: false when the condition did not come true in time.
  bool Eventually(const std::function<bool()>& condition, int timeoutMs);
  HWND WaitForWindow(const std::string& caption, int timeoutMs = 5000);
  HWND WaitForTemplate(int templateId, int timeoutMs = 5000);
  HWND WaitForMessageBox(int timeoutMs = 5000);
  // Screen tests hold the start guards of the screens (platform::HoldStartGuards): a screen
  // stays in its start (a focus opens no keyboard) however slowly the steps come. This ends
  // the starts of the screens and keyboards up now, once what they queued is handled, and
  // waits for their end (a focus then opens the keyboard, a key takes a tap); the screens
  // opened later are held again.
  void EndStartGuards(int timeoutMs = 5000);
  // The innermost modal window, or the topmost window.
  HWND ActiveWindow();
  HWND Control(int id);  // a control of the active window

  void Tap(HWND window);  // at its centre
  void TapControl(int id);
  void TapAt(int x, int y);                   // display pixels
  void TapClient(HWND window, int x, int y);  // client pixels of the window
  void DoubleTap(HWND window);                // at its centre
  void DoubleTapAt(int x, int y);
  void PenDown(int x, int y);
  void PenMove(int x, int y);
  void PenUp(int x, int y);
  void Type(const std::string& text);  // into the focused control
  // Types on the machine's keyboard: each character's key press and release go to the
  // display's window, which hands them to whatever holds the focus there.
  void TypeOnKeyboard(const std::string& text);
  void PressKey(UINT virtualKey, bool shift = false);
  // Chooses an item of a drop-down list of the active window as the surveyor's tap on the
  // list does: the selection, then its notification to the window; waits until handled.
  void ChooseItem(int id, int index);
  void ChooseItem(int id, const std::string& text);  // the item with exactly that text

  std::string Text(HWND window);
  std::string Text(int id);
  UINT Check(int id);
  // Waits for a message box, answers it with the button of that id; the box's text.
  std::string AnswerBox(int reply, int timeoutMs = 5000);
  std::string LastBoxCaption() const { return lastBoxCaption_; }

  // The entries of the open popup menu (waits for one).
  std::vector<std::string> MenuEntries(int timeoutMs = 5000);
  // The greyed entries of the open popup menu, those that cannot be chosen (waits for one).
  std::vector<std::string> GreyedMenuEntries(int timeoutMs = 5000);
  void ChooseMenuEntry(const std::string& text, int timeoutMs = 5000);
  void DismissMenu();
  bool MenuOpen();
  // The same, for a condition already running on the user-interface thread.
  static bool MenuOpenNow();
  // Where the open popup menu stands, in display pixels (empty when none is open).
  RECT MenuRect();

  // Where the open drop-down list (or popup menu) stands, in display pixels (empty when
  // none is open).
  RECT PopupRect();

  // Saves the display as <screens folder>/<name>; the path, empty on failure.
  std::string SavePng(const std::string& name);
  // Waits until the posted messages of the steps so far have been handled.
  void Settle();
  // Runs the call on the user-interface thread and waits for it.
  void OnUi(const std::function<void()>& call);

  void Fail(const std::string& message);
  bool Failed() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  std::string lastBoxCaption_;
  bool Aborted() const;
  void Post(std::function<void()> call);
};

// What is shown must be readable whole on the 240 x 320 display: a text wider than its
// control (a label, a button, a value field, a list's cell), a control outside its window, a
// window, menu or drop-down list that leaves the display, a menu entry starting with a
// blank, a result that rounds to zero shown "-0.000". The scripted user looks each time a screen, a
// message box, a menu or a list comes up, at each SavePng and when a screen ends, and fails the
// test once for each finding that is not listed as forced or as a known fault (ScriptedUser.cpp).
// The findings shown now, one line each, without those listed.
std::vector<std::string> LayoutFaults();
// Fails the running test once for each finding of LayoutFaults not reported in it before.
void CheckLayout();

// Screen tests: a device (DeviceTest) and the display, message boxes shown in it, the start
// guards of the screens held (ScriptedUser::EndStartGuards). Every
// modal screen and message box the test opens is saved as a PNG under build/screens as it
// looked when it ended (<suite>.<test>_<n>_<template id or "cuadro">.png).
// The toolkit runs headless (QT_QPA_PLATFORM=offscreen) unless told otherwise.
class ScreenTest : public DeviceTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Processes messages for about that long.
  static void Pump(int milliseconds);
};

// Starts the display at that size (a test of its own process: the size is read once, when
// the user interface starts) with message boxes shown in it; false when it was already
// started at another size.
bool StartDisplayOfSize(int width, int height);

// Where screen tests write their pictures: build/screens (created on demand).
std::string TestOutputFolder();
// The colour of a pixel of a saved picture (CLR_INVALID when it cannot be read).
COLORREF PixelInPicture(const std::string& path, int x, int y);

// Success when the template exists and has a control of every id the screen binds.
::testing::AssertionResult TemplateHasControls(int templateId, std::initializer_list<int> ids);

}  // namespace testsupport
