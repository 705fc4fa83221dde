// What a scripted user sees of the user interface.
#include "platform/ui/automation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/ui/internal_qt.h"

namespace platform::ui {

using namespace internal;

int PendingPostedMessages() {
  return PostedCount();
}

std::vector<HWND> TopLevelWindows() {
  return OnUi(nullptr, []() -> std::vector<HWND> {
    std::vector<HWND> windows;
    if (!DisplayHost()) return windows;
    // The display's children are in stacking order, bottom first.
    for (QObject* child : DisplayHost()->children()) {
      auto* widget = qobject_cast<QWidget*>(child);
      if (!widget || !widget->isVisible()) continue;
      Window* window = FromWidget(widget);
      if (window && !window->child && window->frame == widget) windows.push_back(window->handle);
    }
    return windows;
  });
}

bool SaveDisplayImage(const char* nativePath) {
  if (!nativePath || !IsInitialized()) return false;
  const QString path = QString::fromUtf8(nativePath);
  return OnUi(nullptr, [&path]() -> bool {
    QWidget* display = DisplayHost();
    QImage image = display->grab().toImage();
    QPainter painter(&image);
    // Open menus and drop-down lists are windows of their own: drawn where they stand.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top == display || !top->isVisible()) continue;
      if (!(top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip)) continue;
      const QPoint at = display->mapFromGlobal(top->mapToGlobal(QPoint(0, 0)));
      painter.drawPixmap(at, top->grab());
    }
    painter.end();
    return image.save(path, "PNG");
  });
}

namespace {

// Texts a control draws itself: static texts of the text kinds, buttons with text.
bool IsTextStatic(DWORD style) {
  const DWORD type = style & SS_TYPEMASK;
  return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP ||
         type == 0x000B;  // SS_SIMPLE
}

// What a text drawn in `room` with `flags` needs beyond it; empty when it fits. A line
// whose baseline lies inside the room is readable even when a descender is cut.
std::string Overflow(const QFontMetrics& metrics, const QRect& room, int flags,
                     const QString& text) {
  const QRect needed = metrics.boundingRect(room, flags, text);
  if (needed.width() > room.width()) {
    return "needs " + std::to_string(needed.width()) + " px of width, has " +
           std::to_string(room.width());
  }
  const int lines = std::max(
      1, (needed.height() + metrics.lineSpacing() / 2) / std::max(1, metrics.lineSpacing()));
  const int lastBaseline = (lines - 1) * metrics.lineSpacing() + metrics.ascent();
  if (lastBaseline > room.height()) {
    return "needs " + std::to_string(lines) + " line(s), " + std::to_string(needed.height()) +
           " px of height, has " + std::to_string(room.height());
  }
  return std::string();
}

std::string SizeText(const QRect& r) {
  return std::to_string(r.left()) + "," + std::to_string(r.top()) + " " +
         std::to_string(r.width()) + "x" + std::to_string(r.height());
}

// A result that rounds to zero is shown 0.000, never "-0.000".
bool ShowsNegativeZero(const QString& text) {
  static const QRegularExpression negativeZero("(?<![0-9.])-0\\.0+(?![0-9])");
  return negativeZero.match(text).hasMatch();
}

struct Checker {
  std::vector<LayoutFault>* faults;
  Window* top = nullptr;

  void Add(Window* control, const QString& text, const std::string& what) {
    LayoutFault fault;
    fault.templateId = top->templateId;
    fault.messageBox = top->messageBox;
    fault.window = top->text;
    fault.controlId = control && control != top ? control->id : 0;
    fault.text = FromQ(text);
    fault.what = what;
    faults->push_back(fault);
  }

  void Text(Window* control, const QRect& room, int flags, const QString& text, const QFont& font) {
    if (text.trimmed().isEmpty()) return;
    Value(control, text);
    const std::string overflow = Overflow(QFontMetrics(font), room, flags, text);
    if (!overflow.empty()) Add(control, text, "text clipped: " + overflow);
  }

