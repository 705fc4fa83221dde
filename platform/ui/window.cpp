// Windows: the handle table, creation and destruction, the message functions,
// geometry, text, painting of plain windows, timers and focus.
#include <strings.h>

#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/system.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/automation.h"
#include "platform/ui/display.h"
#include "platform/ui/internal_qt.h"

namespace platform::ui::internal {
namespace {

// Owns each window record. The record sits behind a unique_ptr, so a Window pointer from Find
// survives insertions into the map; it dies when ForgetWindow erases the entry. Code that may have
// run a handler therefore calls Find again before it touches the window.
std::unordered_map<HWND, std::unique_ptr<Window>> g_windows;  // user-interface thread only
// Maps both widgets of a window to its handle: a top-level window has an entry for its frame and
// one for its client area, a child just one, because there the two are the same widget.
std::unordered_map<const QObject*, HWND> g_widgets;
// The live handles, readable from any thread (PostMessage, IsWindow).
std::mutex g_liveMutex;
// Repeats the keys of g_windows under g_liveMutex. RegisterWindow adds a handle and ForgetWindow
// removes it, so the two tables have to be changed together.
std::unordered_set<HWND> g_live;
std::atomic<std::uintptr_t> g_serial{0};
HWND g_capture = nullptr;

std::map<UINT_PTR, TimerEntry> g_threadTimers;  // timers without a window
// Incremented before use, so the first timer without a window gets 0x7FFF0001.
UINT_PTR g_nextThreadTimer = 0x7FFF0000;

bool IsLive(HWND hwnd) {
  std::lock_guard<std::mutex> lock(g_liveMutex);
  return g_live.count(hwnd) != 0;
}

// The client area of plain windows and dialogs: its picture, pen and keys.
class ClientWidget : public QWidget {
 public:
  // Holds the handle and not a Window pointer, because the widget outlives the record:
  // DestroyWindowNow erases the record first and leaves the widget to deleteLater. Each event
  // handler looks the window up and does nothing when it is gone.
  ClientWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  // Painting has two stages: WM_PAINT lets the window draw its invalid region into the surface,
  // then the exposed part of the surface is copied to the widget. An expose without an invalid
  // region only repeats the copy and sends no message.
  void paintEvent(QPaintEvent* event) override {
    Window* window = Find(hwnd_);
    if (!window) return;
    if (!window->invalid.isEmpty()) {
      PaintWindow(window);
      window = Find(hwnd_);
      if (!window) return;
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), window->surface, event->rect());
  }
  void resizeEvent(QResizeEvent* event) override {
    Window* window = Find(hwnd_);
    if (!window) return;
    const QSize size = event->size();
    // The sizes already agree when SetWindowPos fitted the surface of a hidden window and Qt
    // delivers the delayed resize event at the first show; the return then prevents a second
    // WM_SIZE for the same size.
    if (window->surface.size() == size) return;
    ResizeSurface(window, size.width(), size.height());
    Dispatch(hwnd_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.width(), size.height()));
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Pen(WM_LBUTTONDOWN, MK_LBUTTON, event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    // Dialogs have no double-click style: the second tap is a second pen-down.
    Window* window = Find(hwnd_);
    Pen(window && window->kind == Kind::Plain ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON,
        event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Pen(WM_LBUTTONUP, 0, event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    Pen(WM_MOUSEMOVE, (event->buttons() & Qt::LeftButton) ? MK_LBUTTON : 0, event);
  }

 private:
  // Pen input goes through PreTranslate like a posted message but is delivered within the Qt
  // event, without queuing. PreTranslate may destroy the window and still return false, hence the
  // Find before Dispatch.
  void Pen(UINT message, WPARAM keys, QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    MSG msg = MakeMessage(hwnd_, message, keys, MAKELPARAM(p.x(), p.y()));
    if (PreTranslate(&msg)) return;
    if (Find(hwnd_)) Dispatch(hwnd_, message, keys, MAKELPARAM(p.x(), p.y()));
  }
  HWND hwnd_;
};

// The frame of a top-level window: border and caption around the client area.
class FrameWidget : public QWidget {
 public:
  FrameWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    Window* window = Find(hwnd_);
    QPainter painter(this);
    // The widget is declared opaque, so Qt clears nothing beforehand. The fill has to cover the
    // whole frame and come before the test for a missing window.
    painter.fillRect(rect(), Qt::white);
    if (!window) return;
    const int border = (window->style & (WS_BORDER | WS_DLGFRAME)) ? 1 : 0;
    const int side = NonClientMargins(window).left();
    if ((window->style & WS_CAPTION) == WS_CAPTION) {
      const int caption = GetSystemMetrics(SM_CYCAPTION);
      QRect bar(side, border, width() - 2 * side, caption);
      painter.fillRect(bar, QColor(0, 0, 128));
      QFont font = DialogFont(8, "");
      font.setBold(true);
      painter.setFont(font);
      QRect titleArea = bar.adjusted(4, 0, -4, 0);
      const QRect ok = OkButtonRect(window);
      if (!ok.isEmpty()) {
        // The title ends 4 pixels left of the OK button, so a long caption is clipped there and
        // does not run under the button.
        titleArea.setRight(ok.left() - 4);
        painter.fillRect(ok, okPressed_ ? QColor(255, 255, 255) : QColor(0, 0, 128));
        painter.setPen(okPressed_ ? QColor(0, 0, 128) : QColor(255, 255, 255));
        painter.drawRect(ok.adjusted(0, 0, -1, -1));
        painter.drawText(ok, Qt::AlignCenter | Qt::TextSingleLine, "OK");
      }
      painter.setPen(Qt::white);
      painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       ToQ(window->text));
    }
    if (border) {
      painter.setPen(Qt::black);
      // A window shown edge to edge has side margins of 0, and its client area covers the outer
      // columns; only the top and bottom lines of the border are drawn then.
      if (side) {
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
      } else {
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
      }
    }
  }

