// The MFC-flavoured window, dialog, control, menu, thread and application
// classes, and dialog data exchange.
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <typeinfo>

#include "platform/base/system.h"
#include "platform/ui/afxcmn.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/internal_qt.h"

using platform::ui::internal::Find;
using platform::ui::internal::OnUi;
using platform::ui::internal::Window;

namespace {

// The message each thread is handling, for CWnd::Default.
thread_local MSG t_current{};

// Set by the CWinApp constructor and cleared by its destructor; AfxGetApp, AfxGetMainWnd and
// AfxMessageBox read it and cope with null.
CWinApp* g_application = nullptr;

}  // namespace

// Handlers often send further messages, which come back through here on the same thread. Saving
// and restoring t_current gives the outer handler its own message again, so a Default() called
// after a nested send still forwards the right one.
LRESULT AfxCallWndProc(CWnd* window, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const MSG saved = t_current;
  t_current = MSG{hwnd, message, wParam, lParam, 0, {0, 0}};
  const LRESULT result = window->WindowProc(message, wParam, lParam);
  t_current = saved;
  return result;
}

void CRect::NormalizeRect() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

// ---- CWnd --------------------------------------------------------------------
CWnd::~CWnd() {
  // A wrapper made by FromHandle also carries m_hWnd but is not the window's permanent object, so
  // deleting one leaves the window alive. By now the derived parts are gone: virtual calls made
  // during this destruction reach CWnd's versions, not the overrides.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) ::DestroyWindow(m_hWnd);
}

// Prefers the attached object; otherwise a plain CWnd is made once and kept in the window's
// record, so repeated calls give the same pointer. The caller must not delete it. An unknown
// handle gives null.
CWnd* CWnd::FromHandle(HWND hwnd) {
  return OnUi(hwnd, [hwnd]() -> CWnd* {
    Window* window = Find(hwnd);
    if (!window) return nullptr;
    if (window->object) return window->object;
    if (!window->wrapper) {
      window->wrapper = new CWnd;
      window->wrapper->m_hWnd = hwnd;
    }
    return window->wrapper;
  });
}

// Unlike FromHandle, never creates a wrapper: null means that no object was attached. Notification
// and drawing reflection rely on this to find objects with real overrides.
CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  return OnUi(hwnd, [hwnd]() -> CWnd* {
    Window* window = Find(hwnd);
    return window ? window->object : nullptr;
  });
}

// Refuses an unknown handle or one held by another object; attaching the same object twice
// succeeds. PreSubclassWindow runs after the binding, so an override can already use m_hWnd.
BOOL CWnd::Attach(HWND hwnd) {
  const BOOL attached = OnUi(hwnd, [this, hwnd]() -> BOOL {
    Window* window = Find(hwnd);
    if (!window || (window->object && window->object != this)) return FALSE;
    window->object = this;
    m_hWnd = hwnd;
    return TRUE;
  });
  if (attached) PreSubclassWindow();
  return attached;
}

