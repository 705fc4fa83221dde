#include "tests/support/ui/ScriptedUser.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QMenu>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>

#include "platform/base/handoff.h"
#include "platform/base/messagebox.h"
#include "platform/base/settings.h"
#include "platform/base/system.h"
#include "platform/ui/automation.h"
#include "platform/ui/display.h"
#include "platform/ui/resources.h"
#include "tests/support/build_paths.h"

namespace testsupport {
namespace {

class CallEvent : public QEvent {
 public:
  explicit CallEvent(std::function<void()> call) : QEvent(Type()), call(std::move(call)) {}
  static QEvent::Type Type() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  std::function<void()> call;
};

// Lives on the user-interface thread and runs the script's calls there.
class Receiver : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() != CallEvent::Type()) return QObject::event(event);
    platform::HandOffAcquired(event);
    static_cast<CallEvent*>(event)->call();
    return true;
  }
};

Receiver* TheReceiver() {
  static Receiver* receiver = new Receiver;
  return receiver;
}

QWidget* Display() {
  return static_cast<QWidget*>(platform::ui::DisplayWidget());
}

// The toolkit window under a display point, and the point in it.
QWindow* WindowAt(int x, int y, QPoint* local) {
  QWidget* display = Display();
  const QPoint global = display->mapToGlobal(QPoint(x, y));
  if (QWidget* popup = QApplication::activePopupWidget(); popup && popup->isVisible()) {
    *local = popup->mapFromGlobal(global);
    return popup->windowHandle();
  }
  *local = QPoint(x, y);
  return display->windowHandle();
}

Qt::Key KeyFor(UINT vk) {
  if (vk >= 'A' && vk <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (vk - 'A'));
  if (vk >= '0' && vk <= '9') return static_cast<Qt::Key>(Qt::Key_0 + (vk - '0'));
  if (vk >= VK_F1 && vk <= VK_F12) return static_cast<Qt::Key>(Qt::Key_F1 + (vk - VK_F1));
  // The application keys come from F1 to F6 with the default keyboard map.
  if (vk >= VK_APP1 && vk <= VK_APP6) return static_cast<Qt::Key>(Qt::Key_F1 + (vk - VK_APP1));
  switch (vk) {
    case VK_RETURN:
      return Qt::Key_Return;
    case VK_ESCAPE:
      return Qt::Key_Escape;
    case VK_TAB:
      return Qt::Key_Tab;
    case VK_BACK:
      return Qt::Key_Backspace;
    case VK_SPACE:
      return Qt::Key_Space;
    case VK_LEFT:
      return Qt::Key_Left;
    case VK_UP:
      return Qt::Key_Up;
    case VK_RIGHT:
      return Qt::Key_Right;
    case VK_DOWN:
      return Qt::Key_Down;
    case VK_PRIOR:
      return Qt::Key_PageUp;
    case VK_NEXT:
      return Qt::Key_PageDown;
    case VK_HOME:
      return Qt::Key_Home;
    case VK_END:
      return Qt::Key_End;
    case VK_DELETE:
      return Qt::Key_Delete;
    default:
      return Qt::Key_unknown;
  }
}

