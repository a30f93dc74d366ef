#include "console/game_session.h"

#include "console/game_file.h"
#include "console/input_line.h"
#include "game/run_bounds.h"
#include "script/run_loop.h"

namespace talewisp {

GameSession::GameSession(GameWindow& window) : game_(std::make_unique<Game>(window)) {}

GameSession::~GameSession() = default;

void GameSession::OnWindowLoad() { game_->world.LookWord = u"осм"; }

bool GameSession::LoadFile(const std::filesystem::path& path) {
  const ScriptFile file = ReadScriptFile(path);
  if (!file.ok) {
    game_->window.ShowMessage(UnreadableFileMessage(path, file.reason), kUnreadableFileTitle,
                              MessageIcon::Stop);
    return false;
  }
  LoadScript(file.bytes);
  return true;
}

void GameSession::LoadScript(std::string_view bytes) {
  BeginRun(*game_);
  LoadScriptBytes(*game_, bytes);
}

void GameSession::ClickOk() {
  BeginRun(*game_);
  talewisp::ClickOk(*game_);
}

void GameSession::OnWindowUnload() {
  game_->world.Dead = kFalse;
  game_->window.EndProgram();
}

}  // namespace talewisp
