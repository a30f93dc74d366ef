#pragma once
// The player's map ready to draw: each room seen with its place on the compass grid, and the
// ways between them. The desktop window, the page and the terminal draw this one picture.
#include <cstdint>
#include <string>
#include <vector>

#include "console/compass_layout.h"
#include "game/seen_map.h"

namespace talewisp {

struct MapPictureRoom {
  std::int16_t room = 0;  // the room's slot
  std::u16string name;    // as the player knows it
  CompassPlace place;     // x to the east, y to the north
  bool current = false;   // the player is here
};

struct MapPictureWay {
  int from = 0;  // indices into MapPicture::rooms
  int to = 0;
  std::u16string line;  // as the player typed it
  CompassStep step = CompassStep::Beside;
};

struct MapPicture {
  std::vector<MapPictureRoom> rooms;  // in the order first entered
  std::vector<MapPictureWay> ways;
};

// Lays out `map` from the first room entered; `current` is the room the player is in.
MapPicture PictureOfSeenMap(const SeenMap& map, std::int16_t current);

// The picture as JSON (UTF-8), for the page: {"rooms": [{"name", "x", "y", "current"}],
// "ways": [{"from", "to", "line", "step"}]}, a step being "beside", "north", "south", "east",
// "west", "up" or "down".
std::string MapPictureJson(const MapPicture& picture);

}  // namespace talewisp
