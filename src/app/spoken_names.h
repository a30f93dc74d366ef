#pragma once
// What a screen reader says for each control of the two windows: a Russian name and a
// description, found by the controls' table names.
#include <QString>

class QWidget;

namespace talewisp::app {

void NameLauncherControls(QWidget& launcher);
void NameGameWindowControls(QWidget& gameWindow);

// The command box's description, which changes once the game is over.
QString CommandBoxDescription(bool gameOver);

}  // namespace talewisp::app
