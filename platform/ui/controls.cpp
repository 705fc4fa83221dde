// The standard controls: buttons (push, default, check, radio, group box,
// owner-drawn, bitmap), static texts and pictures, edit boxes, combo boxes and
// list boxes. Each keeps its state in a toolkit widget and tells its parent
// what the user did with the platform's notification codes.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <algorithm>
#include <cstring>

#include "platform/ui/internal_qt.h"

namespace platform::ui::internal {
namespace {

// A change made by a message, during which the widget's signals notify nothing.
class Silent {
 public:
  // The handle is kept rather than the pointer because handling the message may destroy the
  // window; the destructor then finds nothing and leaves the counter alone. Being a counter, it
  // also allows one Silent inside another: 0, 1, 2, then back to 1 with notifications still held.
  explicit Silent(Window* window) : hwnd_(window->handle) { ++window->silent; }
  ~Silent() {
    if (Window* window = Find(hwnd_)) --window->silent;
  }

 private:
  HWND hwnd_;
};

// A window that is gone counts as quiet, so a caller that gets false here can look the window up
// again and notify without a null check of its own.
bool Quiet(HWND hwnd) {
  Window* window = Find(hwnd);
  return !window || window->silent > 0;
}

// Read from the style on each call, so a type changed by BM_SETSTYLE takes effect at the next
// paint or tap. Flags such as BS_BITMAP and BS_PUSHLIKE lie outside the mask and are tested
// separately.
DWORD ButtonType(Window* window) {
  return window->style & BS_TYPEMASK;
}

// Covers both the automatic and the plain variants. Whether a box changes its own state is decided
// later, in CheckButton::nextCheckState.
bool IsCheckType(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
         type == BS_AUTO3STATE;
}
bool IsRadioType(DWORD type) {
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Push, default, owner-drawn and bitmap buttons, drawn in the handheld's plain look.
class PushButton : public QAbstractButton {
 public:
  // The widget holds the handle and looks the Window up at every use, since the two need not end
  // at the same moment. BM_CLICK ends in the same clicked signal as a tap, so both send BN_CLICKED
  // from here.
  PushButton(HWND hwnd, QWidget* parent) : QAbstractButton(parent), hwnd_(hwnd) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, [this] {
      if (!Quiet(hwnd_)) Notify(Find(hwnd_), BN_CLICKED);
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    Window* window = Find(hwnd_);
    if (!window) return;
    // Down by the user's finger or key, or held down by the program through BM_SETSTATE; both give
    // the same look.
    const bool pressed = isDown() || window->highlighted;
    if (ButtonType(window) == BS_OWNERDRAW) {
      PaintOwnerDrawn(window, pressed);
      return;
    }
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, pressed ? Qt::black : Qt::white);
    painter.setPen(Qt::black);
    // A one-pixel pen draws one pixel beyond the given width and height. For a button 50 wide the
    // rectangle is made 49 wide, so its lines fall on columns 0 and 49 and the right edge stays
    // visible.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    // The second frame lies directly inside the first, which gives the default button a border two
    // pixels thick.
    if (ButtonType(window) == BS_DEFPUSHBUTTON) painter.drawRect(r.adjusted(1, 1, -2, -2));
    // Both the style bit and a usable picture are required. A bitmap button that has no image set
    // yet falls through and shows its text.
    if ((window->style & BS_BITMAP) && BitmapImage(window->image)) {
      const QImage* image = BitmapImage(window->image);
      // Centred, and moved one pixel right and down while pressed: a picture 16 wide on a button
      // 40 wide starts at 12, or at 13 when pressed.
      painter.drawImage((width() - image->width()) / 2 + (pressed ? 1 : 0),
                        (height() - image->height()) / 2 + (pressed ? 1 : 0), *image);
    } else {
      painter.setFont(font());
      painter.setPen(!isEnabled() ? QColor(128, 128, 128) : pressed ? Qt::white : Qt::black);
      painter.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap,
                       StripMnemonics(ToQ(window->text)));
    }
    // Drawn last, so that neither the picture nor the background covers it.
    if (hasFocus()) {
      QPen pen(pressed ? Qt::white : Qt::black);
      pen.setStyle(Qt::DotLine);
      painter.setPen(pen);
      painter.drawRect(r.adjusted(3, 3, -4, -4));
    }
  }

 private:
  // The parent draws the button into a picture through WM_DRAWITEM.
  void PaintOwnerDrawn(Window* window, bool pressed) {
    // At least one pixel each way, because an image of size zero is null and cannot be drawn on.
    QImage image(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    HDC dc = CreateImageDC(&image);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(window->id);
    // The image starts out blank at each paint, so the parent is asked for the entire button and
    // not just for a change of focus or selection.
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (pressed ? ODS_SELECTED : 0) | (hasFocus() ? ODS_FOCUS : 0) |
                     (isEnabled() ? 0 : ODS_DISABLED);
    item.hwndItem = hwnd_;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, width(), height()};
    // The structure and the image live on this stack frame, so the parent may use the item and its
    // device context only while it handles this message.
    Dispatch(window->parent, WM_DRAWITEM, static_cast<WPARAM>(window->id),
             reinterpret_cast<LPARAM>(&item));
    // The device context refers to the local image, so it is released before the image goes out of
    // scope.
    DeleteImageDC(dc);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
  }

