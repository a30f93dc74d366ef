#pragma once
// The forms' font: "MS Sans Serif", or an installed sans-serif font with Cyrillic letters
// where that is missing (as it is on most Linux desktops).
#include <QFont>
#include <QString>

namespace talewisp::app {

inline constexpr double kFormFontPoints = 8.25;

// The family used for "MS Sans Serif" on this machine.
QString FormFontFamily();

QFont FormFont(double points = kFormFontPoints, bool bold = false);

}  // namespace talewisp::app
