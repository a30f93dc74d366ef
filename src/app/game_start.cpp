#include "app/game_start.h"

#include <QFile>
#include <filesystem>

#include "app/main_form.h"
#include "app/message_box.h"
#include "app/module1.h"
#include "app/qt_text.h"
#include "app/window_placement.h"
#include "script/script_file.h"

namespace talewisp::app {

bool CheckGameFile(QWidget* parent, const QString& path) {
  const std::filesystem::path file(QFile::encodeName(path).toStdString());
  const ScriptFile script = ReadScriptFile(file);
  if (script.ok) return true;
  ShowMessageBox(parent, ToQString(UnreadableFileMessage(file, script.reason)),
                 ToQString(kUnreadableFileTitle), MessageIcon::Stop);
  return false;
}

std::unique_ptr<MainForm> OpenGame(Module1& module, TwipScale scale, const QString& path) {
  module.SetGameFile(path);
  auto game = std::make_unique<MainForm>(module, scale);
  CentreOnScreen(*game);
  game->show();
  game->LoadFile(path);
  return game;
}

}  // namespace talewisp::app
