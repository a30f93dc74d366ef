#include "app/file_label.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QTextLayout>
#include <functional>

namespace talewisp::app {
namespace {

constexpr QChar kEllipsis(0x2026);

// `text` with `count` characters taken out of the middle of its part [from, to) and replaced by
// an ellipsis; a surrogate pair is never split.
QString WithoutMiddle(const QString& text, qsizetype from, qsizetype to, qsizetype count) {
  qsizetype head = from + (to - from - count) / 2;
  qsizetype tail = head + count;
  if (head > from && text[head - 1].isHighSurrogate()) --head;
  if (tail < to && text[tail].isLowSurrogate()) ++tail;
  return text.left(head) + kEllipsis + text.mid(tail);
}

// A screen reader reads the chosen file as a label's text; as a plain QFrame it would meet a
// "frame", the role of a window.
QAccessibleInterface* InterfaceFor(const QString&, QObject* object) {
  if (auto* label = dynamic_cast<FileLabel*>(object))
    return new QAccessibleWidget(label, QAccessible::StaticText);
  return nullptr;
}

}  // namespace

FileLabel::FileLabel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("fs"));
  setFrameShape(QFrame::Box);
  static const bool interfaceKnown = (QAccessible::installFactory(InterfaceFor), true);
  Q_UNUSED(interfaceKnown);
}

void FileLabel::setText(const QString& text) {
  text_ = text;
  setToolTip(QString(text).replace(u'\r', u'\n'));
  setAccessibleDescription(QString(text).replace(u'\r', u' '));
  update();
}

void FileLabel::SetCoveredCorner(const QRect& corner) {
  corner_ = corner;
  update();
}

std::unique_ptr<QTextLayout> FileLabel::Layout(const QString& text) const {
  const QRect inside = contentsRect().adjusted(1, 0, -1, 0);
  auto layout = std::make_unique<QTextLayout>(
      QString(text).replace(u'\r', QChar(QChar::LineSeparator)), font());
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

bool FileLabel::Fits(const QString& text) const {
  const auto layout = Layout(text);
  const QRectF inside(contentsRect());
  for (int i = 0; i < layout->lineCount(); ++i) {
    // By its edges: an empty line has an empty rectangle, which QRectF::contains refuses.
    const QRectF line = layout->lineAt(i).naturalTextRect();
    if (line.left() < inside.left() || line.right() > inside.right() || line.top() < inside.top() ||
        line.bottom() > inside.bottom()) {
      return false;
    }
  }
  return true;
}

namespace {

// The smallest n in 1..most for which `fits(n)` holds, given that fits(most) does and that
// a larger n never fits worse.
qsizetype Fewest(qsizetype most, const std::function<bool(qsizetype)>& fits) {
  qsizetype enough = most;
  qsizetype tooFew = 0;
  while (enough - tooFew > 1) {
    const qsizetype middle = tooFew + (enough - tooFew) / 2;
    (fits(middle) ? enough : tooFew) = middle;
  }
  return enough;
}

}  // namespace

// The fewest letters taken out of [from, to) that let the rest fit; with all of them out, the
// ellipsis stands in their place.
QString FileLabel::ShortenedIn(qsizetype from, qsizetype to) const {
  return WithoutMiddle(text_, from, to, Fewest(to - from, [&](qsizetype count) {
                         return Fits(WithoutMiddle(text_, from, to, count));
                       }));
}

QString FileLabel::ShownText() const {
  if (Fits(text_)) return text_;
  // Whole folders give way first, from the middle out, so that the path's start and the whole
  // file name stay; only a file name that does not fit even so loses letters of its own.
  const qsizetype pathStart = text_.lastIndexOf(u'\r') + 1;
  const qsizetype lastSlash = text_.lastIndexOf(u'/');
  if (lastSlash > pathStart) {
    const QStringList folders = text_.mid(pathStart, lastSlash - pathStart).split(u'/');
    const qsizetype named = folders.size() - 1;  // folders[0] is what stands before the first /
    const auto without = [&](qsizetype dropped) {
      const qsizetype head = (named - dropped + 1) / 2;
      QStringList kept = folders.mid(0, 1 + head);
      kept << QString(kEllipsis);
      kept += folders.mid(1 + head + dropped);
      return text_.left(pathStart) + kept.join(u'/') + text_.mid(lastSlash);
    };
    if (named > 0 && Fits(without(named)))
      return without(Fewest(named, [&](qsizetype dropped) { return Fits(without(dropped)); }));
  }
  return ShortenedIn(pathStart, text_.size());
}

QList<QRectF> FileLabel::LineRects() const {
  const auto layout = Layout(ShownText());
  QList<QRectF> rects;
  for (int i = 0; i < layout->lineCount(); ++i) rects << layout->lineAt(i).naturalTextRect();
  return rects;
}

QPolygon FileLabel::Outline() const {
  const QRect edge = rect().adjusted(0, 0, -1, -1);
  const QRect corner = corner_.intersected(rect());
  if (corner.isEmpty()) return QPolygon(edge, true);
  // Along the top to the covered corner, down its left side and along its bottom, one pixel
  // off it, then round the rest of the label.
  const int stepLeft = corner.left() - 1;
  const int stepBottom = corner.bottom() + 1;
  return QPolygon({edge.topLeft(), QPoint(stepLeft, edge.top()), QPoint(stepLeft, stepBottom),
                   QPoint(edge.right(), stepBottom), edge.bottomRight(), edge.bottomLeft(),
                   edge.topLeft()});
}

// The border is drawn here, not by QFrame, so that it steps round the covering button.
void FileLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawPolyline(Outline());
  painter.setClipRect(contentsRect());
  Layout(ShownText())->draw(&painter, QPointF(0, 0));
}

}  // namespace talewisp::app
