// Message boxes shown inside the display: icon, text and the buttons of the
// box's type, run in a modal loop of their own over their owner.
#include "platform/base/messagebox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/settings.h"
#include "platform/ui/internal_qt.h"

namespace platform::ui {
namespace internal {
namespace {

constexpr int kMargin = 8;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 22;
constexpr int kButtonGap = 6;

struct BoxButton {
  int id;
  const char* text;
};

// The buttons of each box type, in the handheld's Spanish.
std::vector<BoxButton> ButtonsFor(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{IDOK, "Aceptar"}, {IDCANCEL, "Cancelar"}};
    case 2:  // abort, retry, ignore
      return {{IDABORT, "Anular"}, {IDRETRY, "Reintentar"}, {IDIGNORE, "Omitir"}};
    case MB_YESNOCANCEL:
      return {{IDYES, "Sí"}, {IDNO, "No"}, {IDCANCEL, "Cancelar"}};
    case MB_YESNO:
      return {{IDYES, "Sí"}, {IDNO, "No"}};
    case 5:  // retry, cancel
      return {{IDRETRY, "Reintentar"}, {IDCANCEL, "Cancelar"}};
    default:
      return {{IDOK, "Aceptar"}};
  }
}

QImage IconFor(UINT type) {
  const UINT icon = type & MB_ICONMASK;
  if (icon == 0) return QImage();
  QImage image(kIconSize, kIconSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font("Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setBold(true);
  font.setPixelSize(22);
  painter.setFont(font);
  const QRectF circle(2, 2, kIconSize - 4, kIconSize - 4);
  if (icon == MB_ICONEXCLAMATION) {
    QPainterPath triangle;
    triangle.moveTo(kIconSize / 2.0, 2);
    triangle.lineTo(kIconSize - 2, kIconSize - 3);
    triangle.lineTo(2, kIconSize - 3);
    triangle.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 220, 0));
    painter.drawPath(triangle);
    painter.drawText(QRectF(0, 6, kIconSize, kIconSize - 8), Qt::AlignCenter, "!");
    return image;
  }
  const bool stop = icon == MB_ICONHAND;
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(stop ? QColor(220, 0, 0) : QColor(0, 64, 200));
  painter.drawEllipse(circle);
  painter.setPen(QPen(Qt::white, 3));
  if (stop) {
    painter.drawLine(QPointF(10, 10), QPointF(22, 22));
    painter.drawLine(QPointF(22, 10), QPointF(10, 22));
  } else {
    painter.drawText(circle, Qt::AlignCenter, icon == MB_ICONQUESTION ? "?" : "i");
  }
  return image;
}

int ShowBoxOnUi(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  if (!Find(owner)) owner = GetActiveWindow();
  if (Window* o = Find(owner)) owner = TopLevelOf(o)->handle;
  const std::vector<BoxButton> buttons = ButtonsFor(type);
  const QImage icon = IconFor(type);
  const QFont font = DialogFont(8, "");
  const QFontMetrics metrics(font);

  const int width = std::min(DisplayWidth() - 2 * kMargin, 224);
  const int textLeft = icon.isNull() ? kMargin : kMargin + kIconSize + kMargin;
  const int textWidth = width - 2 - textLeft - kMargin;
  const QRect textBounds =
      metrics.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, ToQ(text));
  const int contentHeight = std::max(icon.isNull() ? 0 : kIconSize, textBounds.height());
  const int clientHeight = kMargin + contentHeight + kMargin + kButtonHeight + kMargin;
  const DWORD style = WS_POPUP | WS_CAPTION | WS_BORDER;
  const QMargins margins = NonClientMargins(style);
  const int height = std::min(clientHeight + margins.top() + margins.bottom(), DisplayHeight());
  const int x = (DisplayWidth() - width) / 2;
  const int y = std::max(0, (DisplayHeight() - height) / 2);

  const HWND box =
      CreateWindowRecord(Kind::Dialog, 0, caption.c_str(), style, x, y, width, height, owner, 0);
  if (!box) return IDCANCEL;
  Window* window = Find(box);
  window->messageBox = true;
  LOGFONT logFont{};
  logFont.lfHeight = -font.pixelSize();
  logFont.lfWeight = FW_NORMAL;
  logFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  std::snprintf(logFont.lfFaceName, sizeof logFont.lfFaceName, "Sans Serif");
  window->ownedFont = CreateFontIndirect(&logFont);
  window->font = window->ownedFont;
  ApplyFontToWidget(window);