  // The caption's OK button (WS_EX_CAPTIONOKBTN): pressed on pen-down, and a pen-up inside
  // it sends IDOK to the window, as a tap on a push button of id IDOK does.
  void mousePressEvent(QMouseEvent* event) override {
    Window* window = Find(hwnd_);
    okPressed_ = event->button() == Qt::LeftButton && window &&
                 OkButtonRect(window).contains(event->position().toPoint());
    if (okPressed_) update();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Qt sends the release to the widget that got the press, even when the pen has left it. The
    // button is therefore redrawn unpressed first, and only then does the position decide whether
    // the tap counts.
    if (!okPressed_ || event->button() != Qt::LeftButton) return;
    okPressed_ = false;
    update();
    Window* window = Find(hwnd_);
    if (!window || !OkButtonRect(window).contains(event->position().toPoint())) return;
    // The command is posted, not dispatched, so that an IDOK handler that closes the window runs
    // after this mouse event has returned.
    if (!(window->style & WS_DISABLED))
      PostMessage(hwnd_, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }

 private:
  // Where the caption's OK button lies in the frame; empty without one.
  QRect OkButtonRect(const Window* window) const {
    if ((window->style & WS_CAPTION) != WS_CAPTION || !(window->exStyle & WS_EX_CAPTIONOKBTN)) {
      return {};
    }
    const QMargins margins = NonClientMargins(window);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    constexpr int kOkWidth = 32;  // pixels: wide enough for a fingertip
    // With a frame 240 pixels wide and a border of 1, the button starts at 240 - 1 - 32 = 207. The
    // top margin is border plus caption, so taking the caption off again leaves the border as the
    // upper edge.
    return QRect(width() - margins.right() - kOkWidth, margins.top() - caption, kOkWidth, caption);
  }
  HWND hwnd_;
  bool okPressed_ = false;
};

}  // namespace

// The non-client margins of a top-level window: left, top, right, bottom.
QMargins NonClientMargins(DWORD style) {
  const int border = (style & (WS_BORDER | WS_DLGFRAME)) ? 1 : 0;
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so all its bits are compared: a window with
  // one of the two has a border but no caption. A bordered window gets margins 1, 1, 1, 1; a
  // captioned one differs only at the top, with 1 plus the caption height.
  const int caption = (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
  return QMargins(border, border + caption, border, border);
}

// Those of a window as it is shown: one shown edge to edge has none on its sides.
QMargins NonClientMargins(const Window* window) {
  QMargins margins = NonClientMargins(window->style);
  if (window->edgeToEdge) {
    margins.setLeft(0);
    margins.setRight(0);
  }
  return margins;
}

namespace {

// Appends the window before its children, depth first. Owned top-level windows are not in the
// children lists and so are not collected; DestroyWindowNow deals with them separately.
void CollectSubtree(HWND hwnd, std::vector<HWND>* out) {
  Window* window = Find(hwnd);
  if (!window) return;
  out->push_back(hwnd);
  for (HWND child : window->children) CollectSubtree(child, out);
}

// WM_DESTROY goes to the parent before its children, so a parent's handler can still use its
// controls. The children are walked in a copy, because a handler may change the list, and a child
// that has gone meanwhile is skipped by the Find at the top.
void SendDestroy(HWND hwnd) {
  if (!Find(hwnd)) return;
  Dispatch(hwnd, WM_DESTROY, 0, 0);
  Window* window = Find(hwnd);
  if (!window) return;
  std::vector<HWND> children = window->children;
  for (HWND child : children) SendDestroy(child);
}

// The reverse order of SendDestroy: WM_NCDESTROY reaches the children first and the window itself
// last. The records still exist here; ForgetWindow removes them afterwards.
void SendNcDestroy(HWND hwnd) {
  Window* window = Find(hwnd);
  if (!window) return;
  std::vector<HWND> children = window->children;
  for (HWND child : children) SendNcDestroy(child);
  if (Find(hwnd)) Dispatch(hwnd, WM_NCDESTROY, 0, 0);
}

void KillTimers(Window* window) {
  for (auto& [id, entry] : window->timers) delete entry.timer;
  window->timers.clear();
}

void FireTimer(HWND hwnd, UINT_PTR id);

// A null handle selects the timers without a window. The result points into a map node and is
// valid until that timer is killed, so FireTimer searches again when its queued call runs.
TimerEntry* FindTimer(HWND hwnd, UINT_PTR id) {
  if (!hwnd) {
    auto found = g_threadTimers.find(id);
    return found == g_threadTimers.end() ? nullptr : &found->second;
  }
  Window* window = Find(hwnd);
  if (!window) return nullptr;
  auto found = window->timers.find(id);
  return found == window->timers.end() ? nullptr : &found->second;
}

// Runs on each timeout but only queues the tick. While one tick waits, further ones are dropped: a
// 10 ms timer whose thread is busy for 50 ms leaves one WM_TIMER, not five. Because the work
// happens outside the QTimer's own signal, a timer procedure can kill its own timer.
void FireTimer(HWND hwnd, UINT_PTR id) {
  TimerEntry* entry = FindTimer(hwnd, id);
  if (!entry || entry->pending) return;
  entry->pending = true;
  PostToUiThread([hwnd, id] {
    TimerEntry* entry = FindTimer(hwnd, id);
    if (!entry) return;  // killed while waiting
    // Cleared before the procedure or handler runs, so that a timeout during a long handler can
    // queue the next tick. The entry must not be used after that call, which may have killed the
    // timer.
    entry->pending = false;
    if (entry->proc) {
      entry->proc(hwnd, WM_TIMER, id, GetTickCount());
    } else if (hwnd) {
      RouteQueued(MakeMessage(hwnd, WM_TIMER, id, 0));
    }
  });
}

// Climbs from the window towards the root and stops at the first top-level window, so an owner
// does not count as an ancestor. A window counts as part of its own subtree; IsChild excludes that
// case itself.
bool SubtreeContains(HWND root, HWND hwnd) {
  for (Window* window = Find(hwnd); window;
       window = window->child ? Find(window->parent) : nullptr) {
    if (window->handle == root) return true;
  }
  return false;
}

}  // namespace

// Null for a null handle and for one whose window is gone. Handles come from a growing counter, so
// a stale one does not find a newer window.
Window* Find(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto found = g_windows.find(hwnd);
  return found == g_windows.end() ? nullptr : found->second.get();
}

// Climbs the QObject parents to the nearest mapped widget, so an inner part of a composite control
// resolves to the control's window.
Window* FromWidget(const QObject* object) {
  for (const QObject* o = object; o; o = o->parent()) {
    auto found = g_widgets.find(o);
    if (found != g_widgets.end()) return Find(found->second);
  }
  return nullptr;
}

HWND HandleOf(const QObject* object) {
  Window* window = FromWidget(object);
  return window ? window->handle : nullptr;
}

// A child window maps the same widget twice, which just writes the same entry again. ForgetWindow
// removes the mapping before Qt deletes the widget, so that a new object at the same address is
// not taken for the old window.
void MapWidget(QObject* widget, HWND hwnd) {
  g_widgets[widget] = hwnd;
}
void UnmapWidget(QObject* widget) {
  g_widgets.erase(widget);
}

// Null for null, and also when a child's parent can no longer be found, so callers test the
// result.
Window* TopLevelOf(Window* window) {
  while (window && window->child) window = Find(window->parent);
  return window;
}

// Raises a child only among its siblings; a top-level window takes its owned windows along,
// recursively. With B and C owned by A and the order B, A, C from the bottom, raising A gives B,
// C, A, and raising B and then C ends in A, B, C.
void RaiseWindow(Window* window) {
  if (!window) return;
  window->frame->raise();
  if (window->child) return;
  // The owned windows in their present order, bottom first, so that raising them keeps
  // the order among them.
  std::vector<HWND> owned;
  // The handles are gathered before any of them is raised, because raise() reorders the child list
  // being walked here.
  for (QObject* object : DisplayHost()->children()) {
    Window* other = FromWidget(object);
    if (other && !other->child && other->frame == object && other->parent == window->handle)
      owned.push_back(other->handle);
  }
  for (HWND hwnd : owned) RaiseWindow(Find(hwnd));
}

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{};
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = GetTickCount();
  return msg;
}

// Offers a message to the window's receivers in turn: the handler, which passes it on by returning
// false, then the attached object, then the class procedure or, without one, DefWindowProc. A
// window that is gone yields 0. The window may be destroyed on return, so callers look it up
// again.
LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(hwnd);
  if (!window) return 0;
  if (window->handler) {
    LRESULT result = 0;
    auto handler = window->handler;  // the handler may destroy the window
    if (handler(message, wParam, lParam, &result)) return result;
    window = Find(hwnd);
    if (!window) return result;
  }
  if (window->object) return AfxCallWndProc(window->object, hwnd, message, wParam, lParam);
  return window->classProc ? window->classProc(hwnd, message, wParam, lParam)
                           : ::DefWindowProc(hwnd, message, wParam, lParam);
}

