/*
 * Implements the handheld's clock, sound and module-path calls on the standard library and
 * libcanberra, and adds worker threads, start guards and program exit. Sound calls go to the
 * observer when one is set and otherwise to a shared context. Worker threads run the installed
 * hooks around their body. Start guards share one mutex, a pending count and a list of ends kept
 * while guards are held; BeginStartGuard raises the count, and it falls when a guard ends, is
 * forgotten or is released.
 */
#include "platform/base/system.h"

#include <canberra.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/files.h"

namespace {

std::atomic<platform::SoundObserver> g_soundObserver{nullptr};

// The start guards: held or not, how many are under way, and the ends kept while held.
std::mutex g_startGuardsMutex;
bool g_startGuardsHeld = false;
int g_startGuardsPending = 0;
std::vector<std::pair<const void*, std::function<void()>>> g_keptStartGuardEnds;

// One libcanberra context for the whole program, made on first use; null when the
// machine has no sound service, which leaves every sound silent.
ca_context* SoundContext() {
  static std::once_flag once;
  static ca_context* context = nullptr;
  std::call_once(once, [] {
    // call_once does not run again after a failure, so a context that could not be made is not
    // retried during this run.
    if (ca_context_create(&context) != CA_SUCCESS) {
      context = nullptr;
      return;
    }
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "OrvZQ", nullptr);
  });
  return context;
}

}  // namespace

DWORD GetTickCount() {
  using namespace std::chrono;
  auto since = steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, so the count returns to 0 after about 49.7 days. Compare times
  // by unsigned subtraction: from 0xFFFFFFF0 to 0x10 gives 0x20, which is 32 ms.
  return static_cast<DWORD>(duration_cast<milliseconds>(since).count());
}

void Sleep(DWORD milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void GetLocalTime(SYSTEMTIME* time) {
  using namespace std::chrono;
  // One clock reading supplies both the seconds and the milliseconds; two readings could fall on
  // either side of a second and disagree.
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  time->wYear = static_cast<WORD>(local.tm_year + 1900);
  time->wMonth = static_cast<WORD>(local.tm_mon + 1);
  time->wDayOfWeek = static_cast<WORD>(local.tm_wday);
  time->wDay = static_cast<WORD>(local.tm_mday);
  time->wHour = static_cast<WORD>(local.tm_hour);
  time->wMinute = static_cast<WORD>(local.tm_min);
  time->wSecond = static_cast<WORD>(local.tm_sec);
  time->wMilliseconds =
      static_cast<WORD>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
}

DWORD GetModuleFileName(char* buffer, DWORD size) {
  std::string path = std::string(platform::kProgramFolderDevicePath) + "OrvZQ";
  if (!buffer || size == 0) return 0;
  std::snprintf(buffer, size, "%s", path.c_str());
  // snprintf cuts a long path to size - 1 characters and ends it with a zero, so this is the
  // length stored, not the length of the full path.
  return static_cast<DWORD>(std::strlen(buffer));
}

BOOL PlaySound(const char* devicePath) {
  if (platform::SoundObserver observer = g_soundObserver.load()) {
    // The observer hears of the request even when the file does not exist; only the result tells
    // the two cases apart.
    observer(devicePath, 0);
    return platform::FileExists(devicePath);
  }
  if (!platform::FileExists(devicePath)) return FALSE;
  if (ca_context* context = SoundContext()) {
    std::string native = platform::NativePath(devicePath);
    ca_context_play(context, 0, CA_PROP_MEDIA_FILENAME, native.c_str(), nullptr);
  }
  return TRUE;
}

BOOL MessageBeep(UINT type) {
  if (platform::SoundObserver observer = g_soundObserver.load()) {
    observer(nullptr, type);
    return TRUE;
  }
  if (ca_context* context = SoundContext()) {
    const char* id =
        (type & 0xF0) == 0x10 || (type & 0xF0) == 0x30 ? "dialog-warning" : "dialog-question";
    ca_context_play(context, 0, CA_PROP_EVENT_ID, id, nullptr);
  }
  return TRUE;
}

namespace platform {

void SetSoundObserver(SoundObserver observer) {
  g_soundObserver.store(observer);
}

void ExitProgram(int code) {
  std::fflush(nullptr);
  std::exit(code);
}

}  // namespace platform

namespace platform {
namespace {

std::atomic<WorkerHook> g_workerStart{nullptr};
std::atomic<WorkerHook> g_workerEnd{nullptr};

}  // namespace

void SetWorkerHooks(WorkerHook onStart, WorkerHook onEnd) {
  g_workerStart = onStart;
  g_workerEnd = onEnd;
}

// *thread must not be joinable on entry: assigning over a running thread calls std::terminate,
// which the catch cannot stop. An exception that leaves the body on the worker also terminates the
// program.
bool StartWorkerThread(std::function<void()> body, std::thread* thread) {
  if (!thread || !body) return false;
  // std::thread reports a failure to start by an exception; none leaves the platform.
  try {
    *thread = std::thread([body = std::move(body)] {
      // Each hook is loaded when the worker reaches it, so a change made meanwhile applies to
      // threads already started.
      if (WorkerHook start = g_workerStart.load()) start();
      body();
      if (WorkerHook end = g_workerEnd.load()) end();
    });
  } catch (...) {
    return false;
  }
  return true;
}

void BeginStartGuard() {
  std::lock_guard<std::mutex> lock(g_startGuardsMutex);
  ++g_startGuardsPending;
}

void EndStartGuard(const void* owner, std::function<void()> end) {
  std::lock_guard<std::mutex> lock(g_startGuardsMutex);
  // A kept guard stays in the pending count until it is released or forgotten. A guard with an
  // empty end is uncounted at once, even while guards are held.
  if (end && g_startGuardsHeld) {
    g_keptStartGuardEnds.emplace_back(owner, std::move(end));
    return;
  }
  // Under the lock, so that a test that finds none pending finds every start over.
  if (end) end();
  --g_startGuardsPending;
}

void ForgetStartGuard(const void* owner) {
  std::lock_guard<std::mutex> lock(g_startGuardsMutex);
  auto kept = g_keptStartGuardEnds.begin();
  while (kept != g_keptStartGuardEnds.end()) {
    if (kept->first != owner) {
      ++kept;
      continue;
    }
    // Drops the end without running it, and goes on because one owner may have several kept.
    kept = g_keptStartGuardEnds.erase(kept);
    --g_startGuardsPending;
  }
}

void HoldStartGuards(bool hold) {
  std::lock_guard<std::mutex> lock(g_startGuardsMutex);
  g_startGuardsHeld = hold;
  if (hold) return;
  // Runs the kept ends in the order they arrived, still under the lock, so the same ban on calling
  // back applies.
  for (auto& kept : g_keptStartGuardEnds) {
    kept.second();
    --g_startGuardsPending;
  }
  g_keptStartGuardEnds.clear();
}

int StartGuardsPending() {
  std::lock_guard<std::mutex> lock(g_startGuardsMutex);
  return g_startGuardsPending;
}

}  // namespace platform