std::string WindowText(HWND hwnd) {
  char text[1024];
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

QMenu* OpenMenu() {
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// How long the screens a script leaves may take to close after its last step (a bound that
// only a screen that never closes reaches).
constexpr int kCloseBoundMs = 30000;

void Sleep(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Findings that are not faults of the screen: what a screen's definition forces.
// Each: template (-1 a message box, 0 a menu or list), control id (0 the window, a menu or a
// list), the start of the text that does not fit, and why it is allowed.
struct AllowedLayout {
  int templateId;
  int controlId;
  const char* text;
  const char* reason;
};
// clang-format off
const AllowedLayout kForced[] = {
    {372, 1027, "1.00000000000000000000000000000001",
     "Edición de Puntos: a scale factor typed longer than the field takes is refused; the "
     "refusal's box greys the editor, whose field then shows the typed text as it scrolled"},
    {101, 49168, "", "a table's colour list lies over its cell, whose column is as wide as a scroll bar "
                     "or its title (a colour cell holds no text); the dropped list shows the names whole"},
    {132, 1562, "Levantamiento", "Componentes: the first two columns take the list's width / 2.5 - 5 and the "
                                 "labels are the catalogue's; even a list as wide as the display (91 px a "
                                 "column) cuts \"Levantamiento\" and \"Cartografía DXF\""},
    {132, 1562, "Cartografía DXF", "Componentes: as above"},
    {213, 1256, "Button1", "Vértice de Transversal: a 6 x 6 unit button with the template's text "
                           "\"Button1\" and no action, as the screen's definition gives it"},
    {241, 1380, "", "-: the points list is typed by the surveyor and scrolls as typed; a list too long "
                    "for its record is greyed only while its refusal box lies over the screen"},
};
// clang-format on

// Faults found and not mended yet. Listed so that any new one still fails its test; each
// goes when its screen is mended. Each: template, control (0 the window itself), the start
// of the text that does not fit (empty: a value, whatever it reads), and the screen and what
// is wrong. None is left.
// clang-format off
const AllowedLayout kKnownFaults[] = {
    {0, 0, nullptr, nullptr},
};
// clang-format on

// An entry names a finding by its template, its control and the start of its text.
bool Listed(const platform::ui::LayoutFault& fault, const AllowedLayout* table, std::size_t n) {
  const int templateId = fault.messageBox ? -1 : fault.templateId;
  for (std::size_t i = 0; i < n; ++i) {
    const AllowedLayout& entry = table[i];
    if (!entry.text) continue;
    if (entry.templateId == templateId && entry.controlId == fault.controlId &&
        fault.text.rfind(entry.text, 0) == 0)
      return true;
  }
  return false;
}

std::string Describe(const platform::ui::LayoutFault& fault) {
  std::string where = fault.messageBox   ? std::string("message box")
                      : fault.templateId ? "template " + std::to_string(fault.templateId)
                                         : std::string("window");
  return where + " \"" + fault.window + "\", control " + std::to_string(fault.controlId) + ", \"" +
         fault.text + "\": " + fault.what;
}

}  // namespace

std::vector<std::string> LayoutFaults() {
  std::vector<std::string> found;
  if (!platform::ui::IsInitialized()) return found;
  for (const platform::ui::LayoutFault& fault : platform::ui::FindLayoutFaults()) {
    if (Listed(fault, kForced, std::size(kForced)) ||
        Listed(fault, kKnownFaults, std::size(kKnownFaults)))
      continue;
    found.push_back(Describe(fault));
  }
  return found;
}

void CheckLayout() {
  // Each finding fails a test once, however often the screen is looked at.
  static std::mutex mutex;
  static std::string test;
  static std::set<std::string> reported;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string now = info ? std::string(info->test_suite_name()) + "." + info->name() : "";
  for (const std::string& fault : LayoutFaults()) {
    std::lock_guard<std::mutex> lock(mutex);
    if (now != test) {
      test = now;
      reported.clear();
    }
    if (reported.insert(fault).second)
      ADD_FAILURE() << "shown clipped or off the display: " << fault;
  }
}

struct ScriptedUser::State {
  std::thread thread;
  std::atomic<bool> finished{false};
  std::atomic<bool> aborted{false};
  std::atomic<bool> failed{false};
  int baseDepth = 0;
};

ScriptedUser::ScriptedUser() : state_(std::make_shared<State>()) {
  TheReceiver();
}

ScriptedUser::~ScriptedUser() {
  if (state_->thread.joinable()) Finish();
}

void ScriptedUser::Start(Script script) {
  state_->baseDepth = platform::ui::ModalDepth();
  state_->thread = std::thread([this, script] {
    script(*this);
    // The screens the script opened must be closing by now (a last step may only have
    // posted the close, and a close may wait for a worker): whatever is left once a slow
    // machine would have closed it too is ended.
    bool left = true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCloseBoundMs);
    while (left) {
      left = platform::ui::ModalDepth() > state_->baseDepth;
      if (!left || std::chrono::steady_clock::now() >= end) break;
      Sleep(10);
    }
    if (left) {
      Fail("the script ended with a screen still open");
      // A box that a late tap opens after the first ending would hold the screen under it
      // open for ever: end whatever is open until nothing of the script's is left.
      for (int i = 0; i < 100 && platform::ui::ModalDepth() > state_->baseDepth; ++i) {
        platform::ui::EndAllModalLoops(IDCANCEL);
        Sleep(100);
      }
    }
    state_->finished = true;
  });
}

bool ScriptedUser::Finish(int timeoutMs) {
  if (!state_->thread.joinable()) return !Failed();
  QElapsedTimer timer;
  timer.start();
  while (!state_->finished && timer.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    Sleep(1);
  }
  if (!state_->finished) {
    Fail("the script did not end in time");
    platform::ui::EndAllModalLoops(IDCANCEL);
    while (!state_->finished) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      Sleep(1);
    }
  }
  state_->thread.join();
  return !Failed();
}

