#include "app/output_box.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocumentFragment>

#include "app/break_places.h"
#include "app/qt_text.h"

namespace talewisp::app {
namespace {

QAccessible::UpdateHandler earlierHandler = nullptr;

void HearWithoutBreakPlaces(QAccessibleEvent* event);

void Pass(QAccessibleEvent* event) {
  if (earlierHandler != nullptr) {
    earlierHandler(event);
    return;
  }
  // With no handler Qt hands the event to the platform's screen reader bridge.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(HearWithoutBreakPlaces);
}

// Text inserted into a story is heard without its break places.
void HearWithoutBreakPlaces(QAccessibleEvent* event) {
  if (event->type() == QAccessible::TextInserted &&
      dynamic_cast<OutputBox*>(event->object()) != nullptr) {
    const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
    if (inserted->textInserted().contains(QChar(kBreakPlace))) {
      QAccessibleTextInsertEvent heard(event->object(), inserted->changePosition(),
                                       WithoutBreakPlaces(inserted->textInserted()));
      Pass(&heard);
      return;
    }
  }
  Pass(event);
}

}  // namespace

OutputBox::OutputBox(QWidget* parent) : QPlainTextEdit(parent) {
  static const bool heardWithoutBreakPlaces =
      (earlierHandler = QAccessible::installUpdateHandler(HearWithoutBreakPlaces), true);
  (void)heardWithoutBreakPlaces;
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

bool OutputBox::IsBreakPlace(int position) const {
  return position >= 0 && document()->characterAt(position) == QChar(kBreakPlace);
}

void OutputBox::keyPressEvent(QKeyEvent* event) {
  QTextCursor caret = textCursor();
  const int before = caret.position();
  if (!isReadOnly() && !caret.hasSelection()) {
    // The letter beyond a break place is taken, the break place kept.
    const bool back = event->matches(QKeySequence::Backspace) || event->key() == Qt::Key_Backspace;
    const bool forward = event->matches(QKeySequence::Delete);
    if ((back && IsBreakPlace(before - 1)) || (forward && IsBreakPlace(before))) {
      caret.setPosition(back ? before - 1 : before + 1);
      setTextCursor(caret);
    }
  }
  QPlainTextEdit::keyPressEvent(event);
  // A step of one character onto the far side of a break place goes on by one more.
  caret = textCursor();
  const int after = caret.position();
  if (after == before + 1 && IsBreakPlace(before)) {
    caret.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
  } else if (after == before - 1 && IsBreakPlace(after)) {
    caret.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
  } else {
    return;
  }
  if (caret.anchor() == after) caret.setPosition(caret.position());  // no selection was made
  setTextCursor(caret);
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

void OutputBox::ReserveBottom(int pixels) {
  if (viewportMargins().bottom() == pixels) return;
  QScrollBar* scroll = verticalScrollBar();
  const bool atEnd = scroll->value() == scroll->maximum();
  setViewportMargins(0, 0, 0, pixels);
  if (atEnd) scroll->setValue(scroll->maximum());
}

void OutputBox::SetLocked(bool locked) {
  setReadOnly(locked);
  if (locked) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

}  // namespace talewisp::app