  void Value(Window* control, const QString& text) {
    if (ShowsNegativeZero(text)) Add(control, text, "a value that rounds to zero shown negative");
  }

  void Control(Window* control) {
    QWidget* widget = control->widget;
    if (!widget) return;
    const QString text = ToQ(control->text);
    switch (control->kind) {
      case Kind::Static: {
        if (!control->surface.isNull() || !IsTextStatic(control->style)) return;
        const DWORD type = control->style & SS_TYPEMASK;
        int flags = type == SS_LEFTNOWORDWRAP ? Qt::AlignLeft | Qt::AlignTop
                                              : Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        if (type == SS_CENTER) flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        if (type == SS_RIGHT) flags = Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap;
        const QString shown = (control->style & SS_NOPREFIX) ? text : StripMnemonics(text);
        Text(control, widget->rect(), flags, shown, widget->font());
        return;
      }
      case Kind::Button: {
        const DWORD type = control->style & 0x0F;
        if (auto* group = dynamic_cast<QGroupBox*>(widget)) {
          const QString title = group->title();
          const int needed = QFontMetrics(group->font()).horizontalAdvance(title) + 8;
          if (!title.trimmed().isEmpty() && needed > group->width())
            Add(control, title,
                "title clipped: needs " + std::to_string(needed) + " px, has " +
                    std::to_string(group->width()));
          return;
        }
        if (type == BS_OWNERDRAW || ((control->style & BS_BITMAP) && BitmapImage(control->image)))
          return;
        if (auto* box = dynamic_cast<QCheckBox*>(widget);
            box || dynamic_cast<QRadioButton*>(widget)) {
          auto* button = static_cast<QAbstractButton*>(widget);
          if (button->text().trimmed().isEmpty()) return;
          QStyleOptionButton option;
          option.initFrom(button);
          option.text = button->text();
          const QRect contents = button->style()->subElementRect(
              box ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
          Text(control, contents, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
               button->text(), button->font());
          return;
        }
        // Push buttons draw their text centred, wrapped, 2 pixels in from each side.
        Text(control, widget->rect().adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap,
             StripMnemonics(text), widget->font());
        return;
      }
      case Kind::Edit: {
        // A field the surveyor types into scrolls its text as he types; one that only
        // shows a number (read-only or greyed: a coordinate, a result) must show all of it.
        // A long name in such a field scrolls as the surveyor typed it.
        auto* line = dynamic_cast<QLineEdit*>(widget);
        if (!line || !(line->isReadOnly() || !line->isEnabled())) return;
        static const QRegularExpression number("^\\s*[-+]?[0-9][0-9.,]*\\s*$");
        if (!number.match(line->displayText()).hasMatch()) {
          Value(control, line->displayText());
          return;
        }
        QStyleOptionFrame option;
        option.initFrom(line);
        option.lineWidth = line->hasFrame() ? line->style()->pixelMetric(
                                                  QStyle::PM_DefaultFrameWidth, &option, line)
                                            : 0;
        QRect room = line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line);
        room = room.marginsRemoved(line->textMargins());
        room.adjust(2, 0, -2, 0);  // the toolkit's margin on either side of an edit's text
        const QString shown = line->displayText();
        Value(control, shown);
        const int needed = QFontMetrics(line->font()).horizontalAdvance(shown);
        if (!shown.trimmed().isEmpty() && needed > room.width())
          Add(control, shown,
              "value clipped: needs " + std::to_string(needed) + " px, has " +
                  std::to_string(room.width()));
        return;
      }
      case Kind::ComboBox: {
        auto* combo = dynamic_cast<QComboBox*>(widget);
        if (!combo || combo->isEditable() || combo->currentText().trimmed().isEmpty()) return;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, combo);
        const int needed = QFontMetrics(combo->font()).horizontalAdvance(combo->currentText());
        if (needed > room.width())
          Add(control, combo->currentText(),
              "choice clipped: needs " + std::to_string(needed) + " px, has " +
                  std::to_string(room.width()));
        return;
      }
      case Kind::ListView: {
        auto* list = dynamic_cast<QTreeWidget*>(widget);
        if (!list) return;
        const QFontMetrics metrics(list->font());
        const int margin =
            list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        for (int c = 0; c < list->columnCount(); ++c) {
          const int room = list->columnWidth(c);
          if (room <= 0 || list->isColumnHidden(c)) continue;  // a column kept out of sight
          if (!list->header()->isHidden()) {
            const QString title = list->headerItem()->text(c);
            const int needed =
                metrics.horizontalAdvance(title) +
                2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list->header());
            if (!title.trimmed().isEmpty() && needed > room)
              Add(control, title,
                  "column title clipped: needs " + std::to_string(needed) + " px, has " +
                      std::to_string(room));
          }
          for (int r = 0; r < list->topLevelItemCount(); ++r) {
            const QString cell = list->topLevelItem(r)->text(c);
            Value(control, cell);
            const int needed =
                metrics.horizontalAdvance(cell) + 2 * margin +
                (list->topLevelItem(r)->icon(c).isNull() ? 0 : list->iconSize().width() + 4);
            if (!cell.trimmed().isEmpty() && needed > room) {
              Add(control, cell,
                  "cell clipped (row " + std::to_string(r) + ", column " + std::to_string(c) +
                      "): needs " + std::to_string(needed) + " px, has " + std::to_string(room));
              break;  // one a column is enough
            }
          }
        }
        return;
      }
      case Kind::Grid:
        ClippedGridCells(widget, [&](const QString& cell, const std::string& what) {
          Add(control, cell, what);
        });
        return;
      default:
        return;
    }
  }

  // The texts the window painted itself on one line (a title bar): each must fit its box.
  void Painted(Window* window) {
    for (const PaintedClip& clip : PaintedClips(window->handle)) {
      Add(window, ToQ(clip.text),
          "painted text clipped: needs " + std::to_string(clip.needed) + " px of width, has " +
              std::to_string(clip.room));
    }
  }

  // The controls of a window, the children first, each inside its window.
  void Walk(Window* window, QWidget* client) {
    for (HWND hwnd : window->children) {
      Window* control = Find(hwnd);
      if (!control || !control->frame || !control->frame->isVisible()) continue;
      const QRect at(control->frame->mapTo(client, QPoint(0, 0)), control->frame->size());
      if (!client->rect().contains(at) && at.intersects(client->rect())) {
        Add(control, ToQ(control->text),
            "control outside its window: at " + SizeText(at) + ", the window's client area " +
                SizeText(client->rect()));
      }
      if (!at.intersects(client->rect())) continue;  // scrolled out of sight, or parked
      // Inside a window that leaves the display, a control may lie beyond its edge.
      QWidget* display = DisplayHost();
      const QRect onDisplay(control->frame->mapTo(display, QPoint(0, 0)), control->frame->size());
      if (!display->rect().contains(onDisplay) && client->rect().contains(at)) {
        Add(control, ToQ(control->text),
            "control beyond the display's edge: at " + SizeText(onDisplay) + ", the display " +
                SizeText(display->rect()));
      }
      Control(control);
      Painted(control);
      Walk(control, client);
    }
  }
};

}  // namespace

