// The common controls: list control in report view, tree control and progress
// bar. They notify their parent with WM_NOTIFY (NM_CLICK, NM_DBLCLK,
// LVN_ITEMCHANGED, TVN_SELCHANGED) as the platform does.
#include <QHeaderView>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <set>

#include "platform/ui/internal_qt.h"

namespace platform::ui::internal {
namespace {

constexpr int kParamRole = Qt::UserRole;      // the item's lParam
constexpr int kStateRole = Qt::UserRole + 1;  // the LVIS_ state last told to the parent
constexpr int kImageRole = Qt::UserRole + 2;  // a tree item's picture index
constexpr int kSelectedImageRole = Qt::UserRole + 3;  // ... and when it is selected

class Silent {
 public:
  explicit Silent(Window* window) : hwnd_(window->handle) { ++window->silent; }
  ~Silent() {
    if (Window* window = Find(hwnd_)) --window->silent;
  }

 private:
  HWND hwnd_;
};

const char* TextOf(const char* text) {
  return text ? text : "";
}

int CopyInto(const QString& text, char* buffer, int size) {
  return CopyText(FromQ(text), buffer, size);
}

// Taps on the rows of a list or tree: NM_CLICK on release, NM_DBLCLK.
class ClickWatcher : public QObject {
 public:
  ClickWatcher(HWND hwnd, QTreeWidget* view) : QObject(view), hwnd_(hwnd), view_(view) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease &&
        event->type() != QEvent::MouseButtonDblClick) {
      return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    Window* window = Find(hwnd_);
    if (!window) return false;
    const QPoint p = mouse->position().toPoint();
    const QModelIndex index = view_->indexAt(p);
    const int code = event->type() == QEvent::MouseButtonRelease ? NM_CLICK : NM_DBLCLK;
    if (window->kind == Kind::ListView) {
      NMITEMACTIVATE info{};
      info.iItem = index.isValid() ? index.row() : -1;
      info.iSubItem = index.isValid() ? index.column() : 0;
      const QPoint client = view_->viewport()->mapTo(view_, p);
      info.ptAction = POINT{client.x(), client.y()};
      NotifyParent(window, &info.hdr, code);
    } else {
      NMHDR header{};
      NotifyParent(window, &header, code);
    }
    return false;
  }

 private:
  HWND hwnd_;
  QTreeWidget* view_;
};

class ListView : public QTreeWidget {
 public:
  ListView(HWND hwnd, QWidget* parent, DWORD style) : QTreeWidget(parent), hwnd_(hwnd) {
    setFocusPolicy(Qt::StrongFocus);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                             : QAbstractItemView::ExtendedSelection);
    header()->setVisible(!(style & LVS_NOCOLUMNHEADER));
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    setColumnCount(1);
    setHeaderLabels(QStringList() << QString());
    viewport()->installEventFilter(new ClickWatcher(hwnd, this));
    connect(selectionModel(), &QItemSelectionModel::selectionChanged,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
              std::set<int> rows;
              for (const QModelIndex& i : selected.indexes()) rows.insert(i.row());
              for (const QModelIndex& i : deselected.indexes()) rows.insert(i.row());
              Tell(rows);
            });
    connect(this, &QTreeWidget::currentItemChanged,
            [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
              std::set<int> rows;
              if (now) rows.insert(indexOfTopLevelItem(now));
              if (before) rows.insert(indexOfTopLevelItem(before));
              Tell(rows);
            });
  }

  int columns = 0;
  std::vector<int> formats;
  DWORD extendedStyle = 0;

  UINT StateOf(QTreeWidgetItem* item) const {
    return (item->isSelected() ? LVIS_SELECTED : 0) | (currentItem() == item ? LVIS_FOCUSED : 0);
  }

  // LVN_ITEMCHANGED for every row whose state differs from what the parent was told.
  void Tell(const std::set<int>& rows) {
    for (int row : rows) {
      QTreeWidgetItem* item = topLevelItem(row);
      if (!item) continue;
      const UINT now = StateOf(item);
      const UINT before = item->data(0, kStateRole).toUInt();
      if (now == before) continue;
      item->setData(0, kStateRole, now);
      Window* window = Find(hwnd_);
      if (!window || window->silent) continue;
      NMLISTVIEW info{};
      info.iItem = row;
      info.uNewState = now;
      info.uOldState = before;
      info.uChanged = LVIF_STATE;
      info.lParam = static_cast<LPARAM>(item->data(0, kParamRole).toLongLong());
      NotifyParent(window, &info.hdr, LVN_ITEMCHANGED);
    }
  }

  void ApplyState(QTreeWidgetItem* item, UINT state, UINT mask) {
    if (mask & LVIS_FOCUSED) {
      if (state & LVIS_FOCUSED) {
        setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
      } else if (currentItem() == item) {
        setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
      }
    }
    if (mask & LVIS_SELECTED) {
      if ((state & LVIS_SELECTED) && selectionMode() == QAbstractItemView::SingleSelection) {
        for (QTreeWidgetItem* other : selectedItems()) {
          if (other != item) other->setSelected(false);
        }
      }
      item->setSelected(state & LVIS_SELECTED);
    }
  }

 private:
  HWND hwnd_;
};

