#include "console/game_session.h"

#include <optional>
#include <utility>

#include "console/input_line.h"
#include "console/saved_game.h"
#include "game/run_bounds.h"
#include "script/run_loop.h"

namespace talewisp {

GameSession::GameSession(GameWindow& window)
    : recorder_(window), game_(std::make_unique<Game>(recorder_)) {}

GameSession::~GameSession() = default;

void GameSession::OnWindowLoad() { game_->world.LookWord = u"осм"; }

void GameSession::LoadScript(std::string_view bytes) {
  LoadScript(std::make_shared<const std::string>(bytes));
}

void GameSession::LoadScript(std::shared_ptr<const std::string> file) {
  scriptBytes_ = file;
  BeginRun(*game_);
  LoadScriptBytes(*game_, std::move(file));
  script_ = KeepLoadedScript(*game_);
}

void GameSession::PrepareScript(std::string_view bytes) {
  PrepareScript(std::make_shared<const std::string>(bytes));
}

void GameSession::PrepareScript(std::shared_ptr<const std::string> file) {
  scriptBytes_ = std::move(file);
  BeginRun(*game_);
  SplitScriptLines(*game_, scriptBytes_);
  script_ = KeepLoadedScript(*game_);
}

const std::string& GameSession::ScriptBytes() const {
  static const std::string kNone;
  return scriptBytes_ ? *scriptBytes_ : kNone;
}

void GameSession::Submit(std::u16string_view line) {
  // An ignored line (after the game's end) changes nothing, so it keeps no undo step.
  std::optional<UndoStep> before;
  if (undoDepth_ > 0 && game_->world.Dead != kTrue)
    before = UndoStep{WorldText(game_->world), recorder_.State()};
  const std::size_t storyChanges = recorder_.StoryChanges();
  BeginRun(*game_);
  AnswerTypedLine(*game_, line);
  // An answered line is always echoed; a dropped one prints nothing.
  if (before && recorder_.StoryChanges() != storyChanges) {
    if (undo_.size() == undoDepth_) undo_.pop_front();
    undo_.push_back(std::move(*before));
  }
}

void GameSession::OnWindowUnload() {
  game_->world.Dead = kFalse;
  game_->window.EndProgram();
}

Snapshot GameSession::TakeSnapshot() { return talewisp::TakeSnapshot(*game_, recorder_, script_); }

// The run's memos point into the texts being replaced: a fresh run forgets them.
void GameSession::Restore(const Snapshot& snapshot) {
  undo_.clear();
  RestoreSnapshot(*game_, recorder_, snapshot);
  BeginRun(*game_);
}

void GameSession::KeepUndo(std::size_t depth) {
  undoDepth_ = depth;
  while (undo_.size() > undoDepth_) undo_.pop_front();
}

bool GameSession::Undo() {
  if (undo_.empty()) return false;
  std::optional<World> world = WorldFromText(undo_.back().world, game_->world.LineCount);
  if (!world) return false;  // never: the text was written from this game's world
  const Snapshot last{std::move(*world), script_, std::move(undo_.back().window)};
  undo_.pop_back();
  RestoreSnapshot(*game_, recorder_, last);
  BeginRun(*game_);
  return true;
}

void GameSession::Restart() {
  undo_.clear();
  if (!recorder_.Untouched()) recorder_.ResetToStart();
  game_ = std::make_unique<Game>(recorder_);
  OnWindowLoad();
  const std::shared_ptr<const std::string> file = scriptBytes_;
  LoadScript(file ? file : std::make_shared<const std::string>());
}

}  // namespace talewisp
