#pragma once
// An icon that reacts to a click, with the hand pointer over it.
#include <QLabel>

namespace talewisp::app {

class ClickableImage : public QLabel {
  Q_OBJECT

 public:
  // A single-line border runs round the picture.
  ClickableImage(const QString& name, const QPixmap& picture, QWidget* parent);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace talewisp::app
