/*
 * Lays a label over the bottom of the story and reserves a margin of the same height there. Show
 * and Dismiss keep the two in step: the margin is set while the note is visible and returned to
 * zero when it goes. An event filter on the story calls Place again when its size or font changes.
 */
#include "app/story_note.h"

#include <QEvent>
#include <QMouseEvent>

#include "app/output_box.h"

namespace talewisp::app {

StoryNote::StoryNote(OutputBox& story) : QLabel(&story), story_(story) {
  setObjectName(QStringLiteral("storyNote"));
  setTextFormat(Qt::PlainText);  // a room's text is shown as the story shows it, never as markup
  setWordWrap(true);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(
      QStringLiteral("QLabel { background: rgb(32, 48, 74); color: white; "
                     "padding: 3px 6px; }"));
  setAccessibleName(QStringLiteral("Подсказка"));
  setAccessibleDescription(QStringLiteral("Подсказка под рассказом; Esc или щелчок убирают её"));
  story_.installEventFilter(this);
  hide();
}

void StoryNote::Show(const QString& text) {
  // Font and text come before Place, which measures the height from them.
  setFont(story_.font());
  setText(text);
  setAccessibleName(text);
  show();
  Place();
}

void StoryNote::Dismiss() {
  if (isHidden()) return;
  hide();
  story_.ReserveBottom(0);
}

void StoryNote::mousePressEvent(QMouseEvent* event) {
  event->accept();
  Dismiss();
}

// The story changes size with the text size and the game's `picture`: the note follows.
bool StoryNote::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &story_ && !isHidden() &&
      (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)) {
    Place();
  }
  // The event is only watched, so the story still gets it.
  return QLabel::eventFilter(watched, event);
}

// With a frame of 1, a 400×200 story and a note 26 high, the note is 398 wide and starts at y =
// 173, just clear of the lower frame. A longer text is cut to the height inside the frame.
void StoryNote::Place() {
  const int frame = story_.frameWidth();
  const int width = std::max(story_.width() - 2 * frame, 1);
  const int height = std::min(heightForWidth(width), story_.height() - 2 * frame);
  setGeometry(frame, story_.height() - frame - height, width, height);
  story_.ReserveBottom(height);
  raise();
}

}  // namespace talewisp::app
