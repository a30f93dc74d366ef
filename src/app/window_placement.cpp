#include "app/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace talewisp::app {

TwipScale ScreenScale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return TwipScale(screen != nullptr ? screen->logicalDotsPerInch() : 96.0);
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen =
      window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect placed(QPoint(0, 0), window.size());
  placed.moveCenter(screen->availableGeometry().center());
  window.move(placed.topLeft());
}

}  // namespace talewisp::app