// Breaks the link and leaves the window itself alive. The record is cleared just when it names
// this object, so a wrapper cannot unhook the permanent one.
HWND CWnd::Detach() {
  const HWND hwnd = m_hWnd;
  OnUi(hwnd, [this, hwnd] {
    Window* window = Find(hwnd);
    if (window && window->object == this) window->object = nullptr;
  });
  m_hWnd = nullptr;
  return hwnd;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  HWND item = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return item ? Attach(item) : FALSE;
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id) {
  return CreateEx(0, className, windowName, style, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id) {
  // Takes a width and a height where the caller gave a rectangle: left 10 and right 110 become x
  // 10, width 100. The control id travels in the menu argument, as the platform does for child
  // windows.
  HWND hwnd = ::CreateWindowEx(
      exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
      rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
      reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
  if (!hwnd) return FALSE;
  // The object is bound after creation has returned, so its handlers do not see the messages sent
  // while the window was being created. If binding fails the window is destroyed, or it would be
  // left with no owner.
  if (!Attach(hwnd)) {
    ::DestroyWindow(hwnd);
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  // Nothing of the object is read after the call: WM_NCDESTROY clears m_hWnd on the way, and a
  // PostNcDestroy override may delete the object.
  const HWND hwnd = m_hWnd;
  return hwnd ? ::DestroyWindow(hwnd) : FALSE;
}

// OnWndMsg answers whether the message was dealt with; on FALSE, whatever it left in result is
// replaced by the default procedure's answer.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
  return FALSE;
}

// Replays the message as it arrived, with its original parameters: a handler that changes its
// arguments and then calls this does not change what the control receives. It makes sense only
// while AfxCallWndProc is running on this thread.
LRESULT CWnd::Default() {
  return DefWindowProc(t_current.message, t_current.wParam, t_current.lParam);
}

// Reads the stored procedure afresh on each call, so one replaced later with SetWindowLongPtr is
// honoured.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  auto proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWL_WNDPROC));
  return ::CallWindowProc(proc, m_hWnd, message, wParam, lParam);
}

// Unpacks the parameters and calls the matching virtual handler. TRUE ends the handling; FALSE
// sends the message on to DefWindowProc. For handlers that return void the result stays 0,
// whatever Default() answered inside them.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  switch (message) {
    case WM_COMMAND: {
      // A control whose object handles its own notifications sees them first (MFC's
      // reflection); it lets the parent see them too unless it says it consumed them.
      CWnd* control = lParam ? FromHandlePermanent(reinterpret_cast<HWND>(lParam)) : nullptr;
      // The comparison with this keeps a window from being offered its own command as if it were
      // its child's. Menu commands come with lParam 0 and go straight to OnCommand.
      if (control && control != this && control->OnChildNotify(message, wParam, lParam, result))
        return TRUE;
      return OnCommand(wParam, lParam);
    }
    case WM_NOTIFY: {
      // Kept apart so that a result written by an OnNotify that then declines is dropped.
      LRESULT r = 0;
      if (!OnNotify(wParam, lParam, &r)) return FALSE;
      *result = r;
      return TRUE;
    }
    case WM_PAINT:
      OnPaint();
      return TRUE;
    case WM_ERASEBKGND:
      *result = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
      return TRUE;
    case WM_LBUTTONDOWN:
      OnLButtonDown(static_cast<UINT>(wParam), CPoint(lParam));
      return TRUE;
    case WM_LBUTTONUP:
      OnLButtonUp(static_cast<UINT>(wParam), CPoint(lParam));
      return TRUE;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(static_cast<UINT>(wParam), CPoint(lParam));
      return TRUE;
    case WM_MOUSEMOVE:
      OnMouseMove(static_cast<UINT>(wParam), CPoint(lParam));
      return TRUE;
    case WM_TIMER:
      OnTimer(wParam);
      return TRUE;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR: {
      // The low word is the repeat count and the high word the key flags: lParam 0x00150001 gives
      // repeat 1, flags 0x15.
      const UINT repeat = LOWORD(static_cast<std::uintptr_t>(lParam));
      const UINT flags = HIWORD(static_cast<std::uintptr_t>(lParam));
      if (message == WM_KEYDOWN) OnKeyDown(static_cast<UINT>(wParam), repeat, flags);
      if (message == WM_KEYUP) OnKeyUp(static_cast<UINT>(wParam), repeat, flags);
      if (message == WM_CHAR) OnChar(static_cast<UINT>(wParam), repeat, flags);
      return TRUE;
    }
    case WM_SETFOCUS:
      OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
      return TRUE;
    case WM_KILLFOCUS:
      OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
      return TRUE;
    case WM_SIZE:
      // Width is the low word, height the high one: 0x014000F0 is 240 by 320.
      OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
             HIWORD(static_cast<std::uintptr_t>(lParam)));
      return TRUE;
    case WM_SHOWWINDOW:
      OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
      return TRUE;
    case WM_DRAWITEM:
      OnDrawItem(static_cast<int>(wParam), reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      *result = TRUE;
      return TRUE;
    case WM_CLOSE:
      OnClose();
      return TRUE;
    case WM_DESTROY:
      OnDestroy();
      return TRUE;
    // The order matters. Default() needs m_hWnd, which Detach() clears, and PostNcDestroy() comes
    // last because an override may delete the object there. No member may be touched after it,
    // here or in WindowProc.
    case WM_NCDESTROY: {
      *result = Default();
      Detach();
      PostNcDestroy();
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Splits wParam into the id and the notification code: 0x00000001 is id 1 with code 0, a click on
// IDOK. The cast to short keeps negative codes negative, so 0xFFFF arrives as -1.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
  return OnCmdMsg(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
}

// FALSE here, and in the next two handlers, means "not handled"; an override returns TRUE for what
// it consumed and passes the rest to its base.
BOOL CWnd::OnCmdMsg(UINT, int) {
  return FALSE;
}
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) {
  return FALSE;
}
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
  return FALSE;
}
void CWnd::PostNcDestroy() {}
void CWnd::PreSubclassWindow() {}
// From here down the message handlers hand the message to Default(). An override that still wants
// the control's native behaviour must call its base or Default() itself.
void CWnd::OnPaint() {
  Default();
}
// The answer becomes the message's result, so an override that paints the background itself
// returns TRUE.
BOOL CWnd::OnEraseBkgnd(CDC*) {
  return static_cast<BOOL>(Default());
}
void CWnd::OnLButtonDown(UINT, CPoint) {
  Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
  Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
  Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
  Default();
}
void CWnd::OnTimer(UINT_PTR) {
  Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
  Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
  Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
  Default();
}
void CWnd::OnSetFocus(CWnd*) {
  Default();
}
void CWnd::OnKillFocus(CWnd*) {
  Default();
}
void CWnd::OnSize(UINT, int, int) {
  Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
  Default();
}
void CWnd::OnClose() {
  Default();
}
void CWnd::OnDestroy() {
  Default();
}

// Owner drawing goes back to the control's own object when it has one.
void CWnd::OnDrawItem(int, DRAWITEMSTRUCT* item) {
  // The permanent lookup is deliberate: a temporary wrapper has the empty DrawItem below, and
  // going to it would leave the control undrawn instead of reaching Default().
  CWnd* control = item ? FromHandlePermanent(item->hwndItem) : nullptr;
  if (control) {
    control->DrawItem(item);
    return;
  }
  Default();
}

