#pragma once
// The hash of the world a tool plays in, kept up to date at the cost of what each command
// touched: the world's tables tell which slots a command reached for change, and only those
// are hashed again. The sum is the world's hash (game/world_hash.h) whatever way the world
// got there.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/world_hash.h"
#include "world/world.h"

namespace talewisp::workbench {

class StateTracker {
 public:
  // Hashes `w` whole.
  void Reset(const World& w);
  // The hash of `w` now: the kept slots' hashes with the slots touched since the tables last
  // forgot their touches hashed again.
  WorldHash Peek(const World& w) const;
  // Takes the touched slots' new hashes in, remembering the old ones for Undo.
  void Commit(const World& w);
  // Puts back the slot hashes of the last Commit not yet undone.
  void Undo();
  WorldHash Current() const { return total_; }

 private:
  enum class Table : std::uint8_t { Room, Item, Var, Global };
  struct Old {
    Table table;
    std::uint8_t slot;
    WorldHash hash;
  };
  template <typename Visit>
  static void ForEachTouched(const World& w, Visit&& visit);
  const WorldHash& SlotHash(Table table, std::size_t k) const;
  WorldHash& SlotHash(Table table, std::size_t k) {
    return const_cast<WorldHash&>(std::as_const(*this).SlotHash(table, k));
  }
  static WorldHash HashSlot(const World& w, Table table, std::size_t k);

  std::array<WorldHash, kMaxSlot + 1> rooms_{}, items_{}, vars_{};
  std::array<WorldHash, kMaxGlobalSlot + 1> globals_{};
  WorldHash tables_{};  // the sum over the tables' slots
  WorldHash total_{};   // with the scalars
  std::vector<Old> old_;
  std::vector<std::size_t> commits_;  // where each commit's old hashes begin in old_
  std::vector<WorldHash> scalars_;    // the scalars' hash before each commit
};

}  // namespace talewisp::workbench
