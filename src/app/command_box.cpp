/*
 * Keeps the submitted lines and walks through them with the arrow keys, with the unfinished line
 * as one more entry after the newest.
 */
#include "app/command_box.h"

#include <QKeyEvent>

namespace talewisp::app {

CommandBox::CommandBox(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("Input1"));
}

void CommandBox::Remember(const QString& line) {
  if (!line.trimmed().isEmpty() && (history_.isEmpty() || history_.back() != line)) {
    history_.push_back(line);
  }
  shown_ = history_.size();
  draft_.clear();
}

void CommandBox::keyPressEvent(QKeyEvent* event) {
  // Arrows on the number pad carry KeypadModifier and count too.
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    if (event->key() == Qt::Key_Up) return Recall(shown_ - 1);
    if (event->key() == Qt::Key_Down) return Recall(shown_ + 1);
  }
  QLineEdit::keyPressEvent(event);
}

void CommandBox::Recall(qsizetype entry) {
  if (entry < 0 || entry > history_.size()) return;
  // Saved only on leaving the end, so that stepping between older entries cannot overwrite the
  // draft.
  if (shown_ == history_.size()) draft_ = text();
  shown_ = entry;
  setText(entry == history_.size() ? draft_ : history_[entry]);
}

}  // namespace talewisp::app
