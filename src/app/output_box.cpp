#include "app/output_box.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTextDocumentFragment>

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
  Insert(piece);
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
  // Removing the text (rather than setting an empty one) tells a screen reader only that it
  // went, not that an empty text came.
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  all.removeSelectedText();
}

void OutputBox::CaretToStart() { MoveCaret(Caret::Start); }

void OutputBox::CaretToEnd() { MoveCaret(Caret::End); }

void OutputBox::MoveCaret(Caret where) {
  QTextCursor caret(document());
  caret.movePosition(where == Caret::Start ? QTextCursor::Start : QTextCursor::End);
  setTextCursor(caret);
  QScrollBar* scroll = verticalScrollBar();
  scroll->setValue(where == Caret::Start ? scroll->minimum() : scroll->maximum());
}

void OutputBox::SetLocked(bool locked) {
  setReadOnly(locked);
  if (locked) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

}  // namespace talewisp::app