void CWnd::DrawItem(DRAWITEMSTRUCT*) {}

void CWnd::DoDataExchange(CDataExchange*) {}

// TRUE copies the controls into the members, FALSE the members into the controls. After one field
// fails, the DDX functions that follow return at once, so members exchanged before the failure
// already hold their new values.
BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  return exchange.Failed() ? FALSE : TRUE;
}

void CWnd::GetWindowText(CString& text) const {
  const int length = GetWindowTextLength();
  // One byte more than the length leaves room for the terminator; the buffer is then cut to what
  // was really copied, which can be less than announced.
  std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = ::GetWindowText(m_hWnd, buffer.data(), length + 1);
  buffer.resize(static_cast<std::size_t>(std::max(copied, 0)));
  text = buffer;
}

// Returns 0 for a missing control as well as for an empty one; the text is emptied in both cases.
int CWnd::GetDlgItemText(int id, CString& text) const {
  text.Empty();
  HWND item = ::GetDlgItem(m_hWnd, id);
  if (!item) return 0;
  CWnd* control = FromHandle(item);
  control->GetWindowText(text);
  return text.GetLength();
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

// Bits are removed first and added second, so a bit in both arguments ends up set. With style 6,
// remove 2 and add 1 the result is 5. FALSE means that nothing had to change, not that something
// failed.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  const DWORD style = GetStyle();
  const DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
  // Size, position and stacking order are held fixed, so just the caller's flags act, such as
  // SWP_FRAMECHANGED to recompute the frame.
  if (flags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | flags);
  return TRUE;
}

// Relies on the group having consecutive ids; 0 means that none is checked.
int CWnd::GetCheckedRadioButton(int first, int last) const {
  for (int id = first; id <= last; ++id) {
    if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
  }
  return 0;
}

