#pragma once
// The game's picture large, in a window of its own: what a click on the picture strip opens.
#include <QLabel>
#include <QPixmap>

namespace talewisp::app {

class PictureWindow : public QLabel {
 public:
  // A window of `owner`'s (closed with it), not yet shown.
  explicit PictureWindow(QWidget& owner);

  // Shows `picture` at its own aspect ratio, as large as most of the screen allows (at most
  // kMostEnlarged times its own size), and brings the window to the front.
  void Show(const QPixmap& picture);

  static constexpr int kMostEnlarged = 4;

 protected:
  void keyPressEvent(QKeyEvent* event) override;      // Esc closes it
  void mousePressEvent(QMouseEvent* event) override;  // and so does a click
};

}  // namespace talewisp::app
