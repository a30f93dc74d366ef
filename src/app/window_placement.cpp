/*
 * Derives the layout scale from the primary screen and centres windows by moving a rectangle of
 * the window's size and using its top left corner.
 */
#include "app/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace talewisp::app {

TwipScale ScreenScale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return TwipScale(screen != nullptr ? screen->logicalDotsPerInch() : 96.0);
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen =
      window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // size() leaves out the window's frame, which CentreAt counts in through frameGeometry().
  QRect placed(QPoint(0, 0), window.size());
  placed.moveCenter(screen->availableGeometry().center());
  window.move(placed.topLeft());
}

void CentreAt(QWidget& window, QPoint centre) {
  const QScreen* screen =
      window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  QRect placed(QPoint(0, 0), window.frameGeometry().size());
  placed.moveCenter(centre);
  if (screen != nullptr) {
    const QRect room = screen->availableGeometry();
    placed.moveRight(std::min(placed.right(), room.right()));
    placed.moveBottom(std::min(placed.bottom(), room.bottom()));
    // Left and top come last, so a window larger than the room keeps its top left corner in view:
    // 1000 wide in a room from 0 to 799, it is first moved to -200 and then back to 0.
    placed.moveLeft(std::max(placed.left(), room.left()));
    placed.moveTop(std::max(placed.top(), room.top()));
  }
  window.move(placed.topLeft());
}

}  // namespace talewisp::app
