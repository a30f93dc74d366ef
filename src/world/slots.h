#pragma once
// Searches by Id or name: every slot is a candidate and a match does not end the search, so
// the last equal slot wins.
#include <algorithm>
#include <optional>
#include <string_view>

#include "world/world.h"

namespace talewisp {

// The last slot from 0 to `lastSlot` whose `field` equals `key`; nothing when none does.
// Most searches cover every slot; `changeroom` only the rooms given out (0 to RoomCount).
template <typename Table, typename Field>
std::optional<int> LastSlotWith(const Table& table, Field field, std::u16string_view key,
                                int lastSlot = kMaxSlot) {
  for (int i = std::min(lastSlot, static_cast<int>(table.size()) - 1); i >= 0; --i) {
    if (table[static_cast<std::size_t>(i)].*field == key) return i;
  }
  return std::nullopt;
}

template <typename Table>
std::optional<int> LastSlotWithId(const Table& table, std::u16string_view id,
                                  int lastSlot = kMaxSlot) {
  return LastSlotWith(table, &Table::value_type::Id, id, lastSlot);
}

}  // namespace talewisp
