#pragma once
// What a tool beside the game (coverage, the explorer) is told as a script runs. Play sets no
// observer, so the engine pays one test of a null pointer and nothing else.
#include <string_view>

#include "world/world.h"

namespace talewisp {

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // A script line is handed to be run (`slot` in `Lines`).
  virtual void LineStarted(int slot) = 0;
  // A function body starts (a matched command, a movement, `run`) in the world `w`.
  virtual void BodyStarted(const World& w, std::u16string_view body) = 0;
};

}  // namespace talewisp