  HWND hwnd_;
};

// Radio buttons of one group: from the nearest sibling at or before this one
// with WS_GROUP up to the next one with WS_GROUP.
std::vector<HWND> RadioGroup(Window* window) {
  // Holds every live sibling in the range whatever its kind, including the window itself; the
  // caller picks out the radio buttons. It stays empty when the parent is gone or does not list
  // the window.
  std::vector<HWND> group;
  Window* parent = Find(window->parent);
  if (!parent) return group;
  const auto& siblings = parent->children;
  auto at = std::find(siblings.begin(), siblings.end(), window->handle);
  if (at == siblings.end()) return group;
  auto first = at;
  // Walks back until a sibling with WS_GROUP or the start of the list. With children A (group), B,
  // C, D (group), a call for C stops at A; a call for D stops at once.
  while (first != siblings.begin()) {
    Window* w = Find(*first);
    if (w && (w->style & WS_GROUP)) break;
    --first;
  }
  for (auto it = first; it != siblings.end(); ++it) {
    Window* w = Find(*it);
    if (!w) continue;
    // The first entry normally carries WS_GROUP itself, so it must not end the group. In the
    // example above, the walk from A collects B and C and stops at D.
    if (it != first && (w->style & WS_GROUP)) break;
    group.push_back(*it);
  }
  return group;
}

// The toolkit calls nextCheckState before it emits clicked. When the parent handles BN_CLICKED, an
// automatic box therefore already reports its new state, while a plain one still reports the old
// state and waits for BM_SETCHECK.
class CheckButton : public QCheckBox {
 public:
  CheckButton(HWND hwnd, QWidget* parent) : QCheckBox(parent), hwnd_(hwnd) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, [this] {
      if (!Quiet(hwnd_)) Notify(Find(hwnd_), BN_CLICKED);
    });
  }

 protected:
  // Only the automatic styles change their own state; the others tell the parent.
  void nextCheckState() override {
    Window* window = Find(hwnd_);
    if (!window) return;
    const DWORD type = ButtonType(window);
    if (type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE) QCheckBox::nextCheckState();
  }
  // A button takes a tap anywhere in its window, as the system's own buttons do, also beside
  // the square of a box without text.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

 private:
  HWND hwnd_;
};

// A radio button whose exclusion follows WS_GROUP and the order of the siblings rather than the
// toolkit's own grouping.
class RadioButton : public QRadioButton {
 public:
  RadioButton(HWND hwnd, QWidget* parent) : QRadioButton(parent), hwnd_(hwnd) {
    // The toolkit's exclusion would take all radio buttons under one parent as a single group and
    // clear buttons beyond a WS_GROUP border, so it is switched off and done in nextCheckState.
    setAutoExclusive(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, [this] {
      if (!Quiet(hwnd_)) Notify(Find(hwnd_), BN_CLICKED);
    });
  }

 protected:
  // Replaces the default toggle, which would clear a checked button on a second tap once the
  // toolkit's exclusion is off. A plain BS_RADIOBUTTON is left as it is; its parent decides.
  void nextCheckState() override {
    Window* window = Find(hwnd_);
    if (!window || ButtonType(window) != BS_AUTORADIOBUTTON) return;
    for (HWND other : RadioGroup(window)) {
      Window* w = Find(other);
      // Other kinds of control and plain radio buttons may stand inside the range and keep their
      // state. setChecked does not emit clicked, so the buttons cleared here send no BN_CLICKED.
      if (w && other != hwnd_ && w->kind == Kind::Button && ButtonType(w) == BS_AUTORADIOBUTTON) {
        if (auto* radio = dynamic_cast<QAbstractButton*>(w->widget)) radio->setChecked(false);
      }
    }
    setChecked(true);
  }
  // The whole window takes the tap, as in CheckButton.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

 private:
  HWND hwnd_;
};

// What is painted is chosen in a fixed order: a drawn surface first, then a filled rectangle, then
// a bitmap, then the text. The choice is made anew at each paint from the window's present style
// and content.
class StaticText : public QWidget {
 public:
  StaticText(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    setFocusPolicy(Qt::NoFocus);
  }
  // RefreshControl calls this. Painting reads the style each time, but mouse transparency is an
  // attribute of the widget, so a change of SS_NOTIFY takes effect only after another call.
  void Configure(Window* window) {
    // Without SS_NOTIFY a tap goes through to the window below, as on the handheld.
    setAttribute(Qt::WA_TransparentForMouseEvents, !(window->style & SS_NOTIFY));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    Window* window = Find(hwnd_);
    if (!window) return;
    QPainter painter(this);
    // The surface comes from DrawableStaticSurface. Once it exists it replaces text and picture
    // for good, as nothing in the painting falls back to them.
    if (!window->surface.isNull()) {
      // A drawing area: what its device contexts drew, inside its frame.
      painter.drawImage(0, 0, window->surface);
      if (window->style & (WS_BORDER | SS_SUNKEN)) {
        // When both styles are set, the black border wins over the grey sunken line.
        painter.setPen((window->style & WS_BORDER) ? QColor(0, 0, 0) : QColor(128, 128, 128));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
      }
      return;
    }
    const DWORD type = window->style & SS_TYPEMASK;
    if (type == SS_BLACKRECT || type == SS_WHITERECT) {
      painter.fillRect(rect(), type == SS_BLACKRECT ? Qt::black : Qt::white);
      return;
    }
    if (type == SS_BITMAP) {
      if (const QImage* image = BitmapImage(window->image)) {
        QPoint at(0, 0);
        // Without this style the picture sits at the top left. With it, a picture larger than the
        // control gets a negative offset and is cut on both sides: 30 pixels in a width of 20
        // start at -5.
        if (window->style & SS_CENTERIMAGE) {
          at = QPoint((width() - image->width()) / 2, (height() - image->height()) / 2);
        }
        painter.drawImage(at, *image);
      }
      return;
    }
    if (window->style & SS_SUNKEN) {
      painter.setPen(QColor(128, 128, 128));
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // SS_LEFTNOWORDWRAP is the one case without word wrap. Types not named here are drawn like
    // plain left-aligned text.
    int flags = Qt::AlignTop;
    if (type == SS_CENTER) {
      flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    } else if (type == SS_RIGHT) {
      flags = Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap;
    } else if (type == SS_LEFTNOWORDWRAP) {
      flags = Qt::AlignLeft | Qt::AlignTop;
    } else {
      flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    }
    // For text this style means vertical centring. The top flag must be removed first, since the
    // two alignments exclude each other.
    if (window->style & SS_CENTERIMAGE) flags = (flags & ~Qt::AlignTop) | Qt::AlignVCenter;
    QString text = ToQ(window->text);
    // With SS_NOPREFIX an ampersand is ordinary text and must stay visible.
    if (!(window->style & SS_NOPREFIX)) text = StripMnemonics(text);
    painter.setFont(font());
    painter.setPen(isEnabled() ? Qt::black : QColor(128, 128, 128));
    painter.drawText(rect(), flags, text);
  }
  // Reached when SS_NOTIFY is set, as the widget is otherwise transparent to the mouse. A press
  // that is dragged off the control before the release does not count as a click.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      Notify(Find(hwnd_), STN_CLICKED);
    }
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) Notify(Find(hwnd_), STN_DBLCLK);
  }

 private:
  HWND hwnd_;
};

