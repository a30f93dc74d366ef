/*
 * Keeps a hash for each table slot and their sum, so that a changed world is hashed by swapping
 * only the touched slots' shares. Reset must come first to fill the slots; then Peek tries a sum
 * without keeping it, Commit keeps it, and Undo takes commits back, last first. Only hashes are
 * restored: the caller puts the world itself back.
 */
#include "workbench/world_state.h"

namespace talewisp::workbench {

// A global slot touched in either of its two tables is visited once.
template <typename Visit>
void StateTracker::ForEachTouched(const World& w, Visit&& visit) {
  w.Rooms.ForEachTouched([&](std::size_t k) { visit(Table::Room, k); });
  w.Items.ForEachTouched([&](std::size_t k) { visit(Table::Item, k); });
  w.Vars.ForEachTouched([&](std::size_t k) { visit(Table::Var, k); });
  std::array<bool, kMaxGlobalSlot + 1> touched{};
  w.GFuncNames.ForEachTouched([&](std::size_t k) { touched[k] = true; });
  w.GFuncBodies.ForEachTouched([&](std::size_t k) { touched[k] = true; });
  for (std::size_t k = 0; k <= kMaxGlobalSlot; ++k)
    if (touched[k]) visit(Table::Global, k);
}

const WorldHash& StateTracker::SlotHash(Table table, std::size_t k) const {
  switch (table) {
    case Table::Room: return rooms_[k];
    case Table::Item: return items_[k];
    case Table::Var: return vars_[k];
    case Table::Global: break;
  }
  return globals_[k];
}

WorldHash StateTracker::HashSlot(const World& w, Table table, std::size_t k) {
  switch (table) {
    case Table::Room: return HashRoomSlot(w.Rooms[k], k);
    case Table::Item: return HashItemSlot(w.Items[k], k);
    case Table::Var: return HashVariableSlot(w.Vars[k], k);
    case Table::Global: break;
  }
  return HashGlobalSlot(w, k);
}

// The world's touch marks stay as they are; a slot still marked is merely hashed again later, with
// the same result.
void StateTracker::Reset(const World& w) {
  tables_ = {};
  for (std::size_t k = 0; k <= kMaxSlot; ++k) {
    for (const Table table : {Table::Room, Table::Item, Table::Var}) {
      SlotHash(table, k) = HashSlot(w, table, k);
      tables_ += SlotHash(table, k);
    }
  }
  for (std::size_t k = 0; k <= kMaxGlobalSlot; ++k) {
    globals_[k] = HashGlobalSlot(w, k);
    tables_ += globals_[k];
  }
  total_ = tables_;
  total_ += HashScalars(w);
  old_.clear();
  commits_.clear();
  scalars_.clear();
}

WorldHash StateTracker::Peek(const World& w) const {
  // Each touched slot's kept hash leaves the sum as its new one enters, so a change made without a
  // touch mark would be missed.
  WorldHash sum = tables_;
  ForEachTouched(w, [&](Table table, std::size_t k) {
    sum -= SlotHash(table, k);
    sum += HashSlot(w, table, k);
  });
  sum += HashScalars(w);
  return sum;
}

void StateTracker::Commit(const World& w) {
  commits_.push_back(old_.size());
  // The total is the tables' sum plus the scalars' hash, so the difference is that hash before
  // this commit. It must be taken before the loop changes the tables' sum.
  WorldHash scalars = total_;
  scalars -= tables_;
  scalars_.push_back(scalars);
  ForEachTouched(w, [&](Table table, std::size_t k) {
    WorldHash& slot = SlotHash(table, k);
    old_.push_back({table, static_cast<std::uint8_t>(k), slot});
    tables_ -= slot;
    slot = HashSlot(w, table, k);
    tables_ += slot;
  });
  total_ = tables_;
  total_ += HashScalars(w);
}

void StateTracker::Undo() {
  if (commits_.empty()) return;
  const std::size_t from = commits_.back();
  commits_.pop_back();
  // With commits beginning at 0 and 3 and five old hashes, entries 4 and 3 are put back and the
  // first three stay for the earlier commit.
  while (old_.size() > from) {
    const Old& old = old_.back();
    WorldHash& slot = SlotHash(old.table, old.slot);
    tables_ -= slot;
    slot = old.hash;
    tables_ += slot;
    old_.pop_back();
  }
  total_ = tables_;
  total_ += scalars_.back();
  scalars_.pop_back();
}

}  // namespace talewisp::workbench
