#pragma once
// The forms are laid out in twips (1440 an inch): at 96 dots per inch a pixel is 15 twips,
// and the layout grows with the screen's logical dots per inch, as the fonts do.
#include <QRect>
#include <QSize>
#include <cmath>

namespace talewisp::app {

class TwipScale {
 public:
  explicit constexpr TwipScale(double dotsPerInch = 96.0) : dpi_(dotsPerInch) {}

  double dotsPerInch() const { return dpi_; }
  int Px(double twips) const { return static_cast<int>(std::lround(twips * dpi_ / 1440.0)); }
  QSize Size(double width, double height) const { return {Px(width), Px(height)}; }
  QRect Rect(double left, double top, double width, double height) const {
    return {Px(left), Px(top), Px(width), Px(height)};
  }

  static constexpr double CentimetresToTwips(double cm) { return cm * 1440.0 / 2.54; }

 private:
  double dpi_;
};

}  // namespace talewisp::app
