#include "app/output_box.h"

#include <QScrollBar>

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
  QString piece;
  piece.reserve(static_cast<qsizetype>(text.size()));
  for (const char16_t ch : text) {
    if (ch == u'\n' && pendingCr_) {
      pendingCr_ = false;
      continue;
    }
    pendingCr_ = ch == u'\r';
    piece += ch == u'\r' || ch == u'\n' ? QChar(QChar::ParagraphSeparator) : QChar(ch);
  }
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  end.insertText(piece);
}

void OutputBox::Clear() {
  pendingCr_ = false;
  clear();
}

void OutputBox::CaretToStart() {
  QTextCursor caret(document());
  caret.movePosition(QTextCursor::Start);
  setTextCursor(caret);
  verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void OutputBox::CaretToEnd() {
  QTextCursor caret(document());
  caret.movePosition(QTextCursor::End);
  setTextCursor(caret);
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void OutputBox::SetLocked(bool locked) {
  setReadOnly(locked);
  if (locked) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

}  // namespace talewisp::app