std::vector<LayoutFault> FindLayoutFaults() {
  return OnUi(nullptr, []() -> std::vector<LayoutFault> {
    std::vector<LayoutFault> faults;
    QWidget* display = DisplayHost();
    if (!display) return faults;
    Checker checker{&faults};
    const QRect screen(display->mapToGlobal(QPoint(0, 0)), display->size());
    for (HWND hwnd : TopLevelWindows()) {
      Window* window = Find(hwnd);
      if (!window || !window->frame) continue;
      checker.top = window;
      const QRect at = window->frame->geometry();
      if (!display->rect().contains(at)) {
        checker.Add(window, ToQ(window->text),
                    "window leaves the display: at " + SizeText(at) + ", the display " +
                        SizeText(display->rect()));
      }
      checker.Painted(window);
      if (window->widget) checker.Walk(window, window->widget);
    }
    // Menus and drop-down lists are windows of their own.
    Window none;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top == display || !top->isVisible() || top->windowType() != Qt::Popup) continue;
      auto* menu = qobject_cast<QMenu*>(top);
      none.text = menu ? "menu" : "lista";
      checker.top = &none;
      const QRect at(top->mapToGlobal(QPoint(0, 0)), top->size());
      if (!screen.contains(at)) {
        const QRect local(at.topLeft() - screen.topLeft(), at.size());
        // A menu is named by its title, or its first entry when it has none.
        QString name = menu ? menu->title() : QString();
        if (menu && name.isEmpty() && !menu->actions().isEmpty())
          name = menu->actions().first()->text();
        checker.Add(nullptr, name,
                    std::string(menu ? "menu" : "drop-down list") + " leaves the display: at " +
                        SizeText(local) + ", the display " + SizeText(display->rect()));
      }
      if (!menu) continue;
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->text().startsWith(' '))
          checker.Add(nullptr, action->text(), "menu entry starts with a blank");
      }
    }
    return faults;
  });
}

