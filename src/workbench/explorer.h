#pragma once
// The explorer: plays every path of a game. From the state after loading it tries every
// command that can change something (the movement words, looking at each item at hand, and
// every line that reaches a function in that state, as the game's matching sees it) and
// keeps each distinct world it leads to, breadth-first, so the first path to a state is a
// shortest one. The states of one depth are played by a pool of threads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace talewisp::workbench {

struct ExploreProgress {
  long states = 0;
  long commandsTried = 0;
  double seconds = 0;
};

struct ExploreOptions {
  long maxStates = 100000;
  double seconds = 60;
  int threads = 0;                                       // 0: one for each core
  std::function<void(const ExploreProgress&)> progress;  // called now and then, if set
};

// A path found: the typed lines from the start of the game, and what it shows.
struct FoundPath {
  std::u16string what;  // "die" or "~quit" for an ending, the box's text, or the last command
  std::vector<std::u16string> commands;
};

struct ExploreReport {
  bool complete = false;  // every state was played within the bounds
  long states = 0;
  long commandsTried = 0;
  double seconds = 0;
  std::vector<FoundPath> endings;  // one for each end the game reaches (kind, room, line)
  std::vector<FoundPath> boxes;    // one for each distinct box text
  bool deadEndsJudged = false;     // only a complete exploration can tell a dead end
  long deadEndStates = 0;
  std::vector<FoundPath> deadEnds;  // the way into the first few
  std::vector<std::u16string> roomsNeverEntered;
  std::vector<std::u16string> functionsNeverRun;  // "owner/name (строка N)"
  std::vector<std::u16string> labelsNeverReached;

  // True when something was found, or not everything could be played.
  bool Findings() const;
  double StatesPerSecond() const { return seconds > 0 ? static_cast<double>(states) / seconds : 0; }
};

ExploreReport Explore(std::shared_ptr<const std::string> script, const ExploreOptions& options);

}  // namespace talewisp::workbench
