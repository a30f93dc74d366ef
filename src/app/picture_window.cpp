/*
 * Fits a picture to the screen once per Show, then fixes the window to the result and centres it.
 * Each Show replaces the picture before it in the same window. Esc or a press of any mouse button
 * closes it.
 */
#include "app/picture_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

namespace talewisp::app {
namespace {

// The share of the screen's free room the picture may take, in tenths.
constexpr int kScreenTenths = 8;

}  // namespace

PictureWindow::PictureWindow(QWidget& owner) : QLabel(&owner, Qt::Window) {
  setObjectName(QStringLiteral("pictureWindow"));
  setWindowTitle(QStringLiteral("Картинка"));
  setAccessibleName(QStringLiteral("Картинка игры"));
  setAccessibleDescription(QStringLiteral("Картинка игры крупно; Esc или щелчок закрывают окно"));
  setAlignment(Qt::AlignCenter);
  setStyleSheet(QStringLiteral("QLabel { background: black; }"));
  setFocusPolicy(Qt::StrongFocus);  // for Esc
}

void PictureWindow::Show(const QPixmap& picture) {
  const QScreen* shown = parentWidget()->screen() != nullptr ? parentWidget()->screen()
                                                             : QGuiApplication::primaryScreen();
  // A 400×300 picture asks for 1600×1200; with 1920×1080 free the bound is 1536×864, and keeping
  // the aspect ratio gives 1152×864.
  QSize room = picture.size() * kMostEnlarged;
  if (shown != nullptr)
    room = room.boundedTo(shown->availableGeometry().size() * kScreenTenths / 10);
  // An empty picture has no ratio to keep and passes through unscaled; the 1×1 floor below still
  // gives the window a size.
  const QPixmap large = picture.size().width() > 0 && picture.size().height() > 0
                            ? picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            : picture;
  setPixmap(large);
  setFixedSize(large.size().expandedTo(QSize(1, 1)));
  // Needs the fixed size set above: rect() is the window's new area, whose middle goes to the
  // screen's.
  if (shown != nullptr) move(shown->availableGeometry().center() - rect().center());
  show();
  raise();
  activateWindow();
}

void PictureWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QLabel::keyPressEvent(event);
}

void PictureWindow::mousePressEvent(QMouseEvent* event) {
  event->accept();
  close();
}

}  // namespace talewisp::app
