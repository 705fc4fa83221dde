// Private to the user-interface layer: the window records behind the handles,
// the toolkit widgets that show them, and the helpers the layer's sources share.
// Only .cpp files of platform/ui include this header.
#pragma once

#include <QColor>
#include <QEventLoop>
#include <QFont>
#include <QImage>
#include <QMargins>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ui/display.h"
#include "platform/ui/resources.h"
#include "platform/ui/wingdi.h"
#include "platform/ui/winuser.h"

class CWnd;

namespace platform::ui::internal {

enum class Kind {
  Plain,
  Dialog,
  Button,
  Static,
  Edit,
  ComboBox,
  ListBox,
  ListView,
  TreeView,
  Progress,
  Grid
};

struct TimerEntry {
  QTimer* timer = nullptr;
  TIMERPROC proc = nullptr;
  bool pending = false;  // a WM_TIMER of this timer waits in the queue
};

// One window. Handles are serial numbers, never addresses, so a stale handle
// finds nothing instead of a newer window.
struct Window {
  HWND handle = nullptr;
  Kind kind = Kind::Plain;
  int id = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // the parent of a child window, the owner of a top-level one
  bool child = false;
  std::vector<HWND> children;  // in creation order, which is the tab order
  QWidget* frame = nullptr;  // what is placed and shown: a top-level window's frame, or the control
  QWidget* widget = nullptr;  // the client area, or the control
  CWnd* object = nullptr;     // the permanent object
  CWnd* wrapper = nullptr;    // the temporary object of CWnd::FromHandle
  WNDPROC classProc = nullptr;
  // Windows of the layer itself (message boxes) handle messages here first.
  std::function<bool(UINT, WPARAM, LPARAM, LRESULT*)> handler;
  std::string text;
  std::string className;  // the class a plain window was created with
  LONG_PTR userData = 0;
  LONG_PTR dialogUser = 0;
  LONG_PTR messageResult = 0;
  HFONT font = nullptr;
  HICON icons[2] = {nullptr, nullptr};  // WM_SETICON: small, big
  HFONT ownedFont = nullptr;            // a dialog's template font, deleted with the window
  HWND pendingFocus = nullptr;          // focus asked for before this top-level window was shown
  HWND lastFocus = nullptr;  // of a top-level window: its control that held the focus last
  // A top-level window as wide as the display: shown edge to edge, without side borders.
  bool edgeToEdge = false;
  // Plain windows and dialogs keep their client area as a picture; WM_PAINT
  // draws the invalid part of it, and the picture is what the display shows. A static
  // control has one once its device contexts drew into it (DrawableStaticSurface).
  QImage surface;
  QRegion invalid;
  bool erasePending = false;
  std::map<UINT_PTR, TimerEntry> timers;
  // Dialogs.
  bool dialog = false;
  bool messageBox = false;
  int templateId = 0;
  int defaultId = IDOK;
  bool modal = false;
  bool ended = false;
  int result = 0;
  QEventLoop* loop = nullptr;
  // Controls.
  int silent = 0;            // a change made by a message is under way: no notifications
  HBITMAP image = nullptr;   // picture of a BS_BITMAP button or SS_BITMAP static
  bool highlighted = false;  // BM_SETSTATE
  bool destroying = false;
};

Window* Find(HWND hwnd);
// The window of a widget or of its nearest ancestor that has one.
Window* FromWidget(const QObject* object);
HWND HandleOf(const QObject* object);
void MapWidget(QObject* widget, HWND hwnd);
void UnmapWidget(QObject* widget);
QWidget* DisplayHost();
Window* TopLevelOf(Window* window);
// Raises a window above its siblings; a top-level one keeps the windows it owns (a
// message box, a dialog opened from it) above it, as they stay on the handheld: a tap
// goes to the topmost window under it.
void RaiseWindow(Window* window);

// The window's procedure: its internal handler, its object, or its class.
LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Creates a window record and its widgets; no message is sent.
HWND CreateWindowRecord(Kind kind, DWORD exStyle, const char* text, DWORD style, int x, int y,
                        int width, int height, HWND parent, int id);
QMargins NonClientMargins(DWORD style);
QMargins NonClientMargins(const Window* window);

// The pre-translation of a queued message: TRUE when a window consumed it.
bool PreTranslate(MSG* message);
// A message taken from the queue: pre-translated, then dispatched.
void RouteQueued(MSG message);
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// WM_COMMAND with the control's id and the code to its parent.
void Notify(Window* control, int code);
// WM_NOTIFY to the parent; the header's fields are filled in.
LRESULT NotifyParent(Window* control, NMHDR* header, int code);

// Control classes.
QWidget* CreateControlWidget(Window* window, QWidget* parent);
WNDPROC ClassProcFor(Kind kind);
bool KindFromClassName(const char* className, Kind* kind);
void ApplyFontToWidget(Window* window);
// Re-reads the window's text and style into its widget.
void RefreshControl(Window* window);
// The picture a static control's device contexts draw into, made white at the control's
// size on first use (and resized with it, keeping what was drawn); from then on the
// control shows that picture, with its frame, instead of its text or image.
QImage* DrawableStaticSurface(Window* window);
LRESULT CommonControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
QWidget* CreateCommonControlWidget(Window* window, QWidget* parent);
// The grid control (gridctrl.cpp).
QWidget* CreateGridWidget(Window* window, QWidget* parent);
LRESULT GridProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Reports each column of a grid whose plain cells hold a text wider than the column (the
// first such cell of the column; columns of no width are kept out of sight on purpose).
void ClippedGridCells(QWidget* grid,
                      const std::function<void(const QString&, const std::string&)>& report);

// Texts.
inline QString ToQ(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}
inline QString ToQ(const char* text) {
  return QString::fromUtf8(text ? text : "");
}
inline std::string FromQ(const QString& text) {
  return text.toUtf8().toStdString();
}
// Copies into a WM_GETTEXT-style buffer of `size` bytes, cutting at a character
// boundary; the number of bytes copied without the NUL.
int CopyText(const std::string& text, char* buffer, int size);
// "&&" becomes "&", a single "&" (a mnemonic mark) is dropped.
QString StripMnemonics(const QString& text);

// Drawing.
QColor ToQColor(COLORREF color);
COLORREF FromQColor(const QColor& color);
QFont FontFromHandle(HFONT font);  // the default dialog font when null or not a font
QFont FontFromLogFont(const LOGFONT& font);
const QImage* BitmapImage(HBITMAP bitmap);  // null when not a bitmap
// Texts painted on one line into a window's picture (by one of its device contexts, or by a
// memory context made compatible with one, as a screen draws its own title bar) that are
// wider than the box they were painted in: the layout check reports them as it reports a
// control's clipped text. A text painted again into the same box of the window replaces the
// one before; the window's end forgets them. `needed` and `room` are widths in pixels.
struct PaintedClip {
  std::string text;
  int needed = 0;
  int room = 0;
};
std::vector<PaintedClip> PaintedClips(HWND window);
void ForgetPaintedTexts(HWND window);
// A device context that draws into an image the caller owns (owner drawing).
HDC CreateImageDC(QImage* image);
void DeleteImageDC(HDC dc);
// A window device context with its clip set to the region (BeginPaint).
HDC CreateWindowDC(Window* window, const QRegion* clip);
// The default font of dialogs (the template's font, or 8 points).
QFont DialogFont(int pointSize, const std::string& face);
// The window's font, or the dialog font.
QFont WindowFont(Window* window);
// Bitmap resources.
QImage LoadBitmapResource(int id);
// An ICON resource's picture with its transparency; null when there is none.
QImage LoadIconResource(int id);
// The pictures of an image list, for a control that shows them (none for a null list).
std::vector<QPixmap> ImageListPictures(HIMAGELIST list);
// One picture of the list, the mask colour transparent; a null image for no such picture.
QImage ImageListPicture(HIMAGELIST list, int index);
bool StoreBitmapResource(int id, const QImage& image);

// Dialogs.
HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, HWND owner, CWnd* object);
// Shows the dialog, runs its loop until EndDialog, destroys it; the result.
int RunModalLoop(HWND dialog);
// Ends a dialog's modal loop with the result (the user-interface thread's EndDialog).
void EndModalLoopNow(HWND dialog, int result);
void NoteModalStart(HWND dialog);
void NoteModalEnd(HWND dialog);
const std::vector<HWND>& ModalStack();
// Fills the client area's invalid part: WM_ERASEBKGND and WM_PAINT.
void PaintWindow(Window* window);
void ResizeSurface(Window* window, int width, int height);
// The pixels of a client area with the default background.
COLORREF WindowBackground(Window* window);

// Threads. A worker's record holds the windows it touched; a window's end waits for
// every running worker whose record holds it. A worker is done with a window it ends or
// destroys itself, and every record forgets a window once it is destroyed.
struct WorkerRecord {
  std::set<HWND> touched;
  bool finished = false;
};
void NoteWorkerTouch(HWND hwnd);
void RegisterWorkerThread();
void UnregisterWorkerThread();
// The calling worker's record; null on the user-interface thread or a thread not started
// through the platform.
std::shared_ptr<WorkerRecord> CurrentWorkerRecord();
void ForgetTouches(const std::shared_ptr<WorkerRecord>& worker, const std::vector<HWND>& windows);
void ForgetWindowInWorkers(HWND hwnd);
// The worker is done with the window and its children (user-interface thread).
void ReleaseWorkerFrom(const std::shared_ptr<WorkerRecord>& worker, HWND hwnd);
// Waits, processing messages, until no running worker has touched these windows.
void WaitForWorkersOf(const std::vector<HWND>& windows);
void CountPostedMessage(int delta);
int PostedCount();

// A call that reads or changes a window: run at once on the user-interface
// thread, else run there while the worker waits.
template <typename F>
auto OnUi(HWND hwnd, F&& call) -> decltype(call()) {
  using Result = decltype(call());
  if (!IsInitialized() || IsUiThread()) return call();
  NoteWorkerTouch(hwnd);
  if constexpr (std::is_void_v<Result>) {
    RunOnUiThread(call);
  } else {
    Result result{};
    RunOnUiThread([&] { result = call(); });
    return result;
  }
}

// A call that only changes a window: run at once on the user-interface thread,
// else queued there (the worker goes on).
void Queue(HWND hwnd, std::function<void()> call);

// Keys.
UINT VirtualKeyFor(int qtKey, int modifiers);
bool HardwareKeysOpen();
// The window that holds the focus (the one WM_SETFOCUS last went to); null when none.
HWND CurrentFocus();
void SetTrackedFocus(HWND hwnd);
// While one lives, focus changes are reported as the focus coming back (FocusIsReturning).
class FocusReturnScope {
 public:
  FocusReturnScope();
  ~FocusReturnScope();
  FocusReturnScope(const FocusReturnScope&) = delete;
  FocusReturnScope& operator=(const FocusReturnScope&) = delete;
};

}  // namespace platform::ui::internal
