#pragma once
// An icon that reacts to a click, with the hand pointer over it.
#include <QLabel>

namespace talewisp::app {

class ClickableImage : public QLabel {
  Q_OBJECT

 public:
  // `bordered`: a single-line border round the picture.
  ClickableImage(const QString& name, const QString& picture, bool bordered, QWidget* parent);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace talewisp::app
