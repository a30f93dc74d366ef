#pragma once
// A world between two commands as the explorer keeps it: a hash that tells states apart and
// a copy of the slots in use. Both cost what a command changed: the world's tables tell
// which slots a command touched, and only those are hashed again and put back.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "world/world.h"

namespace talewisp::workbench {

// 128 bits: the sum of a hash of each slot of each table (with the slot's number) and of
// the scalars. The last typed line and its words are left out: the next command replaces
// them before anything reads them.
using StateHash = std::pair<std::uint64_t, std::uint64_t>;
struct StateHashOf {
  std::size_t operator()(const StateHash& h) const { return static_cast<std::size_t>(h.first); }
};

// Slots above the counts (and the slot being defined) are never written, so they stay as a
// new world holds them and a kept state leaves them out.
struct KeptState {
  std::vector<Room> rooms;  // slots 0 to the last in use
  std::vector<Item> items;
  std::vector<Variable> vars;
  std::array<Flag, kMaxSlot + 1> inventory{};
  std::array<std::u16string, kMaxGlobalSlot + 1> globalNames;
  std::array<std::u16string, kMaxGlobalSlot + 1> globalBodies;
  std::int16_t curRoom = 0, defMode = 0, defIndex = 0, roomCount = 0, itemCount = 0,
               globalCount = 0, varCount = 0;
  Flag showExits = kFalse, dead = kFalse;
  std::u16string lookWord;
  double curLine = 0;
};
KeptState KeepState(const World& w);

// One game's world played from kept states, command after command.
class StatePlayer {
 public:
  // Makes `w` hold `state`, and hashes it whole.
  void Start(World& w, const KeptState& state);
  // Puts back what the last command touched, so that `w` holds the started state again;
  // true when that included an item.
  bool Return(World& w, const KeptState& state);
  // The hash of `w` now: the started state's, with the slots the command touched hashed again.
  StateHash HashNow(const World& w) const;
  StateHash StartHash() const { return total_; }

 private:
  std::array<StateHash, kMaxSlot + 1> rooms_{}, items_{}, vars_{};
  std::array<StateHash, kMaxGlobalSlot + 1> globals_{};
  StateHash tables_{};  // the sum over the tables' slots
  StateHash total_{};
};

}  // namespace talewisp::workbench