void* DisplayWidget() {
  return DisplayHost();
}

namespace {

// A window's text on one line.
std::string TextOf(HWND hwnd) {
  char text[512] = "";
  GetWindowText(hwnd, text, sizeof text);
  std::string line = text;
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  return line;
}

// What is shown now: the innermost modal window (the top window when none runs), the
// texts of its edit and combo boxes, and the focused control.
std::string StateNow() {
  std::string state;
  HWND window = InnermostModalWindow();
  if (!window) {
    const std::vector<HWND> tops = TopLevelWindows();
    if (!tops.empty()) window = tops.back();
  }
  if (window) {
    state += "window " + std::to_string(WindowTemplateId(window)) + " " +
             (IsMessageBoxWindow(window) ? "box" : "dialog") + " " + TextOf(window) + "\n";
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char kind[32] = "";
      GetClassName(child, kind, sizeof kind);
      if (std::strcmp(kind, "Edit") != 0 && std::strcmp(kind, "ComboBox") != 0) continue;
      state += "field " + std::to_string(GetDlgCtrlID(child)) + " " + TextOf(child) + "\n";
    }
  }
  if (HWND focus = GetFocus()) {
    state += "focus " + std::to_string(GetDlgCtrlID(focus)) + " " + TextOf(focus) + "\n";
  }
  return state;
}

}  // namespace

void StartStateReport(const std::string& nativePath) {
  if (!IsInitialized()) return;
  OnUi(nullptr, [nativePath] {
    // One report at a time: a new call replaces the running one, an empty path stops it.
    static QTimer* timer = nullptr;
    delete timer;
    timer = nullptr;
    if (nativePath.empty()) return true;
    timer = new QTimer(qApp);
    auto last = std::make_shared<std::string>();
    // Looked at ten times a second; written whole (a temporary file renamed over the
    // report) only when it changed, so that a reader never sees half of it.
    QObject::connect(timer, &QTimer::timeout, [nativePath, last] {
      const std::string state = StateNow();
      if (state == *last) return;
      const std::string temporary = nativePath + ".tmp";
      std::FILE* file = std::fopen(temporary.c_str(), "wb");
      if (!file) return;
      const bool written = std::fwrite(state.data(), 1, state.size(), file) == state.size();
      if (std::fclose(file) == 0 && written &&
          std::rename(temporary.c_str(), nativePath.c_str()) == 0)
        *last = state;
    });
    timer->start(100);
    return true;
  });
}

}  // namespace platform::ui
