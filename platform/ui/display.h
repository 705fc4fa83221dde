// The display: one window that stands for the handheld's screen, inside which
// every window of the program lives; and the user-interface thread.
//
// Platform settings read at start (plataforma.ini, all optional):
//   DisplayWidth, DisplayHeight   pixels of the handheld's screen (240 x 320; 320 x 240 landscape)
//   DisplayScale                  whole factor on a desktop (default: the largest that fits)
//   DisplayWidthMm, DisplayHeightMm  physical size (default: a 3.5-inch 240 x 320 screen)
//   Key.<key name>=<virtual key>  hardware keys from keyboard keys (default F1..F6 -> VK_APP1..6)
//   ConsoleMessageBoxes=1         boxes go to the standard error, answered as dismissed
//                                 (OK, No, Cancel): for runs that nobody watches
//   StateFile=<native path>       what is shown, kept in that file for a script that drives
//                                 the program from outside (StartStateReport)
#pragma once

#include <functional>

#include "platform/ui/wintypes.h"

namespace platform::ui {

// Starts the user interface on the calling thread, which becomes the
// user-interface thread: the display window is shown and message boxes are
// shown in it from then on. True when it is up (also when it already was).
bool Initialize();
bool IsInitialized();
bool IsUiThread();

int DisplayWidth();  // pixels
int DisplayHeight();
int DisplayWidthMm();  // millimetres
int DisplayHeightMm();

// Runs the call on the user-interface thread and waits for it; on that thread
// it runs at once. A worker's wait never blocks the user-interface thread.
void RunOnUiThread(const std::function<void()>& call);
// Queues the call to the user-interface thread and returns.
void PostToUiThread(std::function<void()> call);
// Processes messages for about that long: how the user-interface thread waits.
void PumpMessages(DWORD milliseconds);
// The main message loop, until PostQuitMessage; its exit code.
int RunMessageLoop();
// The exit code of the last PostQuitMessage (0 before any): the program's exit status.
int QuitExitCode();

// True while the focus change being reported only gives a window back the focus it held:
// a modal window that ended returning the focus to the one beneath, the display activated
// again, a list or menu that closed. A screen that acts when a control takes the focus (the
// on-screen keyboard) tells so a focus given by a tap or by the program from one that merely
// comes back.
bool FocusIsReturning();

// Shows a message box in the display and waits for the answer (any thread).
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);
// Makes platform MessageBox show its boxes in the display (Initialize does it).
void InstallMessageBoxHandler();

}  // namespace platform::ui
