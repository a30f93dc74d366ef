#pragma once
// Starting a game: from the launcher's Start, or straight from the command line.
#include <QString>
#include <memory>

#include "app/twip_scale.h"

class QWidget;

namespace talewisp::app {

class MainForm;
class Module1;

// Whether the script can be read; when not, a box naming it and the reason has been shown.
bool CheckGameFile(QWidget* parent, const QString& path);

// Records the game's name, shows the game window (its Load runs first) and runs the
// script's top part in it.
std::unique_ptr<MainForm> OpenGame(Module1& module, TwipScale scale, const QString& path);

}  // namespace talewisp::app
