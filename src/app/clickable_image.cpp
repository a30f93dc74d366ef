#include "app/clickable_image.h"

#include <QMouseEvent>

namespace talewisp::app {

ClickableImage::ClickableImage(const QString& name, const QPixmap& picture, QWidget* parent)
    : QLabel(parent) {
  setObjectName(name);
  setPixmap(picture);
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::Box);
  setCursor(Qt::PointingHandCursor);
}

// A click is a press and a release of the left button, both over the image.
void ClickableImage::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void ClickableImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) emit clicked();
}

}  // namespace talewisp::app
