/*
 * Shows the rooms a player has seen twice over: as a drawing of boxes and arrows, and as a tree
 * listing each room with the ways out of it. ShowMap turns the map into one picture, fills the
 * tree from it, then moves it into the canvas, which sizes itself from the font and the rooms'
 * grid places. The order matters: the canvas needs its font before it measures, and a box can be
 * located only after measuring. The current room's box is kept so that the view can scroll to it,
 * at once or when the window is first shown.
 */
#include "app/map_window.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>

namespace talewisp::app {
namespace {

// The length is passed because a view need not end in a zero.
QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The widest a way's label is drawn, which the grid's cells leave room for.
double WayLabelRoom(const QFontMetrics& metrics) { return 12.0 * metrics.averageCharWidth() * 1.6; }

// Where the segment from the centre of `box` towards `to` leaves the box.
QPointF EdgePoint(const QRectF& box, QPointF to) {
  // Each factor says how much of d reaches a vertical or a horizontal side, and the smaller one is
  // the side met first. For a 100 by 40 box and d = (200, 40), sx is 0.25 and sy is 0.5, so the
  // point lies (50, 10) from the centre, on the right side. The 1e9 stands for a side that is
  // never reached and avoids dividing by zero.
  const QPointF centre = box.center();
  const QPointF d = to - centre;
  if (d.isNull()) return centre;
  const double sx = d.x() == 0 ? 1e9 : (box.width() / 2) / std::abs(d.x());
  const double sy = d.y() == 0 ? 1e9 : (box.height() / 2) / std::abs(d.y());
  return centre + d * std::min(sx, sy);
}

}  // namespace

QColor WayColour(const QPalette& colours) {
  // Part way from the text's colour to the background's: softer than the text, and as plain
  // on a dark background as on a light one (the palette's own shades of grey are not).
  const QColor text = colours.color(QPalette::Text), base = colours.color(QPalette::Base);
  // Three parts text to two parts background: black on white gives 102 in each channel, white on
  // black gives 153.
  const auto mix = [](int t, int b) { return (t * 3 + b * 2) / 5; };
  return QColor(mix(text.red(), base.red()), mix(text.green(), base.green()),
                mix(text.blue(), base.blue()));
}

QString DrawnWayLabel(const MapPictureWay& way, const QFontMetrics& metrics) {
  // The mark of a way up or down, which the layout puts one step aside, is kept whole.
  const QString mark = way.step == CompassStep::Up     ? QStringLiteral(" ↑")
                       : way.step == CompassStep::Down ? QStringLiteral(" ↓")
                                                       : QString();
  // The mark's width is taken off before eliding, so a long line loses its own end and the whole
  // label still fits the room the cells reserve.
  const int room = qFloor(WayLabelRoom(metrics)) - metrics.horizontalAdvance(mark);
  return metrics.elidedText(ToQString(way.line), Qt::ElideRight, room) + mark;
}

// The drawing: boxes on a grid, north up, arrows between them.
class MapCanvas : public QWidget {
 public:
  explicit MapCanvas(QWidget* parent) : QWidget(parent) {}

  // Measuring happens here rather than at paint time, so BoxOf gives the new positions as soon as
  // this returns; ShowMap relies on that.
  void SetPicture(MapPicture picture) {
    picture_ = std::move(picture);
    Measure();
    update();
  }

  // Grid y grows northwards while widget y grows downwards, hence maxY_ - place.y: the
  // northernmost row lands at the top margin. With minX_ = -1, a room at x = 1 starts two cells
  // right of the margin. The index must be a valid position in picture_.rooms.
  QRectF BoxOf(int index) const {
    const CompassPlace& place = picture_.rooms[static_cast<std::size_t>(index)].place;
    const double x = margin_ + (place.x - minX_) * cell_.width();
    const double y = margin_ + (maxY_ - place.y) * cell_.height();
    return QRectF(x, y, box_.width(), box_.height());
  }

  const MapPicture& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QColor text = palette().color(QPalette::Text);
    const QColor lines = WayColour(palette());
    // Ways go first so that the boxes cover any line or label running beneath them.
    for (const MapPictureWay& way : picture_.ways) DrawWay(painter, way, lines, text);
    for (std::size_t i = 0; i < picture_.rooms.size(); ++i) DrawRoom(painter, static_cast<int>(i));
  }

