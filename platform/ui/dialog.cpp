// Dialogs: windows built from templates, the nested modal loop, the dialog
// keys and the dialog's default procedure.
#include <QApplication>
#include <algorithm>
#include <cstdio>

#include "platform/ui/afxwin.h"
#include "platform/ui/internal_qt.h"

namespace platform::ui::internal {
namespace {

struct ModalEntry {
  HWND hwnd;
  int result;
};

std::vector<ModalEntry> g_modal;
std::vector<HWND> g_modalHandles;
std::function<void(HWND)> g_modalEndObserver;

void SyncHandles() {
  g_modalHandles.clear();
  for (const ModalEntry& entry : g_modal) g_modalHandles.push_back(entry.hwnd);
}

bool IsPushButton(Window* window) {
  if (window->kind != Kind::Button) return false;
  const DWORD type = window->style & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

// The direct child of the dialog that holds the window (the window itself for a control).
HWND DialogChildOf(HWND dialog, HWND hwnd) {
  for (Window* window = Find(hwnd); window && window->child; window = Find(window->parent)) {
    if (window->parent == dialog) return window->handle;
  }
  return nullptr;
}

}  // namespace

const std::vector<HWND>& ModalStack() {
  return g_modalHandles;
}

void NoteModalStart(HWND dialog) {
  // A dialog ended during its own start (EndDialog in OnInitDialog) keeps that result.
  Window* window = Find(dialog);
  g_modal.push_back({dialog, window && window->ended ? window->result : 0});
  SyncHandles();
}

void NoteModalEnd(HWND dialog) {
  g_modal.erase(std::remove_if(g_modal.begin(), g_modal.end(),
                               [dialog](const ModalEntry& e) { return e.hwnd == dialog; }),
                g_modal.end());
  SyncHandles();
}

QFont DialogFont(int pointSize, const std::string& face) {
  QFont font(face.empty() ? QString("Sans Serif") : ToQ(face));
  font.setStyleHint(QFont::SansSerif);
  // Points at the handheld's 96 pixels an inch.
  font.setPixelSize(MulDiv(pointSize > 0 ? pointSize : 8, 96, 72));
  return font;
}

HWND CreateDialogWindow(const DialogTemplate& t, HWND owner, CWnd* object) {
  const int width = DialogUnitsToPixelsX(t.cx);
  const int height = DialogUnitsToPixelsY(t.cy);
  const bool child = (t.style & WS_CHILD) && Find(owner);
  DWORD style = t.style & ~WS_VISIBLE;
  if (child) style |= WS_VISIBLE;
  int x = DialogUnitsToPixelsX(t.x);
  int y = DialogUnitsToPixelsY(t.y);
  int frameWidth = width;
  int frameHeight = height;
  // A screen as wide as the display is shown edge to edge, as the handheld shows its
  // full-width screens: its side borders would put it beyond the display's edges.
  bool edgeToEdge = false;
  if (!child) {
    QMargins margins = NonClientMargins(style);
    edgeToEdge =
        width <= DisplayWidth() && width + margins.left() + margins.right() > DisplayWidth();
    if (edgeToEdge) {
      margins.setLeft(0);
      margins.setRight(0);
    }
    frameWidth += margins.left() + margins.right();
    frameHeight += margins.top() + margins.bottom();
    if (t.style & DS_CENTER) {
      x = (DisplayWidth() - frameWidth) / 2;
      y = (DisplayHeight() - frameHeight) / 2;
    } else if (!(t.style & DS_ABSALIGN)) {
      POINT origin{0, 0};
      if (Find(owner)) ClientToScreen(owner, &origin);
      x += origin.x;
      y += origin.y;
    }
    x = std::max(0, std::min(x, DisplayWidth() - frameWidth));
    y = std::max(0, std::min(y, DisplayHeight() - frameHeight));
  }
  const HWND hwnd = CreateWindowRecord(Kind::Dialog, t.exStyle, t.caption.c_str(), style, x, y,
                                       frameWidth, frameHeight, owner, 0);
  if (!hwnd) return nullptr;
  Window* window = Find(hwnd);
  window->templateId = t.id;
  if (edgeToEdge) {
    window->edgeToEdge = true;
    const QMargins margins = NonClientMargins(window);
    window->widget->setGeometry(margins.left(), margins.top(), width, height);
    ResizeSurface(window, width, height);
  }
  if (object) {
    window->object = object;
    object->m_hWnd = hwnd;
  }
  // The template's font for the dialog and every control.
  LOGFONT logFont{};
  logFont.lfHeight = -MulDiv(t.fontSize > 0 ? t.fontSize : 8, 96, 72);
  logFont.lfWeight = FW_NORMAL;
  logFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  std::snprintf(logFont.lfFaceName, sizeof logFont.lfFaceName, "%s",
                t.fontName.empty() ? "Sans Serif" : t.fontName.c_str());
  window->ownedFont = CreateFontIndirect(&logFont);
  window->font = window->ownedFont;
  ApplyFontToWidget(window);
  for (const DialogItemTemplate& item : t.items) {
    Kind kind = Kind::Plain;
    if (!KindFromClassName(item.className.c_str(), &kind)) kind = Kind::Plain;
    const HWND control = CreateWindowRecord(
        kind, item.exStyle, item.text.c_str(), item.style | WS_CHILD, DialogUnitsToPixelsX(item.x),
        DialogUnitsToPixelsY(item.y), DialogUnitsToPixelsX(item.cx), DialogUnitsToPixelsY(item.cy),
        hwnd, item.id);
    if (!control) continue;
    Window* c = Find(control);
    if (kind != Kind::Plain && kind != Kind::Dialog) RefreshControl(c);
    Dispatch(control, WM_SETFONT, reinterpret_cast<WPARAM>(window->font), FALSE);
    if (c && (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && kind == Kind::Button) {
      window->defaultId = item.id;
    }
  }
  return hwnd;
}

int RunModalLoop(HWND dialog) {
  Window* window = Find(dialog);
  if (!window) return -1;
  const HWND owner = window->child ? nullptr : window->parent;
  const bool disableOwner = owner && IsWindowEnabled(owner);
  HWND previousFocus = CurrentFocus();
  if (Window* focused = TopLevelOf(Find(previousFocus)); focused && focused == window) {
    // A control of the dialog took the focus while it initialised: the focus to give back
    // at the end is the one the window beneath it held last.
    Window* beneath = owner ? TopLevelOf(Find(owner))
                            : (ModalStack().empty() ? nullptr : Find(ModalStack().back()));
    previousFocus = beneath ? beneath->lastFocus : nullptr;
  }
  window->modal = true;
  NoteModalStart(dialog);
  // A dialog ended while it initialised (EndDialog in WM_INITDIALOG) keeps that result.
  if (window->ended) g_modal.back().result = window->result;
  if (!window->ended) {
    // The focus leaves the owner quietly before it is disabled; it comes back at the end.
    // A control of the dialog itself that took the focus while it initialised keeps it.
    Window* focusedTop = TopLevelOf(Find(CurrentFocus()));
    if (QWidget* focused = QApplication::focusWidget(); focused && focusedTop != window) {
      focused->clearFocus();
    }
    if (disableOwner) EnableWindow(owner, FALSE);
    ShowWindow(dialog, SW_SHOW);
    window = Find(dialog);
    if (window && !window->ended) {
      QEventLoop loop;
      window->loop = &loop;
      loop.exec();
      window = Find(dialog);
      if (window) window->loop = nullptr;
    }
  }
  // Still shown as the user left it: an observer (a test saving the picture) sees it so.
  if (g_modalEndObserver && Find(dialog)) g_modalEndObserver(dialog);
  int result = 0;
  for (const ModalEntry& entry : g_modal) {
    if (entry.hwnd == dialog) result = entry.result;
  }
  if (disableOwner && Find(owner)) EnableWindow(owner, TRUE);
  NoteModalEnd(dialog);
  if (Find(dialog)) {
    // The dialog's focus goes quietly: hidden with it, the toolkit would move it on to the
    // next control of the display, one of the window beneath chosen by position alone.
    if (TopLevelOf(Find(CurrentFocus())) == Find(dialog)) {
      if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    }
    ShowWindow(dialog, SW_HIDE);
    DestroyWindow(dialog);
  }
  if (Find(previousFocus)) {
    const FocusReturnScope returning;
    SetFocus(previousFocus);
  }
  return result;
}

void EndModalLoopNow(HWND dialog, int result) {
  Window* window = Find(dialog);
  if (!window) return;
  window->ended = true;
  window->result = result;
  for (ModalEntry& entry : g_modal) {
    if (entry.hwnd == dialog) entry.result = result;
  }
  if (window->loop) {
    window->loop->exit(result);
  } else if (!window->modal) {
    ShowWindow(dialog, SW_HIDE);
  }
}

}  // namespace platform::ui::internal

using namespace platform::ui::internal;

namespace platform::ui {

int DialogUnitsToPixelsX(int units) {
  return MulDiv(units, 12, 7);
}
int DialogUnitsToPixelsY(int units) {
  return MulDiv(units, 12, 7);
}

HWND InnermostModalWindow() {
  return OnUi(nullptr, []() -> HWND {
    for (auto it = g_modal.rbegin(); it != g_modal.rend(); ++it) {
      if (Find(it->hwnd)) return it->hwnd;
    }
    return nullptr;
  });
}

int ModalDepth() {
  return OnUi(nullptr, [] { return static_cast<int>(g_modal.size()); });
}

int WindowTemplateId(HWND hwnd) {
  return OnUi(hwnd, [=]() -> int {
    Window* window = Find(hwnd);
    return window ? window->templateId : 0;
  });
}

bool IsMessageBoxWindow(HWND hwnd) {
  return OnUi(hwnd, [=]() -> bool {
    Window* window = Find(hwnd);
    return window && window->messageBox;
  });
}

void SetModalEndObserver(std::function<void(HWND)> observer) {
  OnUi(nullptr, [&observer] { g_modalEndObserver = std::move(observer); });
}

void EndAllModalLoops(int result) {
  OnUi(nullptr, [result] {
    std::vector<ModalEntry> modal = g_modal;
    for (auto it = modal.rbegin(); it != modal.rend(); ++it) EndModalLoopNow(it->hwnd, result);
  });
}

}  // namespace platform::ui

BOOL EndDialog(HWND dialog, int result) {
  if (!IsWindow(dialog)) return FALSE;
  // A worker that ends a dialog is done with it: the dialog's end does not wait for the
  // rest of that worker's work.
  auto caller = CurrentWorkerRecord();
  Queue(dialog, [dialog, result, caller] {
    ReleaseWorkerFrom(caller, dialog);
    EndModalLoopNow(dialog, result);
  });
  return TRUE;
}

BOOL MapDialogRect(HWND, RECT* rect) {
  if (!rect) return FALSE;
  rect->left = platform::ui::DialogUnitsToPixelsX(rect->left);
  rect->right = platform::ui::DialogUnitsToPixelsX(rect->right);
  rect->top = platform::ui::DialogUnitsToPixelsY(rect->top);
  rect->bottom = platform::ui::DialogUnitsToPixelsY(rect->bottom);
  return TRUE;
}

BOOL IsDialogMessage(HWND dialog, MSG* message) {
  if (!message || message->message != WM_KEYDOWN) return FALSE;
  return OnUi(dialog, [=]() -> BOOL {
    Window* window = Find(dialog);
    if (!window) return FALSE;
    if (message->hwnd != dialog && !DialogChildOf(dialog, message->hwnd)) return FALSE;
    const HWND focus = CurrentFocus();
    Window* focused = Find(focus);
    switch (message->wParam) {
      case VK_TAB: {
        const bool back = GetKeyState(VK_SHIFT) < 0;
        HWND next = GetNextDlgTabItem(dialog, DialogChildOf(dialog, focus), back ? TRUE : FALSE);
        if (next) SetFocus(next);
        return TRUE;
      }
      case VK_RETURN: {
        if (focused && focused->kind == Kind::Edit && (focused->style & ES_MULTILINE) &&
            (focused->style & ES_WANTRETURN)) {
          return FALSE;
        }
        if (focused && focused->parent == dialog && IsPushButton(focused)) {
          Dispatch(focus, BM_CLICK, 0, 0);
          return TRUE;
        }
        const LRESULT def = Dispatch(dialog, DM_GETDEFID, 0, 0);
        const int id = HIWORD(static_cast<std::uintptr_t>(def)) == DC_HASDEFID
                           ? LOWORD(static_cast<std::uintptr_t>(def))
                           : IDOK;
        const HWND button = GetDlgItem(dialog, id);
        if (button && !IsWindowEnabled(button)) return TRUE;
        Dispatch(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return TRUE;
      }
      case VK_ESCAPE: {
        const HWND button = GetDlgItem(dialog, IDCANCEL);
        if (button && !IsWindowEnabled(button)) return TRUE;
        Dispatch(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
        return TRUE;
      }
      default:
        return FALSE;
    }
  });
}

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(hwnd);
  if (!window) return 0;
  switch (message) {
    case WM_CLOSE:
      Dispatch(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
      return 0;
    case WM_NEXTDLGCTL: {
      HWND target = nullptr;
      if (LOWORD(static_cast<std::uintptr_t>(lParam))) {
        target = reinterpret_cast<HWND>(wParam);
      } else {
        target =
            GetNextDlgTabItem(hwnd, DialogChildOf(hwnd, CurrentFocus()), wParam ? TRUE : FALSE);
      }
      if (Find(target)) SetFocus(target);
      return 0;
    }
    case DM_GETDEFID:
      return MAKELPARAM(window->defaultId, DC_HASDEFID);
    case DM_SETDEFID: {
      const int previous = window->defaultId;
      window->defaultId = static_cast<int>(wParam);
      // The default button shows the default look; the former one the normal look.
      if (HWND old = GetDlgItem(hwnd, previous)) {
        Window* b = Find(old);
        if (b && (b->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
          Dispatch(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      }
      if (HWND now = GetDlgItem(hwnd, window->defaultId)) {
        Window* b = Find(now);
        if (b && (b->style & BS_TYPEMASK) == BS_PUSHBUTTON)
          Dispatch(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      }
      return TRUE;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
