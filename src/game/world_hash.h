#pragma once
// A 128-bit hash of a world as the player can tell worlds apart: two worlds with the same
// hash are (but for a collision) the same game to every statement a script can run. It is
// the sum of a hash of each slot of each table and one of the scalars, so a tool that knows
// which slots a command touched updates it at the cost of those slots alone.
//
// Left out: the typed line and its words (the next command replaces them before anything
// reads them), the script's lines (they never change after the load), and the order the
// named variables were made in (a variable is found by its name, so its slot is never seen
// by a statement: only the console's variable listing shows it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "world/world.h"

namespace talewisp {

struct WorldHash {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  friend bool operator==(const WorldHash&, const WorldHash&) = default;
  WorldHash& operator+=(const WorldHash& other);
  WorldHash& operator-=(const WorldHash& other);
};

// The parts the sum is made of; slot `k` of its table.
WorldHash HashRoomSlot(const Room& room, std::size_t k);
WorldHash HashItemSlot(const Item& item, std::size_t k);
WorldHash HashVariableSlot(const Variable& variable, std::size_t k);
WorldHash HashGlobalSlot(const World& w, std::size_t k);  // its name and body
WorldHash HashScalars(const World& w);

// The whole world's hash, and the same as 32 hexadecimal digits.
WorldHash HashWorld(const World& w);
std::string WorldHashText(const WorldHash& hash);

}  // namespace talewisp
