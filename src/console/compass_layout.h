#pragma once
// Rooms laid out as a player draws them on paper: a way named "с" (or "север") puts the room
// it leads to north of the room it leaves, "ю" south, "в" east, "з" west; "вверх" and "вниз"
// put it one step aside, marked; any other way puts it beside. Rooms that would overlap are
// moved apart. The same ways in the same order always give the same positions. The player's
// map and the author's `--map` share it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace talewisp {

// Where a way leads, as the layout reads its name.
enum class CompassStep : std::uint8_t { Beside, North, South, East, West, Up, Down };

// The step a way's name (a direction letter, a compass word, or a line that ends with one,
// such as «идти на север») stands for; Beside for every other name.
CompassStep StepOfWay(std::u16string_view name);

// A way from room `from` to room `to` (indices into the rooms being laid out), by the name
// that the caller keeps.
struct CompassWay {
  int from = 0;
  int to = 0;
  std::u16string_view name;
};

// A room's place on the grid: x grows to the east, y to the north.
struct CompassPlace {
  int x = 0;
  int y = 0;
  friend bool operator==(const CompassPlace&, const CompassPlace&) = default;
};

// Lays out `roomCount` rooms: `first` at (0, 0), then every room as the first way that
// reaches it from a room already placed says (ways tried in their order, breadth first).
// Rooms that no way from a placed room reaches start groups of their own, east of the rest.
std::vector<CompassPlace> LayOutCompass(int roomCount, int first, std::span<const CompassWay> ways);

}  // namespace talewisp
