#include "app/file_label.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QTextLayout>

namespace talewisp::app {
namespace {

constexpr QChar kEllipsis(0x2026);

// `text` with `count` characters taken out of the middle of its last line (the path) and
// replaced by an ellipsis; a surrogate pair is never split.
QString WithoutMiddle(const QString& text, qsizetype count) {
  const qsizetype pathStart = text.lastIndexOf(u'\r') + 1;
  const qsizetype length = text.size() - pathStart;
  qsizetype head = pathStart + (length - count) / 2;
  qsizetype tail = text.size() - (length - count - (head - pathStart));
  if (head > pathStart && text[head - 1].isHighSurrogate()) --head;
  if (tail < text.size() && text[tail].isLowSurrogate()) ++tail;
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

QString FileLabel::ShownText() const {
  if (Fits(text_)) return text_;
  // The fewest letters taken out that let the rest fit; with the whole path out, only the
  // heading and the ellipsis are left.
  const qsizetype pathLength = text_.size() - (text_.lastIndexOf(u'\r') + 1);
  qsizetype enough = pathLength;
  qsizetype tooFew = 0;
  while (enough - tooFew > 1) {
    const qsizetype middle = tooFew + (enough - tooFew) / 2;
    (Fits(WithoutMiddle(text_, middle)) ? enough : tooFew) = middle;
  }
  return WithoutMiddle(text_, enough);
}

QList<QRectF> FileLabel::LineRects() const {
  const auto layout = Layout(ShownText());
  QList<QRectF> rects;
  for (int i = 0; i < layout->lineCount(); ++i) rects << layout->lineAt(i).naturalTextRect();
  return rects;
}

void FileLabel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setClipRect(contentsRect());
  Layout(ShownText())->draw(&painter, QPointF(0, 0));
}

}  // namespace talewisp::app
