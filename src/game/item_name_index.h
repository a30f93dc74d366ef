#pragma once
// The names of the items' functions, grouped by their fixed part: the text before the first
// "#" (all of it when there is none). A typed line can only match a name whose fixed part it
// begins with, so matching reads just those instead of expanding every name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "world/world.h"

namespace talewisp {

// One non-empty name: Items(item).FuncNames(func, name).
struct ItemNameCell {
  std::int16_t item = 0;
  std::int16_t func = 0;
  std::int16_t name = 0;
  // Where the rules visit it: the last accepted match in this order wins.
  int Order() const { return (item * (kMaxFuncSlot + 1) + func) * kFuncNameSlots + name; }
};

class ItemNameIndex {
 public:
  // Reads every item's function names.
  explicit ItemNameIndex(const World& w);

  // Calls visit(cell, fixedLength) for each cell whose fixed part (fixedLength characters)
  // `line` begins with. Costs in proportion to the line's length (up to the longest fixed
  // part) and the cells visited.
  template <typename Visit>
  void ForEachCandidate(std::u16string_view line, Visit&& visit) const {
    std::uint64_t hash = kHashStart;
    for (std::size_t length = 0;; ++length) {
      if (length < lengthUsed_.size() && lengthUsed_[length]) {
        const auto found = byHash_.find(Mix(hash, length));
        if (found != byHash_.end()) {
          for (const std::size_t b : found->second) {
            const Group& group = groups_[b];
            if (line.substr(0, length) != group.fixed) continue;  // another text, same hash
            for (const ItemNameCell& cell : group.cells) visit(cell, length);
          }
        }
      }
      if (length >= line.size() || length + 1 >= lengthUsed_.size()) break;
      hash = Step(hash, line[length]);
    }
  }

 private:
  static constexpr std::uint64_t kHashStart = 0xcbf29ce484222325u;
  static std::uint64_t Step(std::uint64_t hash, char16_t c) { return (hash ^ c) * 0x100000001b3u; }
  static std::uint64_t Mix(std::uint64_t hash, std::size_t length) {
    return hash ^ (static_cast<std::uint64_t>(length) * 0x9e3779b97f4a7c15u);
  }

  struct Group {
    std::u16string fixed;
    std::vector<ItemNameCell> cells;
  };
  std::vector<Group> groups_;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> byHash_;  // to groups_
  std::vector<bool> lengthUsed_;  // some fixed part has this length
};

}  // namespace talewisp
