/*
 * Records where the player stands on the map of visited rooms, and takes single records back. A
 * note finds or adds the current room, names it once it is lit, then adds the way that led there
 * if that is new. Rooms and ways are only appended, so the counts from before the note, with the
 * index of a room it named, are enough to undo it, provided notes are taken back newest first.
 */
#include "game/seen_map.h"

#include <algorithm>
#include <cstddef>

namespace talewisp {
namespace {

// A name from the text is short enough to label a box on a map.
constexpr std::size_t kNameWords = 4;
constexpr std::size_t kNameCharacters = 32;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

bool IsTrailingMark(char16_t c) {
  return c == u'.' || c == u',' || c == u';' || c == u':' || c == u'!' || c == u'?' || c == u'-' ||
         c == u'—' || c == u'…';
}

std::u16string FirstWords(std::u16string_view text) {
  std::u16string name;
  std::size_t words = 0, i = 0;
  bool cut = false;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size()) break;
    std::size_t end = i;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    const std::u16string_view word = text.substr(i, end - i);
    // The added 1 counts the joining space, for the first word too. "Вы стоите на берегу реки."
    // stops here at its fifth word and becomes "Вы стоите на берегу…".
    if (words == kNameWords || name.size() + 1 + word.size() > kNameCharacters) {
      cut = true;
      break;
    }
    if (!name.empty()) name += u' ';
    name += word;
    ++words;
    i = end;
    // A sentence's end ends the name.
    if (word.back() == u'.' || word.back() == u'!' || word.back() == u'?') {
      cut = text.find_first_not_of(u" \t\r\n", i) != std::u16string_view::npos;
      break;
    }
  }
  // A first word of 32 characters or more fails the length test above, which leaves the name empty
  // and `i` at its start.
  if (name.empty() && i < text.size()) name = text.substr(i, kNameCharacters);  // one long word
  // The mark of a cut replaces the punctuation it would follow, so none is written twice.
  while (!name.empty() && IsTrailingMark(name.back())) name.pop_back();
  if (cut && !name.empty()) name += u'…';
  return name;
}

SeenRoom* Find(SeenMap& map, std::int16_t room) {
  auto it = std::find_if(map.rooms.begin(), map.rooms.end(),
                         [room](const SeenRoom& r) { return r.room == room; });
  return it == map.rooms.end() ? nullptr : &*it;
}

}  // namespace

std::u16string SeenRoomName(const Room& room) {
  if (!room.Title.empty()) return room.Title;
  std::u16string name = FirstWords(room.Text);
  // Text of blanks or marks alone gives an empty name. The fallback keeps a lit room's name from
  // being empty, which the map would show as a dark place.
  return name.empty() ? std::u16string{kUnnamedPlaceName} : name;
}

SeenMapChange NoteWhereThePlayerIs(SeenMap& map, const World& world, std::int16_t from,
                                   std::u16string_view line) {
  SeenMapChange change{map.rooms.size(), map.ways.size(), -1, true};
  const std::int16_t here = world.CurRoom;
  if (here < 0 || here > kMaxSlot) return change;
  const Room& room = world.Rooms[static_cast<std::size_t>(here)];
  SeenRoom* seen = Find(map, here);
  if (!seen) {
    map.rooms.push_back(SeenRoom{here, {}});
    seen = &map.rooms.back();
  }
  // A name once learnt stays, even if the room goes dark or its title changes later.
  if (room.Dark != kTrue && seen->name.empty()) {
    seen->name = SeenRoomName(room);
    change.named = static_cast<int>(seen - map.rooms.data());
  }
  if (line.empty() || line.size() > kMaxSeenLine || from == here || !Find(map, from)) return change;
  if (map.ways.size() == kMaxSeenWays) return change;
  const bool known = std::any_of(map.ways.begin(), map.ways.end(), [&](const SeenWay& w) {
    return w.from == from && w.to == here && w.line == line;
  });
  if (!known) map.ways.push_back(SeenWay{from, here, std::u16string{line}});
  return change;
}

void TakeBack(SeenMap& map, const SeenMapChange& change) {
  // A default change has both counts at zero, so without this test it would empty the map.
  if (!change.noted) return;
  if (change.named >= 0 && static_cast<std::size_t>(change.named) < map.rooms.size())
    map.rooms[static_cast<std::size_t>(change.named)].name.clear();
  if (change.roomsBefore < map.rooms.size()) map.rooms.resize(change.roomsBefore);
  if (change.waysBefore < map.ways.size()) map.ways.resize(change.waysBefore);
}

}  // namespace talewisp
