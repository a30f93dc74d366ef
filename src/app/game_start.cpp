/*
 * Loads a script's bytes and opens a game window that runs them. The two steps are separate so
 * that a caller can stop on an unreadable file before any window changes; OpenGame takes the bytes
 * and does not read the file again.
 */
#include "app/game_start.h"

#include <QFile>
#include <filesystem>
#include <utility>

#include "app/desktop_game_window.h"
#include "app/message_box.h"
#include "app/program.h"
#include "app/qt_text.h"
#include "app/window_placement.h"
#include "console/game_file.h"

namespace talewisp::app {

std::optional<std::string> ReadGameFile(QWidget* parent, const QString& path) {
  const std::filesystem::path file(QFile::encodeName(path).toStdString());
  ScriptFile script = ReadScriptFile(file);
  if (script.ok) return std::move(script.bytes);
  ShowMessageBox(parent, ToQString(UnreadableFileMessage(file, script.reason)),
                 ToQString(kUnreadableFileTitle), MessageIcon::Stop);
  return std::nullopt;
}

std::unique_ptr<DesktopGameWindow> OpenGame(Program& program, TwipScale scale, const QString& path,
                                            std::string_view script) {
  program.SetGameFile(path);
  // The language is chosen before the window is built.
  if (IsRussianGame(script)) program.qtTranslation().UseRussian();
  auto game = std::make_unique<DesktopGameWindow>(program, scale);
  CentreOnScreen(*game);
  // Shown before Load, so the script's opening runs in a window already on screen.
  game->show();
  game->Load(script);
  return game;
}

}  // namespace talewisp::app
