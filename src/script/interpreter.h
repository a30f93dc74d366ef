#pragma once
// The running interpreter's state: the nesting of sequences and run loops, the memos of its
// searches, and the parsed form of the lines and bodies it has run. The game layer holds it
// only as an opaque handle (Game::interpreter); the world keeps what is saved.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/game.h"
#include "script/parsed_script.h"

namespace talewisp {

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
  // A sequence: its statements, the next to run, and the memo of its separator's search.
  const StatementList* list = nullptr;
  std::size_t next = 0;
  ScanNeedle needle = kScanAmpersand;
  std::shared_ptr<const void> keeps;          // what owns `list` (a parsed line or body)
  std::shared_ptr<OwnedStatements> recycles;  // or a line parsed for this run only
  std::unique_ptr<StatementList> owns;        // or `list` itself, when cut for this run only
  bool endsText = false;  // the text dies with the frame (a body): memos forget it
  // A run loop: the line at CurLine has been handed over and has not yet finished.
  bool lineRunning = false;
};

struct Interpreter {
  // Since the current load or command began (BeginRun).
  long statementsRun = 0;
  int boxesShown = 0;              // script fault boxes
  std::size_t charactersRead = 0;  // script text read, searched or copied

  std::vector<RunFrame> frames;  // sequences and run loops now running, innermost last
  bool driving = false;          // the driver loop is running the frames
  std::array<ScanMemo, kScanNeedles> scans{};

  // The parsed lines of the line table `linesOf`, by slot: a line is kept from its second run
  // on (the top part of a script mostly runs once, at the load); its first run uses a spare.
  const void* linesOf = nullptr;
  std::vector<std::shared_ptr<const OwnedStatements>> lines;
  std::vector<bool> linesRun;
  std::vector<std::shared_ptr<OwnedStatements>> spareLines;  // their room reused
  // Parsed function bodies by their text.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view text) const {
      return std::hash<std::u16string_view>{}(text);
    }
  };
  std::unordered_map<std::u16string, std::shared_ptr<const OwnedStatements>, TextHash,
                     std::equal_to<>>
      bodies;

  // Label lines of the line table `labelsOf`: the line lower-cased (colon included) to the
  // last slot that holds it, indexed when a `goto` first looks.
  ScriptLines labelsOf;
  std::unordered_map<std::u16string, int> labelSlots;
};

// The game's interpreter, made when first needed.
Interpreter& InterpreterOf(Game& g);

// Starts a load or a command with fresh bounds and no frames.
void BeginRun(Game& g);

// Counts `n` characters of script text read, searched or copied. Past the bound the run is
// stopped; false when the run is stopping and the caller should do nothing more.
bool CountCharacters(Game& g, std::size_t n);

}  // namespace talewisp