// A single-line edit that copies its text into the Window at every change and reports the change
// unless a Silent is active.
class LineEdit : public QLineEdit {
 public:
  LineEdit(HWND hwnd, QWidget* parent) : QLineEdit(parent), hwnd_(hwnd) {
    setFocusPolicy(Qt::StrongFocus);
    setMaxLength(30000);  // the platform's default limit of a single-line edit
    connect(this, &QLineEdit::textChanged, [this](const QString& text) {
      Window* window = Find(hwnd_);
      if (!window) return;
      // Stored before the silence test and before the notifications. The window's copy is
      // therefore right after silent changes too, and a parent that reads it in its handler gets
      // the new text.
      window->text = FromQ(text);
      if (window->silent > 0) return;
      Notify(window, EN_UPDATE);
      // The parent may destroy the window while it handles EN_UPDATE, so the window is looked up
      // again before EN_CHANGE.
      if (Find(hwnd_)) Notify(Find(hwnd_), EN_CHANGE);
    });
  }

 protected:
  // An edit keeps its selection when it loses the focus (a button that works on the
  // selection takes the focus when tapped).
  void focusOutEvent(QFocusEvent* event) override {
    // Start, length and caret side must be read before the base class runs, because it drops the
    // selection on most losses of focus.
    const int start = selectionStart();
    const int length = static_cast<int>(selectedText().size());
    const bool caretAtStart = cursorPosition() == start;
    QLineEdit::focusOutEvent(event);
    // Nothing was selected, or the base class kept the selection, as it does when a popup takes
    // the focus.
    if (start < 0 || length == 0 || hasSelectedText()) return;
    if (caretAtStart) {
      // A negative length selects backwards and leaves the caret at the front. With "abcdef",
      // "bcd" selected and the caret before b, start is 1 and length 3; setSelection(4, -3)
      // restores the same range with the caret at 1.
      setSelection(start + length, -length);
    } else {
      setSelection(start, length);
    }
  }

 private:
  HWND hwnd_;
};

// The multi-line counterpart of LineEdit, with the same order: store the text, test for silence,
// then EN_UPDATE and EN_CHANGE.
class TextEdit : public QPlainTextEdit {
 public:
  TextEdit(HWND hwnd, QWidget* parent) : QPlainTextEdit(parent), hwnd_(hwnd) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPlainTextEdit::textChanged, [this] {
      Window* window = Find(hwnd_);
      if (!window) return;
      window->text = FromQ(toPlainText());
      if (window->silent > 0) return;
      Notify(window, EN_UPDATE);
      if (Find(hwnd_)) Notify(Find(hwnd_), EN_CHANGE);
    });
  }

 private:
  HWND hwnd_;
};

// Adds to the toolkit's combo box the notifications, a record of whether the list is down, and its
// own placement of the list.
class ComboBox : public QComboBox {
 public:
  ComboBox(HWND hwnd, QWidget* parent, bool editable) : QComboBox(parent), hwnd_(hwnd) {
    setFocusPolicy(Qt::StrongFocus);
    setEditable(editable);
    // Otherwise Enter in the edit field would add the typed text to the list; entries are to come
    // from messages alone.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    if (editable) {
      // The toolkit's completer would finish typed text from the entries and so change what the
      // user wrote.
      setCompleter(nullptr);
      // The edit field is a widget of its own and receives its own double taps, so they are picked
      // up in eventFilter; those beside the field arrive in mouseDoubleClickEvent.
      lineEdit()->installEventFilter(this);
      // textEdited reports typing by the user but not text set by code, so CB_SETCURSEL or
      // WM_SETTEXT cause no CBN_EDITCHANGE.
      connect(lineEdit(), &QLineEdit::textEdited, [this] {
        if (Quiet(hwnd_)) return;
        Notify(Find(hwnd_), CBN_EDITUPDATE);
        if (Find(hwnd_)) Notify(Find(hwnd_), CBN_EDITCHANGE);
      });
    }
    // This signal also comes when code changes the index, hence the silence test. Choosing the
    // entry that is already selected changes no index and sends nothing.
    connect(this, &QComboBox::currentIndexChanged, [this](int) {
      if (!Quiet(hwnd_)) Notify(Find(hwnd_), CBN_SELCHANGE);
    });
  }
  bool Dropped() const { return dropped_; }

  void showPopup() override {
    // Told before the list opens, so that a parent may fill the list in its handler and have the
    // new entries shown. The handler may also destroy the window, which is why it is looked up
    // afterwards.
    Notify(Find(hwnd_), CBN_DROPDOWN);
    if (!Find(hwnd_)) return;
    // Set ahead of the base call so that the state already reads as dropped while the list opens;
    // it is taken back below if no list appeared.
    dropped_ = true;
    QComboBox::showPopup();
    // The toolkit shows no list for an empty one: then nothing is dropped down.
    QWidget* list = view() ? view()->window() : nullptr;
    if (!list || list == window() || !list->isVisible()) {
      dropped_ = false;
      return;
    }
    PlaceListBelowField();
  }
  void hidePopup() override {
    // The toolkit may call hidePopup when no list is down. Remembering the old state and clearing
    // it first gives one CBN_CLOSEUP for each list that was really dropped.
    const bool wasDropped = dropped_;
    dropped_ = false;
    QComboBox::hidePopup();
    // The choice made in the list is told first, then the close of the list.
    if (wasDropped) {
      const HWND hwnd = hwnd_;
      // A zero timer runs once control is back in the event loop, after the index change has been
      // reported. It captures the handle and not the widget, which may be gone by then.
      QTimer::singleShot(0, [hwnd] {
        if (Find(hwnd)) Notify(Find(hwnd), CBN_CLOSEUP);
      });
    }
  }

 protected:
  // The event is reported and then passed on, so the double tap still selects a word in the edit
  // field.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) Notify(Find(hwnd_), CBN_DBLCLK);
    return QComboBox::eventFilter(watched, event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    Notify(Find(hwnd_), CBN_DBLCLK);
    QComboBox::mouseDoubleClickEvent(event);
  }

 private:
  // As on the handheld, the list drops below its field (the toolkit's style would lay
  // it over the field, the chosen item on the field's line); above it only when the
  // display has no room below.
  void PlaceListBelowField() {
    // Runs after the base showPopup, because only then does the list have the size that is
    // measured here.
    QWidget* list = view() ? view()->window() : nullptr;
    QWidget* display = DisplayHost();
    if (!list || !display || list == window()) return;
    const QRect screen(display->mapToGlobal(QPoint(0, 0)), display->size());
    QPoint at = mapToGlobal(QPoint(0, height()));
    // bottom() is the last row inside the rectangle, hence the + 1. On a display 320 high with a
    // field from 250 to 270, the room below is 319 + 1 - 270 = 50 and the room above is 250.
    const int roomBelow = screen.bottom() + 1 - at.y();
    const int roomAbove = mapToGlobal(QPoint(0, 0)).y() - screen.top();
    // A list taller than the room on either side is cut to the larger one and scrolls.
    if (list->height() > std::max(roomBelow, roomAbove))
      list->resize(list->width(), std::max(roomBelow, roomAbove));
    if (list->width() > screen.width()) list->resize(screen.width(), list->height());
    // With the numbers above, a list 120 high exceeds the 50 below, so its top goes to 250 - 120 =
    // 130 and it ends at the field's upper edge. This must follow the resizing, since it uses the
    // final height.
    if (list->height() > roomBelow) at = mapToGlobal(QPoint(0, -list->height()));
    // Moves the list left when it would stick out on the right: on a display 240 wide, a list 100
    // wide for a field at 180 starts at 140. The left edge is applied last and so has priority.
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - list->width())));
    list->move(at);
  }

  HWND hwnd_;
  bool dropped_ = false;
};

