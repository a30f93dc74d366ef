/*
 * Writes the seen map as text, each room followed by the indented ways that start from it. An
 * empty map gives a single sentence instead.
 */
#include "term/map_lines.h"

namespace talewisp::term {
namespace {

// A way may lead to a room that is not in the map's list; such a room gets the dark place's name.
std::u16string_view NameOf(const SeenMap& map, std::int16_t room) {
  for (const SeenRoom& seen : map.rooms)
    if (seen.room == room) return ShownName(seen);
  return kDarkPlaceName;
}

}  // namespace

std::u16string SeenMapLines(const SeenMap& map, std::int16_t current) {
  if (map.rooms.empty()) return u"Карта пуста: вы ещё нигде не были.";
  std::u16string text = u"Карта: где вы были и куда отсюда ходили.";
  for (const SeenRoom& room : map.rooms) {
    text += u'\n';
    text += room.room == current ? u"* " : u"  ";
    text += ShownName(room);
    if (room.room == current) text += u" (вы здесь)";
    for (const SeenWay& way : map.ways) {
      if (way.from != room.room) continue;
      text += u"\n      " + way.line + u" → ";
      text += NameOf(map, way.to);
    }
  }
  return text;
}

}  // namespace talewisp::term
