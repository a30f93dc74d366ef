#pragma once
// The checker's run of a script's load, as the game itself runs it, in a window that only
// records: the boxes the load shows become findings at the lines that raised them, and the
// world it builds is what the player meets.
#include <memory>
#include <string_view>
#include <vector>

#include "check/checker_finding.h"
#include "game/game.h"

namespace talewisp {

class RecordedLoad {
 public:
  // Runs the load of `bytes` from the first line until it stops, as the game starts.
  explicit RecordedLoad(std::string_view bytes);
  ~RecordedLoad();
  RecordedLoad(const RecordedLoad&) = delete;
  RecordedLoad& operator=(const RecordedLoad&) = delete;

  // The boxes and surface notices of the load, each at the line being run, in their order.
  const std::vector<Finding>& Boxes() const;
  // The game after its load: the world as the player finds it.
  Game& game();

 private:
  class Window;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Game> game_;
};

}  // namespace talewisp