class TreeView : public QTreeWidget {
 public:
  TreeView(HWND hwnd, QWidget* parent, DWORD style) : QTreeWidget(parent), hwnd_(hwnd) {
    setFocusPolicy(Qt::StrongFocus);
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(style & (TVS_LINESATROOT | TVS_HASBUTTONS));
    setSelectionMode(QAbstractItemView::SingleSelection);
    viewport()->installEventFilter(new ClickWatcher(hwnd, this));
    connect(this, &QTreeWidget::currentItemChanged,
            [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
              Window* window = Find(hwnd_);
              if (!window) return;
              NMTREEVIEW info{};
              info.action = window->silent ? TVC_UNKNOWN : TVC_BYMOUSE;
              info.itemOld.hItem = Live(before) ? reinterpret_cast<HTREEITEM>(before) : nullptr;
              info.itemNew.hItem = reinterpret_cast<HTREEITEM>(now);
              info.itemOld.mask = info.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
              if (info.itemOld.hItem)
                info.itemOld.lParam = static_cast<LPARAM>(before->data(0, kParamRole).toLongLong());
              if (now)
                info.itemNew.lParam = static_cast<LPARAM>(now->data(0, kParamRole).toLongLong());
              NotifyParent(window, &info.hdr, TVN_SELCHANGED);
            });
  }

  std::set<QTreeWidgetItem*> live;
  std::vector<QPixmap> pictures;  // of the image list given, taken when it was given

  bool Live(QTreeWidgetItem* item) const { return item && live.count(item); }
  // The item's icon from its picture indexes: the selected one in the selected look.
  void ApplyPictures(QTreeWidgetItem* item) {
    const int normal = item->data(0, kImageRole).isValid() ? item->data(0, kImageRole).toInt() : -1;
    const int selected = item->data(0, kSelectedImageRole).isValid()
                             ? item->data(0, kSelectedImageRole).toInt()
                             : normal;
    auto picture = [this](int i) {
      return i >= 0 && i < static_cast<int>(pictures.size()) ? pictures[i] : QPixmap();
    };
    QIcon icon;
    if (!picture(normal).isNull()) icon.addPixmap(picture(normal), QIcon::Normal);
    if (!picture(selected).isNull()) icon.addPixmap(picture(selected), QIcon::Selected);
    item->setIcon(0, icon);
  }
  void ApplyPicturesToAll(QTreeWidgetItem* item) {
    ApplyPictures(item);
    for (int i = 0; i < item->childCount(); ++i) ApplyPicturesToAll(item->child(i));
  }
  QTreeWidgetItem* Item(HTREEITEM handle) const {
    auto* item = reinterpret_cast<QTreeWidgetItem*>(handle);
    return Live(item) ? item : nullptr;
  }
  void Forget(QTreeWidgetItem* item) {
    live.erase(item);
    for (int i = 0; i < item->childCount(); ++i) Forget(item->child(i));
  }

 private:
  HWND hwnd_;
};

void SetItemText(ListView* list, QTreeWidgetItem* item, int column, const QString& text) {
  if (column < 0 || column >= std::max(list->columns, 1)) return;
  item->setText(column, text);
  const int format =
      column < static_cast<int>(list->formats.size()) ? list->formats[column] : LVCFMT_LEFT;
  item->setTextAlignment(column, format == LVCFMT_RIGHT    ? Qt::AlignRight | Qt::AlignVCenter
                                 : format == LVCFMT_CENTER ? Qt::AlignHCenter | Qt::AlignVCenter
                                                           : Qt::AlignLeft | Qt::AlignVCenter);
}

