// The toolkit application, the display window, the user-interface thread's
// queue, keyboard input and focus, and the record of worker threads.
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <atomic>
#include <clocale>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "platform/base/handoff.h"
#include "platform/base/settings.h"
#include "platform/base/system.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/automation.h"
#include "platform/ui/internal_qt.h"
#include "platform/ui/shell.h"

namespace platform::ui {
namespace internal {
namespace {

// A call queued to the user-interface thread.
class CallEvent : public QEvent {
 public:
  explicit CallEvent(std::function<void()> call) : QEvent(Type()), call_(std::move(call)) {}
  static QEvent::Type Type() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  void Run() {
    if (call_) call_();
  }

 private:
  std::function<void()> call_;
};

class Dispatcher : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() == CallEvent::Type()) {
      platform::HandOffAcquired(event);
      static_cast<CallEvent*>(event)->Run();
      return true;
    }
    return QObject::event(event);
  }
};

class DisplayWindow : public QWidget {
 public:
  DisplayWindow(int width, int height) {
    setObjectName("display");
    setWindowTitle("OrvZQ");
    setFixedSize(width, height);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(palette);
    setAutoFillBackground(true);
  }

 protected:
  // Closing the desktop window ends the program, as switching the handheld off would.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    platform::ExitProgram(0);
  }
};

// Keys of the desktop keyboard become the handheld's keys here.
// The last focus the toolkit gave, and why.
QWidget* g_focusInWidget = nullptr;
Qt::FocusReason g_focusInReason = Qt::OtherFocusReason;
// Nesting of FocusReturnScope.
int g_focusReturning = 0;

class InputFilter : public QObject {
 public:
  bool eventFilter(QObject* target, QEvent* event) override {
    // Every event passes here first, a call queued by a worker too: its hand-off is taken
    // before this thread reads anything of it.
    platform::HandOffAcquired(event);
    if (event->type() == QEvent::FocusIn) {
      // Why the toolkit gave the focus, read when the focus change is reported.
      g_focusInWidget = qobject_cast<QWidget*>(target);
      g_focusInReason = static_cast<QFocusEvent*>(event)->reason();
      return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    // Only the first delivery: a key ignored by a widget travels on to its parents.
    if (target != QApplication::focusWidget()) return false;
    if (QApplication::activePopupWidget()) return false;  // open menus and lists keep their keys
    Window* window = FromWidget(target);
    if (!window) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    const UINT vk = VirtualKeyFor(key->key(), key->modifiers());
    if (vk >= VK_APP1 && vk <= VK_APP6 && !HardwareKeysOpen()) return true;  // the shell's keys
    if (vk == 0 && key->text().isEmpty()) return false;
    const HWND hwnd = window->handle;
    // Repeat count 1; bit 30 the previous key state, bit 31 set on release.
    LPARAM flags = 1;
    if (key->isAutoRepeat() || !press) flags |= (1 << 30);
    if (!press) flags |= static_cast<LPARAM>(1u << 31);
    if (vk != 0) {
      MSG message = MakeMessage(hwnd, press ? WM_KEYDOWN : WM_KEYUP, vk, flags);
      if (PreTranslate(&message)) return true;
      if (!Find(hwnd)) return true;
    }
    if (window->kind == Kind::Plain || window->kind == Kind::Dialog) {
      if (vk != 0) Dispatch(hwnd, press ? WM_KEYDOWN : WM_KEYUP, vk, flags);
      if (press) {
        const QString text = key->text();
        for (QChar c : text) {
          if (!Find(hwnd)) break;
          Dispatch(hwnd, WM_CHAR, c.unicode(), flags);
        }
      }
      return true;
    }
    return false;  // the control types it
  }
};

struct State {
  QApplication* application = nullptr;
  DisplayWindow* display = nullptr;
  Dispatcher* dispatcher = nullptr;
  InputFilter* filter = nullptr;
  std::thread::id uiThread;
  int width = 240;
  int height = 320;
  int widthMm = 53;
  int heightMm = 71;
  std::map<int, UINT> keyMap;  // Qt key -> virtual key
  HWND focus = nullptr;
  QEventLoop* mainLoop = nullptr;
  int exitCode = 0;
  bool quitPosted = false;
};

State& S() {
  static State state;
  return state;
}

// Every worker started through the platform is recorded (platform/base runs the hooks).
const bool g_workerHooks = [] {
  platform::SetWorkerHooks(&RegisterWorkerThread, &UnregisterWorkerThread);
  return true;
}();

std::atomic<bool> g_initialized{false};
std::atomic<int> g_posted{0};
std::atomic<int> g_hardwareKeys{0};

std::mutex g_workerMutex;
// Never destroyed: a worker that ends while the program exits still takes itself off
// the list under the mutex, after the statics are gone.
std::vector<std::shared_ptr<WorkerRecord>>& g_workers =
    *new std::vector<std::shared_ptr<WorkerRecord>>;
thread_local std::shared_ptr<WorkerRecord> t_worker;

int SettingInt(const char* key, int fallback) {
  std::string text = platform::GetSetting(key, "");
  if (text.empty()) return fallback;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 0);
  if (end == text.c_str()) return fallback;
  return static_cast<int>(value);
}