// Gives the target and then each of its ancestors, up to the top-level window, the chance to
// consume a message before it is delivered. True means that the message must not be dispatched,
// because it was consumed or because a window on the way was destroyed.
bool PreTranslate(MSG* message) {
  HWND hwnd = message->hwnd;
  Window* top = nullptr;
  for (Window* window = Find(hwnd); window;) {
    if (window->object && window->object->PreTranslateMessage(message)) return true;
    window = Find(hwnd);
    if (!window) return true;  // destroyed on the way: nothing left to deliver to
    if (!window->child) {
      top = window;
      break;
    }
    hwnd = window->parent;
    window = Find(hwnd);
  }
  // A dialog of the layer itself (a message box) has no object to do this.
  if (top && top->dialog && !top->object && IsDialogMessage(top->handle, message)) return true;
  return false;
}

// Delivers posted messages and window timer ticks. The target may have died while the message
// waited, or may die in PreTranslate, so it is looked up before each step and the message is
// dropped if it is gone.
void RouteQueued(MSG message) {
  if (!Find(message.hwnd)) return;
  if (PreTranslate(&message)) return;
  if (Find(message.hwnd)) Dispatch(message.hwnd, message.message, message.wParam, message.lParam);
}

// Packs the control's id in the low word and the notification code in the high word of wParam,
// with the control's handle in lParam. The parent's handler runs before this returns and may
// destroy the control, so the caller must not go on using its pointer unchecked.
void Notify(Window* control, int code) {
  if (!control || !control->child) return;
  const HWND parent = control->parent;
  Dispatch(parent, WM_COMMAND, MAKEWPARAM(control->id, code),
           reinterpret_cast<LPARAM>(control->handle));
}

// Fills in the three header fields and returns the answer of the parent's handler. Delivery is
// synchronous, so the header, or a larger structure that begins with it, can live on the caller's
// stack.
LRESULT NotifyParent(Window* control, NMHDR* header, int code) {
  if (!control || !control->child) return 0;
  header->hwndFrom = control->handle;
  header->idFrom = static_cast<UINT_PTR>(control->id);
  header->code = code;
  return Dispatch(control->parent, WM_NOTIFY, static_cast<WPARAM>(control->id),
                  reinterpret_cast<LPARAM>(header));
}

