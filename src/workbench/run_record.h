#pragma once
// Counts what ran: each script line handed to be run, each function whose body started.
#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/run_observer.h"

namespace talewisp::workbench {

// A function by where the world keeps it.
struct FunctionKey {
  enum class Owner { Global, Room, Item };
  Owner owner = Owner::Global;
  int ownerSlot = 0;  // the room's or item's slot; 0 for a global function
  int slot = 0;       // the function's slot
  friend auto operator<=>(const FunctionKey&, const FunctionKey&) = default;
};

class RunRecord final : public RunObserver {
 public:
  void LineStarted(int slot) override;
  void BodyStarted(const World& w, const FunctionPlace& place, std::u16string_view body) override;

  // Adds the counts of `other`.
  void Add(const RunRecord& other);

  long LineRuns(int slot) const;
  long FunctionRuns(const FunctionKey& key) const;

 private:
  std::vector<long> lines_;  // by slot
  std::map<FunctionKey, long> functions_;
};

}  // namespace talewisp::workbench
