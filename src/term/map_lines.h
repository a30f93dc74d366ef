#pragma once
// "~~карта": the player's map as lines of text, each room seen with the ways gone from it.
#include <cstdint>
#include <string>

#include "game/seen_map.h"

namespace talewisp::term {

// The rooms in the order first entered, the one the player is in marked; each way on a line of
// its own below its room: "  з → Берег".
std::u16string SeenMapLines(const SeenMap& map, std::int16_t current);

}  // namespace talewisp::term
