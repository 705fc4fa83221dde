// Popup menus: built item by item, tracked as a toolkit menu placed inside the
// display; the chosen item's command goes to the owner as WM_COMMAND.
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/ui/internal_qt.h"

struct HMENU__ {
  struct Item {
    UINT flags;
    UINT_PTR id;
    std::string text;
    HMENU submenu;
  };
  std::vector<Item> items;
};

namespace {

std::mutex g_menuMutex;
std::unordered_set<HMENU> g_menus;

HMENU Live(HMENU menu) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  return menu && g_menus.count(menu) ? menu : nullptr;
}

// A sub-menu opens beside its entry where the toolkit puts it, which may lie beyond the
// handheld's display: it is moved inside, to the left of its parent when there is no room
// on the right, and no lower than the display's bottom.
class KeepInsideDisplay : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* menu = qobject_cast<QMenu*>(watched);
    QWidget* display = platform::ui::internal::DisplayHost();
    if (event->type() != QEvent::Show || !menu || !display) return false;
    const QRect screen(display->mapToGlobal(QPoint(0, 0)), display->size());
    QRect at = menu->geometry();
    if (at.right() > screen.right()) {
      if (auto* parent = qobject_cast<QMenu*>(menu->parentWidget()); parent && parent->isVisible())
        at.moveRight(parent->geometry().left() - 1);
    }
    at.moveLeft(std::clamp(at.left(), screen.left(),
                           std::max(screen.left(), screen.right() + 1 - at.width())));
    at.moveTop(std::clamp(at.top(), screen.top(),
                          std::max(screen.top(), screen.bottom() + 1 - at.height())));
    if (at.topLeft() != menu->pos()) menu->move(at.topLeft());
    return false;
  }
};

void Build(QMenu* target, HMENU menu, int depth) {
  if (depth > 32) return;  // a menu that contains itself is shown only so deep
  for (const HMENU__::Item& item : menu->items) {
    if (item.flags & MF_SEPARATOR) {
      target->addSeparator();
    } else if (item.flags & MF_POPUP) {
      QMenu* sub = target->addMenu(platform::ui::internal::ToQ(item.text));
      sub->installEventFilter(new KeepInsideDisplay(sub));
      sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
      if (HMENU submenu = Live(item.submenu)) Build(sub, submenu, depth + 1);
    } else {
      QAction* action = target->addAction(platform::ui::internal::ToQ(item.text));
      action->setData(QVariant::fromValue<qulonglong>(item.id));
      action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
      if (item.flags & MF_CHECKED) {
        action->setCheckable(true);
        action->setChecked(true);
      }
    }
  }
}

}  // namespace

HMENU CreatePopupMenu() {
  auto* menu = new HMENU__;
  std::lock_guard<std::mutex> lock(g_menuMutex);
  g_menus.insert(menu);
  return menu;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const char* text) {
  if (!(menu = Live(menu))) return FALSE;
  HMENU__::Item item{flags, idOrSubmenu, text ? text : "", nullptr};
  if (flags & MF_POPUP) {
    item.submenu = Live(reinterpret_cast<HMENU>(idOrSubmenu));
    if (!item.submenu || item.submenu == menu) return FALSE;
    item.id = 0;
  }
  menu->items.push_back(item);
  return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
  if (!(menu = Live(menu))) return FALSE;
  {
    std::lock_guard<std::mutex> lock(g_menuMutex);
    g_menus.erase(menu);
  }
  for (const HMENU__::Item& item : menu->items) {
    if (item.submenu) DestroyMenu(item.submenu);
  }
  delete menu;
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  menu = Live(menu);
  return menu ? static_cast<int>(menu->items.size()) : -1;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  using namespace platform::ui::internal;
  if (!Live(menu) || !platform::ui::IsInitialized()) return FALSE;
  return OnUi(owner, [=]() -> BOOL {
    QMenu popup(DisplayHost());
    Build(&popup, menu, 0);
    const QSize size = popup.sizeHint();
    QPoint at(x, y);
    if ((flags & TPM_CENTERALIGN) == TPM_CENTERALIGN) {
      at.rx() -= size.width() / 2;
    } else if (flags & TPM_RIGHTALIGN) {
      at.rx() -= size.width();
    }
    if (flags & TPM_BOTTOMALIGN) {
      at.ry() -= size.height();
    } else if (flags & TPM_VCENTERALIGN) {
      at.ry() -= size.height() / 2;
    }
    // The menu stays inside the display.
    at.setX(std::clamp(at.x(), 0, std::max(0, platform::ui::DisplayWidth() - size.width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, platform::ui::DisplayHeight() - size.height())));
    QAction* chosen = popup.exec(DisplayHost()->mapToGlobal(at));
    const UINT id = chosen ? static_cast<UINT>(chosen->data().toULongLong()) : 0;
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
    if (chosen && !(flags & TPM_NONOTIFY) && IsWindow(owner)) {
      PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
    }
    return TRUE;
  });
}
