#pragma once
// Where the two windows appear, and the scale they are laid out in.
#include <QWidget>

#include "app/twip_scale.h"

namespace talewisp::app {

// The scale of the primary screen (96 dots per inch when there is none).
TwipScale ScreenScale();

// Puts the window's client area in the middle of its screen's free area.
void CentreOnScreen(QWidget& window);

// Moves a window that has changed its size so that its middle stays at `centre` (a point of its
// frame before the change), as far as its screen's free area allows.
void CentreAt(QWidget& window, QPoint centre);

}  // namespace talewisp::app
