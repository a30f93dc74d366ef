#pragma once
// A world between two commands as the explorer keeps it: a hash that tells states apart and
// a copy that touches only the slots in use.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "world/world.h"

namespace talewisp::workbench {

// Slots above the counts (and the slot being defined) are never written, so they stay as a
// new world holds them and both the hash and the copy skip them. The last typed line and its
// words are left out: the next command replaces them before anything reads them.
using StateHash = std::pair<std::uint64_t, std::uint64_t>;
StateHash HashState(const World& w);

// A world's state kept between commands: the slots in use and the rest of its fields but
// `Lines`, the last line and its words. Its size grows with the slots the game uses.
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
// Makes `to` (a world of the same game) hold `state`.
void RestoreState(World& to, const KeptState& state);

struct StateHashOf {
  std::size_t operator()(const StateHash& h) const { return static_cast<std::size_t>(h.first); }
};

}  // namespace talewisp::workbench
