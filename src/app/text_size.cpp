/*
 * Holds the text size as an index into a fixed list and stores it as points, so a stored size
 * keeps its meaning when the list changes. The constructor reads the settings once, and SetStep
 * writes them when the step changes. Both check the path first; with an unusable one the size
 * still changes but is not remembered.
 */
#include "app/text_size.h"

#include <QSettings>
#include <QStandardPaths>
#include <array>
#include <cmath>
#include <utility>

#include "app/form_font.h"
#include "app/small_file.h"

namespace talewisp::app {
namespace {

constexpr std::array kSteps = {
    kFormFontPoints, 9.0, 10.0, 11.0, 12.0, 14.0, 16.0, 18.0, 20.0, 24.0};
const QString kPointsKey = QStringLiteral("text/points");

// Settings that are no regular file of a settings file's size are neither read nor written.
bool Usable(const QString& settingsPath) {
  constexpr qint64 kMaxSettingsBytes = 1024 * 1024;
  return !settingsPath.isEmpty() && IsMissingOrSmallRegularFile(settingsPath, kMaxSettingsBytes);
}

}  // namespace

QString DefaultUserSettingsPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
         QStringLiteral("/settings.ini");
}

TextSize::TextSize(QString settingsPath) : settingsPath_(std::move(settingsPath)) {
  if (!Usable(settingsPath_)) return;
  const QSettings settings(settingsPath_, QSettings::IniFormat);
  bool ok = false;
  const double remembered = settings.value(kPointsKey).toDouble(&ok);
  if (!ok) return;
  // The nearest step: a hand-edited or older value still gives a size of the list.
  for (int step = 1; step < StepCount(); ++step) {
    // The strict comparison keeps the smaller step on a tie: 13 is 1 away from both 12 and 14 and
    // gives 12. A value past the end, such as 100, gives 24.
    if (std::abs(PointsAt(step) - remembered) < std::abs(PointsAt(step_) - remembered)) {
      step_ = step;
    }
  }
}

int TextSize::StepCount() { return static_cast<int>(kSteps.size()); }

// The index is not checked: it must lie between 0 and StepCount() - 1, as SetStep ensures for
// `step_`.
double TextSize::PointsAt(int step) { return kSteps[static_cast<std::size_t>(step)]; }

double TextSize::factor() const { return points() / kFormFontPoints; }

bool TextSize::SetStep(int step, Remember remember) {
  if (step < 0 || step >= StepCount() || step == step_) return false;
  step_ = step;
  if (remember == Remember::Yes && Usable(settingsPath_)) {
    QSettings settings(settingsPath_, QSettings::IniFormat);
    settings.setValue(kPointsKey, points());
  }
  // True means that the size changed, whether or not it was stored.
  return true;
}

}  // namespace talewisp::app
