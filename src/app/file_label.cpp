#include "app/file_label.h"

#include <QPainter>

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

void FileLabel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  const QRect inside = contentsRect().adjusted(1, 0, -1, 0);
  painter.drawText(inside, Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere,
                   QString(text_).replace(u'\r', u'\n'));
}

}  // namespace talewisp::app
