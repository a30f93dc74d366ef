#include "app/output_box.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <utility>

#include "app/break_places.h"
#include "app/qt_text.h"

namespace talewisp::app {

OutputBox::OutputBox(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("Output"));
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUndoRedoEnabled(false);  // the story only grows; an undo record would double it
  setTabChangesFocus(true);
  // The selection stays visible when the box loses the focus.
  QPalette colours = palette();
  for (const auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
    colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
  }
  setPalette(colours);
  SetLocked(true);
}

void OutputBox::Append(std::u16string_view text) {
  if (text.empty()) return;
  const QString piece = WithLineBreaks(text, pendingCr_, QChar(QChar::ParagraphSeparator));
  if (holding_) {
    heldText_ += piece;
  } else {
    Insert(piece);
  }
}

void OutputBox::Insert(const QString& piece) {
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  end.insertText(WithBreakPlaces(piece, wordRun_));
}

QMimeData* OutputBox::createMimeDataFromSelection() const {
  auto* copied = new QMimeData;
  copied->setText(WithoutBreakPlaces(textCursor().selection().toPlainText()));
  return copied;
}

void OutputBox::Clear() {
  pendingCr_ = false;
  wordRun_ = 0;
  heldText_.clear();
  // Removing the text (rather than setting an empty one) tells a screen reader only that it
  // went, not that an empty text came.
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  all.removeSelectedText();
}

void OutputBox::CaretToStart() { MoveCaret(Caret::Start); }

void OutputBox::CaretToEnd() { MoveCaret(Caret::End); }

// Only the last of the caret moves that wait matters: each puts the caret at one end of the
// whole text.
void OutputBox::MoveCaret(Caret where) {
  if (holding_) {
    heldCaret_ = where;
    return;
  }
  QTextCursor caret(document());
  caret.movePosition(where == Caret::Start ? QTextCursor::Start : QTextCursor::End);
  setTextCursor(caret);
  QScrollBar* scroll = verticalScrollBar();
  scroll->setValue(where == Caret::Start ? scroll->minimum() : scroll->maximum());
}

void OutputBox::HoldBack(bool hold) {
  if (!hold) Flush();
  holding_ = hold;
}

void OutputBox::Flush() {
  const bool holding = std::exchange(holding_, false);
  if (!heldText_.isEmpty()) Insert(std::exchange(heldText_, QString()));
  if (heldCaret_ != Caret::Unmoved) MoveCaret(std::exchange(heldCaret_, Caret::Unmoved));
  holding_ = holding;
}

void OutputBox::SetLocked(bool locked) {
  setReadOnly(locked);
  if (locked) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

}  // namespace talewisp::app
