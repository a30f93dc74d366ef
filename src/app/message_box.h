#pragma once
// The modal message box of both windows: a text, a title, an icon and an OK button.
#include <QString>

#include "game/game_window.h"

class QWidget;

namespace talewisp::app {

// The title a box gets when it has none of its own.
inline constexpr char16_t kDefaultTitle[] = u"Talewisp";

// Shows the box and returns when the player has closed it. CR in `text` breaks the line.
void ShowMessageBox(QWidget* parent, const QString& text, const QString& title, MessageIcon icon);

}  // namespace talewisp::app