// Converts the two corners one by one: with the client area's origin at (10, 30) on the screen,
// {0, 0, 50, 20} becomes {10, 30, 60, 50}.
void CWnd::ClientToScreen(RECT* rect) const {
  POINT a{rect->left, rect->top};
  POINT b{rect->right, rect->bottom};
  ::ClientToScreen(m_hWnd, &a);
  ::ClientToScreen(m_hWnd, &b);
  *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ScreenToClient(RECT* rect) const {
  POINT a{rect->left, rect->top};
  POINT b{rect->right, rect->bottom};
  ::ScreenToClient(m_hWnd, &a);
  ::ScreenToClient(m_hWnd, &b);
  *rect = RECT{a.x, a.y, b.x, b.y};
}

// Centres over the given owner, or else the window's own, if it is visible, and over the whole
// display otherwise. On a 240 by 320 display a 100 by 80 window without an owner goes to (70,
// 120).
void CWnd::CenterWindow(CWnd* alternateOwner) {
  RECT mine;
  GetWindowRect(&mine);
  RECT area{0, 0, platform::ui::DisplayWidth(), platform::ui::DisplayHeight()};
  HWND owner = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
  if (owner && ::IsWindowVisible(owner)) ::GetWindowRect(owner, &area);
  const int width = mine.right - mine.left;
  const int height = mine.bottom - mine.top;
  int x = (area.left + area.right - width) / 2;
  int y = (area.top + area.bottom - height) / 2;
  // Keeps the window on the display even when its owner is near an edge. The outer max wins for a
  // window larger than the display, which is put at 0 so that its top left corner stays in view.
  x = std::max(0, std::min(x, platform::ui::DisplayWidth() - width));
  y = std::max(0, std::min(y, platform::ui::DisplayHeight() - height));
  // SetWindowPos takes a child's position relative to its parent's client area, while x and y were
  // worked out in screen coordinates.
  if (::GetWindowLong(m_hWnd, GWL_STYLE) & WS_CHILD) {
    POINT p{x, y};
    ::ScreenToClient(::GetParent(m_hWnd), &p);
    x = p.x;
    y = p.y;
  }
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CDC* CWnd::GetDC() {
  return CDC::FromHandle(::GetDC(m_hWnd));
}

// Closes the pair opened by GetDC: the same window has to give the context back.
int CWnd::ReleaseDC(CDC* dc) {
  return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0;
}

// ---- CDialog -----------------------------------------------------------------
namespace {

// The dialog's template, first in the set of the deliverable that holds its class.
const platform::ui::DialogTemplate* TemplateOf(const CDialog* dialog, UINT templateId) {
  // typeid on the dereferenced pointer yields the most derived class, which selects the set to
  // search; a call from a base class constructor would name the base instead.
  return platform::ui::FindDialogTemplateFor(static_cast<int>(templateId), &typeid(*dialog));
}

// The template as the dialog is built from it: with the caption OK button when asked for
// and the caption still lets the dialog fit the display (a full-height dialog has none:
// CaptionOkShown says so, and the dialog shows its OK in its client area instead).
bool CaptionFits(const platform::ui::DialogTemplate& t) {
  // Measures as if there were a caption even when the template has none, so that AsBuilt can ask
  // before adding one. An exact fit is accepted: 290 pixels of client area and 30 of frame fit a
  // display of 320.
  const DWORD style = t.style | WS_CAPTION;
  const QMargins margins = platform::ui::internal::NonClientMargins(style);
  return platform::ui::DialogUnitsToPixelsY(t.cy) + margins.top() + margins.bottom() <=
         platform::ui::DisplayHeight();
}

platform::ui::DialogTemplate AsBuilt(const platform::ui::DialogTemplate& t, bool captionOk) {
  platform::ui::DialogTemplate built = t;
  // A screen as tall as the display has no room for its caption bar either: it is shown
  // without one, as the handheld shows its full-screen screens (their title stands in the
  // shell's bar, outside the screen), rather than reaching beyond the display's bottom.
  if (!(t.style & WS_CHILD) && (t.style & WS_CAPTION) == WS_CAPTION && !CaptionFits(t)) {
    // WS_CAPTION is made of two bits, which is why the tests compare with the whole value: a
    // dialog with just a border does not count as captioned.
    built.style &= ~WS_CAPTION;
  }
  // Looks at the style after the step above. A short dialog without a caption gains one along with
  // its OK button; a top-level one too tall for it gets neither. Child dialogs keep a caption they
  // already have.
  if (captionOk && ((built.style & WS_CAPTION) == WS_CAPTION || CaptionFits(t))) {
    built.style |= WS_CAPTION;
    built.exStyle |= WS_EX_CAPTIONOKBTN;
  }
  return built;
}

}  // namespace

// Returns -1 when the template is not found, the interface is not initialised or the window cannot
// be made; otherwise the value the modal loop ends with, normally the one given to EndDialog.
intptr_t CDialog::DoModal() {
  const platform::ui::DialogTemplate* t = TemplateOf(this, m_nIDTemplate);
  if (!t || !platform::ui::IsInitialized()) return -1;
  return OnUi(nullptr, [this, t]() -> intptr_t {
    // With no parent given, the active window becomes the owner. A child window is then replaced
    // by the top-level window that holds it.
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : ::GetActiveWindow();
    if (Window* o = Find(owner)) owner = platform::ui::internal::TopLevelOf(o)->handle;
    HWND hwnd = platform::ui::internal::CreateDialogWindow(AsBuilt(*t, HasCaptionOkButton()),
                                                           owner, this);
    if (!hwnd) return -1;
    HWND first = ::GetNextDlgTabItem(hwnd, nullptr, FALSE);
    const LRESULT focusFirst =
        ::SendMessage(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0);
    // OnInitDialog may have destroyed the window, or enabled and disabled controls, so the window
    // is tested again and the first tab stop looked up anew. A FALSE answer leaves the focus where
    // the override put it.
    if (::IsWindow(hwnd) && focusFirst) {
      first = ::GetNextDlgTabItem(hwnd, nullptr, FALSE);
      if (first) ::SetFocus(first);
    }
    return platform::ui::internal::RunModalLoop(hwnd);
  });
}

// The modeless counterpart of DoModal: it runs no loop and returns once the dialog is initialised,
// so the object must outlive the call. With no parent given, the dialog has no owner.
BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDTemplate = templateId;
  m_pParentWnd = parent;
  const platform::ui::DialogTemplate* t = TemplateOf(this, templateId);
  if (!t || !platform::ui::IsInitialized()) return FALSE;
  return OnUi(nullptr, [this, t]() -> BOOL {
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    HWND hwnd = platform::ui::internal::CreateDialogWindow(AsBuilt(*t, HasCaptionOkButton()),
                                                           owner, this);
    if (!hwnd) return FALSE;
    const LRESULT focusFirst = ::SendMessage(hwnd, WM_INITDIALOG, 0, 0);
    // An OnInitDialog that destroys its own window makes the creation fail.
    if (!::IsWindow(hwnd)) return FALSE;
    if (focusFirst) {
      if (HWND first = ::GetNextDlgTabItem(hwnd, nullptr, FALSE)) ::SetFocus(first);
    }
    // A template without WS_VISIBLE stays hidden until the caller shows it.
    if (t->style & WS_VISIBLE) ::ShowWindow(hwnd, SW_SHOW);
    return TRUE;
  });
}

void CDialog::EndDialog(int result) {
  ::EndDialog(m_hWnd, result);
}

// Offers just keyboard messages to the dialog navigation (Tab, arrows, Enter, Escape); TRUE means
// the key was used up and must not be dispatched again.
BOOL CDialog::PreTranslateMessage(MSG* message) {
  if (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST) {
    return ::IsDialogMessage(m_hWnd, message);
  }
  return FALSE;
}

// The final TRUE says that wParam is a window handle; with FALSE it would be read as a direction,
// next or previous.
void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control)
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