LRESULT ListViewProc(Window* window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* list = static_cast<ListView*>(window->widget);
  const int count = list->topLevelItemCount();
  const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  switch (message) {
    case LVM_INSERTCOLUMN: {
      auto* column = reinterpret_cast<const LVCOLUMN*>(lParam);
      if (!column) return -1;
      const int at = std::clamp(index, 0, list->columns);
      QStringList headers;
      for (int c = 0; c < list->columns; ++c) headers << list->headerItem()->text(c);
      headers.insert(at, (column->mask & LVCF_TEXT) ? ToQ(TextOf(column->pszText)) : QString());
      list->formats.insert(list->formats.begin() + at,
                           (column->mask & LVCF_FMT) ? column->fmt : LVCFMT_LEFT);
      ++list->columns;
      list->setColumnCount(list->columns);
      list->setHeaderLabels(headers);
      for (int c = 0; c < list->columns; ++c) {
        list->headerItem()->setTextAlignment(c, list->formats[c] == LVCFMT_RIGHT ? Qt::AlignRight
                                                : list->formats[c] == LVCFMT_CENTER
                                                    ? Qt::AlignHCenter
                                                    : Qt::AlignLeft);
      }
      // Texts of the items move one column to the right from the new one on.
      for (int r = 0; r < count; ++r) {
        QTreeWidgetItem* item = list->topLevelItem(r);
        for (int c = list->columns - 1; c > at; --c) item->setText(c, item->text(c - 1));
        if (list->columns > 1) item->setText(at, QString());
      }
      if ((column->mask & LVCF_WIDTH) && column->cx >= 0) list->setColumnWidth(at, column->cx);
      return at;
    }
    case LVM_DELETECOLUMN: {
      if (index < 0 || index >= list->columns) return FALSE;
      for (int r = 0; r < count; ++r) {
        QTreeWidgetItem* item = list->topLevelItem(r);
        for (int c = index; c + 1 < list->columns; ++c) item->setText(c, item->text(c + 1));
      }
      QStringList headers;
      for (int c = 0; c < list->columns; ++c) {
        if (c != index) headers << list->headerItem()->text(c);
      }
      list->formats.erase(list->formats.begin() + index);
      --list->columns;
      list->setColumnCount(std::max(list->columns, 1));
      list->setHeaderLabels(headers.isEmpty() ? QStringList() << QString() : headers);
      return TRUE;
    }
    case LVM_SETCOLUMNWIDTH: {
      if (index < 0 || index >= list->columns) return FALSE;
      const int width = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        list->resizeColumnToContents(index);
      } else {
        list->setColumnWidth(index, width);
      }
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
      return index >= 0 && index < list->columns ? list->columnWidth(index) : 0;
    case LVM_INSERTITEM: {
      auto* item = reinterpret_cast<const LVITEM*>(lParam);
      if (!item) return -1;
      Silent silent(window);
      const int at = std::clamp(item->iItem, 0, count);
      auto* row = new QTreeWidgetItem;
      row->setData(0, kStateRole, 0u);
      list->insertTopLevelItem(at, row);
      if (item->mask & LVIF_TEXT) SetItemText(list, row, 0, ToQ(TextOf(item->pszText)));
      if (item->mask & LVIF_PARAM)
        row->setData(0, kParamRole, QVariant::fromValue<qlonglong>(item->lParam));
      if (item->mask & LVIF_STATE) {
        list->ApplyState(row, item->state, item->stateMask);
        row->setData(0, kStateRole, list->StateOf(row));
      }
      return at;
    }
    case LVM_SETITEMTEXT:
    case LVM_GETITEMTEXT: {
      auto* item = reinterpret_cast<LVITEM*>(lParam);
      QTreeWidgetItem* row = list->topLevelItem(index);
      if (!item || !row) return message == LVM_SETITEMTEXT ? FALSE : 0;
      if (message == LVM_SETITEMTEXT) {
        if (item->iSubItem < 0 || item->iSubItem >= std::max(list->columns, 1)) return FALSE;
        SetItemText(list, row, item->iSubItem, ToQ(TextOf(item->pszText)));
        return TRUE;
      }
      return CopyInto(row->text(item->iSubItem), item->pszText, item->cchTextMax);
    }
    case LVM_SETITEM:
    case LVM_GETITEM: {
      auto* item = reinterpret_cast<LVITEM*>(lParam);
      QTreeWidgetItem* row = item ? list->topLevelItem(item->iItem) : nullptr;
      if (!row) return FALSE;
      if (message == LVM_SETITEM) {
        if (item->mask & LVIF_TEXT)
          SetItemText(list, row, item->iSubItem, ToQ(TextOf(item->pszText)));
        if (item->mask & LVIF_PARAM)
          row->setData(0, kParamRole, QVariant::fromValue<qlonglong>(item->lParam));
        if (item->mask & LVIF_STATE) {
          list->ApplyState(row, item->state, item->stateMask);
          list->Tell({item->iItem});
        }
        return TRUE;
      }
      if (item->mask & LVIF_TEXT)
        CopyInto(row->text(item->iSubItem), item->pszText, item->cchTextMax);
      if (item->mask & LVIF_PARAM)
        item->lParam = static_cast<LPARAM>(row->data(0, kParamRole).toLongLong());
      if (item->mask & LVIF_STATE) item->state = list->StateOf(row) & item->stateMask;
      return TRUE;
    }
    case LVM_DELETEITEM: {
      if (index < 0 || index >= count) return FALSE;
      Silent silent(window);
      delete list->takeTopLevelItem(index);
      return TRUE;
    }
    case LVM_DELETEALLITEMS: {
      Silent silent(window);
      list->clear();
      return TRUE;
    }
    case LVM_GETITEMCOUNT:
      return count;
    case LVM_GETSELECTEDCOUNT:
      return static_cast<LRESULT>(list->selectedItems().size());
    case LVM_GETNEXTITEM: {
      const UINT flags = LOWORD(static_cast<std::uintptr_t>(lParam));
      for (int r = std::max(index + 1, 0); r < count; ++r) {
        const UINT state = list->StateOf(list->topLevelItem(r));
        if ((flags & LVNI_SELECTED) && !(state & LVIS_SELECTED)) continue;
        if ((flags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)) continue;
        return r;
      }
      return -1;
    }
    case LVM_SETITEMSTATE: {
      auto* item = reinterpret_cast<const LVITEM*>(lParam);
      if (!item) return FALSE;
      std::set<int> rows;
      if (index == -1) {
        for (int r = 0; r < count; ++r) {
          list->ApplyState(list->topLevelItem(r), item->state, item->stateMask);
          rows.insert(r);
        }
      } else {
        QTreeWidgetItem* row = list->topLevelItem(index);
        if (!row) return FALSE;
        list->ApplyState(row, item->state, item->stateMask);
        rows.insert(index);
      }
      list->Tell(rows);
      return TRUE;
    }
    case LVM_GETITEMSTATE: {
      QTreeWidgetItem* row = list->topLevelItem(index);
      return row ? static_cast<LRESULT>(list->StateOf(row) & static_cast<UINT>(lParam)) : 0;
    }
    case LVM_ENSUREVISIBLE:
      if (QTreeWidgetItem* row = list->topLevelItem(index)) list->scrollToItem(row);
      return TRUE;
    case LVM_GETITEMRECT: {
      // The row's whole width, in the control's client pixels.
      QTreeWidgetItem* row = list->topLevelItem(index);
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!row || !rect) return FALSE;
      const QRect r = list->visualItemRect(row);
      const QPoint origen = list->viewport()->mapTo(list, r.topLeft());
      *rect = RECT{origen.x(), origen.y(), origen.x() + list->viewport()->width(),
                   origen.y() + r.height()};
      return TRUE;
    }
    case LVM_GETTOPINDEX: {
      const QModelIndex top = list->indexAt(QPoint(1, 1));
      return top.isValid() ? top.row() : 0;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD previous = list->extendedStyle;
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      list->extendedStyle = (previous & ~mask) | (static_cast<DWORD>(lParam) & mask);
      return previous;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return list->extendedStyle;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      NMHDR header{};
      NotifyParent(window, &header, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    }
    default:
      return DefWindowProc(window->handle, message, wParam, lParam);
  }
}

