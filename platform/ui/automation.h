// What a scripted user needs to see of the user interface: the windows shown,
// the modal loops running, the queue, and a picture of the display.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/wintypes.h"

namespace platform::ui {

// Posted messages not yet dispatched (timers not counted).
int PendingPostedMessages();
// The visible top-level windows, bottom to top.
std::vector<HWND> TopLevelWindows();
// The window of the innermost running modal loop (a dialog or a message box); null when none.
HWND InnermostModalWindow();
int ModalDepth();
// The template a dialog was built from; 0 for other windows.
int WindowTemplateId(HWND hwnd);
bool IsMessageBoxWindow(HWND hwnd);
// Ends every running modal loop with that result, innermost first (a script that
// failed leaves nothing waiting).
void EndAllModalLoops(int result);
// Runs on the user-interface thread for each modal window (dialog or message box) whose
// loop has ended, while it is still shown; none when empty.
void SetModalEndObserver(std::function<void(HWND)> observer);
// Saves the display, with any open popup menu or drop-down list, as PNG (native path).
bool SaveDisplayImage(const char* nativePath);
// Whether a wait cursor (CWaitCursor) is shown now; from any thread.
bool WaitCursorShown();
// Something shown that the surveyor cannot read whole: a text wider (or taller) than its
// control, a line of text a window painted wider than its box (a title bar's title), a
// control outside its window, a window, menu or drop-down list that leaves the
// display, a menu entry that starts with a blank, a result shown as "-0.000".
struct LayoutFault {
  int templateId = 0;       // of the top-level window it lies in; 0 for other windows
  bool messageBox = false;  // it lies in a message box
  std::string window;       // that window's caption ("menu" / "lista" for popups)
  int controlId = 0;        // the control's id; 0 for the window itself or a popup
  std::string text;         // the text that does not fit (or the window's caption)
  std::string what;         // what is wrong, with the sizes in pixels
};
// Looks over every visible window, control, popup menu and drop-down list now shown.
std::vector<LayoutFault> FindLayoutFaults();

// The display window's toolkit widget (a QWidget*), for test support built on the toolkit.
void* DisplayWidget();

// For a script that drives the program from outside (the platform setting StateFile, read at
// start): from now on the file at that native path holds what is shown, rewritten whole
// whenever it changes, one item a line:
//   window <template id> <dialog|box> <caption>   the innermost modal window (else the top one)
//   field <control id> <text>                     each edit and combo box of that window
//   focus <control id> <text>                     the control with the focus
// A later call replaces the report; an empty path stops it.
void StartStateReport(const std::string& nativePath);

}  // namespace platform::ui
