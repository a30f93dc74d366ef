#pragma once
// The map of what the player has seen, drawn as they play: the rooms they have been in, each
// by the name they know it by, and the ways they have gone. It watches the game and never
// changes what the script sees; it holds nothing the player has not seen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/world.h"

namespace talewisp {

struct SeenRoom {
  std::int16_t room = 0;  // the room's slot
  std::u16string name;    // empty while the player has only been there in the dark
  friend bool operator==(const SeenRoom&, const SeenRoom&) = default;
};

struct SeenWay {
  std::int16_t from = 0;  // room slots
  std::int16_t to = 0;
  std::u16string line;  // as the player typed it
  friend bool operator==(const SeenWay&, const SeenWay&) = default;
};

// A map holds at most this many ways, each line at most this long: what a player types in a
// whole game is far less, and a saved map stays small whatever is typed.
inline constexpr std::size_t kMaxSeenWays = 1000;
inline constexpr std::size_t kMaxSeenLine = 200;

struct SeenMap {
  std::vector<SeenRoom> rooms;  // in the order first entered
  std::vector<SeenWay> ways;    // in the order first gone
  friend bool operator==(const SeenMap&, const SeenMap&) = default;
};

// The name a room is shown by on the map while it has only been seen in the dark.
inline constexpr std::u16string_view kDarkPlaceName = u"Тёмное место";

// The name a room with neither title nor text is shown by.
inline constexpr std::u16string_view kUnnamedPlaceName = u"Место без названия";

// The name a lit room is known by: its title, or else the first words of its text.
std::u16string SeenRoomName(const Room& room);
// The name the map shows for `room`.
inline std::u16string_view ShownName(const SeenRoom& room) {
  return room.name.empty() ? kDarkPlaceName : std::u16string_view{room.name};
}

// What one note added to a map, so that undo can take it back: the map only grows.
struct SeenMapChange {
  std::size_t roomsBefore = 0;
  std::size_t waysBefore = 0;
  int named = -1;  // the room whose name the note learnt
  bool noted = false;
};

// Notes where the player is now, as the world shows it: a room entered for the first time,
// and a name learnt once the room is lit. `line` moved the player from room `from` (when the
// player is elsewhere now), so that way is noted too; call it with an empty line after the
// opening.
SeenMapChange NoteWhereThePlayerIs(SeenMap& map, const World& world, std::int16_t from,
                                   std::u16string_view line);
// Puts `map` back as it was before the note that made `change`.
void TakeBack(SeenMap& map, const SeenMapChange& change);

}  // namespace talewisp
