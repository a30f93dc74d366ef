/*
 * Turns the rooms and ways a player has seen into a drawable picture, and writes such a picture as
 * JSON. PictureOfSeenMap translates room slots into indices of the room list, gives those index
 * pairs to LayOutCompass and joins the places it returns to the rooms by position. MapPictureJson
 * appends the finished picture to one string. The order of the rooms must survive all these steps,
 * because a way knows its ends only by index.
 */
#include "console/map_picture.h"

#include <array>

#include "text/utf8.h"

namespace talewisp {
namespace {

// A JSON string: written by hand, so that no text (a lone surrogate from a typed line
// included) can make the writer fail.
void AppendString(std::string& out, std::u16string_view text) {
  out += '"';
  for (const char c : Utf16ToUtf8(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += "\\u00";
      out += "0123456789abcdef"[static_cast<unsigned char>(c) >> 4];
      out += "0123456789abcdef"[static_cast<unsigned char>(c) & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

// A whole number in decimal, appended (std::to_string would bring in much more of the
// library, and the page's engine is kept small).
void AppendDecimal(std::string& out, int value) {
  if (value < 0) out += '-';
  // Negated as unsigned, because the lowest int has no positive counterpart: -2147483648 gives
  // 2147483648 here.
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  char digits[12];
  int count = 0;
  // The body runs at least once, so 0 is written as "0". Digits come lowest first: 120 is stored
  // as 0, 2, 1 and read back from the end.
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) out += digits[--count];
}

// Indexed by the numeric value of a CompassStep, so the order must follow that enum.
constexpr std::array<const char*, 7> kStepNames = {"beside", "north", "south", "east",
                                                   "west",   "up",    "down"};

int IndexOf(const SeenMap& map, std::int16_t room) {
  for (std::size_t i = 0; i < map.rooms.size(); ++i)
    if (map.rooms[i].room == room) return static_cast<int>(i);
  return -1;
}

}  // namespace

MapPicture PictureOfSeenMap(const SeenMap& map, std::int16_t current) {
  MapPicture picture;
  std::vector<CompassWay> ways;
  for (const SeenWay& way : map.ways) {
    const int from = IndexOf(map, way.from), to = IndexOf(map, way.to);
    // A way with an unlisted end is dropped from the layout and the picture alike; -1 must not get
    // through as an index.
    if (from < 0 || to < 0) continue;
    ways.push_back({from, to, way.line});
    picture.ways.push_back({from, to, way.line, StepOfWay(way.line)});
  }
  const std::vector<CompassPlace> places =
      LayOutCompass(static_cast<int>(map.rooms.size()), 0, ways);
  for (std::size_t i = 0; i < map.rooms.size(); ++i) {
    const SeenRoom& room = map.rooms[i];
    picture.rooms.push_back(
        {room.room, std::u16string(ShownName(room)), places[i], room.room == current});
  }
  return picture;
}

std::string MapPictureJson(const MapPicture& picture) {
  std::string out = "{\"rooms\":[";
  for (std::size_t i = 0; i < picture.rooms.size(); ++i) {
    const MapPictureRoom& room = picture.rooms[i];
    out += i > 0 ? ",{\"name\":" : "{\"name\":";
    AppendString(out, room.name);
    out += ",\"x\":";
    AppendDecimal(out, room.place.x);
    out += ",\"y\":";
    AppendDecimal(out, room.place.y);
    out += room.current ? ",\"current\":true}" : ",\"current\":false}";
  }
  out += "],\"ways\":[";
  for (std::size_t i = 0; i < picture.ways.size(); ++i) {
    const MapPictureWay& way = picture.ways[i];
    out += i > 0 ? ",{\"from\":" : "{\"from\":";
    AppendDecimal(out, way.from);
    out += ",\"to\":";
    AppendDecimal(out, way.to);
    out += ",\"line\":";
    AppendString(out, way.line);
    out += ",\"step\":\"";
    out += kStepNames[static_cast<std::size_t>(way.step)];
    out += "\"}";
  }
  out += "]}";
  return out;
}

}  // namespace talewisp
