#include "console/game_session.h"

#include <optional>
#include <utility>

#include "console/input_line.h"
#include "game/look.h"
#include "game/quiet_window.h"
#include "game/run_bounds.h"
#include "script/run_loop.h"

namespace talewisp {
namespace {

// The line as the player typed it, without the blanks around it.
std::u16string_view TypedLine(std::u16string_view line) {
  const auto first = line.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(u' ') - first + 1);
}

}  // namespace

GameSession::GameSession(GameWindow& window, SessionOptions options)
    : frontEnd_(window),
      gathered_(window),
      recorder_(gathered_),
      game_(std::make_unique<Game>(recorder_)),
      scriptName_(std::move(options.scriptName)),
      keepOpening_(options.keepOpening) {
  undo_.SetDepth(options.undoDepth);
  LoadWindow();
}

GameSession::~GameSession() = default;

void GameSession::LoadWindow() { game_->world.LookWord = u"осм"; }

void GameSession::LoadScript(std::string_view bytes) {
  LoadScript(std::make_shared<const std::string>(bytes));
}

void GameSession::LoadScript(std::shared_ptr<const std::string> file) {
  scriptBytes_ = file;
  undo_.Forget();
  BeginRun(*game_);
  LoadScriptBytes(*game_, std::move(file));
  script_ = KeepLoadedScript(*game_);
  seen_ = {};
  NoteWhereThePlayerIs(seen_, game_->world, game_->world.CurRoom, u"");
  shown_ = true;
  gameId_ = ++lastGameId_;
  gathered_.Flush();
  if (keepOpening_) opening_ = std::make_shared<const World>(game_->world);
}

void GameSession::PrepareScript(std::string_view bytes) {
  PrepareScript(std::make_shared<const std::string>(bytes));
}

void GameSession::PrepareScript(std::shared_ptr<const std::string> file) {
  scriptBytes_ = std::move(file);
  undo_.Forget();
  BeginRun(*game_);
  SplitScriptLines(*game_, scriptBytes_);
  script_ = KeepLoadedScript(*game_);
  shown_ = false;
}

const std::string& GameSession::ScriptBytes() const {
  static const std::string kNone;
  return scriptBytes_ ? *scriptBytes_ : kNone;
}

void GameSession::Submit(std::u16string_view line) {
  // An ignored line (after the game's end) changes nothing, so it keeps no undo step.
  const bool playing = game_->world.Dead != kTrue;
  const bool keeping = undo_.depth() > 0 && playing;
  if (keeping) undo_.BeforeCommand(game_->world, recorder_.State());
  const std::size_t storyChanges = recorder_.StoryChanges();
  const std::int16_t from = game_->world.CurRoom;
  // A copy: `line` may be the command box's own text, which the answer empties.
  const std::u16string typed(TypedLine(line));
  BeginRun(*game_);
  AnswerTypedLine(*game_, line);
  // An answered line is always echoed; a dropped one prints nothing.
  const bool answered = recorder_.StoryChanges() != storyChanges;
  SeenMapChange seen;
  if (answered && playing) seen = NoteWhereThePlayerIs(seen_, game_->world, from, typed);
  if (keeping) undo_.AfterCommand(game_->world, answered, seen);
  if (answered && playing) {
    ++commands_;
    ++changes_;
    lastChange_ = Change::Command;
  }
  gathered_.Flush();
}

std::u16string GameSession::DescribeRoom() const {
  // Only the story's text is wanted; the copy's every other effect goes nowhere.
  class Description final : public QuietWindow {
   public:
    std::u16string text;
    void AppendOutput(std::u16string_view more) override { text += more; }
    void ClearOutput() override { text.clear(); }
  };
  Description window;
  const auto look = std::make_unique<Game>(window);  // a world is large for the stack
  look->world = game_->world;
  DescribeRoomOrItems(*look, u"");
  return std::move(window.text);
}

