#pragma once
// A running game: the world state, the window it plays in, and the run's bookkeeping.
// Every operation of the engine and the console takes it explicitly.
#include <string>
#include <unordered_map>

#include "game/game_window.h"
#include "world/world.h"

namespace talewisp {

// Bounds that keep any script from overflowing the stack or hanging the program.
constexpr int kMaxNesting = 1000;  // nested statement sequences and run loops (ASan-safe on 8 MB)
constexpr long kMaxStatementsPerAction = 1000000;  // statements run by one load or command
constexpr int kMaxBoxesPerAction = 1000;  // script fault boxes one load or command may show

struct Game {
  explicit Game(GameWindow& w) : window(w) {}

  World world;
  GameWindow& window;

  bool outputLocked = true;  // `Output` starts read-only
  int nesting = 0;           // sequences and run loops now on the stack
  long statementsRun = 0;    // since the current load or command began
  int boxesShown = 0;        // script fault boxes since then
  bool stopping = false;     // a bound was hit: unwind without running more

  // Label lines of the loaded script: the line lower-cased (colon included) to the last
  // slot that holds it. `Lines` never changes after the load.
  std::unordered_map<std::u16string, int> labelSlots;
};

}  // namespace talewisp