// The pictures and the bold look that an item record asks for.
void SetTreeItemLook(TreeView* tree, QTreeWidgetItem* item, const TVITEM& info) {
  bool pictures = false;
  if (info.mask & TVIF_IMAGE) {
    item->setData(0, kImageRole, info.iImage);
    pictures = true;
  }
  if (info.mask & TVIF_SELECTEDIMAGE) {
    item->setData(0, kSelectedImageRole, info.iSelectedImage);
    pictures = true;
  }
  if (pictures) tree->ApplyPictures(item);
  if ((info.mask & TVIF_STATE) && (info.stateMask & TVIS_BOLD)) {
    QFont font = item->font(0);
    font.setBold(info.state & TVIS_BOLD);
    item->setFont(0, font);
  }
}

LRESULT TreeViewProc(Window* window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* tree = static_cast<TreeView*>(window->widget);
  auto handle = [](QTreeWidgetItem* item) { return reinterpret_cast<LRESULT>(item); };
  switch (message) {
    case TVM_INSERTITEM: {
      auto* insert = reinterpret_cast<const TVINSERTSTRUCT*>(lParam);
      if (!insert) return 0;
      QTreeWidgetItem* parent = nullptr;
      if (insert->hParent && insert->hParent != TVI_ROOT) {
        parent = tree->Item(insert->hParent);
        if (!parent) return 0;
      }
      const int siblings = parent ? parent->childCount() : tree->topLevelItemCount();
      auto sibling = [&](int i) { return parent ? parent->child(i) : tree->topLevelItem(i); };
      const QString text =
          (insert->item.mask & TVIF_TEXT) ? ToQ(TextOf(insert->item.pszText)) : QString();
      int at = siblings;
      if (insert->hInsertAfter == TVI_FIRST) {
        at = 0;
      } else if (insert->hInsertAfter == TVI_SORT) {
        at = 0;
        while (at < siblings &&
               QString::compare(sibling(at)->text(0), text, Qt::CaseInsensitive) <= 0)
          ++at;
      } else if (insert->hInsertAfter && insert->hInsertAfter != TVI_LAST) {
        QTreeWidgetItem* after = tree->Item(insert->hInsertAfter);
        for (int i = 0; i < siblings; ++i) {
          if (sibling(i) == after) at = i + 1;
        }
      }
      Silent silent(window);
      auto* item = new QTreeWidgetItem;
      item->setText(0, text);
      if (insert->item.mask & TVIF_PARAM)
        item->setData(0, kParamRole, QVariant::fromValue<qlonglong>(insert->item.lParam));
      if (parent) {
        parent->insertChild(at, item);
      } else {
        tree->insertTopLevelItem(at, item);
      }
      tree->live.insert(item);
      SetTreeItemLook(tree, item, insert->item);
      if ((insert->item.mask & TVIF_STATE) && (insert->item.stateMask & TVIS_EXPANDED)) {
        item->setExpanded(insert->item.state & TVIS_EXPANDED);
      }
      return handle(item);
    }
    case TVM_DELETEITEM: {
      auto h = reinterpret_cast<HTREEITEM>(lParam);
      Silent silent(window);
      if (!h || h == TVI_ROOT) {
        tree->clear();
        tree->live.clear();
        return TRUE;
      }
      QTreeWidgetItem* item = tree->Item(h);
      if (!item) return FALSE;
      tree->Forget(item);
      delete item;
      return TRUE;
    }
    case TVM_GETNEXTITEM: {
      QTreeWidgetItem* item = tree->Item(reinterpret_cast<HTREEITEM>(lParam));
      switch (wParam) {
        case TVGN_ROOT:
          return handle(tree->topLevelItem(0));
        case TVGN_CARET:
          return handle(tree->currentItem());
        case TVGN_CHILD:
          if (!lParam || reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT)
            return handle(tree->topLevelItem(0));
          return item && item->childCount() ? handle(item->child(0)) : 0;
        case TVGN_PARENT:
          return item ? handle(item->parent()) : 0;
        case TVGN_NEXT:
        case TVGN_PREVIOUS: {
          if (!item) return 0;
          QTreeWidgetItem* parent = item->parent();
          const int i = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
          const int j = wParam == TVGN_NEXT ? i + 1 : i - 1;
          const int n = parent ? parent->childCount() : tree->topLevelItemCount();
          if (j < 0 || j >= n) return 0;
          return handle(parent ? parent->child(j) : tree->topLevelItem(j));
        }
        default:
          return 0;
      }
    }
    case TVM_SELECTITEM: {
      if (wParam != TVGN_CARET) return FALSE;
      Silent silent(window);
      QTreeWidgetItem* item = tree->Item(reinterpret_cast<HTREEITEM>(lParam));
      if (!item && lParam) return FALSE;
      tree->setCurrentItem(item);
      return TRUE;
    }
    case TVM_GETITEM:
    case TVM_SETITEM: {
      auto* info = reinterpret_cast<TVITEM*>(lParam);
      QTreeWidgetItem* item = info ? tree->Item(info->hItem) : nullptr;
      if (!item) return FALSE;
      if (message == TVM_SETITEM) {
        if (info->mask & TVIF_TEXT) item->setText(0, ToQ(TextOf(info->pszText)));
        if (info->mask & TVIF_PARAM)
          item->setData(0, kParamRole, QVariant::fromValue<qlonglong>(info->lParam));
        if ((info->mask & TVIF_STATE) && (info->stateMask & TVIS_EXPANDED))
          item->setExpanded(info->state & TVIS_EXPANDED);
        SetTreeItemLook(tree, item, *info);
        return TRUE;
      }
      if (info->mask & TVIF_TEXT) CopyInto(item->text(0), info->pszText, info->cchTextMax);
      if (info->mask & TVIF_PARAM)
        info->lParam = static_cast<LPARAM>(item->data(0, kParamRole).toLongLong());
      if (info->mask & TVIF_STATE) {
        info->state = ((item->isSelected() || tree->currentItem() == item) ? TVIS_SELECTED : 0) |
                      (item->isExpanded() ? TVIS_EXPANDED : 0) |
                      (item->font(0).bold() ? TVIS_BOLD : 0);
      }
      if (info->mask & TVIF_IMAGE) {
        info->iImage = item->data(0, kImageRole).isValid() ? item->data(0, kImageRole).toInt() : 0;
      }
      if (info->mask & TVIF_SELECTEDIMAGE) {
        info->iSelectedImage = item->data(0, kSelectedImageRole).isValid()
                                   ? item->data(0, kSelectedImageRole).toInt()
                                   : 0;
      }
      if (info->mask & TVIF_CHILDREN) info->cChildren = item->childCount() > 0 ? 1 : 0;
      return TRUE;
    }
    case TVM_EXPAND: {
      QTreeWidgetItem* item = tree->Item(reinterpret_cast<HTREEITEM>(lParam));
      if (!item) return FALSE;
      if (wParam == TVE_EXPAND) item->setExpanded(true);
      if (wParam == TVE_COLLAPSE) item->setExpanded(false);
      if (wParam == TVE_TOGGLE) item->setExpanded(!item->isExpanded());
      return TRUE;
    }
    case TVM_GETCOUNT:
      return static_cast<LRESULT>(tree->live.size());
    case TVM_SETIMAGELIST: {
      if (wParam != TVSIL_NORMAL) return 0;
      tree->pictures = ImageListPictures(reinterpret_cast<HIMAGELIST>(lParam));
      if (!tree->pictures.empty()) {
        const QSize size = tree->pictures.front().size();
        tree->setIconSize(size);
      }
      for (int i = 0; i < tree->topLevelItemCount(); ++i)
        tree->ApplyPicturesToAll(tree->topLevelItem(i));
      return 0;
    }
    case TVM_SORTCHILDREN: {
      auto h = reinterpret_cast<HTREEITEM>(lParam);
      QTreeWidgetItem* parent = (!h || h == TVI_ROOT) ? tree->invisibleRootItem() : tree->Item(h);
      if (!parent) return FALSE;
      // The selection stays on its item: the move of the children is no change of it.
      // and the expanded items stay expanded (the view forgets both when items move).
      QTreeWidgetItem* current = tree->currentItem();
      std::vector<QTreeWidgetItem*> expanded;
      std::function<void(QTreeWidgetItem*)> note = [&](QTreeWidgetItem* item) {
        if (item->isExpanded()) expanded.push_back(item);
        for (int i = 0; i < item->childCount(); ++i) note(item->child(i));
      };
      for (int i = 0; i < parent->childCount(); ++i) note(parent->child(i));
      const bool blocked = tree->blockSignals(true);
      QList<QTreeWidgetItem*> children = parent->takeChildren();
      std::stable_sort(children.begin(), children.end(),
                       [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
                         return QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive) < 0;
                       });
      parent->addChildren(children);
      for (QTreeWidgetItem* item : expanded) item->setExpanded(true);
      if (current && tree->Live(current)) tree->setCurrentItem(current);
      tree->blockSignals(blocked);
      return TRUE;
    }
    case TVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect) return FALSE;
      HTREEITEM h = nullptr;
      std::memcpy(&h, rect, sizeof h);
      QTreeWidgetItem* item = tree->Item(h);
      if (!item) return FALSE;
      QRect area = tree->visualItemRect(item);
      if (!area.isValid()) return FALSE;
      if (wParam) {
        // The text: right of the icon, as wide as the text.
        const int left = area.left() + tree->iconSize().width() + 4;
        area = QRect(left, area.top(), tree->fontMetrics().horizontalAdvance(item->text(0)) + 4,
                     area.height());
      }
      const QPoint origin = tree->viewport()->mapTo(tree, area.topLeft());
      *rect = RECT{origin.x(), origin.y(), origin.x() + area.width(), origin.y() + area.height()};
      return TRUE;
    }
    case TVM_ENSUREVISIBLE:
      if (QTreeWidgetItem* item = tree->Item(reinterpret_cast<HTREEITEM>(lParam))) {
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
        tree->scrollToItem(item);
        return TRUE;
      }
      return FALSE;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      NMHDR header{};
      NotifyParent(window, &header, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    }
    default:
      return DefWindowProc(window->handle, message, wParam, lParam);
  }
}