// A list box reports to its parent only with LBS_NOTIFY; the style is read when the event happens,
// not when the widget is made.
class ListBox : public QListWidget {
 public:
  ListBox(HWND hwnd, QWidget* parent, bool multiple) : QListWidget(parent), hwnd_(hwnd) {
    setFocusPolicy(Qt::StrongFocus);
    // In the multiple mode a tap switches one item on or off and leaves the others alone; in the
    // single mode it replaces the selection.
    setSelectionMode(multiple ? QAbstractItemView::MultiSelection
                              : QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, [this](int) {
      Window* window = Find(hwnd_);
      if (window && !window->silent && (window->style & LBS_NOTIFY)) Notify(window, LBN_SELCHANGE);
    });
    connect(this, &QListWidget::itemDoubleClicked, [this](QListWidgetItem*) {
      Window* window = Find(hwnd_);
      if (window && (window->style & LBS_NOTIFY)) Notify(window, LBN_DBLCLK);
    });
  }

 private:
  HWND hwnd_;
};

// Where a new text goes in a sorted list: before the first item that sorts after it.
int SortedPosition(const QStringList& items, const QString& text) {
  // Relies on the items being sorted already. Equal texts count as not after the new one, so it
  // goes behind them: adding "apple" to "Apple", "pear" gives 1.
  int i = 0;
  while (i < items.size() && QString::compare(items[i], text, Qt::CaseInsensitive) <= 0) ++i;
  return i;
}

// Index of the first item from `start + 1` on (wrapping) equal to, or starting
// with, the text, without case; -1 when none.
int FindItem(const QStringList& items, int start, const QString& text, bool exact) {
  const int n = static_cast<int>(items.size());
  if (n == 0) return -1;
  // A start of -1 or out of range begins at the first item. With 5 items and start 3, the order is
  // 4, 0, 1, 2, 3, so the start item itself is tried last; for start 4 the remainder below turns 5
  // into 0.
  const int from = start < 0 || start >= n ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (from + k) % n;
    const bool match = exact ? QString::compare(items[i], text, Qt::CaseInsensitive) == 0
                             : items[i].startsWith(text, Qt::CaseInsensitive);
    if (match) return i;
  }
  return -1;
}

