#pragma once
// `fs`: the bordered label that shows the chosen file. CR in its text breaks the line, and a
// long path wraps at any character rather than running out of the box.
#include <QFrame>
#include <QString>

namespace talewisp::app {

class FileLabel : public QFrame {
 public:
  explicit FileLabel(QWidget* parent);

  void setText(const QString& text);
  QString text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace talewisp::app