void ScriptedUser::Fail(const std::string& message) {
  ADD_FAILURE() << "scripted user: " << message;
  state_->failed = true;
  state_->aborted = true;
}

bool ScriptedUser::Failed() const {
  return state_->failed;
}
bool ScriptedUser::Aborted() const {
  return state_->aborted;
}

void ScriptedUser::Post(std::function<void()> call) {
  auto* event = new CallEvent(std::move(call));
  platform::HandOffReleased(event);
  QCoreApplication::postEvent(TheReceiver(), event);
}

void ScriptedUser::OnUi(const std::function<void()>& call) {
  if (Aborted()) return;
  platform::ui::RunOnUiThread(call);
}

void ScriptedUser::Settle() {
  // A call of low priority runs after every message queued before it.
  auto drain = [] {
    std::mutex mutex;
    std::condition_variable done;
    bool ran = false;
    auto* event = new CallEvent([&] {
      std::lock_guard<std::mutex> lock(mutex);
      ran = true;
      done.notify_all();
    });
    platform::HandOffReleased(event);
    QCoreApplication::postEvent(TheReceiver(), event, Qt::LowEventPriority);
    std::unique_lock<std::mutex> lock(mutex);
    done.wait(lock, [&] { return ran; });
  };
  for (int round = 0; round < 100; ++round) {
    drain();
    Sleep(5);  // timers of zero delay fire too
    drain();
    if (platform::ui::PendingPostedMessages() == 0) return;
  }
}

bool ScriptedUser::Eventually(const std::function<bool()>& condition, int timeoutMs) {
  if (Aborted()) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    bool holds = false;
    platform::ui::RunOnUiThread([&] { holds = condition(); });
    if (holds) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    Sleep(10);
  }
}

bool ScriptedUser::WaitFor(const std::function<bool()>& condition, const std::string& what,
                           int timeoutMs) {
  if (Aborted()) return false;
  if (Eventually(condition, timeoutMs)) return true;
  Fail("timed out waiting for " + what);
  return false;
}

HWND ScriptedUser::WaitForWindow(const std::string& caption, int timeoutMs) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        for (HWND hwnd : platform::ui::TopLevelWindows()) {
          if (WindowText(hwnd) == caption) found = hwnd;
        }
        return found != nullptr;
      },
      "the window \"" + caption + "\"", timeoutMs);
  return found;
}

HWND ScriptedUser::WaitForTemplate(int templateId, int timeoutMs) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        for (HWND hwnd : platform::ui::TopLevelWindows()) {
          if (platform::ui::WindowTemplateId(hwnd) == templateId) found = hwnd;
        }
        return found != nullptr;
      },
      "the screen of template " + std::to_string(templateId), timeoutMs);
  // A dialog is found as soon as it is made, before it has initialised and is shown: a tap
  // computed then lands where the screen is not yet. Wait for it to show (a screen that
  // stays hidden is handed back after a short while) and for what its start queued. A
  // script step running on the user-interface thread itself cannot wait for it.
  if (found && !platform::ui::IsUiThread() &&
      Eventually([&] { return IsWindow(found) && IsWindowVisible(found); }, 2000)) {
    Settle();
    CheckLayout();
  }
  return found;
}

HWND ScriptedUser::WaitForMessageBox(int timeoutMs) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        HWND modal = platform::ui::InnermostModalWindow();
        if (modal && platform::ui::IsMessageBoxWindow(modal) && IsWindowVisible(modal))
          found = modal;
        return found != nullptr;
      },
      "a message box", timeoutMs);
  if (found) CheckLayout();
  return found;
}

void ScriptedUser::EndStartGuards(int timeoutMs) {
  if (Aborted()) return;
  Settle();
  platform::HoldStartGuards(false);
  WaitFor([] { return platform::StartGuardsPending() == 0; }, "the end of the start guards",
          timeoutMs);
  platform::HoldStartGuards(true);
}

