#pragma once
// The player's map in a window of its own: the rooms seen, drawn north up from the compass
// layout, the current one marked, each way labelled with the line typed; below it the same map
// as a list (each room and its ways out) that a screen reader reads.
#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QRect>
#include <QWidget>
#include <cstdint>

#include "console/map_picture.h"

class QScrollArea;
class QTreeWidget;

namespace talewisp::app {

class MapCanvas;

// A way's label as the drawing shows it: the line typed, with a mark for a way up or down, cut
// to the width the map's cells leave it, so a long line does not run over the rooms beside.
QString DrawnWayLabel(const MapPictureWay& way, const QFontMetrics& metrics);

// The colour the ways are drawn in, plain against the map's background in a light palette and a
// dark one alike.
QColor WayColour(const QPalette& colours);

class MapWindow : public QWidget {
 public:
  explicit MapWindow(QWidget* gameWindow);

  // Draws `map` with the player in room `current`, in `font` (the game window's text size).
  void ShowMap(const SeenMap& map, std::int16_t current, const QFont& font);

  // What the list says, a line a room or way: for tests and screen readers alike.
  QStringList ListedLines() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Brings the current room's box into view.
  void ScrollToCurrent();

  MapCanvas* canvas_;
  QScrollArea* scroll_;
  QTreeWidget* list_;
  QRect current_;  // the current room's box on the canvas; null when the player is not on it
};

}  // namespace talewisp::app