// A read-only edit is drawn on the button face, as on the handheld, so that the user
// sees at once which fields take no input.
void ShowReadOnlyLook(QWidget* edit, bool readOnly) {
  // Works on a copy of the widget's present palette, so colours other than the base stay as they
  // are. It sets the window colour again when the edit becomes writable.
  QPalette palette = edit->palette();
  const COLORREF face = readOnly ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
  palette.setColor(QPalette::Base, QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
  edit->setPalette(palette);
}

// The place in the result equals the index in the combo box, so what SortedPosition and FindItem
// return can be used there directly.
QStringList ComboItems(QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

QStringList ListItems(QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

// A null pointer is taken as an empty text, so the message handlers need no test of their own.
const char* TextParam(LPARAM lParam) {
  return lParam ? reinterpret_cast<const char*>(lParam) : "";
}

// A Win32-style copy of an item into a caller's buffer of unknown size.
LRESULT CopyItem(const QString& text, LPARAM buffer) {
  // The size counts the bytes of the converted text, not its characters, and leaves out the
  // closing zero. For "abc" 4 bytes are written and 3 returned, so the caller needs room for one
  // more than the matching length message reports. Without a buffer only the length is returned.
  const std::string bytes = FromQ(text);
  if (buffer) std::memcpy(reinterpret_cast<char*>(buffer), bytes.c_str(), bytes.size() + 1);
  return static_cast<LRESULT>(bytes.size());
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(hwnd);
  if (!window) return 0;
  // Null for a group box, which is not a button to the toolkit; the cases below test for it.
  auto* button = dynamic_cast<QAbstractButton*>(window->widget);
  const DWORD type = ButtonType(window);
  switch (message) {
    case BM_GETCHECK:
      if (auto* check = dynamic_cast<QCheckBox*>(window->widget)) {
        // A partly checked box also counts as checked for isChecked(), so this state has to be
        // asked for first.
        if (check->checkState() == Qt::PartiallyChecked) return BST_INDETERMINATE;
      }
      return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK: {
      // Push buttons and group boxes have no check to set. For a radio button just this one
      // changes: unlike a tap, the message does not clear the others of its group.
      if (!button || !(IsCheckType(type) || IsRadioType(type))) return 0;
      Silent silent(window);
      if (auto* check = dynamic_cast<QCheckBox*>(window->widget)) {
        // The third state needs a three-state type. On a two-state box BST_INDETERMINATE is merely
        // a value other than zero and sets the check.
        check->setCheckState(wParam == BST_INDETERMINATE &&
                                     (type == BS_3STATE || type == BS_AUTO3STATE)
                                 ? Qt::PartiallyChecked
                             : wParam ? Qt::Checked
                                      : Qt::Unchecked);
      } else {
        button->setChecked(wParam == BST_CHECKED);
      }
      return 0;
    }
    case BM_GETSTATE: {
      // The check state fills the low bits and the flags are added above it: checked (1), pushed
      // (4) and focused (8) give 13.
      LRESULT state = ButtonProc(hwnd, BM_GETCHECK, 0, 0);
      if ((button && button->isDown()) || window->highlighted) state |= BST_PUSHED;
      if (window->widget->hasFocus()) state |= BST_FOCUS;
      return state;
    }
    case BM_SETSTATE:
      window->highlighted = wParam != 0;
      window->widget->update();
      return 0;
    case BM_SETSTYLE:
      // The message carries the button styles in the low 16 bits; the high half holds the general
      // window styles and is kept. The widget itself is not replaced, so only what is read from
      // the style later changes, such as the frame of a default button.
      window->style = (window->style & 0xFFFF0000u) | static_cast<DWORD>(wParam & 0xFFFF);
      window->widget->update();
      return 0;
    case BM_CLICK:
      // Follows the path of a tap: an automatic box changes its state, then BN_CLICKED is sent.
      // The handler may destroy the window, so nothing is touched afterwards.
      if (button && button->isEnabled()) button->click();
      return 0;
    case BM_SETIMAGE: {
      // The handle is just stored. The old one goes back to the caller and is not deleted here, so
      // the caller remains responsible for both.
      HBITMAP previous = window->image;
      window->image = reinterpret_cast<HBITMAP>(lParam);
      window->widget->update();
      return reinterpret_cast<LRESULT>(previous);
    }
    case BM_GETIMAGE:
      return reinterpret_cast<LRESULT>(window->image);
    case WM_SETFOCUS:
      // Buttons report the focus on request only, unlike edits and combo boxes, which report it
      // without a style.
      if (window->style & BS_NOTIFY) Notify(window, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (window->style & BS_NOTIFY) Notify(window, BN_KILLFOCUS);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(hwnd);
  if (!window) return 0;
  switch (message) {
    // As with buttons, the old handle is returned and not deleted. The picture shows only if the
    // style's type is SS_BITMAP and nothing was drawn on the control's surface.
    case STM_SETIMAGE: {
      HBITMAP previous = window->image;
      window->image = reinterpret_cast<HBITMAP>(lParam);
      window->widget->update();
      return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE:
      return reinterpret_cast<LRESULT>(window->image);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(hwnd);
  if (!window) return 0;
  // At most one of the two is set, depending on ES_MULTILINE when the widget was made; the cases
  // below branch on it.
  auto* line = dynamic_cast<QLineEdit*>(window->widget);
  auto* multi = dynamic_cast<QPlainTextEdit*>(window->widget);
  switch (message) {
    case WM_SETTEXT: {
      const QString text = ToQ(TextParam(lParam));
      if (line) {
        // A single-line edit tells its parent of a text set by message too.
        line->setText(text);
      } else if (multi) {
        // A multi-line edit, by contrast, reports nothing for a text set by message.
        Silent silent(window);
        multi->setPlainText(text);
      }
      // Looked up again because setText above notifies the parent, whose handler may have
      // destroyed the window.
      if (Window* w = Find(hwnd)) w->text = TextParam(lParam);
      return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      // Brings the window's copy up to date from the widget before the default procedure handles
      // the message.
      window->text = line    ? FromQ(line->text())
                     : multi ? FromQ(multi->toPlainText())
                             : window->text;
      return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case EM_SETSEL: {
      if (!line) return 0;
      const int length = static_cast<int>(line->text().size());
      // Going through the signed type keeps a -1 negative instead of making it a huge position.
      int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
      int end = static_cast<int>(lParam);
      if (start < 0) {
        line->deselect();
        return 0;
      }
      // For "hello", 0 and -1 select all five characters, and an end of 99 is cut to 5. A start
      // beyond the text is cut as well, which puts the caret at the end.
      if (end < 0 || end > length) end = length;
      start = std::min(start, length);
      // An end before the start gives a negative length and selects backwards: 4 and 1 select from
      // 1 to 4 with the caret at 1.
      line->setSelection(start, end - start);
      return 0;
    }
    case EM_GETSEL: {
      int start =
          line ? (line->hasSelectedText() ? line->selectionStart() : line->cursorPosition()) : 0;
      int end = line ? start + static_cast<int>(line->selectedText().size()) : 0;
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
      // The result packs both values into 16 bits each, 1 and 4 giving 0x00040001; the two
      // pointers, either of which may be null, receive the full values.
      return MAKELPARAM(start, end);
    }
    case EM_REPLACESEL:
      // Inserting replaces the selection. There is no Silent here, so the parent gets EN_UPDATE
      // and EN_CHANGE as for typing.
      if (line) line->insert(ToQ(TextParam(lParam)));
      if (multi) multi->insertPlainText(ToQ(TextParam(lParam)));
      return 0;
    case EM_LIMITTEXT:
      // Zero asks for the default limit, the same 30000 that the constructor sets. A multi-line
      // edit takes no limit from this message.
      if (line) line->setMaxLength(wParam ? static_cast<int>(wParam) : 30000);
      return 0;
    case EM_SETREADONLY:
      // The style bit is what counts; RefreshControl carries it over to the widget and its
      // background. That call also compares the texts, but the window's copy follows each change,
      // so typed text is not lost.
      if (wParam) {
        window->style |= ES_READONLY;
      } else {
        window->style &= ~ES_READONLY;
      }
      RefreshControl(window);
      return TRUE;
    case EM_GETLINECOUNT:
      return multi ? multi->document()->blockCount() : 1;
    case WM_SETFOCUS:
      Notify(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      Notify(window, EN_KILLFOCUS);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(hwnd);
  if (!window) return 0;
  auto* combo = dynamic_cast<ComboBox*>(window->widget);
  if (!combo) return DefWindowProc(hwnd, message, wParam, lParam);
  // The sign is kept so that -1 can mean "none" or "from the start". For the find messages this is
  // the item after which the search begins.
  const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  const int count = combo->count();
  switch (message) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      Silent silent(window);
      const QString text = ToQ(TextParam(lParam));
      // Appends unless told otherwise. CB_INSERTSTRING with -1 or an index out of range also lands
      // at the end, and it ignores CBS_SORT, which applies to CB_ADDSTRING alone.
      int at = count;
      if (message == CB_INSERTSTRING && index >= 0 && index <= count) at = index;
      if (message == CB_ADDSTRING && (window->style & CBS_SORT))
        at = SortedPosition(ComboItems(combo), text);
      // Taken before the insertion, which may change it. With entry 2 selected, an insertion at 1
      // moves the selection to 3, an insertion at 3 leaves it at 2, and no selection stays -1.
      const int current = combo->currentIndex();
      // The edit field of an editable combo box keeps its text: adding to the list never
      // changes it, even where the text set last differs from the selected entry.
      const QString typed = combo->lineEdit() ? combo->lineEdit()->text() : QString();
      combo->insertItem(at, text);
      // The list keeps its selection: inserting does not select the first item.
      combo->setCurrentIndex(current < 0 ? -1 : (current >= at ? current + 1 : current));
      // Must come last, because setting the current index can write that entry's text into the
      // edit field.
      if (combo->lineEdit()) combo->lineEdit()->setText(typed);
      return at;
    }
    case CB_DELETESTRING: {
      if (index < 0 || index >= count) return CB_ERR;
      Silent silent(window);
      combo->removeItem(index);
      // Asked anew, since the count taken at the top is now one too high.
      return combo->count();
    }
    case CB_RESETCONTENT: {
      // Emptying the list changes the current index; the parent is not told of a selection that
      // its own message removed.
      Silent silent(window);
      combo->clear();
      if (combo->isEditable()) combo->setEditText("");
      return 0;
    }
    case CB_GETCOUNT:
      return count;
    case CB_GETCURSEL:
      return combo->currentIndex() < 0 ? CB_ERR : combo->currentIndex();
    case CB_SETCURSEL: {
      Silent silent(window);
      // Asking for -1 removes the selection and still answers CB_ERR, just like an index beyond
      // the end. The edit field is emptied along with it.
      if (index < 0 || index >= count) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable()) combo->setEditText("");
        return CB_ERR;
      }
      combo->setCurrentIndex(index);
      return index;
    }
    case CB_GETLBTEXT:
      if (index < 0 || index >= count) return CB_ERR;
      return CopyItem(combo->itemText(index), lParam);
    case CB_GETLBTEXTLEN:
      if (index < 0 || index >= count) return CB_ERR;
      // Converted in the same way as in CopyItem, so this is exactly the number of bytes copied
      // before the closing zero.
      return static_cast<LRESULT>(FromQ(combo->itemText(index)).size());
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
      const int found =
          FindItem(ComboItems(combo), index, ToQ(TextParam(lParam)), message == CB_FINDSTRINGEXACT);
      return found < 0 ? CB_ERR : found;
    }
    case CB_SELECTSTRING: {
      // Matches the beginning of an entry, starting after the given index. When nothing matches,
      // the selection stays as it was.
      const int found = FindItem(ComboItems(combo), index, ToQ(TextParam(lParam)), false);
      if (found < 0) return CB_ERR;
      Silent silent(window);
      combo->setCurrentIndex(found);
      return found;
    }
    case CB_SETITEMDATA:
      if (index < 0 || index >= count) return CB_ERR;
      // Stored as a 64-bit number so that a pointer kept as item data survives. An item without
      // data reads back as 0.
      combo->setItemData(index, QVariant::fromValue<qlonglong>(lParam), Qt::UserRole);
      return TRUE;
    case CB_GETITEMDATA:
      if (index < 0 || index >= count) return CB_ERR;
      return static_cast<LRESULT>(combo->itemData(index, Qt::UserRole).toLongLong());
    case CB_SHOWDROPDOWN:
      if (wParam) {
        // Opening by message runs the same override as a tap, so CBN_DROPDOWN is sent here too.
        // The parent may destroy the window meanwhile, so nothing is read after the call.
        combo->showPopup();
      } else {
        combo->hidePopup();
      }
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return combo->Dropped() ? TRUE : FALSE;
    case CB_SETDROPPEDWIDTH:
      if (!combo->view()) return CB_ERR;
      combo->view()->setMinimumWidth(static_cast<int>(wParam));
      // The list is not reported as narrower than its field: asking for 80 on a field 120 wide
      // returns 120.
      return std::max(static_cast<int>(wParam), combo->width());
    case CB_GETDROPPEDWIDTH:
      return combo->view() ? std::max(combo->view()->minimumWidth(), combo->width()) : CB_ERR;
    case CB_LIMITTEXT:
      if (combo->lineEdit())
        combo->lineEdit()->setMaxLength(wParam ? static_cast<int>(wParam) : 30000);
      return TRUE;
    case WM_SETTEXT: {
      const QString text = ToQ(TextParam(lParam));
      Silent silent(window);
      // An editable box accepts any text. A plain list can only select an entry that equals it,
      // ignoring case; without one the selection stays and CB_ERR is returned.
      if (combo->isEditable()) {
        combo->setEditText(text);
      } else {
        const int found = FindItem(ComboItems(combo), -1, text, true);
        if (found < 0) return CB_ERR;
        combo->setCurrentIndex(found);
      }
      return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      window->text = FromQ(combo->currentText());
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
      Notify(window, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      Notify(window, CBN_KILLFOCUS);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(hwnd);
  if (!window) return 0;
  auto* list = dynamic_cast<QListWidget*>(window->widget);
  if (!list) return DefWindowProc(hwnd, message, wParam, lParam);
  const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  const int count = list->count();
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      Silent silent(window);
      const QString text = ToQ(TextParam(lParam));
      // The same rules as for a combo box: a bad index appends, and LBS_SORT affects LB_ADDSTRING
      // only.
      int at = count;
      if (message == LB_INSERTSTRING && index >= 0 && index <= count) at = index;
      if (message == LB_ADDSTRING && (window->style & LBS_SORT))
        at = SortedPosition(ListItems(list), text);
      list->insertItem(at, text);
      return at;
    }
    case LB_DELETESTRING: {
      if (index < 0 || index >= count) return LB_ERR;
      Silent silent(window);
      // takeItem hands the item over to the caller, so it has to be deleted here.
      delete list->takeItem(index);
      return list->count();
    }
    case LB_RESETCONTENT: {
      Silent silent(window);
      list->clear();
      return 0;
    }
    case LB_GETCOUNT:
      return count;
    case LB_GETCURSEL:
      // The current row may be one that is not selected, for example after the user has switched
      // it off in a list with multiple selection; it then counts as no selection.
      return list->currentRow() < 0 || !list->currentItem()->isSelected() ? LB_ERR
                                                                          : list->currentRow();
    case LB_SETCURSEL: {
      Silent silent(window);
      if (index < 0 || index >= count) {
        // A bad index clears the selection as well. With 3 items, -1 clears and returns 0, while 5
        // clears and returns LB_ERR.
        list->setCurrentRow(-1);
        list->clearSelection();
        return index < 0 ? 0 : LB_ERR;
      }
      list->setCurrentRow(index);
      // Brings the chosen item into view if it is scrolled out.
      list->scrollToItem(list->item(index));
      return index;
    }
    case LB_GETSEL:
      if (index < 0 || index >= count) return LB_ERR;
      return list->item(index)->isSelected() ? 1 : 0;
    case LB_SETSEL: {
      if (!(window->style & LBS_MULTIPLESEL)) return LB_ERR;
      // Here the item comes in lParam, and wParam says whether to select or deselect it; -1 stands
      // for all items.
      const int entry = static_cast<int>(lParam);
      if (entry < -1 || entry >= count) return LB_ERR;
      Silent silent(window);
      // With 4 items, -1 runs from 0 to 3 and an entry of 2 handles just 2. In an empty list -1
      // passes the check above and the loop does nothing.
      for (int i = entry < 0 ? 0 : entry; i < (entry < 0 ? count : entry + 1); ++i)
        list->item(i)->setSelected(wParam != 0);
      return 0;
    }
    case LB_GETSELCOUNT:
      if (!(window->style & LBS_MULTIPLESEL)) return LB_ERR;
      return static_cast<LRESULT>(list->selectedItems().size());
    case LB_GETTEXT:
      if (index < 0 || index >= count) return LB_ERR;
      return CopyItem(list->item(index)->text(), lParam);
    case LB_GETTEXTLEN:
      if (index < 0 || index >= count) return LB_ERR;
      return static_cast<LRESULT>(FromQ(list->item(index)->text()).size());
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
      const int found =
          FindItem(ListItems(list), index, ToQ(TextParam(lParam)), message == LB_FINDSTRINGEXACT);
      return found < 0 ? LB_ERR : found;
    }
    case LB_SELECTSTRING: {
      const int found = FindItem(ListItems(list), index, ToQ(TextParam(lParam)), false);
      if (found < 0) return LB_ERR;
      Silent silent(window);
      list->setCurrentRow(found);
      return found;
    }
    case LB_SETITEMDATA:
      if (index < 0 || index >= count) return LB_ERR;
      list->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(lParam));
      return TRUE;
    case LB_GETITEMDATA:
      if (index < 0 || index >= count) return LB_ERR;
      return static_cast<LRESULT>(list->item(index)->data(Qt::UserRole).toLongLong());
    case LB_GETTOPINDEX: {
      // Takes the item under the upper left corner of the visible area. An empty list has none
      // there and gives 0.
      const QModelIndex top = list->indexAt(QPoint(1, 1));
      return top.isValid() ? top.row() : 0;
    }
    case LB_SETTOPINDEX:
      if (index < 0 || index >= count) return LB_ERR;
      list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
      return 0;
    case WM_SETFOCUS:
      if (window->style & LBS_NOTIFY) Notify(window, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (window->style & LBS_NOTIFY) Notify(window, LBN_KILLFOCUS);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

QImage* DrawableStaticSurface(Window* window) {
  // At least 1 by 1, so that the surface is not null: StaticText takes a surface that is not null
  // as the sign that the control was drawn on.
  const QSize size(std::max(window->widget->width(), 1), std::max(window->widget->height(), 1));
  // A new image is made only after a change of size. The old drawing is kept at the top left:
  // growing from 100 to 120 wide adds 20 white columns, and shrinking cuts. The returned pointer
  // leads into the Window, so it must not outlive it.
  if (window->surface.size() != size) {
    QImage surface(size, QImage::Format_RGB32);
    surface.fill(Qt::white);
    if (!window->surface.isNull()) {
      QPainter painter(&surface);
      painter.drawImage(0, 0, window->surface);
    }
    // The painter's block has ended by now, so nothing is still drawing into the image when it is
    // handed over.
    window->surface = surface;
  }
  return &window->surface;
}

bool KindFromClassName(const char* className, Kind* kind) {
  // Class names are compared without case, so the names below have to be written in lower case.
  // For an unknown name the result is false and *kind keeps its value.
  const QString name = QString::fromLatin1(className).toLower();
  if (name == "button") {
    *kind = Kind::Button;
  } else if (name == "static") {
    *kind = Kind::Static;
  } else if (name == "edit") {
    *kind = Kind::Edit;
  } else if (name == "combobox") {
    *kind = Kind::ComboBox;
  } else if (name == "listbox") {
    *kind = Kind::ListBox;
  } else if (name == "syslistview32") {
    *kind = Kind::ListView;
  } else if (name == "systreeview32") {
    *kind = Kind::TreeView;
  } else if (name == "msctls_progress32") {
    *kind = Kind::Progress;
  } else if (name == "mfcgridctrl") {
    *kind = Kind::Grid;
  } else if (name == "#32770") {
    *kind = Kind::Dialog;
  } else {
    return false;
  }
  return true;
}

// The procedures above are local to this unit and are reached through this choice. Plain windows,
// and any kind not listed, get the default procedure.
WNDPROC ClassProcFor(Kind kind) {
  switch (kind) {
    case Kind::Button:
      return &ButtonProc;
    case Kind::Static:
      return &StaticProc;
    case Kind::Edit:
      return &EditProc;
    case Kind::ComboBox:
      return &ComboProc;
    case Kind::ListBox:
      return &ListBoxProc;
    case Kind::ListView:
    case Kind::TreeView:
    case Kind::Progress:
      return &CommonControlProc;
    case Kind::Grid:
      return &GridProc;
    case Kind::Dialog:
      return &DefDlgProc;
    case Kind::Plain:
    default:
      return &DefWindowProc;
  }
}

// Picks the widget class from the kind and style alone. Text, alignment and the read-only state
// are applied by RefreshControl and the font by ApplyFontToWidget. A widget made with a parent is
// owned by it.
QWidget* CreateControlWidget(Window* window, QWidget* parent) {
  const HWND hwnd = window->handle;
  switch (window->kind) {
    case Kind::Button: {
      const DWORD type = ButtonType(window);
      // A check box with BS_PUSHLIKE is to look like a push button, so it goes on to the end of
      // this case and becomes a checkable PushButton.
      if (IsCheckType(type) && !(window->style & BS_PUSHLIKE)) return new CheckButton(hwnd, parent);
      if (IsRadioType(type)) return new RadioButton(hwnd, parent);
      if (type == BS_GROUPBOX) {
        auto* group = new QGroupBox(parent);
        // The frame encloses controls that are its siblings, not its children. It lets taps
        // through so that it does not block those lying beneath it.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        group->setFocusPolicy(Qt::NoFocus);
        return group;
      }
      auto* button = new PushButton(hwnd, parent);
      button->setCheckable(IsCheckType(type));
      return button;
    }
    case Kind::Static:
      return new StaticText(hwnd, parent);
    case Kind::Edit:
      if (window->style & ES_MULTILINE) return new TextEdit(hwnd, parent);
      return new LineEdit(hwnd, parent);
    case Kind::ComboBox:
      // The low two bits hold the combo box type; every type except CBS_DROPDOWNLIST gets an edit
      // field. The choice is made once, when the widget is created.
      return new ComboBox(hwnd, parent, (window->style & 0x3) != CBS_DROPDOWNLIST);
    case Kind::ListBox:
      return new ListBox(hwnd, parent, (window->style & LBS_MULTIPLESEL) != 0);
    case Kind::Grid:
      return CreateGridWidget(window, parent);
    default:
      return CreateCommonControlWidget(window, parent);
  }
}

QFont WindowFont(Window* window) {
  if (window->font) return FontFromHandle(window->font);
  // Climbs from parent to parent and takes the first font set. A window that is not a child is
  // still asked for its font but ends the climb, so a dialog does not inherit from the window that
  // owns it.
  for (Window* w = Find(window->parent); w; w = w->child ? Find(w->parent) : nullptr) {
    if (w->font) return FontFromHandle(w->font);
  }
  return DialogFont(8, "");
}

void ApplyFontToWidget(Window* window) {
  if (!window->widget) return;
  window->widget->setFont(WindowFont(window));
  if (window->kind == Kind::ComboBox) {
    // A combo box shows its closed height whatever the template gives for its list.
    auto* combo = static_cast<QComboBox*>(window->widget);
    // The size hint depends on the font, so this has to follow setFont. The width is left as it
    // is.
    combo->resize(combo->width(), combo->sizeHint().height());
  }
}

// Carries the state held in the Window over to its widget. It may be called repeatedly, and the
// parent hears nothing of the changes it makes.
void RefreshControl(Window* window) {
  QWidget* widget = window->widget;
  if (!widget) return;
  Silent silent(window);
  // Copied up front, because setting an edit's text runs its change handler, which writes
  // window->text again.
  const QString text = ToQ(window->text);
  switch (window->kind) {
    case Kind::Button:
      if (auto* group = dynamic_cast<QGroupBox*>(widget)) {
        group->setTitle(StripMnemonics(text));
      } else if (auto* button = dynamic_cast<QAbstractButton*>(widget)) {
        // A PushButton paints its text straight from the Window, so the update at the end is
        // enough. Check and radio buttons draw themselves and need their own copy, mnemonic mark
        // included.
        if (!dynamic_cast<PushButton*>(widget)) button->setText(text);
      }
      break;
    case Kind::Static:
      static_cast<StaticText*>(widget)->Configure(window);
      break;
    case Kind::Edit:
      ShowReadOnlyLook(widget, window->style & ES_READONLY);
      if (auto* line = dynamic_cast<QLineEdit*>(widget)) {
        line->setReadOnly(window->style & ES_READONLY);
        line->setEchoMode((window->style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
        line->setFrame((window->style & WS_BORDER) || (window->exStyle & WS_EX_CLIENTEDGE));
        // The low two bits hold the alignment; anything but ES_CENTER and ES_RIGHT means left.
        const DWORD align = window->style & 0x3;
        line->setAlignment(align == ES_CENTER  ? Qt::AlignHCenter | Qt::AlignVCenter
                           : align == ES_RIGHT ? Qt::AlignRight | Qt::AlignVCenter
                                               : Qt::AlignLeft | Qt::AlignVCenter);
        // Added once and owned by the edit, so repeated calls do not pile up validators. The
        // pattern also accepts an empty field, so the user can delete all digits.
        if ((window->style & ES_NUMBER) && !line->validator()) {
          line->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), line));
        }
        // Setting even the same text would move the caret to the end and drop the selection, so
        // equal text is left alone.
        if (line->text() != text) line->setText(text);
      } else if (auto* multi = dynamic_cast<QPlainTextEdit*>(widget)) {
        multi->setReadOnly(window->style & ES_READONLY);
        // The same care as above: replacing the text would also discard the undo history.
        if (multi->toPlainText() != text) multi->setPlainText(text);
      }
      break;
    case Kind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(widget);
      // For a box without an edit field the window's text is not applied here; its selection alone
      // decides what it shows.
      if (combo->isEditable() && combo->currentText() != text) combo->setEditText(text);
      break;
    }
    default:
      break;
  }
  widget->update();
}

}  // namespace platform::ui::internal
