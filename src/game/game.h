#pragma once
// A running game: the world state, the window it plays in, and the run's bookkeeping.
// Every operation of the engine and the console takes it explicitly.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/game_window.h"
#include "game/item_name_index.h"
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

// What the last search of a text for one needle learnt: no occurrence starts in
// [from, found), and at `found` one starts; with no `found`, none lies within [from, end).
// The nested parts of one text (an `if` in an `if` branch) end where the outer part ends,
// so they reuse it. Valid while the searched text stays alive and unchanged.
struct ScanMemo {
  const char16_t* from = nullptr;
  const char16_t* end = nullptr;
  const char16_t* found = nullptr;
};
enum ScanNeedle : std::size_t { kScanElse, kScanAmpersand, kScanStar, kScanBar, kScanNeedles };

// One sequence or run loop now running. They nest on the heap, not on the call stack: one
// driver loop carries out the innermost, so the deepest nesting costs no stack.
struct RunFrame {
  bool runLoop = false;  // a run loop, else a statement sequence
  // A sequence: what is left to cut, its separator and the memo of that separator's search.
  std::u16string_view rest;
  bool more = true;
  char16_t separator = u'&';
  ScanNeedle needle = kScanAmpersand;
  std::unique_ptr<const std::u16string> body;  // the copy a function body runs over
  // A run loop: the line at CurLine has been handed over and has not yet finished; the
  // room its text is decoded into, reused from line to line.
  bool lineRunning = false;
  std::unique_ptr<std::u16string> line;
};

struct Game {
  explicit Game(GameWindow& w) : window(w) {}

  World world;
  GameWindow& window;

  bool outputLocked = true;         // `Output` starts read-only
  std::vector<RunFrame> frames;     // sequences and run loops now running, innermost last
  bool driving = false;             // the driver loop is running the frames
  long statementsRun = 0;           // since the current load or command began
  int boxesShown = 0;               // script fault boxes since then
  std::size_t charactersRead = 0;   // script text read, searched or copied
  std::size_t charactersShown = 0;  // appended to the story area or shown in boxes
  bool stopping = false;            // a bound was hit: unwind without running more
  std::array<ScanMemo, kScanNeedles> scans{};

  // Label lines of the loaded script: the line lower-cased (colon included) to the last
  // slot that holds it. `Lines` never changes after the load.
  std::unordered_map<std::u16string, int> labelSlots;

  // The items' function names grouped for matching, built when first needed. Whatever changes
  // a function name of an item (+func, -func, a restored snapshot) resets it.
  std::optional<ItemNameIndex> itemNames;
};

}  // namespace talewisp
