// Message boxes: one entry point that every box of the system goes through.
// The user-interface layer installs the real box; until it does (and in unit
// tests) a recorder keeps what was shown and answers with scripted replies.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

// Button and icon styles, and the replies, with the values the system uses.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;  // the second button is the default (and focused)
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFMASK = 0x00000F00;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal box with the UTF-8 text and caption; returns the reply (IDOK, IDYES, ...).
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

namespace platform {

using MessageBoxHandler = int (*)(HWND owner, const char* text, const char* caption, UINT type);

// The answer of a user who dismisses a box of that type: IDNO for yes/no, IDCANCEL for
// yes/no/cancel and OK/cancel, IDOK for the rest.
int DismissReply(UINT type);

// Installs the handler that shows boxes; null restores the recorder.
void SetMessageBoxHandler(MessageBoxHandler handler);

// One box as the recorder saw it.
struct ShownMessageBox {
  std::string text;
  std::string caption;
  UINT type = 0;
};

// The recorder: every box shown while no handler is installed is kept here.
// A box takes the oldest queued reply; with none queued it is closed the way a
// user dismisses it: IDOK for a box with an OK button, IDNO for a yes/no box,
// IDCANCEL for a yes/no/cancel box. Thread-safe.
class MessageBoxRecorder {
 public:
  static std::vector<ShownMessageBox> Take();  // the boxes shown so far, and forgets them
  static int Count();
  static void QueueReply(int reply);
  static void Clear();  // forgets boxes and queued replies
};

}  // namespace platform