// Keys of the keyboard map: "Key.<name>" with the name as the toolkit spells a key
// ("F1", "Return", "A"), the value a virtual-key number (decimal or 0x hex).
void ReadKeyMap(State& s) {
  for (int k = 0; k < 6; ++k) s.keyMap[Qt::Key_F1 + k] = VK_APP1 + k;
  static const char* const kNames[] = {
      "F1",    "F2",   "F3",     "F4",    "F5",     "F6",        "F7",    "F8", "F9",   "F10",
      "F11",   "F12",  "Return", "Enter", "Escape", "Tab",       "Space", "Up", "Down", "Left",
      "Right", "Home", "End",    "PgUp",  "PgDown", "Backspace", "Del",   "Ins"};
  for (const char* name : kNames) {
    std::string value = platform::GetSetting(std::string("Key.") + name, "");
    if (value.empty()) continue;
    QKeySequence sequence = QKeySequence::fromString(name);
    if (sequence.isEmpty()) continue;
    char* end = nullptr;
    long vk = std::strtol(value.c_str(), &end, 0);
    if (end == value.c_str() || vk <= 0 || vk > 0xFE) continue;
    s.keyMap[sequence[0].key()] = static_cast<UINT>(vk);
  }
  for (char c = 'A'; c <= 'Z'; ++c) {
    std::string value = platform::GetSetting(std::string("Key.") + c, "");
    if (value.empty()) continue;
    char* end = nullptr;
    long vk = std::strtol(value.c_str(), &end, 0);
    if (end != value.c_str() && vk > 0 && vk <= 0xFE)
      s.keyMap[Qt::Key_A + (c - 'A')] = static_cast<UINT>(vk);
  }
}

// The headless plugin's notes about what it cannot do (raise a window, grab the
// keyboard) say nothing about the program: they are dropped.
QtMessageHandler g_previousHandler = nullptr;
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith("This plugin does not support")) return;
  if (g_previousHandler) g_previousHandler(type, context, message);
}