int CopyText(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // One byte is kept for the terminator. The bytes 61 C3 B1 with a size of 3 start at n = 2; byte
  // 2 is a continuation byte, so n drops to 1, where C3 begins a sequence, and only the 61 is
  // copied. A text that fits skips the loop, as n then equals its length.
  int n = std::min(static_cast<int>(text.size()), size - 1);
  // Never cut a UTF-8 sequence: step back over continuation bytes.
  while (n > 0 && n < static_cast<int>(text.size()) &&
         (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
    --n;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

// A single & marks the shortcut letter and is dropped, and a doubled one stands for a literal &:
// "&Save && exit" becomes "Save & exit". A lone & at the end disappears too.
QString StripMnemonics(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

COLORREF WindowBackground(Window*) {
  return RGB(255, 255, 255);
}

// Makes a new surface and copies the old picture to its top left corner, so the former content
// stays visible until the repaint. The size is at least 1 by 1, because a QImage without pixels is
// null and cannot be painted on. The whole area becomes invalid, but no repaint is requested and
// no WM_SIZE is sent here.
void ResizeSurface(Window* window, int width, int height) {
  QImage surface(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  surface.fill(ToQColor(WindowBackground(window)));
  if (!window->surface.isNull()) {
    QPainter painter(&surface);
    painter.drawImage(0, 0, window->surface);
  }
  window->surface = surface;
  window->invalid = QRegion(0, 0, width, height);
  window->erasePending = true;
}

// The invalid region is emptied after WM_PAINT even if the handler validated nothing; otherwise
// each expose would ask again. The handler may destroy the window, so the caller's pointer is not
// to be used afterwards without a new Find.
void PaintWindow(Window* window) {
  if (window->invalid.isEmpty()) return;
  const HWND hwnd = window->handle;
  Dispatch(hwnd, WM_PAINT, 0, 0);
  // A handler that painted nothing is not asked again for the same area.
  if (Window* w = Find(hwnd)) w->invalid = QRegion();
}

HWND RegisterWindow(std::unique_ptr<Window> window) {
  // The first handle is 0x10 and the second 0x20: the shift keeps the low four bits zero, and
  // counting from 1 keeps null free.
  const HWND hwnd = reinterpret_cast<HWND>((++g_serial) << 4);
  // The handle is written into the record before ownership moves to the table, as the local
  // pointer is empty afterwards. Only then does the handle join g_live, so a thread that sees it
  // as live refers to a record that exists.
  window->handle = hwnd;
  g_windows[hwnd] = std::move(window);
  std::lock_guard<std::mutex> lock(g_liveMutex);
  g_live.insert(hwnd);
  return hwnd;
}

// Creates the window record and its widgets; the caller sends no message yet.
HWND CreateWindowRecord(Kind kind, DWORD exStyle, const char* text, DWORD style, int x, int y,
                        int width, int height, HWND parent, int id) {
  Window* parentWindow = Find(parent);
  const bool child = (style & WS_CHILD) && parentWindow;
  // A child cannot exist without a live parent, so creation fails. Without WS_CHILD the same
  // parent argument names the owner, and an unknown one simply leaves the window without an owner.
  if ((style & WS_CHILD) && !parentWindow) return nullptr;
  auto record = std::make_unique<Window>();
  record->kind = kind;
  record->style = style;
  record->exStyle = exStyle;
  record->parent = parentWindow ? parent : nullptr;
  record->child = child;
  // Only a child has a control id. For a top-level window the argument it comes from stands for a
  // menu, so its id is 0.
  record->id = child ? id : 0;
  record->text = text ? text : "";
  record->classProc = ClassProcFor(kind);
  record->dialog = kind == Kind::Dialog;
  const HWND hwnd = RegisterWindow(std::move(record));
  Window* window = Find(hwnd);
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (child) {
    QWidget* host = parentWindow->widget;
    if (kind == Kind::Plain || kind == Kind::Dialog) {
      window->widget = new ClientWidget(hwnd, host);
    } else {
      window->widget = CreateControlWidget(window, host);
    }
    window->frame = window->widget;
    window->frame->setGeometry(x, y, width, height);
    parentWindow->children.push_back(hwnd);
  } else {
    // The margins come from the style alone. The client area gets what is left, never less than 0:
    // a bordered frame 240 pixels wide has a client area of 238.
    const QMargins margins = NonClientMargins(style);
    window->frame = new FrameWidget(hwnd, DisplayHost());
    window->widget = new ClientWidget(hwnd, window->frame);
    window->frame->setGeometry(x, y, width, height);
    window->widget->setGeometry(margins.left(), margins.top(),
                                std::max(width - margins.left() - margins.right(), 0),
                                std::max(height - margins.top() - margins.bottom(), 0));
  }
  MapWidget(window->frame, hwnd);
  MapWidget(window->widget, hwnd);
  if (window->kind == Kind::Plain || window->kind == Kind::Dialog) {
    // The surface gets its first size here, without WM_SIZE, so that the window can be drawn on
    // before it is shown.
    ResizeSurface(window, window->widget->width(), window->widget->height());
  }
  window->frame->setEnabled(!(style & WS_DISABLED));
  // A top-level window stays hidden even with WS_VISIBLE. CreateWindowEx shows it later through
  // ShowWindow, which also raises it and hands over a waiting focus; a child follows its style at
  // once.
  window->frame->setVisible(child && (style & WS_VISIBLE));
  return hwnd;
}

// Removes every trace of one window without sending a message. The widgets are not deleted here:
// DestroyWindowNow deletes the frame of the subtree's root, and Qt deletes the widgets inside with
// it.
void ForgetWindow(HWND hwnd) {
  Window* window = Find(hwnd);
  if (!window) return;
  ForgetWindowInWorkers(hwnd);
  ForgetPaintedTexts(hwnd);
  if (g_capture == hwnd) g_capture = nullptr;
  if (CurrentFocus() == hwnd) SetTrackedFocus(nullptr);
  KillTimers(window);
  // Only the font in ownedFont is deleted. The handle that WM_SETFONT stores in font stays the
  // business of whoever sent it.
  if (window->ownedFont) DeleteObject(window->ownedFont);
  UnmapWidget(window->frame);
  UnmapWidget(window->widget);
  if (CWnd* wrapper = window->wrapper) {
    wrapper->m_hWnd = nullptr;
    // Deleted later: a handler may still be running in a member of it.
    PostToUiThread([wrapper] { delete wrapper; });
  }
  {
    std::lock_guard<std::mutex> lock(g_liveMutex);
    g_live.erase(hwnd);
  }
  // Erasing the entry frees the record, so it comes last: the steps above still read from it. The
  // handle has already left g_live, so IsWindow answers FALSE before the record goes.
  g_windows.erase(hwnd);
}

// Takes the window and its children out of the calling worker's record. It has to run before
// DestroyWindowNow, whose WaitForWorkersOf would otherwise wait for the very thread that is
// waiting for it.
void ReleaseWorkerFrom(const std::shared_ptr<WorkerRecord>& worker, HWND hwnd) {
  if (!worker) return;
  std::vector<HWND> subtree;
  CollectSubtree(hwnd, &subtree);
  ForgetTouches(worker, subtree);
}

// Ends owned windows first, waits for workers, marks the subtree, sends both rounds of destruction
// messages, and only then removes records and widgets. Returns false for a missing window and for
// one already being destroyed, so a WM_DESTROY handler that calls DestroyWindow on its own window
// does not start again.
bool DestroyWindowNow(HWND hwnd) {
  Window* window = Find(hwnd);
  if (!window || window->destroying) return false;
  // Owned top-level windows go first, as they would with their owner.
  std::vector<HWND> owned;
  // The handles are gathered first, because destroying a window erases entries from the map being
  // walked.
  for (auto& [handle, w] : g_windows) {
    if (!w->child && w->parent == hwnd && !w->destroying) owned.push_back(handle);
  }
  for (HWND h : owned) DestroyWindowNow(h);
  std::vector<HWND> subtree;
  CollectSubtree(hwnd, &subtree);
  WaitForWorkersOf(subtree);
  // Other code may have run during the wait, so the window is looked up and its subtree collected
  // afresh before anything is marked.
  window = Find(hwnd);
  if (!window || window->destroying) return false;
  subtree.clear();
  CollectSubtree(hwnd, &subtree);
  // The whole subtree is marked before the first message goes out, so a handler that tries to
  // destroy any window in it gets false and the order of the messages holds.
  for (HWND h : subtree) Find(h)->destroying = true;
  // A window with an event loop of its own, as a modal dialog has, must also end that loop; ended
  // records that the window was closed.
  if (window->loop) {
    window->ended = true;
    window->loop->exit(0);
  }
  SendDestroy(hwnd);
  SendNcDestroy(hwnd);
  window = Find(hwnd);
  if (!window) return true;
  // Only the root of the subtree has to leave a surviving parent's list; the lists further down
  // vanish with their records. An owned window is in no such list.
  if (Window* parent = Find(window->parent); parent && window->child) {
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  }
  // Taken out before ForgetWindow frees the record. The frame is hidden at once but deleted
  // through deleteLater, because this may be running inside an event handler of that same widget.
  QWidget* frame = window->frame;
  for (HWND h : subtree) ForgetWindow(h);
  if (frame) {
    frame->hide();
    frame->deleteLater();
  }
  return true;
}

}  // namespace platform::ui::internal

using namespace platform::ui::internal;
using platform::ui::IsInitialized;

// ---- Rectangles --------------------------------------------------------------
BOOL SetRect(RECT* r, int left, int top, int right, int bottom) {
  if (!r) return FALSE;
  *r = RECT{left, top, right, bottom};
  return TRUE;
}
BOOL SetRectEmpty(RECT* r) {
  return SetRect(r, 0, 0, 0, 0);
}
// A null pointer counts as empty, and so does a rectangle with no width, no height or swapped
// edges.
BOOL IsRectEmpty(const RECT* r) {
  return !r || r->right <= r->left || r->bottom <= r->top;
}
// The right and bottom edges lie outside: {0, 0, 10, 10} contains (9, 9) but not (10, 10).
BOOL PtInRect(const RECT* r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
BOOL OffsetRect(RECT* r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx, r->right += dx, r->top += dy, r->bottom += dy;
  return TRUE;
}
BOOL InflateRect(RECT* r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx, r->right += dx, r->top -= dy, r->bottom += dy;
  return TRUE;
}
BOOL IntersectRect(RECT* result, const RECT* a, const RECT* b) {
  if (!result || !a || !b) return FALSE;
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  // Rectangles that merely touch do not intersect: {0, 0, 10, 10} and {10, 0, 20, 10} give left =
  // right = 10. The result is then set to zero and not left as it was. As r is a local, result may
  // be the same object as a or b.
  if (IsRectEmpty(&r)) {
    SetRectEmpty(result);
    return FALSE;
  }
  *result = r;
  return TRUE;
}
BOOL UnionRect(RECT* result, const RECT* a, const RECT* b) {
  if (!result || !a || !b) return FALSE;
  // An empty rectangle adds nothing: its corner must not stretch the union, so the other one is
  // taken as it is. With both empty the result is empty and FALSE is returned.
  if (IsRectEmpty(a)) {
    *result = *b;
  } else if (IsRectEmpty(b)) {
    *result = *a;
  } else {
    *result = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                   std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
  }
  return !IsRectEmpty(result);
}
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
         a->bottom == b->bottom;
}
int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  // The product is formed in 64 bits, so two large int values do not overflow before the division
  // brings them down.
  long long product = static_cast<long long>(number) * numerator;
  long long divisor = denominator;
  // Moving the sign to the product leaves one rounding rule for a positive divisor. 5 * 1 / 2
  // gives (5 + 1) / 2 = 3, and -5 * 1 / 2 gives -3; adding half without splitting by sign would
  // give -2.
  if (divisor < 0) product = -product, divisor = -divisor;
  // Rounded half away from zero, as the platform does.
  const long long quotient =
      product >= 0 ? (product + divisor / 2) / divisor : -((-product + divisor / 2) / divisor);
  return static_cast<int>(quotient);
}

// ---- Creation and destruction ------------------------------------------------
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* text, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE, void*) {
  if (!IsInitialized()) return nullptr;
  std::string name = className ? className : "";
  std::string caption = text ? text : "";
  return OnUi(parent, [&]() -> HWND {
    Kind kind = Kind::Plain;
    // An unknown class name makes a plain window. The name is kept in className, so GetClassName
    // and FindWindow still work with it.
    if (!name.empty() && !KindFromClassName(name.c_str(), &kind)) kind = Kind::Plain;
    const int id = static_cast<int>(reinterpret_cast<std::intptr_t>(menuOrId));
    HWND hwnd =
        CreateWindowRecord(kind, exStyle, caption.c_str(), style, x, y, width, height, parent, id);
    if (!hwnd) return nullptr;
    Window* window = Find(hwnd);
    if (window->kind == Kind::Plain) window->className = name;
    if (window->kind != Kind::Plain && window->kind != Kind::Dialog) RefreshControl(window);
    // Shown last, when the class name is stored and a control is refreshed, so that the handlers
    // ShowWindow triggers see a complete window.
    if (!window->child && (style & WS_VISIBLE)) ShowWindow(hwnd, SW_SHOW);
    return hwnd;
  });
}

BOOL DestroyWindow(HWND hwnd) {
  // A worker that destroys a window is done with it: its own record must not hold the
  // end up (it waits here for that end).
  auto caller = CurrentWorkerRecord();
  // The worker's record is fetched before OnUi, on the calling thread; inside the lambda the
  // current thread is the user-interface thread.
  return OnUi(hwnd, [hwnd, caller]() -> BOOL {
    ReleaseWorkerFrom(caller, hwnd);
    return DestroyWindowNow(hwnd) ? TRUE : FALSE;
  });
}

BOOL IsWindow(HWND hwnd) {
  return hwnd && IsLive(hwnd) ? TRUE : FALSE;
}

// Asks the widget and not the style, so a control with WS_VISIBLE in a hidden dialog is reported
// as not visible.
BOOL IsWindowVisible(HWND hwnd) {
  return OnUi(hwnd, [hwnd]() -> BOOL {
    Window* window = Find(hwnd);
    return window && window->frame->isVisible() ? TRUE : FALSE;
  });
}

BOOL IsWindowEnabled(HWND hwnd) {
  return OnUi(hwnd, [hwnd]() -> BOOL {
    Window* window = Find(hwnd);
    return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
  });
}

BOOL IsChild(HWND parent, HWND hwnd) {
  return OnUi(hwnd, [=]() -> BOOL { return parent != hwnd && SubtreeContains(parent, hwnd); });
}

BOOL ShowWindow(HWND hwnd, int command) {
  return OnUi(hwnd, [=]() -> BOOL {
    Window* window = Find(hwnd);
    if (!window) return FALSE;
    // isVisibleTo gives the window's own state even while its parent is hidden, so a control in a
    // dialog not yet shown is not mistaken for a hidden one.
    const bool wasVisible = window->frame->isVisibleTo(window->frame->parentWidget());
    const bool show = command != SW_HIDE;
    if (show) {
      window->style |= WS_VISIBLE;
    } else {
      window->style &= ~WS_VISIBLE;
    }
    // Sent only when the state changes, and before the widget follows. The handler may destroy the
    // window, hence the second Find.
    if (show != wasVisible) Dispatch(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    window = Find(hwnd);
    if (!window) return wasVisible;
    window->frame->setVisible(show);
    if (show && !window->child) {
      RaiseWindow(window);
      // SetFocus leaves the wanted control here while the top-level window is hidden. The field is
      // cleared before SetFocus is called, so the request is carried out once, and a control
      // destroyed meanwhile is ignored.
      const HWND pending = window->pendingFocus;
      window->pendingFocus = nullptr;
      if (Find(pending)) SetFocus(pending);
    }
    return wasVisible ? TRUE : FALSE;
  });
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  return OnUi(hwnd, [=]() -> BOOL {
    Window* window = Find(hwnd);
    if (!window) return FALSE;
    const bool wasDisabled = window->style & WS_DISABLED;
    if (enable) {
      window->style &= ~WS_DISABLED;
    } else {
      window->style |= WS_DISABLED;
    }
    window->frame->setEnabled(enable);
    // Looks inverted but tests for a change: disabled and now enabled is true == true, enabled and
    // now disabled is false == false. The return value tells whether the window was disabled
    // before, not whether the call worked.
    if (wasDisabled == static_cast<bool>(enable)) Dispatch(hwnd, WM_ENABLE, enable, 0);
    return wasDisabled ? TRUE : FALSE;
  });
}

// ---- Messages ----------------------------------------------------------------
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A broadcast sends to each top-level window in turn and returns 0, as there is no single
  // answer. A message to one window goes straight to Dispatch and, unlike a posted one, skips
  // PreTranslate.
  if (hwnd == HWND_BROADCAST) {
    for (HWND window : platform::ui::TopLevelWindows())
      SendMessage(window, message, wParam, lParam);
    return 0;
  }
  return OnUi(hwnd, [=]() -> LRESULT { return Dispatch(hwnd, message, wParam, lParam); });
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a window only WM_QUIT has an effect; any other message is dropped, though TRUE is
  // returned.
  if (!hwnd) {
    if (message == WM_QUIT) PostQuitMessage(static_cast<int>(wParam));
    return TRUE;
  }
  if (hwnd == HWND_BROADCAST) {
    for (HWND window : platform::ui::TopLevelWindows())
      PostMessage(window, message, wParam, lParam);
    return TRUE;
  }
  if (!IsInitialized() || !IsLive(hwnd)) return FALSE;
  NoteWorkerTouch(hwnd);
  // Counted before the call is queued, so the user-interface thread cannot take it off before it
  // was added. It is taken off even if the window has died by then. Only the values of wParam and
  // lParam are kept, so anything they point to must live until delivery.
  CountPostedMessage(1);
  const MSG msg = MakeMessage(hwnd, message, wParam, lParam);
  platform::ui::PostToUiThread([msg] {
    CountPostedMessage(-1);
    RouteQueued(msg);
  });
  return TRUE;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(hwnd);
  if (!window) return 0;
  switch (message) {
    case WM_SETTEXT:
      window->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      // A control shows its text in its own widget and is refreshed; a top-level window shows it
      // in the caption, so its frame is redrawn.
      if (window->child) {
        RefreshControl(window);
      } else {
        window->frame->update();
      }
      return TRUE;
    case WM_GETTEXT:
      return CopyText(window->text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_SETICON: {
      // The window keeps the handle (its owner frees it); a top-level window's big icon
      // becomes the display's, which a desktop shows for the program.
      const int which = wParam == ICON_BIG ? 1 : 0;
      HICON previous = window->icons[which];
      window->icons[which] = reinterpret_cast<HICON>(lParam);
      if (which == 1 && !window->child && DisplayHost()) {
        const QImage* image = platform::ui::internal::BitmapImage(window->icons[1]);
        DisplayHost()->setWindowIcon(image ? QIcon(QPixmap::fromImage(*image)) : QIcon());
      }
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
      return reinterpret_cast<LRESULT>(window->icons[wParam == ICON_BIG ? 1 : 0]);
    case WM_GETTEXTLENGTH:
      // Counts bytes, not characters, which fits a buffer size given in bytes; the terminator is
      // not included.
      return static_cast<LRESULT>(window->text.size());
    case WM_SETFONT:
      window->font = reinterpret_cast<HFONT>(wParam);
      ApplyFontToWidget(window);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(window->font);
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    // wParam carries the device context to fill. The answer 1 says that the background was erased,
    // 0 that there was nothing to draw on.
    case WM_ERASEBKGND: {
      if (!wParam) return 0;
      RECT rect;
      GetClientRect(hwnd, &rect);
      HBRUSH brush = CreateSolidBrush(WindowBackground(window));
      FillRect(reinterpret_cast<HDC>(wParam), &rect, brush);
      DeleteObject(brush);
      return 1;
    }
    case WM_CLOSE:
      // Closing destroys unless something earlier in Dispatch handles WM_CLOSE; a window that
      // wants to refuse or ask first has to do it there. The local window pointer is dead after
      // this call.
      DestroyWindow(hwnd);
      return 0;
    default:
      return 0;
  }
}

// ---- Text and relations ------------------------------------------------------
BOOL SetWindowText(HWND hwnd, const char* text) {
  if (!IsWindow(hwnd)) return FALSE;
  // The text is copied because the queued call may run after the caller's buffer is gone. TRUE
  // therefore says that the window existed, not that the new text is in place.
  std::string copy = text ? text : "";
  Queue(hwnd,
        [hwnd, copy] { Dispatch(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy.c_str())); });
  return TRUE;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  // Emptied in advance, so that a window that is gone leaves the caller with an empty string and
  // not with old bytes.
  if (buffer && size > 0) buffer[0] = '\0';
  return OnUi(hwnd, [=]() -> int {
    return static_cast<int>(
        Dispatch(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
  });
}

namespace {

// The class name GetClassName reports for the window.
const char* ClassNameOf(const Window* window) {
  switch (window->kind) {
    case Kind::Dialog:
      return "#32770";
    case Kind::Button:
      return "Button";
    case Kind::Static:
      return "Static";
    case Kind::Edit:
      return "Edit";
    case Kind::ComboBox:
      return "ComboBox";
    case Kind::ListBox:
      return "ListBox";
    case Kind::ListView:
      return "SysListView32";
    case Kind::TreeView:
      return "SysTreeView32";
    case Kind::Progress:
      return "msctls_progress32";
    case Kind::Grid:
      return "MFCGridCtrl";
    default:
      return window->className.empty() ? "Window" : window->className.c_str();
  }
}

}  // namespace

int GetClassName(HWND hwnd, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  // ClassNameOf may return a pointer into the window's own string, so the name is copied while
  // still on the user-interface thread.
  const std::string name = OnUi(hwnd, [=]() -> std::string {
    Window* window = Find(hwnd);
    return window ? ClassNameOf(window) : std::string();
  });
  if (name.empty()) return 0;
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", name.c_str());
  return static_cast<int>(std::strlen(buffer));
}

// A null class or title matches any window. The class is compared without regard to case, the
// title exactly, and hidden windows count too. The table is unordered, so with several matches it
// is not defined which one is returned.
HWND FindWindow(const char* className, const char* windowName) {
  if (!IsInitialized()) return nullptr;
  const std::string clase = className ? className : "";
  const std::string nombre = windowName ? windowName : "";
  return OnUi(nullptr, [&]() -> HWND {
    for (const auto& [handle, window] : g_windows) {
      if (window->child) continue;
      if (className && strcasecmp(ClassNameOf(window.get()), clase.c_str()) != 0) continue;
      if (windowName && window->text != nombre) continue;
      return handle;
    }
    return nullptr;
  });
}

int GetWindowTextLength(HWND hwnd) {
  return OnUi(hwnd,
              [=]() -> int { return static_cast<int>(Dispatch(hwnd, WM_GETTEXTLENGTH, 0, 0)); });
}

// Returns the parent of a child but the owner of a top-level window, and null once that window is
// gone.
HWND GetParent(HWND hwnd) {
  return OnUi(hwnd, [=]() -> HWND {
    Window* window = Find(hwnd);
    return window && Find(window->parent) ? window->parent : nullptr;
  });
}

HWND GetWindow(HWND hwnd, UINT relation) {
  return OnUi(hwnd, [=]() -> HWND {
    Window* window = Find(hwnd);
    if (!window) return nullptr;
    switch (relation) {
      case GW_CHILD:
        return window->children.empty() ? nullptr : window->children.front();
      case GW_OWNER:
        return window->child ? nullptr : window->parent;
      case GW_HWNDNEXT:
      case GW_HWNDPREV: {
        Window* parent = window->child ? Find(window->parent) : nullptr;
        if (!parent) return nullptr;
        // The neighbours follow the order of the parent's children list, to which creation
        // appends; RaiseWindow changes the widgets' stacking but not this list. Top-level windows
        // have no siblings here.
        auto& siblings = parent->children;
        auto at = std::find(siblings.begin(), siblings.end(), hwnd);
        if (at == siblings.end()) return nullptr;
        if (relation == GW_HWNDNEXT) return at + 1 == siblings.end() ? nullptr : *(at + 1);
        return at == siblings.begin() ? nullptr : *(at - 1);
      }
      default:
        return nullptr;
    }
  });
}

HWND GetDlgItem(HWND dialog, int id) {
  return OnUi(dialog, [=]() -> HWND {
    Window* window = Find(dialog);
    if (!window) return nullptr;
    for (HWND child : window->children) {
      Window* c = Find(child);
      if (c && c->id == id) return child;
    }
    return nullptr;
  });
}

int GetDlgCtrlID(HWND hwnd) {
  return OnUi(hwnd, [=]() -> int {
    Window* window = Find(hwnd);
    return window ? window->id : 0;
  });
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
  if (!IsWindow(dialog)) return FALSE;
  std::string copy = text ? text : "";
  // The control is looked up when the queued call runs, so a control missing at that time is
  // passed over silently and the caller has still received TRUE.
  Queue(dialog, [dialog, id, copy] {
    if (HWND item = GetDlgItem(dialog, id)) {
      Dispatch(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy.c_str()));
    }
  });
  return TRUE;
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  return OnUi(dialog, [=]() -> UINT {
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(GetWindowText(item, buffer, size)) : 0;
  });
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // Sixteen bytes hold the longest result, -2147483648, with its 11 characters and the terminator.
  char text[16];
  if (isSigned) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  } else {
    std::snprintf(text, sizeof text, "%u", value);
  }
  return SetDlgItemText(dialog, id, text);
}

// Accepts blanks, an optional sign if isSigned, digits, and blanks again; anything else fails. "
// -42 " yields 42 with negative set and returns 0xFFFFFFD6, which is -42 as a signed int. A
// failure returns 0 as well, so only translated tells it from a real 0.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  char text[64];
  GetDlgItemText(dialog, id, text, sizeof text);
  if (translated) *translated = FALSE;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (isSigned && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (*p < '0' || *p > '9') return 0;
  unsigned long long value = 0;
  while (*p >= '0' && *p <= '9') {
    value = value * 10 + static_cast<unsigned>(*p++ - '0');
    // Checked after each digit, so value stops just past 32 bits and the 64-bit arithmetic cannot
    // wrap, however many digits follow.
    if (value > 0xFFFFFFFFull) return 0;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p) return 0;
  // The negative range is one larger: -2147483648 passes, 2147483648 does not.
  if (isSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessage(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(SendMessage(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  return OnUi(dialog, [=]() -> BOOL {
    // Both ends of the range are included and ids without a control are skipped. As every other
    // button is cleared, a checkId outside the range leaves the group with none checked.
    for (int id = firstId; id <= lastId; ++id) {
      if (HWND item = GetDlgItem(dialog, id)) {
        Dispatch(item, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
      }
    }
    return TRUE;
  });
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return OnUi(dialog, [=]() -> LRESULT {
    HWND item = GetDlgItem(dialog, id);
    return item ? Dispatch(item, message, wParam, lParam) : 0;
  });
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  return OnUi(dialog, [=]() -> HWND {
    Window* window = Find(dialog);
    if (!window) return nullptr;
    std::vector<HWND> stops;
    for (HWND child : window->children) {
      Window* c = Find(child);
      // Looks at the style and not at the widget's visibility, so the order can also be worked out
      // while the dialog itself is still hidden.
      if (c && (c->style & WS_TABSTOP) && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) {
        stops.push_back(child);
      }
    }
    if (stops.empty()) return nullptr;
    auto at = std::find(stops.begin(), stops.end(), control);
    // A control that is null or no tab stop has no place in the list, so the search begins at the
    // first stop, or at the last when going backwards.
    if (at == stops.end()) return previous ? stops.back() : stops.front();
    const std::size_t i = static_cast<std::size_t>(at - stops.begin());
    const std::size_t n = stops.size();
    // Wraps round at both ends. With three stops, back from index 0 gives (0 + 3 - 1) % 3 = 2, and
    // forward from 2 gives 0. Adding n first keeps the unsigned index from going below zero.
    return stops[previous ? (i + n - 1) % n : (i + 1) % n];
  });
}

// ---- Focus, activation and capture ------------------------------------------
HWND SetFocus(HWND hwnd) {
  return OnUi(hwnd, [=]() -> HWND {
    const HWND previous = CurrentFocus();
    if (!hwnd) {
      if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
      // The tracked focus is cleared before WM_KILLFOCUS, so a handler that asks for the focus no
      // longer finds the old window.
      SetTrackedFocus(nullptr);
      if (previous) Dispatch(previous, WM_KILLFOCUS, 0, 0);
      return previous;
    }
    Window* window = Find(hwnd);
    if (!window || (window->style & WS_DISABLED)) return nullptr;
    // A window not shown yet takes the focus when its top-level window is shown.
    Window* top = TopLevelOf(window);
    if (top && !top->frame->isVisible()) {
      top->pendingFocus = hwnd;
      return previous;
    }
    window->widget->setFocus(Qt::OtherFocusReason);
    return previous;
  });
}

// Takes the visible top-level window that holds the focus; failing that, the innermost modal
// window; failing that, the last of the top-level windows. SetActiveWindow only raises a window
// and does not move the focus, so it does not by itself change the first answer.
HWND GetActiveWindow() {
  return OnUi(nullptr, []() -> HWND {
    if (Window* focused = TopLevelOf(Find(CurrentFocus()))) {
      if (focused->frame->isVisible()) return focused->handle;
    }
    const auto& modal = ModalStack();
    if (!modal.empty()) return modal.back();
    std::vector<HWND> windows = platform::ui::TopLevelWindows();
    return windows.empty() ? nullptr : windows.back();
  });
}

HWND SetActiveWindow(HWND hwnd) {
  HWND previous = GetActiveWindow();
  BringWindowToTop(hwnd);
  return previous;
}

BOOL SetForegroundWindow(HWND hwnd) {
  SetActiveWindow(hwnd);
  return IsWindow(hwnd);
}

HWND GetForegroundWindow() {
  return GetActiveWindow();
}

HWND SetCapture(HWND hwnd) {
  return OnUi(hwnd, [=]() -> HWND {
    const HWND previous = g_capture;
    Window* window = Find(hwnd);
    if (!window) return previous;
    // While a button is down Qt already sends the mouse events to the pressed widget; an explicit
    // grab is made only when none is pressed.
    if (QApplication::mouseButtons() == Qt::NoButton) window->widget->grabMouse();
    g_capture = hwnd;
    if (previous && previous != hwnd)
      Dispatch(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
  });
}

BOOL ReleaseCapture() {
  return OnUi(nullptr, []() -> BOOL {
    const HWND previous = g_capture;
    // Cleared before WM_CAPTURECHANGED, so GetCapture returns null inside that handler. The grab
    // is released only if this widget really holds it, as SetCapture does not always take one.
    g_capture = nullptr;
    if (Window* window = Find(previous)) {
      if (QWidget::mouseGrabber() == window->widget) window->widget->releaseMouse();
      Dispatch(previous, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
  });
}

HWND GetCapture() {
  return OnUi(nullptr, []() -> HWND { return Find(g_capture) ? g_capture : nullptr; });
}

// ---- Geometry ----------------------------------------------------------------
BOOL GetClientRect(HWND hwnd, RECT* rect) {
  return OnUi(hwnd, [=]() -> BOOL {
    Window* window = Find(hwnd);
    if (!window || !rect) return FALSE;
    *rect = RECT{0, 0, window->widget->width(), window->widget->height()};
    return TRUE;
  });
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  return OnUi(hwnd, [=]() -> BOOL {
    Window* window = Find(hwnd);
    if (!window || !rect) return FALSE;
    // Screen coordinates are those of the display host, not of the desktop it may be running on.
    const QPoint origin = window->frame->mapTo(DisplayHost(), QPoint(0, 0));
    *rect = RECT{origin.x(), origin.y(), origin.x() + window->frame->width(),
                 origin.y() + window->frame->height()};
    return TRUE;
  });
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  return OnUi(hwnd, [=]() -> BOOL {
    Window* window = Find(hwnd);
    if (!window || !point) return FALSE;
    const QPoint p = window->widget->mapTo(DisplayHost(), QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
    return TRUE;
  });
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  return OnUi(hwnd, [=]() -> BOOL {
    Window* window = Find(hwnd);
    if (!window || !point) return FALSE;
    const QPoint p = window->widget->mapFrom(DisplayHost(), QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
    return TRUE;
  });
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  if (!points) return 0;
  POINT origin{0, 0};
  if (from) ClientToScreen(from, &origin);
  POINT target{0, 0};
  if (to) ClientToScreen(to, &target);
  // A null window stands for the screen with origin (0, 0). With client origins at (10, 20) and
  // (4, 5) the shift is (6, 15), so (1, 1) becomes (7, 16). The shift is also returned, dx in the
  // low word and dy in the high word.
  const int dx = origin.x - target.x;
  const int dy = origin.y - target.y;
  for (UINT i = 0; i < count; ++i) points[i].x += dx, points[i].y += dy;
  return MAKELPARAM(dx, dy);
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  return OnUi(hwnd, [=]() -> BOOL {
    Window* window = Find(hwnd);
    if (!window) return FALSE;
    // Starts from the present geometry, so SWP_NOMOVE and SWP_NOSIZE leave their part unchanged.
    QRect geometry = window->frame->geometry();
    if (!(flags & SWP_NOMOVE)) geometry.moveTo(x, y);
    if (!(flags & SWP_NOSIZE)) geometry.setSize(QSize(std::max(width, 0), std::max(height, 0)));
    window->frame->setGeometry(geometry);
    if (!window->child) {
      const QMargins margins = NonClientMargins(window);
      window->widget->setGeometry(
          margins.left(), margins.top(),
          std::max(geometry.width() - margins.left() - margins.right(), 0),
          std::max(geometry.height() - margins.top() - margins.bottom(), 0));
    }
    // For a visible window resizeEvent has normally fitted the surface already, and the sizes
    // match. Qt holds that event back for a hidden one, so the surface and WM_SIZE are handled
    // here.
    if ((window->kind == Kind::Plain || window->kind == Kind::Dialog) &&
        window->surface.size() != window->widget->size()) {
      ResizeSurface(window, window->widget->width(), window->widget->height());
      Dispatch(hwnd, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(window->widget->width(), window->widget->height()));
      window = Find(hwnd);
      if (!window) return TRUE;
    }
    if (!(flags & SWP_NOZORDER) && (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST)) {
      RaiseWindow(window);
    }
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    return TRUE;
  });
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  // SWP_NOZORDER is needed because the null insertAfter equals HWND_TOP, which would make
  // SetWindowPos raise the window on each move.
  BOOL moved = SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (moved && repaint) InvalidateRect(hwnd, nullptr, TRUE);
  return moved;
}

namespace {

// The desktop work area: the part of the display that windows may cover, the whole
// display until it is set.
std::mutex g_workAreaMutex;
bool g_workAreaSet = false;
RECT g_workArea{};

}  // namespace

BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT) {
  if (!value) return FALSE;
  // This runs on the caller's thread without OnUi, so the mutex keeps a reader from getting a
  // half-written rectangle.
  std::lock_guard<std::mutex> lock(g_workAreaMutex);
  switch (action) {
    case SPI_GETWORKAREA:
      *static_cast<RECT*>(value) =
          g_workAreaSet ? g_workArea
                        : RECT{0, 0, platform::ui::DisplayWidth(), platform::ui::DisplayHeight()};
      return TRUE;
    case SPI_SETWORKAREA: {
      const RECT r = *static_cast<const RECT*>(value);
      // An empty or inverted area is refused, and the one set before stays in force.
      if (r.right <= r.left || r.bottom <= r.top) return FALSE;
      g_workArea = r;
      g_workAreaSet = true;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

BOOL BringWindowToTop(HWND hwnd) {
  return OnUi(hwnd, [=]() -> BOOL {
    Window* window = Find(hwnd);
    if (!window) return FALSE;
    RaiseWindow(window);
    return TRUE;
  });
}

// ---- Painting ----------------------------------------------------------------
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!IsWindow(hwnd)) return FALSE;
  const bool whole = rect == nullptr;
  // Copied by value, because the caller's rectangle may be gone when the queued call runs.
  const RECT r = rect ? *rect : RECT{0, 0, 0, 0};
  Queue(hwnd, [=] {
    Window* window = Find(hwnd);
    if (!window) return;
    // Controls have no surface or invalid region to keep here; their widgets redraw themselves.
    // Plain windows and dialogs collect the area in invalid until the next paint event turns it
    // into WM_PAINT.
    if (window->kind != Kind::Plain && window->kind != Kind::Dialog) {
      window->widget->update();
      return;
    }
    const QRect area =
        whole ? window->widget->rect() : QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    window->invalid += area;
    // Only ever switched on here: a later call without erase must not cancel an erase that is
    // still due.
    if (erase) window->erasePending = true;
    window->widget->update(area);
  });
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  return OnUi(hwnd, [=]() -> BOOL {
    Window* window = Find(hwnd);
    if (!window) return FALSE;
    if (!rect) {
      window->invalid = QRegion();
    } else {
      window->invalid -=
          QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    }
    return TRUE;
  });
}

BOOL UpdateWindow(HWND hwnd) {
  return OnUi(hwnd, [=]() -> BOOL {
    Window* window = Find(hwnd);
    if (!window) return FALSE;
    if (window->kind == Kind::Plain || window->kind == Kind::Dialog) {
      if (window->invalid.isEmpty()) return TRUE;
      // repaint() leads at once through paintEvent to WM_PAINT. A hidden widget gets no paint
      // events, so its surface is painted directly and is ready when the window appears.
      if (window->widget->isVisible()) {
        window->widget->repaint(window->invalid.boundingRect());
      } else {
        PaintWindow(window);
      }
    } else if (window->widget->isVisible()) {
      window->widget->repaint();
    }
    return TRUE;
  });
}

// ---- Window data -------------------------------------------------------------
LONG GetWindowLong(HWND hwnd, int index) {
  // The cast keeps only what fits in a LONG; a value as wide as a pointer needs the Ptr form.
  return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  return OnUi(hwnd, [=]() -> LONG_PTR {
    Window* window = Find(hwnd);
    if (!window) return 0;
    switch (index) {
      case GWL_STYLE:
        return static_cast<LONG>(window->style);
      case GWL_EXSTYLE:
        return static_cast<LONG>(window->exStyle);
      case GWL_ID:
        return window->id;
      case GWL_USERDATA:
        return window->userData;
      case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window->classProc);
      case DWL_MSGRESULT:
        return window->dialog ? window->messageResult : 0;
      case DWL_USER:
        return window->dialog ? window->dialogUser : 0;
      default:
        return 0;
    }
  });
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  return OnUi(hwnd, [=]() -> LONG_PTR {
    Window* window = Find(hwnd);
    if (!window) return 0;
    LONG_PTR previous = 0;
    switch (index) {
      case GWL_STYLE:
        previous = static_cast<LONG>(window->style);
        window->style = static_cast<DWORD>(value);
        if (window->child && window->kind != Kind::Plain && window->kind != Kind::Dialog)
          RefreshControl(window);
        // WS_VISIBLE in the new style shows or hides a child, while a top-level window keeps its
        // present visibility and needs ShowWindow. Unlike ShowWindow and EnableWindow, this code
        // dispatches no WM_SHOWWINDOW or WM_ENABLE itself.
        window->frame->setVisible(window->child ? (window->style & WS_VISIBLE) != 0
                                                : window->frame->isVisible());
        window->frame->setEnabled(!(window->style & WS_DISABLED));
        break;
      case GWL_EXSTYLE:
        previous = static_cast<LONG>(window->exStyle);
        window->exStyle = static_cast<DWORD>(value);
        break;
      case GWL_ID:
        previous = window->id;
        window->id = static_cast<int>(value);
        break;
      case GWL_USERDATA:
        previous = window->userData;
        window->userData = value;
        break;
      case DWL_MSGRESULT:
        previous = window->messageResult;
        window->messageResult = value;
        break;
      case DWL_USER:
        previous = window->dialogUser;
        window->dialogUser = value;
        break;
      default:
        break;
    }
    return previous;
  });
}

// ---- Timers ------------------------------------------------------------------
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, TIMERPROC proc) {
  if (!IsInitialized()) return 0;
  return OnUi(hwnd, [=]() -> UINT_PTR {
    UINT_PTR timerId = id;
    std::map<UINT_PTR, TimerEntry>* timers = &g_threadTimers;
    if (hwnd) {
      Window* window = Find(hwnd);
      if (!window) return 0;
      timers = &window->timers;
    } else {
      // Without a window the caller's id is ignored and each call makes a new timer, so KillTimer
      // needs the returned value. A procedure is required, as there is no window to receive
      // WM_TIMER.
      timerId = ++g_nextThreadTimer;
      if (!proc) return 0;
    }
    // Setting an id that is in use finds the existing entry: its procedure is replaced and its
    // QTimer restarted with the new interval, with no second timer.
    TimerEntry& entry = (*timers)[timerId];
    entry.proc = proc;
    if (!entry.timer) {
      entry.timer = new QTimer;
      QObject::connect(entry.timer, &QTimer::timeout,
                       [hwnd, timerId] { FireTimer(hwnd, timerId); });
    }
    // The platform's timers never run faster than every 10 ms.
    entry.timer->start(static_cast<int>(std::max<UINT>(milliseconds, 10)));
    // A window timer with id 0 is valid, but returning 0 would mean failure, so 1 is returned. The
    // timer is still stored under 0: WM_TIMER carries 0, and KillTimer has to be given 0.
    return hwnd ? (timerId ? timerId : 1) : timerId;
  });
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  if (!IsInitialized()) return FALSE;
  return OnUi(hwnd, [=]() -> BOOL {
    std::map<UINT_PTR, TimerEntry>* timers = &g_threadTimers;
    if (hwnd) {
      Window* window = Find(hwnd);
      if (!window) return FALSE;
      timers = &window->timers;
    }
    auto found = timers->find(id);
    if (found == timers->end()) return FALSE;
    // The QTimer has no parent, so it must be deleted by hand before its entry goes. A tick
    // already queued finds no entry and does nothing.
    delete found->second.timer;
    timers->erase(found);
    return TRUE;
  });
}

namespace {

// The registered message numbers, by name without case. Built on first use, so that
// static initialisers of any translation unit may register.
struct RegisteredMessages {
  std::mutex mutex;
  std::map<std::string, UINT> numbers;
};

RegisteredMessages& Registered() {
  static RegisteredMessages registered;
  return registered;
}

}  // namespace

UINT RegisterWindowMessage(const char* name) {
  if (!name || !*name) return 0;
  std::string key = name;
  // Names are compared in lower case, so spellings that differ only in case share one number. The
  // cast to unsigned char is required, because tolower is undefined for negative char values.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  RegisteredMessages& r = Registered();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto found = r.numbers.find(key);
  if (found != r.numbers.end()) return found->second;
  // Windows hands these out from 0xC000 to 0xFFFF.
  const UINT number = 0xC000 + static_cast<UINT>(r.numbers.size());
  if (number > 0xFFFF) return 0;
  r.numbers.emplace(key, number);
  return number;
}
