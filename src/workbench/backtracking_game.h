#pragma once
// A tool's game that walks the tree of play: a command is played, looked at, and then either
// taken back or kept as a step further down, by the engine's undo by change. Nothing copies
// a whole world after the load, and the world's hash follows each step at the cost of the
// slots it touched.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/undo_history.h"
#include "workbench/tool_game.h"
#include "workbench/world_state.h"

namespace talewisp::workbench {

class BacktrackingGame {
 public:
  BacktrackingGame(std::shared_ptr<const std::string> script, RunObserver* observer);

  ToolGame& tool() { return game_; }
  const World& world() const { return game_.world(); }
  ProbeWindow& window() { return game_.window(); }

  // Plays a line from the state the game stands in; then Back or Keep.
  void Play(std::u16string_view line);
  // The hash of the world as the line played left it.
  WorldHash HashAfter() const { return tracker_.Peek(game_.world()); }
  // Takes the line played back.
  void Back();
  // Keeps the line played as a step down; Up takes it back.
  void Keep();
  void Up();
  std::size_t Steps() const { return itemSteps_.size(); }
  // The hash of the state the game stands in.
  WorldHash Hash() const { return tracker_.Current(); }

 private:
  void Settle(bool itemsChanged);

  ToolGame game_;
  UndoHistory undo_;
  StateTracker tracker_;
  bool itemsTouched_ = false;    // by the line played
  std::vector<bool> itemSteps_;  // each kept step touched an item
};

}  // namespace talewisp::workbench
