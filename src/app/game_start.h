#pragma once
// Starting a game: from the launcher's Start, or straight from the command line.
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/twip_scale.h"

class QWidget;

namespace talewisp::app {

class DesktopGameWindow;
class Program;

// The script's bytes, read once; when it cannot be read, a box naming it and the reason has
// been shown and nothing is returned.
std::optional<std::string> ReadGameFile(QWidget* parent, const QString& path);

// Records the game's name, shows the game window (its Load runs first) and runs the
// script's top part, given as the bytes read from the file, in it.
std::unique_ptr<DesktopGameWindow> OpenGame(Program& program, TwipScale scale, const QString& path,
                                            std::string_view script);

}  // namespace talewisp::app
