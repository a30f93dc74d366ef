#pragma once
// `Output`: the read-only, wrapping story area. Text is only ever inserted at the end, so a
// long game costs no more per command than a short one; a word longer than the line wraps
// anywhere, at a cost that grows with its length (break_places.h).
#include <QPlainTextEdit>
#include <string_view>

namespace talewisp::app {

class OutputBox : public QPlainTextEdit {
 public:
  explicit OutputBox(QWidget* parent);

  // CR LF breaks the line, also when the pair is split between two calls; a CR or LF alone
  // breaks it too.
  void Append(std::u16string_view text);
  void Clear();
  // Caret at the start, nothing selected, the view at the top.
  void CaretToStart();
  // Caret after the last character, nothing selected, the end in view.
  void CaretToEnd();
  // Locked: the player can select and copy but not type. The program prints either way.
  void SetLocked(bool locked);
  // Keeps `pixels` at the bottom of the area free of text (for a note laid over it); the end
  // of the story stays in view if it was.
  void ReserveBottom(int pixels);

 protected:
  // What the player copies or drags holds the story's own text.
  QMimeData* createMimeDataFromSelection() const override;
  // The keys pass over the break places as if they were not there: an arrow moves one letter,
  // Backspace and Delete take one.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Caret { Start, End };
  void Insert(const QString& piece);
  void MoveCaret(Caret where);
  bool IsBreakPlace(int position) const;

  bool pendingCr_ = false;  // the last text appended ended with CR
  int wordRun_ = 0;         // letters without a blank at the end of the story
};

}  // namespace talewisp::app