 private:
  void Measure() {
    const QFontMetrics metrics(font());
    // A sample name sets the least box width, so a map of very short names does not shrink to tiny
    // boxes.
    double nameWidth = metrics.horizontalAdvance(QStringLiteral("Тёмное место"));
    for (const MapPictureRoom& room : picture_.rooms)
      nameWidth = std::max<double>(nameWidth, metrics.horizontalAdvance(ToQString(room.name)));
    double wayWidth = metrics.horizontalAdvance(QStringLiteral("MMM"));
    for (const MapPictureWay& way : picture_.ways)
      wayWidth = std::max<double>(wayWidth, metrics.horizontalAdvance(DrawnWayLabel(way, metrics)));
    const double line = metrics.height();
    // One very long name must not stretch the whole grid; past this cap DrawRoom elides it.
    nameWidth = std::min(nameWidth, 16.0 * metrics.averageCharWidth() * 1.6);
    wayWidth = std::min(wayWidth, WayLabelRoom(metrics));
    box_ = QSizeF(nameWidth + line, 2.2 * line);
    // A cell is the step from one box to the next: the box plus the gap where arrows and labels
    // are drawn.
    cell_ = QSizeF(box_.width() + wayWidth + line, box_.height() + 3.5 * line);
    margin_ = line;
    // The extents start from 0, so the grid always includes the origin, and a picture without
    // rooms still gets the size of one box with its margins.
    minX_ = maxY_ = 0;
    int maxX = 0, minY = 0;
    for (const MapPictureRoom& room : picture_.rooms) {
      minX_ = std::min(minX_, room.place.x);
      maxX = std::max(maxX, room.place.x);
      maxY_ = std::max(maxY_, room.place.y);
      minY = std::min(minY, room.place.y);
    }
    // Columns 0 to 2 need two cell steps plus one full box, since no gap follows the last box.
    const QSize size(qCeil(2 * margin_ + (maxX - minX_) * cell_.width() + box_.width()),
                     qCeil(2 * margin_ + (maxY_ - minY) * cell_.height() + box_.height()));
    // The scroll area does not resize its widget, so the canvas must take its full size itself for
    // the scroll bars to cover the whole drawing.
    setMinimumSize(size);
    resize(size);
  }

  void DrawRoom(QPainter& painter, int index) const {
    const MapPictureRoom& room = picture_.rooms[static_cast<std::size_t>(index)];
    const QRectF box = BoxOf(index);
    const QPalette& colours = palette();
    QPen pen(colours.color(QPalette::Text), room.current ? 2.5 : 1.0);
    painter.setPen(pen);
    painter.setBrush(room.current ? colours.color(QPalette::Highlight)
                                  : colours.color(QPalette::AlternateBase));
    painter.drawRoundedRect(box, 6, 6);
    painter.setPen(room.current ? colours.color(QPalette::HighlightedText)
                                : colours.color(QPalette::Text));
    const QFontMetrics metrics(font());
    const QString name =
        metrics.elidedText(ToQString(room.name), Qt::ElideRight, qFloor(box.width() - 8));
    painter.drawText(box, Qt::AlignCenter, name);
  }

  // Each way is drawn a little to the right of its direction of travel, so a way and the way
  // back are two arrows side by side, each with its label on its own side.
  void DrawWay(QPainter& painter, const MapPictureWay& way, const QColor& lines,
               const QColor& text) const {
    const QRectF from = BoxOf(way.from), to = BoxOf(way.to);
    const QPointF d = to.center() - from.center();
    const double length = std::hypot(d.x(), d.y());
    // Two boxes in the same place give no direction, and the division by length below would fail.
    if (length < 1) return;
    const QFontMetrics metrics(font());
    // With y pointing down, (-y, x) is the traveller's right: heading east, (1, 0) gives (0, 1),
    // below the line; the way back west gives (0, -1), above it.
    const QPointF unit = d / length, right(-unit.y(), unit.x());
    const QPointF shift = right * (metrics.height() * 0.3);
    const QPointF start = EdgePoint(from, to.center() + shift) + shift;
    const QPointF end = EdgePoint(to, from.center() + shift) + shift;
    painter.setPen(QPen(lines, 1.2));
    painter.drawLine(start, end);
    const double head = metrics.height() * 0.45;
    QPainterPath arrow;
    arrow.moveTo(end);
    arrow.lineTo(end - unit * head + right * head * 0.5);
    arrow.lineTo(end - unit * head - right * head * 0.5);
    arrow.closeSubpath();
    painter.fillPath(arrow, lines);
    const QString label = DrawnWayLabel(way, metrics);
    QRectF area(0, 0, metrics.horizontalAdvance(label) + 6, metrics.height());
    const QPointF middle = (start + end) / 2;
    // Beside the line on the right: far enough that the label's box clears it.
    const double clear =
        std::abs(right.x()) * area.width() / 2 + std::abs(right.y()) * area.height() / 2 + 2;
    // The distance is half the label's extent measured across the line, plus 2. A 60 by 20 label
    // sits 12 from an eastward line but 32 from a northward one, where its width points at the
    // line.
    area.moveCenter(middle + right * clear);
    // Blanks out whatever was drawn here earlier, so that the text stays readable over crossing
    // lines.
    painter.fillRect(area, palette().color(QPalette::Base));
    painter.setPen(text);
    painter.drawText(area, Qt::AlignCenter, label);
  }