HWND ScriptedUser::ActiveWindow() {
  HWND active = nullptr;
  platform::ui::RunOnUiThread([&] {
    active = platform::ui::InnermostModalWindow();
    if (!active) {
      std::vector<HWND> windows = platform::ui::TopLevelWindows();
      if (!windows.empty()) active = windows.back();
    }
  });
  return active;
}

HWND ScriptedUser::Control(int id) {
  if (Aborted()) return nullptr;
  HWND control = GetDlgItem(ActiveWindow(), id);
  if (!control) Fail("the active window has no control " + std::to_string(id));
  return control;
}

void ScriptedUser::PenDown(int x, int y) {
  if (Aborted()) return;
  Post([x, y] {
    QPoint local;
    QWindow* window = WindowAt(x, y, &local);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, local);
  });
}

void ScriptedUser::PenMove(int x, int y) {
  if (Aborted()) return;
  Post([x, y] {
    QPoint local;
    QWindow* window = WindowAt(x, y, &local);
    QTest::mouseMove(window, local);
  });
  Settle();
}

void ScriptedUser::PenUp(int x, int y) {
  if (Aborted()) return;
  Post([x, y] {
    QPoint local;
    QWindow* window = WindowAt(x, y, &local);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, local);
  });
  Settle();
}

void ScriptedUser::TapAt(int x, int y) {
  PenDown(x, y);
  PenUp(x, y);
}

void ScriptedUser::Tap(HWND window) {
  if (Aborted()) return;
  RECT rect{};
  if (!GetWindowRect(window, &rect)) {
    Fail("tap on a window that does not exist");
    return;
  }
  TapAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void ScriptedUser::TapControl(int id) {
  if (HWND control = Control(id)) Tap(control);
}

void ScriptedUser::ChooseItem(int id, int index) {
  if (Aborted()) return;
  HWND window = ActiveWindow();
  HWND list = Control(id);
  if (!list) {
    Fail("no drop-down list " + std::to_string(id));
    return;
  }
  OnUi([&] {
    SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Posted, as a tap is: a box the handler opens must not hold up the script.
    PostMessage(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  });
  Settle();
}

void ScriptedUser::ChooseItem(int id, const std::string& text) {
  if (Aborted()) return;
  HWND list = Control(id);
  LRESULT index = CB_ERR;
  if (list) {
    OnUi([&] {
      index = SendMessage(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(text.c_str()));
    });
  }
  if (index == CB_ERR) {
    Fail("no item \"" + text + "\" in the drop-down list " + std::to_string(id));
    return;
  }
  ChooseItem(id, static_cast<int>(index));
}

void ScriptedUser::TapClient(HWND window, int x, int y) {
  if (Aborted()) return;
  POINT p{x, y};
  if (!ClientToScreen(window, &p)) {
    Fail("tap in a window that does not exist");
    return;
  }
  TapAt(p.x, p.y);
}

void ScriptedUser::DoubleTap(HWND window) {
  if (Aborted()) return;
  RECT rect{};
  if (!GetWindowRect(window, &rect)) {
    Fail("double tap on a window that does not exist");
    return;
  }
  DoubleTapAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void ScriptedUser::DoubleTapAt(int x, int y) {
  if (Aborted()) return;
  Post([x, y] {
    QPoint local;
    QWindow* target = WindowAt(x, y, &local);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local);
  });
  Settle();
}

void ScriptedUser::Type(const std::string& text) {
  if (Aborted()) return;
  Post([text] {
    if (QWidget* focused = QApplication::focusWidget())
      QTest::keyClicks(focused, QString::fromUtf8(text.c_str()));
  });
  Settle();
}

void ScriptedUser::TypeOnKeyboard(const std::string& text) {
  if (Aborted()) return;
  Post([text] {
    QWindow* window = Display()->windowHandle();
    for (QChar c : QString::fromUtf8(text.c_str())) {
      // The key as the toolkit names it: a letter's or digit's own key, else none.
      const QChar upper = c.toUpper();
      Qt::Key key = Qt::Key_unknown;
      if ((upper >= 'A' && upper <= 'Z') || (c >= '0' && c <= '9')) {
        key = static_cast<Qt::Key>(upper.unicode());
      } else if (c == '.') {
        key = Qt::Key_Period;
      } else if (c == '-') {
        key = Qt::Key_Minus;
      } else if (c == ' ') {
        key = Qt::Key_Space;
      }
      const Qt::KeyboardModifiers shift =
          c.isUpper() ? Qt::KeyboardModifiers(Qt::ShiftModifier) : Qt::NoModifier;
      QKeyEvent press(QEvent::KeyPress, key, shift, QString(c));
      QKeyEvent release(QEvent::KeyRelease, key, shift, QString(c));
      QCoreApplication::sendEvent(window, &press);
      QCoreApplication::sendEvent(window, &release);
    }
  });
  Settle();
}

void ScriptedUser::PressKey(UINT virtualKey, bool shift) {
  if (Aborted()) return;
  const Qt::Key key = KeyFor(virtualKey);
  if (key == Qt::Key_unknown) {
    Fail("no keyboard key for virtual key " + std::to_string(virtualKey));
    return;
  }
  Post([key, shift] {
    QWidget* popup = QApplication::activePopupWidget();
    QWindow* window = popup ? popup->windowHandle() : Display()->windowHandle();
    const Qt::Key sent = shift && key == Qt::Key_Tab ? Qt::Key_Backtab : key;
    QTest::keyClick(window, sent, shift ? Qt::ShiftModifier : Qt::NoModifier);
  });
  Settle();
}

std::string ScriptedUser::Text(HWND window) {
  return Aborted() ? std::string() : WindowText(window);
}

std::string ScriptedUser::Text(int id) {
  HWND control = Control(id);
  return control ? WindowText(control) : std::string();
}

UINT ScriptedUser::Check(int id) {
  HWND control = Control(id);
  return control ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

std::string ScriptedUser::AnswerBox(int reply, int timeoutMs) {
  HWND box = WaitForMessageBox(timeoutMs);
  if (!box) return std::string();
  std::string text;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(child) == IDC_STATIC && text.empty()) text = WindowText(child);
  }
  lastBoxCaption_ = WindowText(box);
  HWND button = GetDlgItem(box, reply);
  if (!button) {
    Fail("the message box \"" + text + "\" has no button " + std::to_string(reply));
    return text;
  }
  Tap(button);
  return text;
}

bool ScriptedUser::MenuOpen() {
  bool open = false;
  platform::ui::RunOnUiThread([&] { open = OpenMenu() != nullptr; });
  return open;
}

RECT ScriptedUser::MenuRect() {
  CheckLayout();
  RECT rect{0, 0, 0, 0};
  platform::ui::RunOnUiThread([&] {
    if (QMenu* menu = OpenMenu()) {
      const QPoint topLeft = Display()->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0)));
      rect =
          RECT{topLeft.x(), topLeft.y(), topLeft.x() + menu->width(), topLeft.y() + menu->height()};
    }
  });
  return rect;
}

