// Time, the program's own module path, sounds and ending the program.
#pragma once

#include "platform/base/types.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

// Milliseconds on a monotonic clock (wraps as a 32-bit count does).
DWORD GetTickCount();
void Sleep(DWORD milliseconds);
void GetLocalTime(SYSTEMTIME* time);

// The device path of the running program ("\Program Files\OrvZQ\OrvZQ"): the program
// folder is everything up to its last backslash.
DWORD GetModuleFileName(char* buffer, DWORD size);

// Beep types of MessageBeep, as the system passes them.
constexpr UINT MB_BEEP_SIMPLE = 0xFFFFFFFF;

// Plays a .wav file (device path) without waiting; no sound device is no error.
// Returns FALSE when the file cannot be played.
BOOL PlaySound(const char* devicePath);
// The system's beep of the given type (MB_ICONQUESTION, MB_OK, ...).
BOOL MessageBeep(UINT type);

namespace platform {

// Observer of sounds (tests): when set it is called instead of playing anything,
// with the file's device path for PlaySound or null and the type for MessageBeep.
using SoundObserver = void (*)(const char* devicePath, UINT beepType);
void SetSoundObserver(SoundObserver observer);

// Ends the program at once with the exit code (the handheld's exit()).
[[noreturn]] void ExitProgram(int code);

}  // namespace platform