// The template's initial items go in before the data exchange, because DDX_CBIndex and its like
// can select just what a list already contains. TRUE lets the caller set the focus on the first
// tab stop; an override that sets it itself returns FALSE.
BOOL CDialog::OnInitDialog() {
  ExecuteDlgInit(m_nIDTemplate);
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A value that does not validate keeps the dialog open, with the focus already on the offending
  // control.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

// Skips UpdateData, so the members keep the values they had before the user's edits.
void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_INITDIALOG) {
    *result = OnInitDialog();
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

// Other ids and codes fall to the base, which answers FALSE. An override for more buttons must
// call this one, or OK and Cancel stop working.
BOOL CDialog::OnCmdMsg(UINT id, int code) {
  if (code == BN_CLICKED && id == IDOK) {
    OnOK();
    return TRUE;
  }
  if (code == BN_CLICKED && id == IDCANCEL) {
    OnCancel();
    return TRUE;
  }
  return CWnd::OnCmdMsg(id, code);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CWnd::DefWindowProc(message, wParam, lParam);
}

// Sends each stored text to its control, for instance the entries of a combo box. Nothing is
// cleared beforehand, so calling it again sends them all a second time.
BOOL CDialog::ExecuteDlgInit(UINT templateId) {
  const platform::ui::DialogTemplate* t = TemplateOf(this, templateId);
  if (!t) return FALSE;
  for (const platform::ui::DialogInitItem& item : t->initItems) {
    ::SendDlgItemMessage(m_hWnd, item.controlId, item.message, 0,
                         reinterpret_cast<LPARAM>(item.text.c_str()));
  }
  return TRUE;
}

// ---- Controls ----------------------------------------------------------------
BOOL CBitmapButton::LoadBitmaps(UINT normal, UINT selected, UINT focus, UINT disabled) {
  // The old images are released first, so the set can be changed on a live button. Just the normal
  // one is required; an id of 0, or a failed load of another, leaves that state empty and DrawItem
  // falls back.
  m_bitmap.DeleteObject();
  m_bitmapSel.DeleteObject();
  m_bitmapFocus.DeleteObject();
  m_bitmapDisabled.DeleteObject();
  if (!m_bitmap.LoadBitmap(normal)) return FALSE;
  if (selected) m_bitmapSel.LoadBitmap(selected);
  if (focus) m_bitmapFocus.LoadBitmap(focus);
  if (disabled) m_bitmapDisabled.LoadBitmap(disabled);
  return TRUE;
}

void CBitmapButton::SizeToContent() {
  BITMAP info{};
  if (!m_bitmap.GetBitmap(&info)) return;
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, info.bmWidth, info.bmHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The states are tried in order: pressed, focused, disabled. A pressed button with the focus shows
// the pressed image, and a state without an image passes on to the next test, down to the normal
// one. The image is copied unscaled from its top left corner.
void CBitmapButton::DrawItem(DRAWITEMSTRUCT* item) {
  CBitmap* bitmap = &m_bitmap;
  if ((item->itemState & ODS_SELECTED) && m_bitmapSel.m_hObject) {
    bitmap = &m_bitmapSel;
  } else if ((item->itemState & ODS_FOCUS) && m_bitmapFocus.m_hObject) {
    bitmap = &m_bitmapFocus;
  } else if ((item->itemState & ODS_DISABLED) && m_bitmapDisabled.m_hObject) {
    bitmap = &m_bitmapDisabled;
  }
  if (!bitmap->m_hObject) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap* old = memory.SelectObject(bitmap);
  const RECT& r = item->rcItem;
  dc->BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &memory, 0, 0, SRCCOPY);
  // The image has to leave the memory context before that context is destroyed; a bitmap still
  // selected into one cannot be deleted or used in another.
  memory.SelectObject(old);
}

void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  // Asks for both ends through pointers because the message's own return value packs them into 16
  // bits each.
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

// A negative length means there is no such item and gives an empty text. The buffer has one byte
// more for the terminator, which is cut off again.
void CComboBox::GetLBText(int index, CString& text) const {
  const int length = GetLBTextLen(index);
  if (length < 0) {
    text.Empty();
    return;
  }
  std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
  GetLBText(index, buffer.data());
  buffer.resize(static_cast<std::size_t>(length));
  text = buffer;
}

void CListBox::GetText(int index, CString& text) const {
  const int length = GetTextLen(index);
  if (length < 0) {
    text.Empty();
    return;
  }
  std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
  GetText(index, buffer.data());
  buffer.resize(static_cast<std::size_t>(length));
  text = buffer;
}

int CListCtrl::InsertColumn(int column, const char* heading, int format, int width, int subItem) {
  LVCOLUMN info{};
  // A negative width or subItem leaves its bit out of the mask, so the control ignores that field
  // and applies its own default.
  info.mask =
      LVCF_TEXT | LVCF_FMT | (width >= 0 ? LVCF_WIDTH : 0) | (subItem >= 0 ? LVCF_SUBITEM : 0);
  info.fmt = format;
  info.cx = width;
  info.pszText = const_cast<char*>(heading ? heading : "");
  info.iSubItem = subItem;
  return static_cast<int>(
      SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info)));
}

int CListCtrl::InsertItem(int index, const char* text) {
  LVITEM item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<char*>(text ? text : "");
  return InsertItem(&item);
}

