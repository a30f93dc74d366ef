#pragma once
// `fs`: the bordered label that shows the chosen file. CR in its text breaks the line; a long
// path wraps (at a blank, or anywhere) and flows round the corner that a button covers, so
// no letter hides under it.
#include <QFrame>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <memory>

class QTextLayout;

namespace talewisp::app {

class FileLabel : public QFrame {
 public:
  explicit FileLabel(QWidget* parent);

  void setText(const QString& text);
  QString text() const { return text_; }

  // The part of the label that another control covers, in the label's coordinates.
  void SetCoveredCorner(const QRect& corner);

  // Where each line of the text goes.
  QList<QRectF> LineRects() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<QTextLayout> Layout() const;

  QString text_;
  QRect corner_;
};

}  // namespace talewisp::app