  MapPicture picture_;
  // Both are set by Measure, as are the margin and extents below; BoxOf depends on all of them.
  QSizeF box_, cell_;
  double margin_ = 0;
  int minX_ = 0, maxY_ = 0;
};

MapWindow::MapWindow(QWidget* gameWindow)
    : QWidget(gameWindow, Qt::Window),
      canvas_(new MapCanvas(nullptr)),
      scroll_(new QScrollArea(this)),
      list_(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("MapWindow"));
  setWindowTitle(QStringLiteral("Карта"));
  setAccessibleName(QStringLiteral("Карта"));
  canvas_->setObjectName(QStringLiteral("MapCanvas"));
  canvas_->setAccessibleName(QStringLiteral("Рисунок карты"));
  // The scroll area takes ownership of the canvas here, which is why it was created without a
  // parent.
  scroll_->setWidget(canvas_);
  scroll_->setWidgetResizable(false);
  scroll_->setAlignment(Qt::AlignCenter);
  list_->setObjectName(QStringLiteral("MapList"));
  list_->setAccessibleName(QStringLiteral("Где вы были: комнаты и пути из них"));
  list_->setHeaderHidden(true);
  list_->setRootIsDecorated(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll_, 3);
  layout->addWidget(list_, 1);
  resize(640, 480);
}

// Rebuilds everything from the map on each call, so it can be repeated while the window is open.
void MapWindow::ShowMap(const SeenMap& map, std::int16_t current, const QFont& font) {
  setFont(font);
  canvas_->setFont(font);
  MapPicture picture = PictureOfSeenMap(map, current);
  list_->clear();
  QTreeWidgetItem* here = nullptr;
  for (std::size_t i = 0; i < picture.rooms.size(); ++i) {
    const MapPictureRoom& room = picture.rooms[i];
    auto* item = new QTreeWidgetItem(list_);
    item->setText(
        0, ToQString(room.name) + (room.current ? QStringLiteral(" — вы здесь") : QString()));
    for (const MapPictureWay& way : picture.ways) {
      // A way refers to its rooms by their positions in picture.rooms.
      if (way.from != static_cast<int>(i)) continue;
      auto* out = new QTreeWidgetItem(item);
      out->setText(0, ToQString(way.line) + QStringLiteral(" → ") +
                          ToQString(picture.rooms[static_cast<std::size_t>(way.to)].name));
    }
    if (room.current) here = item;
  }
  list_->expandAll();
  if (here) list_->setCurrentItem(here);
  // The index is looked up before the picture is moved away, but the box is asked for afterwards,
  // once the canvas has measured the new grid. Without a current room the rectangle stays null and
  // nothing scrolls.
  int currentIndex = -1;
  for (std::size_t i = 0; i < picture.rooms.size(); ++i)
    if (picture.rooms[i].current) currentIndex = static_cast<int>(i);
  canvas_->SetPicture(std::move(picture));
  current_ = currentIndex >= 0 ? canvas_->BoxOf(currentIndex).toRect() : QRect();
  if (isVisible()) ScrollToCurrent();
}

// Esc closes the map, as it closes the picture's window; the list and the drawing pass it on.
void MapWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// A window not shown yet has no view to scroll: it scrolls once it is shown.
void MapWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ScrollToCurrent();
}

void MapWindow::ScrollToCurrent() {
  if (current_.isNull()) return;
  // The margins are counted from the centre, so a full box width leaves half a box of surroundings
  // on either side where the view has space: a 100 wide box asks for 100 each way, 50 beyond its
  // edge.
  scroll_->ensureVisible(current_.center().x(), current_.center().y(), current_.width(),
                         current_.height());
}

// Reads the tree's items rather than the picture, giving each room's text followed by its ways,
// indented by two spaces.
QStringList MapWindow::ListedLines() const {
  QStringList lines;
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* room = list_->topLevelItem(i);
    lines << room->text(0);
    for (int k = 0; k < room->childCount(); ++k)
      lines << QStringLiteral("  ") + room->child(k)->text(0);
  }
  return lines;
}

}  // namespace talewisp::app