// The row goes in wParam and just the column in the structure; iItem is not used by this message.
BOOL CListCtrl::SetItemText(int index, int subItem, const char* text) {
  LVITEM item{};
  item.iSubItem = subItem;
  item.pszText = const_cast<char*>(text ? text : "");
  return static_cast<BOOL>(
      SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int index, int subItem) const {
  for (int size = 256;; size *= 2) {
    std::string buffer(static_cast<std::size_t>(size), '\0');
    LVITEM item{};
    item.iSubItem = subItem;
    item.pszText = buffer.data();
    item.cchTextMax = size;
    const int length = static_cast<int>(
        SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
    // A length within 8 bytes of the buffer is taken as possibly cut, and the read is repeated
    // with twice the room: 247 characters pass at size 256, while 250 need a second round at 512.
    // Past 1 MiB the text is accepted as it is, which ends the loop.
    if (length < size - 8 || size > (1 << 20)) {
      buffer.resize(static_cast<std::size_t>(std::max(length, 0)));
      return CString(buffer);
    }
  }
}

BOOL CListCtrl::SetItemData(int index, std::uintptr_t data) {
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  item.lParam = static_cast<LPARAM>(data);
  return SetItem(&item);
}

// 0 stands both for a failed read and for a stored 0, so the two cannot be told apart here.
std::uintptr_t CListCtrl::GetItemData(int index) const {
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  return GetItem(&item) ? static_cast<std::uintptr_t>(item.lParam) : 0;
}

// Just the bits in mask change: state 0 with LVIS_SELECTED as mask deselects the row and leaves
// its focus alone.
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  LVITEM item{};
  item.state = state;
  item.stateMask = mask;
  return static_cast<BOOL>(
      SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

HTREEITEM CTreeCtrl::InsertItem(const char* text, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCT insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<char*>(text ? text : "");
  return InsertItem(&insert);
}

// The two image bits in the mask are what makes the control read the indices; the shorter overload
// leaves them out.
HTREEITEM CTreeCtrl::InsertItem(const char* text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
  TVINSERTSTRUCT insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = const_cast<char*>(text ? text : "");
  insert.item.iImage = image;
  insert.item.iSelectedImage = selectedImage;
  return InsertItem(&insert);
}

BOOL CTreeCtrl::SetItemState(HTREEITEM handle, UINT state, UINT stateMask) {
  TVITEM item{};
  item.mask = TVIF_STATE | TVIF_HANDLE;
  item.hItem = handle;
  item.state = state;
  item.stateMask = stateMask;
  return static_cast<BOOL>(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
}

UINT CTreeCtrl::GetItemState(HTREEITEM handle, UINT stateMask) const {
  TVITEM item{};
  item.mask = TVIF_STATE | TVIF_HANDLE;
  item.hItem = handle;
  item.stateMask = stateMask;
  // The result is masked again because the control may return state bits that were not asked for.
  return SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)) ? item.state & stateMask : 0;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM handle, int& image, int& selectedImage) const {
  TVITEM item{};
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
  item.hItem = handle;
  // On failure both output arguments keep their previous values.
  if (!SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item))) return FALSE;
  image = item.iImage;
  selectedImage = item.iSelectedImage;
  return TRUE;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM handle, RECT* rect, BOOL textOnly) const {
  if (!rect) return FALSE;
  // As the platform does: the item goes in through the rectangle itself.
  std::memcpy(rect, &handle, sizeof handle);
  // When this returns FALSE the rectangle may still hold the bytes of the handle, so its contents
  // must not be used.
  return static_cast<BOOL>(
      SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(rect)));
}

