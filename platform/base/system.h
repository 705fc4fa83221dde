// Time, worker threads, the program's own module path, sounds and ending the program.
#pragma once

#include <functional>
#include <thread>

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

// Worker threads. Every worker that touches windows is started here (or through the
// user-interface layer's AfxBeginThread, which starts it here), never as a plain
// std::thread: the layer installs hooks that run first and last on the worker and record
// which windows it touches, so that a window's end waits for it.
using WorkerHook = void (*)();
void SetWorkerHooks(WorkerHook onStart, WorkerHook onEnd);
// Starts `body` on a new joinable thread stored in *thread; false when no thread could
// be started (*thread is then left as it was).
bool StartWorkerThread(std::function<void()> body, std::thread* thread);

// Start guards: the first moments after a screen or a keyboard opens, in which a focus
// opens no keyboard and a tap presses no key. A guard is counted from its opening
// (BeginStartGuard) to its end (EndStartGuard), which runs what ends it (`end`: the screen's
// start is over) at once, unless a test holds the guards (HoldStartGuards): then a screen's
// end is kept, with no thread waiting for it, until they are released, and the screen
// forgets it if it goes first (ForgetStartGuard, with the `owner` it gave). A test holds them
// so that its steps stay within a screen's start however slow the machine; where it wants a
// keyboard it releases them and waits until none is pending. The program never holds them.
void BeginStartGuard();
// `end` may be empty (a guard cut short, a keyboard's guard): the guard is only uncounted.
void EndStartGuard(const void* owner, std::function<void()> end);
void ForgetStartGuard(const void* owner);
void HoldStartGuards(bool hold);
int StartGuardsPending();

// Observer of sounds (tests): when set it is called instead of playing anything,
// with the file's device path for PlaySound or null and the type for MessageBeep.
using SoundObserver = void (*)(const char* devicePath, UINT beepType);
void SetSoundObserver(SoundObserver observer);

// Ends the program at once with the exit code (the handheld's exit()).
[[noreturn]] void ExitProgram(int code);

}  // namespace platform
