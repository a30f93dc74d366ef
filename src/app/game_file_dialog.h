#pragma once
// `cmd1`: the dialog that picks a game file.
#include <QString>

class QWidget;

namespace talewisp::app {

// The name the dialog starts with, and what it gives back when the player cancels.
inline constexpr char16_t kInitialFileName[] = u"*.teg";
// The filter's name as the player reads it, then the pattern of the files it lists.
inline constexpr char16_t kGameFileFilter[] = u"Файлы интепретатора (.teg) (*.teg)";

// Shows the open dialog in the folder of `current` (the last game) while that folder is there,
// else in `gamesFolder` (the installed games; empty: the player's home folder), and returns
// the chosen path, or kInitialFileName when nothing was chosen.
QString ChooseGameFile(QWidget* parent, const QString& current, const QString& gamesFolder);

}  // namespace talewisp::app
