#include "console/game_session.h"

#include "console/input_line.h"
#include "game/run_bounds.h"
#include "script/run_loop.h"

namespace talewisp {

GameSession::GameSession(GameWindow& window) : game_(std::make_unique<Game>(window)) {}

GameSession::~GameSession() = default;

void GameSession::OnWindowLoad() { game_->world.LookWord = u"осм"; }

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
