#include "app/file_label.h"

#include <QPainter>
#include <QTextLayout>

namespace talewisp::app {

FileLabel::FileLabel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("fs"));
  setFrameShape(QFrame::Box);
}

void FileLabel::setText(const QString& text) {
  text_ = text;
  setToolTip(QString(text).replace(u'\r', u'\n'));
  update();
}

void FileLabel::SetCoveredCorner(const QRect& corner) {
  corner_ = corner;
  update();
}

std::unique_ptr<QTextLayout> FileLabel::Layout() const {
  const QRect inside = contentsRect().adjusted(1, 0, -1, 0);
  auto layout = std::make_unique<QTextLayout>(
      QString(text_).replace(u'\r', QChar(QChar::LineSeparator)), font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout->setTextOption(option);
  const qreal lineHeight = QFontMetricsF(font()).height();
  layout->beginLayout();
  for (qreal top = inside.top();; top += lineHeight) {
    QTextLine line = layout->createLine();
    if (!line.isValid()) break;
    const QRectF span(inside.left(), top, inside.width(), lineHeight);
    const bool covered = span.intersects(QRectF(corner_));
    line.setLineWidth(covered ? corner_.left() - inside.left() - 2 : inside.width());
    line.setPosition(QPointF(inside.left(), top));
  }
  layout->endLayout();
  return layout;
}

QList<QRectF> FileLabel::LineRects() const {
  const auto layout = Layout();
  QList<QRectF> rects;
  for (int i = 0; i < layout->lineCount(); ++i) rects << layout->lineAt(i).naturalTextRect();
  return rects;
}

void FileLabel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setClipRect(contentsRect());
  Layout()->draw(&painter, QPointF(0, 0));
}

}  // namespace talewisp::app
