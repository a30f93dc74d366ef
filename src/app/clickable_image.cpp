#include "app/clickable_image.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace talewisp::app {
namespace {

// A screen reader meets the icon as a button it can press.
class ClickableImageInterface : public QAccessibleWidget {
 public:
  explicit ClickableImageInterface(ClickableImage* image)
      : QAccessibleWidget(image, QAccessible::Button) {}

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      emit static_cast<ClickableImage*>(widget())->clicked();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }
};

QAccessibleInterface* InterfaceFor(const QString&, QObject* object) {
  if (auto* image = qobject_cast<ClickableImage*>(object))
    return new ClickableImageInterface(image);
  return nullptr;
}

}  // namespace

ClickableImage::ClickableImage(const QString& name, const QPixmap& picture, QWidget* parent)
    : QLabel(parent) {
  setObjectName(name);
  setPixmap(picture);
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::Box);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  static const bool interfaceKnown = (QAccessible::installFactory(InterfaceFor), true);
  Q_UNUSED(interfaceKnown);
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

void ClickableImage::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const int key = event->key();
  if (plain && !event->isAutoRepeat() &&
      (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    event->accept();
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

void ClickableImage::NameBy(QLabel* label) {
  if (label_ != nullptr) label_->removeEventFilter(this);
  label_ = label;
  label_->setBuddy(this);  // which also underlines the letter after "&"
  label_->installEventFilter(this);
}

// The label's shortcut would only move the focus here; it acts as a click as well.
bool ClickableImage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == label_ && event->type() == QEvent::Shortcut) {
    Press();
    return true;
  }
  return QLabel::eventFilter(watched, event);
}

void ClickableImage::Press() {
  setFocus(Qt::ShortcutFocusReason);
  emit clicked();
}

void ClickableImage::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  update();
}

void ClickableImage::focusOutEvent(QFocusEvent* event) {
  QLabel::focusOutEvent(event);
  update();
}

// The focus shows as a frame in the highlight colour just inside the border.
void ClickableImage::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  QPen pen(palette().color(QPalette::Active, QPalette::Highlight));
  pen.setWidth(2);
  painter.setPen(pen);
  painter.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
}

}  // namespace talewisp::app
