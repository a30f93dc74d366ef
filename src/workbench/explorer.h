#pragma once
// The explorer: plays every path of a game. From the state after loading it tries every
// command that can change something (the movement words, looking at each item at hand, and
// every line that reaches a function in that state, as the game's matching sees it) and
// keeps each distinct world it leads to, breadth-first, so the first path to a state is a
// shortest one. A state is kept in a few bytes (workbench/state_graph.h); the states of one
// depth are shared out among threads, each walking the tree of first paths with the engine's
// undo.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace talewisp::workbench {

struct ExploreProgress {
  long states = 0;
  long frontier = 0;  // states found but not yet played from
  long commandsTried = 0;
  double seconds = 0;
  std::size_t memoryBytes = 0;
};

struct ExploreOptions {
  long maxStates = 100000;
  std::size_t memoryBytes = 0;  // 0: a quarter of the machine's memory
  double seconds = 60;
  int threads = 0;                        // 0: one for each core
  std::vector<std::u16string> winLabels;  // endings in these sections win, as marked ones do
  std::function<void(const ExploreProgress&)> progress;  // called now and then, if set
};

// The bound a search stopped at, if any.
enum class ExploreBound { None, States, Memory, Seconds };

// A path found: the typed lines from the start of the game, and what it shows.
struct FoundPath {
  std::u16string what;  // the box's text
  std::vector<std::u16string> commands;
};

// One place the game ends: the `die` (or what ran last before the game ended the program),
// the section it stood in, and the last line of text the ending printed.
struct Ending {
  std::u16string kind;   // "die" or "~quit"
  int line = 0;          // 1-based; 0 when the game ended while loading
  std::u16string label;  // empty when it ended outside a section reached by a label
  std::u16string text;
  bool win = false;
  long states = 0;                       // from which one command ends here
  std::vector<std::u16string> commands;  // a shortest path
};

// The states entered by one command that lost something for good (every ending, or the win):
// the step from a state that still had it to one that has not.
struct LossGroup {
  std::u16string command;                // empty: lost from the start
  std::u16string room;                   // the room's Id where it was typed
  std::u16string text;                   // the last line of text it answered
  long states = 0;                       // the states that have lost it through this command
  std::vector<std::u16string> commands;  // a shortest path into the first of them
};

struct ExploreReport {
  std::u16string error;   // the search could not begin (a --win label the game lacks)
  bool complete = false;  // every state was played within the bounds
  ExploreBound bound = ExploreBound::None;
  long states = 0;
  long commandsTried = 0;
  double seconds = 0;
  std::size_t memoryBytes = 0;  // the most the search held
  std::size_t memoryBound = 0;
  std::vector<Ending> endings;
  std::vector<FoundPath> boxes;  // one for each distinct box text
  // Judged only when everything was played.
  bool deadEndsJudged = false;
  long deadEndStates = 0;  // states from which no ending can be reached
  std::vector<LossGroup> deadEnds;
  bool winMarked = false;  // a win is marked in the game or named by a label
  bool unwinnableJudged = false;
  long unwinnableStates = 0;  // states from which no winning ending can be reached
  std::vector<LossGroup> unwinnable;
  // When the search was cut short, what it did not reach within the bounds, not what cannot
  // be reached.
  std::vector<std::u16string> roomsNeverEntered;
  std::vector<std::u16string> functionsNeverRun;  // "owner/name (строка N)"
  std::vector<std::u16string> labelsNeverReached;

  // True when something was found, or not everything could be played.
  bool Findings() const;
  double StatesPerSecond() const { return seconds > 0 ? static_cast<double>(states) / seconds : 0; }
};

ExploreReport Explore(std::shared_ptr<const std::string> script, const ExploreOptions& options);

// A quarter of the machine's memory, the default bound.
std::size_t DefaultMemoryBound();

}  // namespace talewisp::workbench