LRESULT ProgressProc(Window* window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* bar = static_cast<QProgressBar*>(window->widget);
  const int previous = bar->value();
  switch (message) {
    case PBM_SETRANGE: {
      const LRESULT old = MAKELPARAM(bar->minimum(), bar->maximum());
      bar->setRange(LOWORD(static_cast<std::uintptr_t>(lParam)),
                    HIWORD(static_cast<std::uintptr_t>(lParam)));
      return old;
    }
    case PBM_SETRANGE32: {
      const LRESULT old = MAKELPARAM(bar->minimum(), bar->maximum());
      bar->setRange(static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
      return old;
    }
    case PBM_GETRANGE:
      return wParam ? bar->minimum() : bar->maximum();
    case PBM_SETPOS:
      bar->setValue(std::clamp(static_cast<int>(static_cast<std::intptr_t>(wParam)), bar->minimum(),
                               bar->maximum()));
      return previous;
    case PBM_DELTAPOS:
      bar->setValue(std::clamp(previous + static_cast<int>(static_cast<std::intptr_t>(wParam)),
                               bar->minimum(), bar->maximum()));
      return previous;
    case PBM_SETSTEP: {
      const int old = bar->property("step").isValid() ? bar->property("step").toInt() : 10;
      bar->setProperty("step", static_cast<int>(static_cast<std::intptr_t>(wParam)));
      return old;
    }
    case PBM_STEPIT: {
      const int step = bar->property("step").isValid() ? bar->property("step").toInt() : 10;
      int next = previous + step;
      // Past the end the bar starts again from the beginning.
      if (next > bar->maximum()) next = bar->minimum() + (next - bar->maximum());
      bar->setValue(std::clamp(next, bar->minimum(), bar->maximum()));
      return previous;
    }
    case PBM_GETPOS:
      return previous;
    default:
      return DefWindowProc(window->handle, message, wParam, lParam);
  }
}

}  // namespace

QWidget* CreateCommonControlWidget(Window* window, QWidget* parent) {
  switch (window->kind) {
    case Kind::ListView:
      return new ListView(window->handle, parent, window->style);
    case Kind::TreeView:
      return new TreeView(window->handle, parent, window->style);
    case Kind::Progress: {
      auto* bar = new QProgressBar(parent);
      bar->setTextVisible(false);
      bar->setRange(0, 100);
      bar->setValue(0);
      bar->setFocusPolicy(Qt::NoFocus);
      return bar;
    }
    default: {
      auto* plain = new QWidget(parent);
      return plain;
    }
  }
}

LRESULT CommonControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(hwnd);
  if (!window) return 0;
  switch (window->kind) {
    case Kind::ListView:
      return ListViewProc(window, message, wParam, lParam);
    case Kind::TreeView:
      return TreeViewProc(window, message, wParam, lParam);
    case Kind::Progress:
      return ProgressProc(window, message, wParam, lParam);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace platform::ui::internal