RECT ScriptedUser::PopupRect() {
  CheckLayout();
  RECT rect{0, 0, 0, 0};
  platform::ui::RunOnUiThread([&] {
    if (QWidget* popup = QApplication::activePopupWidget(); popup && popup->isVisible()) {
      const QPoint topLeft = Display()->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0)));
      rect = RECT{topLeft.x(), topLeft.y(), topLeft.x() + popup->width(),
                  topLeft.y() + popup->height()};
    }
  });
  return rect;
}

bool ScriptedUser::MenuOpenNow() {
  return OpenMenu() != nullptr;
}

std::vector<std::string> ScriptedUser::MenuEntries(int timeoutMs) {
  std::vector<std::string> entries;
  if (!WaitFor([] { return OpenMenu() != nullptr; }, "a popup menu", timeoutMs)) return entries;
  CheckLayout();
  platform::ui::RunOnUiThread([&] {
    if (QMenu* menu = OpenMenu()) {
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) entries.push_back(action->text().toStdString());
      }
    }
  });
  return entries;
}

std::vector<std::string> ScriptedUser::GreyedMenuEntries(int timeoutMs) {
  std::vector<std::string> entries;
  if (!WaitFor([] { return OpenMenu() != nullptr; }, "a popup menu", timeoutMs)) return entries;
  platform::ui::RunOnUiThread([&] {
    if (QMenu* menu = OpenMenu()) {
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && !action->isEnabled())
          entries.push_back(action->text().toStdString());
      }
    }
  });
  return entries;
}

