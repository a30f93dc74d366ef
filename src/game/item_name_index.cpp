/*
 * Builds, in one pass over the items, the groups, hashes and used lengths that ForEachCandidate
 * looks up while it lengthens a line's beginning one character at a time.
 */
#include "game/item_name_index.h"

#include <algorithm>

namespace talewisp {

ItemNameIndex::ItemNameIndex(const World& w) {
  std::unordered_map<std::u16string_view, std::size_t> groupOf;
  for (int i = 0; i <= kMaxSlot; ++i) {
    for (int f = 0; f <= kMaxFuncSlot; ++f) {
      for (int n = 0; n < kFuncNameSlots; ++n) {
        const std::u16string& name = w.Items[i].FuncNames[f][n];
        if (name.empty()) continue;  // an empty name never matches
        // "взять #" gives "взять ", six characters; a name starting with "#" gives an empty part,
        // which every line begins with.
        const std::u16string_view fixed =
            std::u16string_view(name).substr(0, std::min(name.find(u'#'), name.size()));
        // The size taken here is the index the new group gets from the push_back below.
        auto [at, added] = groupOf.try_emplace(fixed, groups_.size());
        if (added) {
          groups_.push_back(Group{std::u16string(fixed), {}});
          std::uint64_t hash = kHashStart;
          for (const char16_t c : fixed) hash = Step(hash, c);
          byHash_[Mix(hash, fixed.size())].push_back(at->second);
          if (lengthUsed_.size() <= fixed.size()) lengthUsed_.resize(fixed.size() + 1);
          lengthUsed_[fixed.size()] = true;
        }
        groups_[at->second].cells.push_back({static_cast<std::int16_t>(i),
                                             static_cast<std::int16_t>(f),
                                             static_cast<std::int16_t>(n)});
      }
    }
  }
}

}  // namespace talewisp