void OnFocusChanged(QWidget*, QWidget* now) {
  State& s = S();
  Window* window = FromWidget(now);
  if (!window) return;  // menus and other toolkit windows never hold the focus here
  const HWND hwnd = window->handle;
  if (hwnd == s.focus) return;
  const HWND previous = s.focus;
  s.focus = hwnd;
  if (Window* top = TopLevelOf(window)) top->lastFocus = hwnd;
  // The toolkit gives the focus back by itself when the display is activated again or a
  // list or menu closes.
  const bool comesBack =
      g_focusInWidget == now &&
      (g_focusInReason == Qt::ActiveWindowFocusReason || g_focusInReason == Qt::PopupFocusReason);
  std::optional<FocusReturnScope> returning;
  if (comesBack) returning.emplace();
  if (Find(previous)) Dispatch(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (Find(hwnd) && s.focus == hwnd)
    Dispatch(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
}

}  // namespace

QWidget* DisplayHost() {
  return S().display;
}

void CountPostedMessage(int delta) {
  g_posted += delta;
}
int PostedCount() {
  return g_posted.load();
}

void Queue(HWND hwnd, std::function<void()> call) {
  if (!IsInitialized() || IsUiThread()) {
    call();
    return;
  }
  NoteWorkerTouch(hwnd);
  PostToUiThread(std::move(call));
}

void NoteWorkerTouch(HWND hwnd) {
  if (!t_worker || !hwnd) return;
  std::lock_guard<std::mutex> lock(g_workerMutex);
  t_worker->touched.insert(hwnd);
}

std::shared_ptr<WorkerRecord> CurrentWorkerRecord() {
  return t_worker;
}

void ForgetTouches(const std::shared_ptr<WorkerRecord>& worker, const std::vector<HWND>& windows) {
  if (!worker) return;
  std::lock_guard<std::mutex> lock(g_workerMutex);
  for (HWND hwnd : windows) worker->touched.erase(hwnd);
}

void ForgetWindowInWorkers(HWND hwnd) {
  std::lock_guard<std::mutex> lock(g_workerMutex);
  for (const auto& worker : g_workers) worker->touched.erase(hwnd);
}

void RegisterWorkerThread() {
  auto record = std::make_shared<WorkerRecord>();
  std::lock_guard<std::mutex> lock(g_workerMutex);
  g_workers.push_back(record);
  t_worker = record;
}

void UnregisterWorkerThread() {
  {
    std::lock_guard<std::mutex> lock(g_workerMutex);
    if (!t_worker) return;
    t_worker->finished = true;
    g_workers.erase(std::remove(g_workers.begin(), g_workers.end(), t_worker), g_workers.end());
    t_worker.reset();
  }
  // Wakes a user-interface thread that waits for this worker.
  if (IsInitialized()) PostToUiThread([] {});
}

void WaitForWorkersOf(const std::vector<HWND>& windows) {
  auto busy = [&windows] {
    std::lock_guard<std::mutex> lock(g_workerMutex);
    for (const auto& worker : g_workers) {
      if (worker == t_worker || worker->finished) continue;
      for (HWND hwnd : windows) {
        if (worker->touched.count(hwnd)) return true;
      }
    }
    return false;
  };
  while (busy()) {
    // A finishing worker posts a wake-up; the short timer covers a lost one.
    QTimer::singleShot(20, [] {});
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

UINT VirtualKeyFor(int qtKey, int modifiers) {
  State& s = S();
  auto mapped = s.keyMap.find(qtKey);
  if (mapped != s.keyMap.end()) return mapped->second;
  (void)modifiers;
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<UINT>('A' + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<UINT>('0' + (qtKey - Qt::Key_0));
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
    return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
      return VK_MENU;
    default:
      return 0;
  }
}

bool HardwareKeysOpen() {
  return g_hardwareKeys.load() > 0;
}

HWND CurrentFocus() {
  State& s = S();
  return Find(s.focus) ? s.focus : nullptr;
}

void SetTrackedFocus(HWND hwnd) {
  S().focus = hwnd;
}

FocusReturnScope::FocusReturnScope() {
  ++g_focusReturning;
}
FocusReturnScope::~FocusReturnScope() {
  --g_focusReturning;
}

}  // namespace internal

using namespace internal;

bool FocusIsReturning() {
  return g_focusReturning > 0;
}

bool Initialize() {
  State& s = S();
  if (g_initialized) return true;
  s.width = SettingInt("DisplayWidth", 240);
  s.height = SettingInt("DisplayHeight", 320);
  if (s.width < 64 || s.width > 4096) s.width = 240;
  if (s.height < 64 || s.height > 4096) s.height = 320;
  // A 3.5-inch (88.9 mm) diagonal split in the display's proportions.
  const double diagonal = std::hypot(static_cast<double>(s.width), static_cast<double>(s.height));
  s.widthMm = SettingInt("DisplayWidthMm", static_cast<int>(88.9 * s.width / diagonal + 0.5));
  s.heightMm = SettingInt("DisplayHeightMm", static_cast<int>(88.9 * s.height / diagonal + 0.5));
  const int scale = SettingInt("DisplayScale", 1);
  if (scale > 1 && scale <= 8 && qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
  }
  ReadKeyMap(s);

  g_previousHandler = qInstallMessageHandler(&FilterMessages);
  if (!QApplication::instance()) {
    static int argc = 1;
    static char name[] = "OrvZQ";
    static char* argv[] = {name, nullptr};
    s.application = new QApplication(argc, argv);
  }
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  // Qt takes the locale from the environment; every number the system reads or writes
  // (files, instrument replies, edit fields) uses the decimal point.
  std::setlocale(LC_NUMERIC, "C");
  s.uiThread = std::this_thread::get_id();
  QApplication::setStyle("Fusion");
  QApplication::setFont(DialogFont(8, ""));
  s.dispatcher = new Dispatcher;
  s.filter = new InputFilter;
  qApp->installEventFilter(s.filter);
  QObject::connect(qApp, &QApplication::focusChanged, &OnFocusChanged);
  s.display = new DisplayWindow(s.width, s.height);
  s.display->move(0, 0);
  s.display->show();
  s.display->activateWindow();
  g_initialized = true;
  // The display must be the active window for the focus to move inside it.
  QElapsedTimer waited;
  waited.start();
  while (!s.display->isActiveWindow() && waited.elapsed() < 2000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  InstallMessageBoxHandler();
  StartStateReport(platform::GetSetting("StateFile", ""));
  return true;
}

bool IsInitialized() {
  return g_initialized.load();
}

bool IsUiThread() {
  return g_initialized && std::this_thread::get_id() == S().uiThread;
}

int DisplayWidth() {
  return S().width;
}
int DisplayHeight() {
  return S().height;
}
int DisplayWidthMm() {
  return S().widthMm;
}
int DisplayHeightMm() {
  return S().heightMm;
}

void PostToUiThread(std::function<void()> call) {
  if (!IsInitialized()) {
    call();
    return;
  }
  auto* event = new CallEvent(std::move(call));
  platform::HandOffReleased(event);
  QCoreApplication::postEvent(S().dispatcher, event);
}

void RunOnUiThread(const std::function<void()>& call) {
  if (!IsInitialized() || IsUiThread()) {
    call();
    return;
  }
  struct Wait {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
  };
  auto wait = std::make_shared<Wait>();
  PostToUiThread([wait, &call] {
    call();
    std::lock_guard<std::mutex> lock(wait->mutex);
    wait->finished = true;
    wait->done.notify_all();
  });
  std::unique_lock<std::mutex> lock(wait->mutex);
  wait->done.wait(lock, [&] { return wait->finished; });
}

void PumpMessages(DWORD milliseconds) {
  if (!IsUiThread()) {
    Sleep(milliseconds);
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(milliseconds), &loop, &QEventLoop::quit);
  loop.exec();
}

int RunMessageLoop() {
  State& s = S();
  if (!IsUiThread()) return 0;
  if (s.quitPosted) return s.exitCode;
  QEventLoop loop;
  s.mainLoop = &loop;
  loop.exec();
  s.mainLoop = nullptr;
  return s.exitCode;
}

namespace {
// Wait cursors shown now: changed on the user-interface thread only, read from any (a
// test looks while that thread waits on the instrument).
std::atomic<int> g_waitCursors{0};
}  // namespace

bool WaitCursorShown() {
  return g_waitCursors > 0;
}

}  // namespace platform::ui

CWaitCursor::CWaitCursor()
    : mostrado_(platform::ui::IsInitialized() && platform::ui::IsUiThread()) {
  if (!mostrado_) return;
  if (platform::ui::g_waitCursors++ == 0) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor() {
  if (!mostrado_) return;
  if (--platform::ui::g_waitCursors == 0) QApplication::restoreOverrideCursor();
}

using namespace platform::ui::internal;

namespace {
// The status of the last PostQuitMessage: the program's exit status (0 until one).
std::atomic<int> g_quitExitCode{0};
}  // namespace

int platform::ui::QuitExitCode() {
  return g_quitExitCode.load();
}

void PostQuitMessage(int exitCode) {
  // Taken at once: a start-up that ends before any loop runs still ends with it.
  g_quitExitCode.store(exitCode);
  platform::ui::PostToUiThread([exitCode] {
    State& s = S();
    s.exitCode = exitCode;
    s.quitPosted = true;
    if (s.mainLoop) s.mainLoop->exit(exitCode);
  });
}

HWND GetFocus() {
  return OnUi(nullptr, [] { return CurrentFocus(); });
}

short GetKeyState(int virtualKey) {
  return OnUi(nullptr, [virtualKey]() -> short {
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    bool down = false;
    if (virtualKey == static_cast<int>(VK_SHIFT)) down = modifiers & Qt::ShiftModifier;
    if (virtualKey == static_cast<int>(VK_CONTROL)) down = modifiers & Qt::ControlModifier;
    if (virtualKey == static_cast<int>(VK_MENU)) down = modifiers & Qt::AltModifier;
    if (virtualKey == static_cast<int>(VK_LBUTTON))
      down = QGuiApplication::mouseButtons() & Qt::LeftButton;
    return static_cast<short>(down ? 0x8000 : 0);
  });
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return platform::ui::DisplayWidth();
    case SM_CYSCREEN:
      return platform::ui::DisplayHeight();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return 13;
    case SM_CYCAPTION:
      return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    default:
      return 0;
  }
}

int GXOpenInput() {
  ++g_hardwareKeys;
  return 1;
}

int GXCloseInput() {
  if (g_hardwareKeys.load() > 0) --g_hardwareKeys;
  return 1;
}

BOOL GXInputIsOpen() {
  return HardwareKeysOpen() ? TRUE : FALSE;
}

GXKeyList GXGetDefaultKeys(int) {
  GXKeyList keys{};
  keys.vkUp = VK_UP;
  keys.vkDown = VK_DOWN;
  keys.vkLeft = VK_LEFT;
  keys.vkRight = VK_RIGHT;
  keys.vkA = VK_APP1;
  keys.vkB = VK_APP2;
  keys.vkC = VK_APP3;
  keys.vkStart = VK_APP4;
  return keys;
}

BOOL SHInitDialog(SHINITDLGINFO* info) {
  if (!info || !IsWindow(info->hDlg)) return FALSE;
  if ((info->dwMask & SHIDIM_FLAGS) &&
      (info->dwFlags & (SHIDIF_FULLSCREENNOMENUBAR | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIZEDLG))) {
    SetWindowPos(info->hDlg, HWND_TOP, 0, 0, platform::ui::DisplayWidth(),
                 platform::ui::DisplayHeight(), SWP_NOZORDER);
  }
  return TRUE;
}

BOOL SHFullScreen(HWND hwnd, DWORD) {
  return IsWindow(hwnd);
}

HWND SHFindMenuBar(HWND) {
  return nullptr;
}
