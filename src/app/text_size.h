#pragma once
// The size of the story's and the command box's text that the player chose (Ctrl+plus,
// Ctrl+minus, Ctrl+0, Ctrl+wheel), remembered per user. The game window grows with it.
#include <QString>

namespace talewisp::app {

// The per-user settings file (not config.ini, which keeps the launcher's one line).
QString DefaultUserSettingsPath();

class TextSize {
 public:
  // Reads the size remembered in `settingsPath`; an empty path remembers nothing.
  explicit TextSize(QString settingsPath);

  // The steps run from the forms' own size upwards.
  static int StepCount();
  static double PointsAt(int step);

  int step() const { return step_; }
  double points() const { return PointsAt(step_); }
  // How much larger than the forms' own size: the window's layout grows as much.
  double factor() const;

  enum class Remember { Yes, No };
  // Takes the step and remembers it (unless told not to); a step outside the steps changes
  // nothing.
  bool SetStep(int step, Remember remember = Remember::Yes);

 private:
  QString settingsPath_;
  int step_ = 0;
};

}  // namespace talewisp::app
