// The handheld shell's full-screen calls and the hardware-key capture.
//
// There is no task bar, menu bar or input-panel button on this display, so the
// full-screen calls only place the window: a full-screen dialog covers the whole
// display. Hardware keys are keyboard keys mapped through the platform settings
// (entries "Key.<key name>=<virtual key>", e.g. "Key.F1=0xC1").
#pragma once

#include "platform/ui/wintypes.h"

constexpr DWORD SHIDIM_FLAGS = 0x0001;
constexpr DWORD SHIDIF_DONEBUTTON = 0x0001;
constexpr DWORD SHIDIF_SIZEDLG = 0x0002;
constexpr DWORD SHIDIF_SIZEDLGFULLSCREEN = 0x0004;
constexpr DWORD SHIDIF_SIPDOWN = 0x0008;
constexpr DWORD SHIDIF_FULLSCREENNOMENUBAR = 0x0010;

struct SHINITDLGINFO {
  DWORD dwMask;
  HWND hDlg;
  DWORD dwFlags;
};

constexpr DWORD SHFS_SHOWTASKBAR = 0x0001;
constexpr DWORD SHFS_HIDETASKBAR = 0x0002;
constexpr DWORD SHFS_SHOWSIPBUTTON = 0x0004;
constexpr DWORD SHFS_HIDESIPBUTTON = 0x0008;
constexpr DWORD SHFS_SHOWSTARTICON = 0x0010;
constexpr DWORD SHFS_HIDESTARTICON = 0x0020;

// Sizes the dialog to the whole display when a full-screen or size flag is given.
BOOL SHInitDialog(SHINITDLGINFO* info);
// Nothing to hide here; TRUE.
BOOL SHFullScreen(HWND hwnd, DWORD state);
// The dialog's menu bar: there is none, so always null.
HWND SHFindMenuBar(HWND hwnd);

// Hardware keys.
constexpr int GX_NORMALKEYS = 0x02;
constexpr int GX_LANDSCAPEKEYS = 0x03;

struct GXKeyList {
  short vkUp;
  POINT ptUp;
  short vkDown;
  POINT ptDown;
  short vkLeft;
  POINT ptLeft;
  short vkRight;
  POINT ptRight;
  short vkA;
  POINT ptA;
  short vkB;
  POINT ptB;
  short vkC;
  POINT ptC;
  short vkStart;
  POINT ptStart;
};

// While input is open the application keys (VK_APP1 ... VK_APP6) reach the
// program as WM_KEYDOWN; otherwise the shell keeps them. Nesting counts.
int GXOpenInput();
int GXCloseInput();
// TRUE while some screen holds the input open (the application keys reach the program).
BOOL GXInputIsOpen();
// The arrow keys and the first four application keys.
GXKeyList GXGetDefaultKeys(int options);