bool GameSession::TryLine(std::u16string_view line) {
  if (undo_.depth() == 0 || IsOver()) return false;
  World& world = game_->world;
  gathered_.Flush();
  gathered_.Redirect(trialWindow_);
  WindowRecorder::Mark mark = recorder_.MarkNow();
  const bool outputLocked = game_->outputLocked;
  // One step more, so that the step tried never pushes out a step kept.
  const std::size_t depth = undo_.depth();
  undo_.SetDepth(depth + 1);
  undo_.BeforeCommand(world, WindowState{});
  BeginRun(*game_);
  AnswerTypedLine(*game_, line);
  bool itemsTouched = false;
  world.Items.ForEachTouched([&](std::size_t) { itemsTouched = true; });
  undo_.AfterCommand(world, true);
  const bool changed = undo_.LastStepChangedTheWorld(world);
  undo_.TakeBack(world);
  undo_.SetDepth(depth);
  gathered_.Flush();
  gathered_.Redirect(frontEnd_);
  recorder_.Rewind(std::move(mark));
  game_->outputLocked = outputLocked;
  if (itemsTouched) game_->itemNames.reset();
  BeginRun(*game_);
  return changed;
}

void GameSession::OnWindowUnload() {
  game_->world.Dead = kFalse;
  game_->window.EndProgram();
  gathered_.Flush();
}

Snapshot GameSession::TakeSnapshot() {
  Snapshot snapshot = talewisp::TakeSnapshot(*game_, recorder_, script_);
  snapshot.seen = seen_;
  return snapshot;
}

// The run's memos point into the texts being replaced: a fresh run forgets them.
void GameSession::Restore(const Snapshot& snapshot) {
  KeepReplaced();
  undo_.Forget();
  RestoreSnapshot(*game_, recorder_, snapshot);
  seen_ = snapshot.seen;
  shown_ = true;
  ++changes_;
  gameId_ = ++lastGameId_;
  lastChange_ = Change::Replaced;
  BeginRun(*game_);
  gathered_.Flush();
}

void GameSession::KeepUndo(std::size_t depth) {
  undo_.SetDepth(depth);
  if (depth == 0) replaced_.clear();  // undo is off: nothing to bring back
}

bool GameSession::CanUndo() const { return !undo_.empty() || !replaced_.empty(); }

// A handful: each holds a whole world (its fixed tables alone are over half a megabyte).
constexpr std::size_t kReplacedKept = 10;

// A script only prepared shows no game yet: the restore that starts it replaces nothing.
void GameSession::KeepReplaced() {
  if (undo_.depth() == 0 || !script_ || !shown_) return;
  if (replaced_.size() == kReplacedKept) replaced_.erase(replaced_.begin());
  replaced_.push_back(Replaced{TakeSnapshot(), commands_, gameId_});
}

bool GameSession::Undo() {
  std::optional<UndoHistory::TakenBack> taken = undo_.TakeBack(game_->world);
  if (!taken) {
    if (replaced_.empty()) return false;
    Replaced last = std::move(replaced_.back());
    replaced_.pop_back();
    undo_.Forget();
    RestoreSnapshot(*game_, recorder_, last.game);
    seen_ = last.game.seen;
    commands_ = last.commands;
    ++changes_;
    gameId_ = last.gameId;
    lastChange_ = Change::Undo;
    BeginRun(*game_);
    gathered_.Flush();
    return true;
  }
  if (commands_ > 0) --commands_;
  ++changes_;
  lastChange_ = Change::Undo;
  game_->itemNames.reset();
  TakeBack(seen_, taken->seen);
  RestoreWindowState(*game_, recorder_, taken->window);
  BeginRun(*game_);
  gathered_.Flush();
  return true;
}

void GameSession::KeepEarlierGames(std::vector<EarlierGame> oldestFirst) {
  if (undo_.depth() == 0) return;
  for (EarlierGame& earlier : oldestFirst) {
    if (replaced_.size() == kReplacedKept) replaced_.erase(replaced_.begin());
    replaced_.push_back(
        Replaced{std::move(earlier.game), earlier.commands, gameId_, !earlier.replaced});
  }
}

void GameSession::Restart() {
  KeepReplaced();
  commands_ = 0;
  undo_.Forget();
  if (!recorder_.Untouched()) recorder_.ResetToStart();
  game_ = std::make_unique<Game>(recorder_);
  LoadWindow();
  ++changes_;
  const std::shared_ptr<const std::string> file = scriptBytes_;
  LoadScript(file ? file : std::make_shared<const std::string>());
  lastChange_ = Change::Replaced;
}

}  // namespace talewisp