void ScriptedUser::ChooseMenuEntry(const std::string& text, int timeoutMs) {
  if (!WaitFor([] { return OpenMenu() != nullptr; }, "a popup menu", timeoutMs)) return;
  CheckLayout();
  QPoint at;
  bool found = false;
  platform::ui::RunOnUiThread([&] {
    QMenu* menu = OpenMenu();
    for (QAction* action : menu->actions()) {
      if (action->isSeparator() || action->text().toStdString() != text) continue;
      at = menu->mapToGlobal(menu->actionGeometry(action).center());
      found = true;
      break;
    }
    if (found) at = Display()->mapFromGlobal(at);
  });
  if (!found) {
    Fail("the popup menu has no entry \"" + text + "\"");
    return;
  }
  TapAt(at.x(), at.y());
}

void ScriptedUser::DismissMenu() {
  PressKey(VK_ESCAPE);
}

std::string ScriptedUser::SavePng(const std::string& name) {
  if (Aborted()) return std::string();
  Settle();
  CheckLayout();
  const std::string path = TestOutputFolder() + "/" + name;
  if (!platform::ui::SaveDisplayImage(path.c_str())) {
    Fail("could not save " + path);
    return std::string();
  }
  return path;
}

// Every screen a test opens is saved as it looked when it ended:
// <screens folder>/<suite>.<test>_<n>_<template id, or "cuadro" for a message box>.png.
void SaveEveryScreen() {
#ifdef PLATFORM_THREAD_SANITIZER
  // The pictures come from the suite's own run; under the tool, encoding them is slow.
  return;
#endif
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!test) return;
  std::string base = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : base) {
    if (c == '/') c = '_';  // parameterised tests
  }
  auto count = std::make_shared<int>(0);
  platform::ui::SetModalEndObserver([base, count](HWND window) {
    CheckLayout();
    const int templateId = platform::ui::WindowTemplateId(window);
    const std::string what = platform::ui::IsMessageBoxWindow(window) ? "cuadro"
                             : templateId != 0                        ? std::to_string(templateId)
                                                                      : "ventana";
    const std::string path =
        TestOutputFolder() + "/" + base + "_" + std::to_string(++*count) + "_" + what + ".png";
    platform::ui::SaveDisplayImage(path.c_str());
  });
}

void ScreenTest::SetUp() {
  DeviceTest::SetUp();
  // Headless unless the environment chose a display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ASSERT_TRUE(platform::ui::Initialize());
  platform::ui::InstallMessageBoxHandler();
  SaveEveryScreen();
  platform::HoldStartGuards(true);
}

void ScreenTest::TearDown() {
  platform::HoldStartGuards(false);
  platform::ui::SetModalEndObserver(nullptr);
  platform::ui::EndAllModalLoops(IDCANCEL);
  for (HWND hwnd : platform::ui::TopLevelWindows()) DestroyWindow(hwnd);
  platform::SetMessageBoxHandler(nullptr);
  DeviceTest::TearDown();
}

void ScreenTest::Pump(int milliseconds) {
  platform::ui::PumpMessages(static_cast<DWORD>(milliseconds));
}

bool StartDisplayOfSize(int width, int height) {
  platform::SetSetting("DisplayWidth", std::to_string(width));
  platform::SetSetting("DisplayHeight", std::to_string(height));
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!platform::ui::Initialize()) return false;
  platform::ui::InstallMessageBoxHandler();
  return platform::ui::DisplayWidth() == width && platform::ui::DisplayHeight() == height;
}

std::string TestOutputFolder() {
  std::error_code error;
  std::filesystem::create_directories(testsupport::ScreensDir(), error);
  return testsupport::ScreensDir();
}

COLORREF PixelInPicture(const std::string& path, int x, int y) {
  QImage image;
  if (!image.load(QString::fromStdString(path)) || !image.valid(x, y)) return CLR_INVALID;
  const QRgb pixel = image.pixel(x, y);
  return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

::testing::AssertionResult TemplateHasControls(int templateId, std::initializer_list<int> ids) {
  const platform::ui::DialogTemplate* dialog = platform::ui::FindDialogTemplate(templateId);
  if (!dialog) return ::testing::AssertionFailure() << "no template " << templateId;
  std::string missing;
  for (int id : ids) {
    if (!dialog->FindItem(id)) missing += " " + std::to_string(id);
  }
  if (!missing.empty()) {
    return ::testing::AssertionFailure()
           << "template " << templateId << " lacks the controls" << missing;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
