#pragma once
// An icon that acts on a click, with the hand pointer over it. It takes the keyboard focus as
// well: Enter and Space act, and so does the shortcut of the label that names it.
#include <QLabel>

namespace talewisp::app {

class ClickableImage : public QLabel {
  Q_OBJECT

 public:
  // A single-line border runs round the picture.
  ClickableImage(const QString& name, const QPixmap& picture, QWidget* parent);

  // The label beside the icon: its underlined letter with Alt acts on the icon.
  void NameBy(QLabel* label);
  // What the label's shortcut does: the focus comes here and the icon acts.
  void Press();

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool pressed_ = false;
  QLabel* label_ = nullptr;
};

}  // namespace talewisp::app
