#include "app/brief_note.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>

namespace talewisp::app {

BriefNote::BriefNote(QWidget* window)
    : QLabel(window),
      opacity_(new QGraphicsOpacityEffect(this)),
      stay_(new QTimer(this)),
      fade_(new QPropertyAnimation(opacity_, "opacity", this)) {
  setObjectName(QStringLiteral("briefNote"));
  setTextFormat(Qt::PlainText);  // file names and room texts are shown as they are
  setAccessibleName(QStringLiteral("Уведомление"));
  setAccessibleDescription(
      QStringLiteral("Короткое сообщение о сделанном, например что игра сохранена; исчезает само"));
  setAttribute(Qt::WA_TransparentForMouseEvents);  // the story under it stays usable
  setStyleSheet(QStringLiteral(
      "QLabel { background: rgba(32, 48, 74, 230); color: white; border-radius: 4px; "
      "padding: 3px 8px; }"));
  setGraphicsEffect(opacity_);
  stay_->setSingleShot(true);
  stay_->setInterval(kShownMs);
  fade_->setDuration(kFadeMs);
  fade_->setStartValue(1.0);
  fade_->setEndValue(0.0);
  connect(stay_, &QTimer::timeout, fade_, [this] { fade_->start(); });
  connect(fade_, &QPropertyAnimation::finished, this, &QWidget::hide);
  hide();
}

void BriefNote::Show(const QString& text, int shownMs) {
  fade_->stop();
  opacity_->setOpacity(1.0);
  setFont(parentWidget()->font());
  setText(text);
  setAccessibleName(text);
  // Measured on one line: a wrapped label's size hint is narrower, and the last note may have
  // left wrapping on.
  setWordWrap(false);
  const int width = std::min(sizeHint().width(), parentWidget()->width() - 8);
  resize(width, sizeHint().height());
  setWordWrap(sizeHint().width() > width);
  if (wordWrap()) resize(width, heightForWidth(width));  // a long note takes more lines
  // Centred near the bottom, over the story's last lines and clear of the command box.
  const int bottom = parentWidget()->height() * 4 / 5;
  move((parentWidget()->width() - width) / 2, bottom - height());
  raise();
  show();
  stay_->start(shownMs);
}

}  // namespace talewisp::app
