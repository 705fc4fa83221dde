// What a scripted user needs to see of the user interface: the windows shown,
// the modal loops running, the queue, and a picture of the display.
#pragma once

#include <functional>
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
// The display window's toolkit widget (a QWidget*), for test support built on the toolkit.
void* DisplayWidget();

}  // namespace platform::ui
