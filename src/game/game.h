#pragma once
// A running game: the world state, the window it plays in, and the run's bookkeeping.
// Every operation of the engine and the console takes it explicitly.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game_window.h"
#include "game/item_name_index.h"
#include "game/run_observer.h"
#include "world/world.h"

namespace talewisp {

// Bounds that keep any script from overflowing the stack, hanging the program or filling
// its memory. Each counts one load or one command afresh, so a walkthrough of any length
// never meets them.
constexpr int kMaxNesting = 1000;  // nested statement sequences and run loops (ASan-safe on 8 MB)
constexpr long kMaxStatementsPerAction = 1000000;  // statements run by one load or command
constexpr int kMaxBoxesPerAction = 1000;  // script fault boxes one load or command may show
// Characters of script text read, searched or copied. Loading a script at the line limit
// (32,767 lines of 80 characters, 2.6 MB) counts about 5 million, the largest file the
// loader takes (32 MiB of such lines) about 65 million, a command of the largest world a few
// thousand; the bound is far above them and is reached in about a second at worst.
constexpr std::size_t kMaxCharactersPerAction = 400'000'000;
// Characters appended to the story area or shown in boxes. The top part of the same script
// printing every line shows 2.6 million, a 32 MiB one about 33 million; the window
// keeps them, so the bound stays well inside a few hundred megabytes.
constexpr std::size_t kMaxShownPerAction = 50'000'000;

struct Interpreter;  // the script layer's running state (script/interpreter.h)

struct Game {
  explicit Game(GameWindow& w) : window(w) {}

  World world;
  GameWindow& window;

  bool outputLocked = true;  // `Output` starts read-only
  // Since the current load or command began: what was appended to the story area or shown
  // in boxes, and whether a bound was hit (the run unwinds without running more).
  std::size_t charactersShown = 0;
  bool stopping = false;
  // The running interpreter (frames, memos, counters, the parsed lines and labels), made and
  // read by the script layer alone.
  std::shared_ptr<Interpreter> interpreter;
  RunObserver* observer = nullptr;  // a tool watching the run; none in play

  // The items' function names grouped for matching, built when first needed. Whatever changes
  // a function name of an item (+func, -func, a restored snapshot) resets it.
  std::optional<ItemNameIndex> itemNames;
};

}  // namespace talewisp
