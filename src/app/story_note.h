#pragma once
// A note that stays at the bottom of the story area until the player types, presses Esc or
// clicks it (the offer to continue an earlier sitting). The story's text is laid out above
// it, so the note never covers a line of the story.
#include <QLabel>

namespace talewisp::app {

class OutputBox;

class StoryNote : public QLabel {
 public:
  explicit StoryNote(OutputBox& story);

  // Shows `text`, as plain text, in place of a note already shown.
  void Show(const QString& text);
  // The note goes and the story takes its whole area again; nothing when none is shown.
  void Dismiss();
  bool Shown() const { return !isHidden(); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();

  OutputBox& story_;
};

}  // namespace talewisp::app
