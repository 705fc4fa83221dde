// What a scripted user sees of the user interface.
#include "platform/ui/automation.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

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

void* DisplayWidget() {
  return DisplayHost();
}

}  // namespace platform::ui