CString CTreeCtrl::GetItemText(HTREEITEM handle) const {
  for (int size = 256;; size *= 2) {
    std::string buffer(static_cast<std::size_t>(size), '\0');
    TVITEM item{};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = handle;
    item.pszText = buffer.data();
    item.cchTextMax = size;
    if (!SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item))) return CString();
    // TVM_GETITEM reports success rather than a length, so the text is measured here; the growth
    // of the buffer follows the same rule as in CListCtrl::GetItemText.
    const int length = static_cast<int>(std::strlen(buffer.c_str()));
    if (length < size - 8 || size > (1 << 20)) return CString(buffer.c_str());
  }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM handle, const char* text) {
  TVITEM item{};
  item.mask = TVIF_TEXT | TVIF_HANDLE;
  item.hItem = handle;
  item.pszText = const_cast<char*>(text ? text : "");
  return static_cast<BOOL>(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
}

std::uintptr_t CTreeCtrl::GetItemData(HTREEITEM handle) const {
  TVITEM item{};
  item.mask = TVIF_PARAM | TVIF_HANDLE;
  item.hItem = handle;
  return SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item))
             ? static_cast<std::uintptr_t>(item.lParam)
             : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM handle, std::uintptr_t data) {
  TVITEM item{};
  item.mask = TVIF_PARAM | TVIF_HANDLE;
  item.hItem = handle;
  item.lParam = static_cast<LPARAM>(data);
  return static_cast<BOOL>(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
}

// ---- Menus -------------------------------------------------------------------
CMenu::~CMenu() {
  // The object owns its menu; call Detach first if the handle has to live longer.
  DestroyMenu();
}

BOOL CMenu::CreatePopupMenu() {
  return Attach(::CreatePopupMenu());
}

// Takes over the handle, but does not destroy a menu already held: that one must be destroyed or
// detached beforehand. A null handle is refused and changes nothing.
BOOL CMenu::Attach(HMENU menu) {
  if (!menu) return FALSE;
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU menu = m_hMenu;
  m_hMenu = nullptr;
  return menu;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  // Detach empties the member before the menu goes, so the destructor finds nothing left to
  // destroy.
  return ::DestroyMenu(Detach());
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}

// ---- Data exchange -----------------------------------------------------------
HWND CDataExchange::PrepareCtrl(int id) {
  HWND control = ::GetDlgItem(m_pDlgWnd ? m_pDlgWnd->m_hWnd : nullptr, id);
  if (!control) std::fprintf(stderr, "data exchange: the dialog has no control %d\n", id);
  // Remembered for Fail. A missing control stores null, so a later failure cannot move the focus
  // to an earlier field; the DDX functions skip such a field without failing the exchange.
  lastControl_ = control;
  return control;
}

// Besides stopping the exchange, puts the user in the offending field with its whole text selected
// (0 to -1), ready to be typed over.
void CDataExchange::Fail() {
  failed_ = true;
  if (lastControl_) {
    ::SetFocus(lastControl_);
    ::SendMessage(lastControl_, EM_SETSEL, 0, -1);
  }
}

namespace {

std::string ControlText(HWND control) {
  const int length = ::GetWindowTextLength(control);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = ::GetWindowText(control, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

// Lets blanks follow a number: "12 " is accepted, "12a" is not.
bool OnlyBlanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return *p == '\0';
}

}  // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // Runs on every UpdateData, in both directions; the m_hWnd test makes the attachment happen
  // once.
  if (dx->Failed() || control.m_hWnd) return;
  if (HWND item = dx->PrepareCtrl(id)) control.Attach(item);
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  if (dx->Failed()) return;
  HWND control = dx->PrepareCtrl(id);
  if (!control) return;
  if (dx->m_bSaveAndValidate) {
    value = ControlText(control);
  } else {
    ::SetWindowText(control, value);
  }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  if (dx->Failed()) return;
  HWND control = dx->PrepareCtrl(id);
  if (!control) return;
  if (!dx->m_bSaveAndValidate) {
    // The longest value, -2147483648, takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    ::SetWindowText(control, text);
    return;
  }
  const std::string text = ControlText(control);
  char* end = nullptr;
  // strtol sets errno on failure but does not clear it on success, so an old ERANGE would reject a
  // good number.
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  // Refuses an empty or non-numeric text, trailing characters and values out of range. The
  // explicit limits matter where long has 64 bits: 3000000000 parses there but does not fit an
  // int. The member is left unchanged.
  if (end == text.c_str() || !OnlyBlanks(end) || errno == ERANGE || parsed < INT32_MIN ||
      parsed > INT32_MAX) {
    // Shown before Fail, so that the focus is moved to the field after the message box has closed.
    AfxMessageBox("Introduzca un número entero.", MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
    return;
  }
  value = static_cast<int>(parsed);
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
  if (dx->Failed()) return;
  HWND control = dx->PrepareCtrl(id);
  if (!control) return;
  if (!dx->m_bSaveAndValidate) {
    char text[40];
    // Fifteen significant digits are what a double holds faithfully: 0.1 is shown as 0.1 and not
    // as 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.*g", DBL_DIG, value);
    ::SetWindowText(control, text);
    return;
  }
  const std::string text = ControlText(control);
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !OnlyBlanks(end) || errno == ERANGE) {
    AfxMessageBox("Introduzca un número.", MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
    return;
  }
  value = parsed;
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  if (dx->Failed()) return;
  HWND control = dx->PrepareCtrl(id);
  if (!control) return;
  // The raw check state is exchanged, so a three-state box can also give 2, undetermined.
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessage(control, BM_GETCHECK, 0, 0));
  } else {
    ::SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

// id must name the first button of the group, and value is a position within it, not an id.
// Writing a value that matches no position, such as -1, unchecks them all.
void DDX_Radio(CDataExchange* dx, int id, int& value) {
  if (dx->Failed()) return;
  HWND control = dx->PrepareCtrl(id);
  if (!control) return;
  // Stays -1 if no button turns out to be checked.
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND button = control; button; button = ::GetWindow(button, GW_HWNDNEXT)) {
    const DWORD style = static_cast<DWORD>(::GetWindowLong(button, GWL_STYLE));
    // The next control with WS_GROUP begins another group; the first one normally carries that
    // style itself and is exempt.
    if (button != control && (style & WS_GROUP)) break;
    const DWORD type = style & BS_TYPEMASK;
    // Labels and other controls in between are passed over without counting: in radio, label,
    // radio, the second button has index 1.
    if (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON) continue;
    if (dx->m_bSaveAndValidate) {
      if (::SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessage(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& value) {
  if (dx->Failed()) return;
  HWND control = dx->PrepareCtrl(id);
  if (!control) return;
  if (dx->m_bSaveAndValidate) {
    // Gives -1 when nothing is selected, and writing -1 back clears the selection.
    value = static_cast<int>(::SendMessage(control, CB_GETCURSEL, 0, 0));
  } else {
    ::SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
  }
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
  if (dx->Failed()) return;
  HWND control = dx->PrepareCtrl(id);
  if (!control) return;
  if (dx->m_bSaveAndValidate) {
    value = ControlText(control);
    return;
  }
  const DWORD style = static_cast<DWORD>(::GetWindowLong(control, GWL_STYLE));
  // The low two bits hold the combo's kind. A drop-down list has no edit field to write into, so
  // the value must be selected among its items, searching from the first one because of the -1.
  if ((style & 0x3) == CBS_DROPDOWNLIST) {
    ::SendMessage(control, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                  reinterpret_cast<LPARAM>(value.GetString()));
  } else {
    ::SetWindowText(control, value);
  }
}

void DDX_LBIndex(CDataExchange* dx, int id, int& value) {
  if (dx->Failed()) return;
  HWND control = dx->PrepareCtrl(id);
  if (!control) return;
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessage(control, LB_GETCURSEL, 0, 0));
  } else {
    ::SendMessage(control, LB_SETCURSEL, static_cast<WPARAM>(value), 0);
  }
}

// ---- Threads and the application --------------------------------------------
struct CWinThread::Start {
  // Held through a shared pointer by both the CWinThread and the worker, so it lasts until the
  // later of the two lets go.
  AFX_THREADPROC proc = nullptr;
  void* param = nullptr;
  std::mutex mutex;
  std::condition_variable resumed;
  // Guarded by mutex; false keeps a thread created with CREATE_SUSPENDED waiting before its work.
  bool running = false;
};

CWinThread::~CWinThread() = default;
// An application that does not override this ends at once: AfxWinMain goes to ExitInstance without
// running the message loop.
BOOL CWinThread::InitInstance() {
  return FALSE;
}
int CWinThread::Run() {
  return platform::ui::RunMessageLoop();
}
// As the framework's: the exit code of the last PostQuitMessage.
int CWinThread::ExitInstance() {
  return platform::ui::QuitExitCode();
}
// The priority is not applied; success is reported so that callers carry on.
BOOL CWinThread::SetThreadPriority(int) {
  return TRUE;
}

// Returns the previous suspend count as the platform does: 1 for the call that releases the
// thread, 0 afterwards or for an object with no start record. A single call is enough.
DWORD CWinThread::ResumeThread() {
  if (!start_) return 0;
  std::lock_guard<std::mutex> lock(start_->mutex);
  const DWORD previous = start_->running ? 0 : 1;
  start_->running = true;
  start_->resumed.notify_all();
  return previous;
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, void* param, int, UINT, DWORD flags, void*) {
  if (!proc) return nullptr;
  auto* thread = new CWinThread;
  auto start = std::make_shared<CWinThread::Start>();
  start->proc = proc;
  start->param = param;
  // Set before the worker exists, so no lock is needed yet.
  start->running = !(flags & CREATE_SUSPENDED);
  thread->start_ = start;
  // Started through the platform, so that the windows it touches wait for it.
  std::thread worker;
  const bool started = platform::StartWorkerThread(
      [thread, start] {
        {
          std::unique_lock<std::mutex> lock(start->mutex);
          // The condition is tested before waiting, so a ResumeThread that comes before the worker
          // gets here is not lost.
          start->resumed.wait(lock, [&] { return start->running; });
        }
        thread->m_nThreadID =
            static_cast<DWORD>(std::hash<std::thread::id>()(std::this_thread::get_id()));
        // Read before the work: a creator that keeps the object may delete it once the work
        // is done.
        const bool autoDelete = thread->m_bAutoDelete;
        // The work's return value is not kept. A creator that wants to keep the object starts it
        // suspended, sets m_bAutoDelete to false and then resumes it; otherwise the pointer may
        // die as soon as the work ends.
        start->proc(start->param);
        if (autoDelete) delete thread;
      },
      &worker);
  if (!started) {
    // The worker never ran, so the object is still this function's to delete.
    delete thread;
    return nullptr;
  }
  // A std::thread destroyed while still joinable would end the program.
  worker.detach();
  return thread;
}

// Registers itself on construction, so the application object has to exist before AfxWinMain asks
// for it; typically it is a global.
CWinApp::CWinApp(const char* appName) : m_pszAppName(appName ? appName : "OrvZQ") {
  g_application = this;
}

CWinApp::~CWinApp() {
  // Leaves the pointer alone if another application object has since taken its place.
  if (g_application == this) g_application = nullptr;
}

CWinApp* AfxGetApp() {
  return g_application;
}

CWnd* AfxGetMainWnd() {
  return g_application ? g_application->m_pMainWnd : nullptr;
}

// Returns 1 when the interface cannot start or there is no application object. Otherwise the exit
// code comes from ExitInstance, whether or not the loop ran; what Run returns is not used.
int AfxWinMain() {
  if (!platform::ui::Initialize()) return 1;
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  if (!app->InitInstance()) return app->ExitInstance();
  app->Run();
  return app->ExitInstance();
}

// Works without an application object too, using the fallback caption; the active window becomes
// the owner of the box.
int AfxMessageBox(const char* text, UINT type) {
  const char* caption = g_application ? g_application->m_pszAppName : "OrvZQ";
  return MessageBox(::GetActiveWindow(), text, caption, type);
}
