#pragma once
// What a tool beside the game (coverage, the explorer) is told as a script runs. Play sets no
// observer, so the engine pays one test of a null pointer and nothing else.
#include <string_view>

#include "world/world.h"

namespace talewisp {

// Where the function that runs stands in the world's tables; none for a body no function
// holds (a `run` of a name no function has).
struct FunctionPlace {
  enum class Level { None, Global, Room, Item } level = Level::None;
  int owner = 0;     // the room's or the item's slot
  int function = 0;  // the function's slot (of a global function: its slot)
  friend auto operator<=>(const FunctionPlace&, const FunctionPlace&) = default;
};

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // A script line is handed to be run (`slot` in `Lines`).
  virtual void LineStarted(int slot) = 0;
  // The body of the function at `place` starts (a matched command, a movement, `run`) in the
  // world `w`.
  virtual void BodyStarted(const World& w, const FunctionPlace& place,
                           std::u16string_view body) = 0;
  // A `die` has just run.
  virtual void Died(const World&) {}
  // An `if` (its parameter as written) tested its condition and takes its then branch
  // (`holds`) or its else branch.
  virtual void IfDecided(std::u16string_view /*parameter*/, bool /*holds*/) {}
};

}  // namespace talewisp
