#pragma once
// A short note over the bottom of a window ("Игра сохранена: ..."), which fades away by itself:
// a sign that something was done, kept out of the story and the caption, which are the game's.
#include <QLabel>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QTimer;

namespace talewisp::app {

class BriefNote : public QLabel {
 public:
  // How long the note stays before it fades, and how long the fading takes.
  static constexpr int kShownMs = 2000;
  static constexpr int kFadeMs = 600;

  explicit BriefNote(QWidget* window);

  // Shows `text` over the window's bottom, in the window's font, for `shownMs` before it
  // fades, from the start again if a note is already shown.
  void Show(const QString& text, int shownMs = kShownMs);

 private:
  QGraphicsOpacityEffect* opacity_;
  QTimer* stay_;
  QPropertyAnimation* fade_;
};

}  // namespace talewisp::app
