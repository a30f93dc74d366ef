#pragma once
// The one object a front end needs: it owns a running game and takes the window's events.
// Around the game it keeps snapshots between two commands: saved games, undo and restart
// work on those and never change what the script sees.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/undo_history.h"
#include "game/game.h"
#include "game/gathered_window.h"
#include "game/quiet_window.h"
#include "game/seen_map.h"
#include "game/snapshot.h"
#include "game/window_recorder.h"

namespace talewisp {

// How many commands undo can take back when the front end asks for it.
constexpr std::size_t kUndoDepth = 100;

// How a session keeps its game, given when it is made, so that no order of later calls
// changes what it keeps.
struct SessionOptions {
  std::size_t undoDepth = 0;  // see KeepUndo
  // Keeps the world as each load of the script leaves it, against which a compact saved
  // game is written (console/saved_game.h).
  bool keepOpening = false;
  std::u16string scriptName;  // see SetScriptName
};

class GameSession {
 public:
  // The window's Load runs here: the window exists before any game is loaded into it.
  explicit GameSession(GameWindow& window, SessionOptions options = {});
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The game's LoadFile once the file is read (ReadScriptFile in console/game_file.h reads it
  // once, so a piped game plays): fills the line table from the bytes and runs the top part.
  // Every program and test loads a game through here.
  void LoadScript(std::string_view bytes);
  // The same for bytes the caller hands over: the line table keeps them, uncopied.
  void LoadScript(std::shared_ptr<const std::string> file);
  // The player pressed Enter with `line` in the command box (after any text the game put
  // there): answers it. The game empties the box through the window, except after its end.
  void Submit(std::u16string_view line);
  // The game window's Unload: clears `Dead` and ends the program.
  void OnWindowUnload();

  const World& world() const { return game_->world; }
  World& world() { return game_->world; }

  // True once the game has reached its ending (`die`): typed lines change nothing from then on.
  bool IsOver() const { return game_->world.Dead == kTrue; }
  // The player's room as the look word describes it (line breaks CR LF), read from a copy of
  // the world: the game and its window stay as they are.
  std::u16string DescribeRoom() const;
  // Counts every change of the running game: a command answered, an undo, a restore, a
  // restart. Equal counts mean the same game (the autosave policy keys on it).
  std::uint64_t Changes() const { return changes_; }
  // Names the game that runs: a load, a restart and a restore begin another; undo that brings
  // back the game a restore or restart replaced brings back its name (a sitting keeps each
  // game in the file it came from).
  std::uint64_t GameId() const { return gameId_; }
  // What the last change of the game was (see Changes).
  enum class Change { None, Command, Undo, Replaced };
  Change LastChange() const { return lastChange_; }
  // Games that undo brings back after the running one, oldest first, each with the commands
  // answered in it: the states before the last commands of a sitting continued, so that undo
  // steps back through them as through this sitting's own commands. Call right after the
  // restore that continued it.
  struct EarlierGame {
    Snapshot game;
    int commands = 0;
    bool replaced = false;  // a restore or restart replaced it, rather than a command changed it
  };
  void KeepEarlierGames(std::vector<EarlierGame> oldestFirst);

  // --- Keeping a game: call these between two commands only ---

  // The script's bytes as loaded (for restart and for a saved game's digest).
  const std::string& ScriptBytes() const;
  // The script's name as saved games show it: its file's name, as the front end sets it.
  const std::u16string& ScriptName() const { return scriptName_; }
  void SetScriptName(std::u16string name) { scriptName_ = std::move(name); }
  // Reads a script without running it, so that a saved game can be restored before the
  // script's opening is shown. Call instead of LoadScript.
  void PrepareScript(std::string_view bytes);
  void PrepareScript(std::shared_ptr<const std::string> file);
  // True once a script has been loaded or prepared.
  bool HasScript() const { return script_ != nullptr; }
  // The loaded script's lines, which every snapshot of this game shares.
  std::shared_ptr<const LoadedScript> Script() const { return script_; }

  // The whole game now; it shares the script's lines and the story's text.
  Snapshot TakeSnapshot();
  // Makes `snapshot` the running game, shown in the window (put back to how it was
  // created first, unless nothing was shown yet). Undo takes it back (the commands before it
  // are no longer taken back one by one).
  void Restore(const Snapshot& snapshot);
  // What the window shows of the game: the story text and the settings the game changed.
  WindowState WindowShown() const { return recorder_.State(); }
  // The player's map: the rooms seen and the ways gone in this game.
  const SeenMap& Seen() const { return seen_; }

  // Undo keeps the state before each of the last `depth` commands (0, the default, keeps
  // none); it can be changed at any time. A command is a line that was answered; dropped
  // and ignored lines are not.
  void KeepUndo(std::size_t depth = kUndoDepth);
  bool CanUndo() const;
  // True when the next undo brings back the game that a restore or restart replaced, rather
  // than taking back a command.
  bool UndoBringsBackReplacedGame() const {
    return undo_.empty() && !replaced_.empty() && !replaced_.back().command;
  }
  // Takes back the last command; false when there is none to take back.
  bool Undo();

  // Plays `line` as Submit would and takes it back at once, at the cost of what it changed:
  // true when it changed the world as a player can tell it (its typed line aside). Nothing
  // reaches the window, the undo kept, the map or the count of commands. Needs undo kept
  // (KeepUndo); false without it, and after the game's end.
  bool TryLine(std::u16string_view line);
  // Whether the last command answered (with undo kept) changed the world as TryLine tells it.
  bool LastCommandChangedTheWorld() const { return undo_.LastStepChangedTheWorld(game_->world); }

  // Runs the script again from the start in the window put back as it was created; undo
  // takes it back as it takes back a restore.
  void Restart();

  // The world as the last load of the script left it, when SessionOptions::keepOpening asks
  // for it; null otherwise.
  const World* Opening() const { return opening_.get(); }

  // The commands answered in this game (restored with a saved game, taken back by undo,
  // zero again after a restart): saved games are listed with it.
  int CommandsAnswered() const { return commands_; }
  void SetCommandsAnswered(int count) { commands_ = count; }

 private:
  GameWindow& frontEnd_;     // the front end's window
  GatheredWindow gathered_;  // the front end's window, handed each run's text at once
  WindowRecorder recorder_;
  std::unique_ptr<Game> game_;
  std::shared_ptr<const std::string> scriptBytes_;
  std::u16string scriptName_;
  std::shared_ptr<const LoadedScript> script_;
  UndoHistory undo_;
  SeenMap seen_;
  int commands_ = 0;
  std::uint64_t changes_ = 0;
  std::uint64_t gameId_ = 0;
  Change lastChange_ = Change::None;
  std::uint64_t lastGameId_ = 0;
  bool keepOpening_ = false;
  bool shown_ = false;  // a game has been loaded or restored (a prepared script shows none)
  std::shared_ptr<const World> opening_;
  // The whole games that restores and restarts replaced, newest last, while undo is kept:
  // undo brings them back once the commands since are taken back.
  struct Replaced {
    Snapshot game;
    int commands = 0;
    std::uint64_t gameId = 0;
    bool command = false;  // the state before a command of a continued sitting
  };
  std::vector<Replaced> replaced_;
  // Keeps the running game before a restore or a restart replaces it.
  void KeepReplaced();
  // The game window's Load: sets the look word.
  void LoadWindow();
  QuietWindow trialWindow_;  // where a line only tried shows what it shows
};

}  // namespace talewisp
