#pragma once
// `fs`: the bordered label that shows the chosen file. CR in its text breaks the line; a long
// path wraps (at a blank, or anywhere) and flows round the corner that a button covers, so
// no letter hides under it; the label's border goes round that corner too. A path that needs
// more lines than the label holds loses letters from the middle of its folders, shown as "…",
// so that its start and the whole file name stay in view (only a file name too long for the
// label loses letters of its own); the tool tip holds the whole text.
#include <QFrame>
#include <QList>
#include <QPolygon>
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

  // The text as drawn: the whole text, or the path shortened in its middle to fit.
  QString ShownText() const;
  // Where each line of the shown text goes.
  QList<QRectF> LineRects() const;
  // The border as drawn: the label's edge, stepping round the covered corner.
  QPolygon Outline() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The text laid out in the label, round the covered corner, in lines of the font's height.
  std::unique_ptr<QTextLayout> Layout(const QString& text) const;
  bool Fits(const QString& text) const;
  QString ShortenedIn(qsizetype from, qsizetype to) const;

  QString text_;
  QRect corner_;
};

}  // namespace talewisp::app