  HBITMAP iconBitmap = nullptr;
  if (!icon.isNull()) {
    iconBitmap = CreateCompatibleBitmap(nullptr, kIconSize, kIconSize);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, iconBitmap);
    QImage copy = icon;
    HDC source = CreateImageDC(&copy);
    BitBlt(dc, 0, 0, kIconSize, kIconSize, source, 0, 0, SRCCOPY);
    DeleteImageDC(source);
    SelectObject(dc, old);
    DeleteDC(dc);
    HWND picture = CreateWindowRecord(Kind::Static, 0, "", WS_CHILD | WS_VISIBLE | SS_BITMAP,
                                      kMargin, kMargin, kIconSize, kIconSize, box, IDC_STATIC);
    Dispatch(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(iconBitmap));
  }
  HWND label = CreateWindowRecord(Kind::Static, 0, text.c_str(),
                                  WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, textLeft, kMargin,
                                  textWidth, contentHeight, box, IDC_STATIC);
  RefreshControl(Find(label));
  const int count = static_cast<int>(buttons.size());
  const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  int bx = (width - 2 - rowWidth) / 2;
  const int by = kMargin + contentHeight + kMargin;
  // The default button takes Enter and the focus: the first unless the type names another.
  const int defaultIndex = std::min(static_cast<int>((type & MB_DEFMASK) >> 8), count - 1);
  for (int i = 0; i < count; ++i) {
    const DWORD buttonStyle =
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND button = CreateWindowRecord(Kind::Button, 0, buttons[i].text, buttonStyle, bx, by,
                                     kButtonWidth, kButtonHeight, box, buttons[i].id);
    RefreshControl(Find(button));
    bx += kButtonWidth + kButtonGap;
  }
  for (HWND child : Find(box)->children)
    Dispatch(child, WM_SETFONT, reinterpret_cast<WPARAM>(window->font), FALSE);
  window->defaultId = buttons[defaultIndex].id;
  const bool hasCancel = std::any_of(buttons.begin(), buttons.end(),
                                     [](const BoxButton& b) { return b.id == IDCANCEL; });
  const int onlyButton = count == 1 ? buttons.front().id : 0;
  window->handler = [box, buttons, hasCancel, onlyButton](UINT message, WPARAM wParam, LPARAM,
                                                          LRESULT*) {
    if (message == WM_CLOSE) message = WM_COMMAND, wParam = IDCANCEL;
    if (message != WM_COMMAND) return false;
    int id = LOWORD(wParam);
    // Escape answers Cancel, or the only button of a one-button box; otherwise nothing.
    if (id == IDCANCEL && !hasCancel) {
      if (!onlyButton) return true;
      id = onlyButton;
    }
    for (const BoxButton& b : buttons) {
      if (b.id == id) EndModalLoopNow(box, id);
    }
    return true;
  };
  SetFocus(GetDlgItem(box, buttons[defaultIndex].id));
  const int result = RunModalLoop(box);
  if (iconBitmap) DeleteObject(iconBitmap);
  return result;
}

int BoxHandler(HWND owner, const char* text, const char* caption, UINT type) {
  return ShowMessageBox(owner, text, caption, type);
}

// Setting ConsoleMessageBoxes=1: every box is written to the standard error and answered
// the way a user dismisses it (OK, No, Cancel), for runs that nobody watches.
int ConsoleBoxHandler(HWND, const char* text, const char* caption, UINT type) {
  std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
  std::fflush(stderr);
  return platform::DismissReply(type);
}

}  // namespace
}  // namespace internal

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  if (!IsInitialized()) return IDCANCEL;
  const std::string t = text ? text : "";
  const std::string c = caption ? caption : "";
  int result = IDCANCEL;
  RunOnUiThread([&] { result = internal::ShowBoxOnUi(owner, t, c, type); });
  return result;
}

void InstallMessageBoxHandler() {
  const bool console = platform::GetSetting("ConsoleMessageBoxes", "0") == "1";
  platform::SetMessageBoxHandler(console ? &internal::ConsoleBoxHandler : &internal::BoxHandler);
}

}  // namespace platform::ui
