/*
 * Turns a world, a window state and the map of seen rooms into JSON and back. The writers come in
 * pairs with readers that ask for the same keys, so a field added to one side must be added to the
 * other. Reading is strict: a Record notes each key asked of it and its Finish refuses the rest,
 * and a wrong type, range or size throws Bad with the path of the offending value. A world is
 * written either whole or, given a base, as its differences from that, and ReadWorld tells the two
 * forms apart by the "base" key.
 */
#include "console/world_json.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "console/bounded_json.h"
#include "console/saved_game.h"
#include "text/utf8.h"

namespace talewisp::world_json {

std::string U8(std::u16string_view text) { return Utf16ToUtf8(text); }

// --- Writing ---

namespace {

template <typename Texts>
json TextArray(const Texts& texts) {
  json array = json::array();
  for (const auto& text : texts) array.push_back(U8(text));
  return array;
}

json FuncNamesJson(const FuncNameTable& names) {
  json array = json::array();
  for (const auto& slot : names) array.push_back(TextArray(slot));
  return array;
}

// The slots whose flag is true.
template <std::size_t N>
json TrueSlots(const std::array<Flag, N>& flags) {
  // Lists the numbers of the set slots, not the flags: flags set at 2 and 7 give [2, 7]. Whatever
  // is not kFalse counts as set and is read back as kTrue.
  json slots = json::array();
  for (std::size_t i = 0; i < N; ++i)
    if (flags[i] != kFalse) slots.push_back(i);
  return slots;
}

// The full table is written, unused slots included, because ReadItem demands a list of exactly its
// size.
json FuncKinds(const std::array<FuncKind, kMaxFuncSlot + 1>& kinds) {
  json array = json::array();
  for (const FuncKind kind : kinds) array.push_back(static_cast<int>(kind));
  return array;
}

// ReadRoom asks for exactly these keys, with "slot" read by ReadSlotted; a key added here alone
// makes every file with a room in it unreadable. Note that FuncBodies is stored as "FuncTargets".
json RoomJson(int slot, const Room& room) {
  return {{"slot", slot},
          {"Dark", room.Dark != kFalse},
          {"Lie", room.Lie != kFalse},
          {"Id", U8(room.Id)},
          {"Title", U8(room.Title)},
          {"ItemHere", TrueSlots(room.ItemHere)},
          {"Text", U8(room.Text)},
          {"FuncNames", FuncNamesJson(room.FuncNames)},
          {"FuncTargets", TextArray(room.FuncBodies)},
          {"FuncCount", room.FuncCount}};
}

json ItemJson(int slot, const Item& item) {
  return {{"slot", slot},
          {"Pickable", item.Pickable != kFalse},
          {"Id", U8(item.Id)},
          {"Name", U8(item.Name)},
          {"FuncType", FuncKinds(item.FuncType)},
          {"Text", U8(item.Text)},
          {"DownText", U8(item.DownText)},
          {"FuncNames", FuncNamesJson(item.FuncNames)},
          {"FuncTargets", TextArray(item.FuncBodies)},
          {"FuncCount", item.FuncCount}};
}

}  // namespace

// With `base`, rooms, items, variables and global functions are compared with the base's slot
// instead of an empty one. A slot that was filled in the base and is empty now is therefore
// written too, as an empty record, since leaving it out would mean "as in the base".
json WorldJson(const World& w, const World* base) {
  // Only the slots that differ from an empty one: a small game makes a small file.
  static const Room kEmptyRoom{};
  static const Item kEmptyItem{};
  json rooms = json::array();
  for (int i = 0; i <= kMaxSlot; ++i)
    if (!(w.Rooms[i] == (base ? base->Rooms[i] : kEmptyRoom)))
      rooms.push_back(RoomJson(i, w.Rooms[i]));
  json items = json::array();
  for (int i = 0; i <= kMaxSlot; ++i)
    if (!(w.Items[i] == (base ? base->Items[i] : kEmptyItem)))
      items.push_back(ItemJson(i, w.Items[i]));
  json vars = json::array();
  for (int i = 0; i <= kMaxSlot; ++i)
    if (!(w.Vars[i] == (base ? base->Vars[i] : Variable{})))
      vars.push_back({{"slot", i}, {"Name", U8(w.Vars[i].Name)}, {"Value", w.Vars[i].Value}});
  json globals = json::array();
  // Runs only with a base; the whole form writes both tables in full further down. A change of
  // either the name or the body writes both.
  for (std::size_t i = 0; base && i < w.GFuncNames.size(); ++i) {
    if (w.GFuncNames[i] != base->GFuncNames[i] || w.GFuncBodies[i] != base->GFuncBodies[i])
      globals.push_back(
          {{"slot", i}, {"Name", U8(w.GFuncNames[i])}, {"Body", U8(w.GFuncBodies[i])}});
  }
  // Words: up to the last one that is not empty.
  std::size_t wordSlots = w.Words.size();
  while (wordSlots > 0 && w.Words[wordSlots - 1].empty()) --wordSlots;
  // Only the empty tail is cut, since a word's place in the list is its slot: "a", "", "b", "", ""
  // is written as three entries with the gap kept.
  json words = json::array();
  for (std::size_t i = 0; i < wordSlots; ++i) words.push_back(U8(w.Words[i]));
  json world = {{"Rooms", std::move(rooms)},
                {"Items", std::move(items)},
                {"Inventory", TrueSlots(w.Inventory)},
                {"Vars", std::move(vars)},
                {"Words", std::move(words)},
                {"CurRoom", w.CurRoom},
                {"DefMode", w.DefMode},
                {"DefIndex", w.DefIndex},
                {"RoomCount", w.RoomCount},
                {"ItemCount", w.ItemCount},
                {"GFuncCount", w.GFuncCount},
                {"VarCount", w.VarCount},
                {"ShowExits", w.ShowExits != kFalse},
                {"LookWord", U8(w.LookWord)},
                {"Dead", w.Dead != kFalse},
                {"CurLine", static_cast<long long>(w.CurLine)},
                {"LineCount", w.LineCount},
                {"InputLine", U8(w.InputLine)},
                {"WordCount", w.WordCount}};
  // The two forms exclude each other's keys: ReadWorld asks for GFuncChanges only when "base" is
  // there, and for the two full tables only when it is not.
  if (base) {
    world["base"] = "opening";
    world["GFuncChanges"] = std::move(globals);
  } else {
    world["GFuncNames"] = TextArray(w.GFuncNames);
    world["GFuncBodies"] = TextArray(w.GFuncBodies);
  }
  return world;
}

namespace {

std::string ColourText(Rgb colour) {
  // Eight characters hold '#', six digits and the closing zero: red 255, green 128, blue 0 gives
  // "#FF8000".
  std::array<char, 8> hex{};
  std::snprintf(hex.data(), hex.size(), "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return hex.data();
}

}  // namespace

// A state without a caption, box width or background writes null instead of dropping the key,
// because ReadWindow treats an absent key as an error.
json WindowJson(const WindowState& state) {
  return {{"story", U8(state.story.view())},
          {"caretAtEnd", state.caretAtEnd},
          {"outputLocked", state.outputLocked},
          {"caption", state.caption ? json(U8(*state.caption)) : json(nullptr)},
          {"boxWidthsCm", state.boxWidthsCm ? json(*state.boxWidthsCm) : json(nullptr)},
          {"background", state.background ? json(ColourText(*state.background)) : json(nullptr)},
          {"shrinkTimer", state.shrinkTimerOn},
          {"surface", TextArray(state.surface)},
          {"inputText", U8(state.inputText)}};
}

namespace {

// --- Reading ---

std::string Member(const std::string& path, std::string_view key) {
  // Member and Element build the path that a Bad carries, such as "world.Rooms[3].Title". The
  // number in brackets is the place in the list, not the record's slot.
  return path + "." + std::string(key);
}
std::string Element(const std::string& path, std::size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

}  // namespace

std::u16string Text(const json& value, const std::string& path) {
  if (!value.is_string()) throw Bad{path, u"ожидался текст"};
  return Utf8ToUtf16(value.get_ref<const std::string&>());
}

namespace {

bool Boolean(const json& value, const std::string& path) {
  if (!value.is_boolean()) throw Bad{path, u"ожидалось true или false"};
  return value.get<bool>();
}

}  // namespace

long long Integer(const json& value, const std::string& path, long long min, long long max) {
  // A number with a fraction part in its spelling, such as 5.0, is refused as well, since the
  // parser holds it as floating point.
  if (!value.is_number_integer()) throw Bad{path, u"ожидалось целое число"};
  // A whole number beyond 2^63 is held unsigned: it is out of every range here.
  const bool inRange = (!value.is_number_unsigned() || value.get<std::uint64_t>() <= INT64_MAX) &&
                       value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max;
  // The unsigned test has to precede the signed reads in the expression above:
  // 18446744073709551615 read as a signed 64-bit number would turn into -1 and could pass a range
  // that allows negatives.
  if (!inRange) {
    throw Bad{path, u"число вне допустимого (" + Utf8ToUtf16(std::to_string(min)) + u".." +
                        Utf8ToUtf16(std::to_string(max)) + u")"};
  }
  return value.get<std::int64_t>();
}

namespace {

// Returns the value it was given, so that a caller checks and binds it in one expression; the
// reference lives only as long as the parsed JSON.
const json& Array(const json& value, const std::string& path, std::size_t maxSize) {
  if (!value.is_array()) throw Bad{path, u"ожидался список"};
  if (value.size() > maxSize) throw Bad{path, u"в списке слишком много элементов"};
  return value;
}

const json& ExactArray(const json& value, const std::string& path, std::size_t size) {
  // A list that is too long fails here with the message about too many elements; the exact count
  // below is told only for one that is too short.
  Array(value, path, size);
  if (value.size() != size) {
    throw Bad{path,
              u"в списке должно быть ровно " + Utf8ToUtf16(std::to_string(size)) + u" элементов"};
  }
  return value;
}

}  // namespace

Record::Record(const json& value, std::string path) : value_(value), path_(std::move(path)) {
  if (!value_.is_object()) throw Bad{path_, u"ожидался объект"};
}

// Asking for a key is what marks it as known to Finish, so even a field whose value is not used
// must be read through here. An absent key throws; there are no defaults.
const json& Record::operator[](std::string_view key) {
  const auto found = value_.find(key);
  if (found == value_.end()) throw Bad{At(key), u"поля нет"};
  asked_.emplace_back(key);
  return *found;
}

std::string Record::At(std::string_view key) const { return Member(path_, key); }

std::u16string Record::Text(std::string_view key) {
  // The qualification is needed: inside Record, plain `Text` names this member, not the free
  // function.
  return world_json::Text((*this)[key], At(key));
}

Flag Record::FlagOf(std::string_view key) {
  return Boolean((*this)[key], At(key)) ? kTrue : kFalse;
}

// The range is checked only against `min` and `max`, so both must fit 16 bits for the cast to keep
// the value.
std::int16_t Record::Int16(std::string_view key, long long min, long long max) {
  return static_cast<std::int16_t>(Integer((*this)[key], At(key), min, max));
}

// Call it after the last field is read: a key not asked for by then is reported as unknown, even
// if the caller meant to read it later.
void Record::Finish() const {
  for (const auto& [key, value] : value_.items()) {
    if (std::find(asked_.begin(), asked_.end(), key) == asked_.end())
      throw Bad{At(key), u"такого поля в сохранённой игре не бывает"};
  }
}

namespace {

// A fixed table of texts: a std::array or a world's touched table.
template <typename Texts>
void ReadTexts(const json& value, const std::string& path, Texts& texts) {
  ExactArray(value, path, texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = Text(value[i], Element(path, i));
}

void ReadFuncNames(const json& value, const std::string& path, FuncNameTable& names) {
  ExactArray(value, path, names.size());
  for (std::size_t i = 0; i < names.size(); ++i) ReadTexts(value[i], Element(path, i), names[i]);
}

template <std::size_t N>
void ReadTrueSlots(const json& value, const std::string& path, std::array<Flag, N>& flags) {
  Array(value, path, N);
  // Each number is checked against 0..N-1 before it indexes the array. The order of the list does
  // not matter, and a slot named twice merely sets its flag again.
  for (std::size_t i = 0; i < value.size(); ++i)
    flags[static_cast<std::size_t>(Integer(value[i], Element(path, i), 0, N - 1))] = kTrue;
}

// Calls read(record, slot) for each element of a list of slotted records; a slot may appear
// once.
template <typename Read>
void ReadSlotted(const json& value, const std::string& path, Read&& read) {
  Array(value, path, kMaxSlot + 1);
  std::bitset<kMaxSlot + 1> seen;
  for (std::size_t i = 0; i < value.size(); ++i) {
    Record record(value[i], Element(path, i));
    // The range check in Int16 comes before the slot indexes `seen`, and later the caller's table.
    const auto slot = static_cast<std::size_t>(record.Int16("slot", 0, kMaxSlot));
    if (seen[slot]) throw Bad{record.At("slot"), u"этот номер уже был"};
    seen[slot] = true;
    read(record, slot);
    // Finish runs after the callback, which must therefore have asked for every field of the
    // record besides "slot".
    record.Finish();
  }
}

Room ReadRoom(Record& r) {
  // Starts from an empty room, not from what the slot held, so a room named in a compact save
  // replaces the opening's room entirely and no field of the two mixes.
  Room room;
  room.Dark = r.FlagOf("Dark");
  room.Lie = r.FlagOf("Lie");
  room.Id = r.Text("Id");
  room.Title = r.Text("Title");
  ReadTrueSlots(r["ItemHere"], r.At("ItemHere"), room.ItemHere);
  room.Text = r.Text("Text");
  ReadFuncNames(r["FuncNames"], r.At("FuncNames"), room.FuncNames);
  ReadTexts(r["FuncTargets"], r.At("FuncTargets"), room.FuncBodies);
  room.FuncCount = r.Int16("FuncCount", 0, kMaxFuncSlot);
  return room;
}

Item ReadItem(Record& r) {
  Item item;
  item.Pickable = r.FlagOf("Pickable");
  item.Id = r.Text("Id");
  item.Name = r.Text("Name");
  const std::string typePath = r.At("FuncType");
  const json& types = ExactArray(r["FuncType"], typePath, item.FuncType.size());
  // The number is checked before it becomes a FuncKind. This relies on Plain being the lowest kind
  // and Carried the highest, with no gaps between: a kind added after Carried would be refused
  // until the bound is moved.
  for (std::size_t i = 0; i < item.FuncType.size(); ++i)
    item.FuncType[i] = static_cast<FuncKind>(Integer(types[i], Element(typePath, i),
                                                     static_cast<int>(FuncKind::Plain),
                                                     static_cast<int>(FuncKind::Carried)));
  item.Text = r.Text("Text");
  item.DownText = r.Text("DownText");
  ReadFuncNames(r["FuncNames"], r.At("FuncNames"), item.FuncNames);
  ReadTexts(r["FuncTargets"], r.At("FuncTargets"), item.FuncBodies);
  item.FuncCount = r.Int16("FuncCount", 0, kMaxFuncSlot);
  return item;
}

}  // namespace

// `lineCount` is the number of lines of the script the game is to go on with. The world is built
// in a local copy and returned only after Finish, so a fault at any field throws without giving
// the caller a half-read world.
World ReadWorld(const json& v, int lineCount, const World* opening) {
  Record r(v, "world");
  const bool compact = r.Has("base");
  if (compact) {
    if (r.Text("base") != u"opening") throw Bad{r.At("base"), u"бывает только \"opening\""};
    if (opening == nullptr)
      throw Bad{r.At("base"), u"такое сохранение восстанавливается только на странице игры"};
  }
  // This start decides what a room, item, variable or global function missing from the file means:
  // as in the opening for a compact save, empty for a whole one.
  World w = compact ? *opening : World{};
  if (compact) {
    w.Lines = World{}.Lines;  // the script's lines come with the snapshot, as for every file
    // Words are written without regard to the base, and with their empty tail cut. If the opening
    // had four words and the file lists two, the opening's last two would otherwise remain.
    for (std::size_t i = 0; i < w.Words.size(); ++i) w.Words[i].clear();
  }
  ReadSlotted(r["Rooms"], r.At("Rooms"),
              [&](Record& room, std::size_t slot) { w.Rooms[slot] = ReadRoom(room); });
  ReadSlotted(r["Items"], r.At("Items"),
              [&](Record& item, std::size_t slot) { w.Items[slot] = ReadItem(item); });
  ReadTrueSlots(r["Inventory"], r.At("Inventory"), w.Inventory);
  ReadSlotted(r["Vars"], r.At("Vars"), [&](Record& var, std::size_t slot) {
    w.Vars[slot].Name = var.Text("Name");
    w.Vars[slot].Value = var.Int16("Value");
  });
  if (compact) {
    ReadSlotted(r["GFuncChanges"], r.At("GFuncChanges"), [&](Record& global, std::size_t slot) {
      // ReadSlotted lets slots up to kMaxSlot through, while this table has a size of its own, so
      // the slot is checked once more before it is used.
      if (slot >= w.GFuncNames.size()) throw Bad{global.At("slot"), u"число вне допустимого"};
      w.GFuncNames[slot] = global.Text("Name");
      w.GFuncBodies[slot] = global.Text("Body");
    });
  } else {
    ReadTexts(r["GFuncNames"], r.At("GFuncNames"), w.GFuncNames);
    ReadTexts(r["GFuncBodies"], r.At("GFuncBodies"), w.GFuncBodies);
  }
  // Array, not ExactArray: WorldJson cuts the empty tail, so a shorter list is normal and only one
  // longer than the table is refused.
  const json& words = Array(r["Words"], r.At("Words"), w.Words.size());
  for (std::size_t i = 0; i < words.size(); ++i)
    w.Words[i] = Text(words[i], Element(r.At("Words"), i));
  w.CurRoom = r.Int16("CurRoom", 0, kMaxSlot);
  w.DefMode = r.Int16("DefMode");
  // Int16 can only check a range, and the modes are three separate values.
  if (w.DefMode != kDefNothing && w.DefMode != kDefRoom && w.DefMode != kDefItem)
    throw Bad{r.At("DefMode"), u"бывает только 0, 10 или 20"};
  // Like CurRoom, limited to the slots the tables have; slot 0 is allowed.
  w.DefIndex = r.Int16("DefIndex", 0, kMaxSlot);
  w.RoomCount = r.Int16("RoomCount", 0, kMaxSlot);
  w.ItemCount = r.Int16("ItemCount", 0, kMaxSlot);
  w.GFuncCount = r.Int16("GFuncCount", 0, kMaxGlobalSlot);
  w.VarCount = r.Int16("VarCount", 0, kMaxSlot);
  w.ShowExits = r.FlagOf("ShowExits");
  w.LookWord = r.Text("LookWord");
  w.Dead = r.FlagOf("Dead");
  // The same number as lower and upper bound makes this an equality test: with a script of 120
  // lines only 120 passes, so a game saved for a script of another length is refused here.
  w.LineCount = r.Int16("LineCount", lineCount, lineCount);
  // A run that goes past the last line stops one beyond it, and each run loop it was nested
  // in steps one further before it ends too.
  w.CurLine =
      static_cast<double>(Integer(r["CurLine"], r.At("CurLine"), 0, lineCount + kMaxNesting));
  w.InputLine = r.Text("InputLine");
  w.WordCount = r.Int16("WordCount", 0, kMaxWordSlot);
  // This also catches mixed forms: a compact world that carries GFuncNames, or a whole one that
  // carries GFuncChanges, has a key nobody asked for.
  r.Finish();
  return w;
}

namespace {

Rgb ReadColour(const json& value, const std::string& path) {
  const std::u16string text = Text(value, path);
  const auto hex = [](char16_t c) -> int {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    // -1 marks a character that is no hex digit; the loop below takes a negative digit as failure.
    return -1;
  };
  std::array<int, 6> digits{};
  bool ok = text.size() == 7 && text[0] == u'#';
  // With a wrong length or no '#', `ok` is already false and the loop never indexes `text`;
  // otherwise it stops at the first bad digit. "#FF8000" gives the digits 15, 15, 8, 0, 0, 0, thus
  // 15*16+15 = 255, 8*16+0 = 128 and 0.
  for (std::size_t i = 0; ok && i < digits.size(); ++i) ok = (digits[i] = hex(text[i + 1])) >= 0;
  if (!ok) throw Bad{path, u"ожидался цвет вида #RRGGBB"};
  return Rgb{static_cast<std::uint8_t>(digits[0] * 16 + digits[1]),
             static_cast<std::uint8_t>(digits[2] * 16 + digits[3]),
             static_cast<std::uint8_t>(digits[4] * 16 + digits[5])};
}

}  // namespace

WindowState ReadWindow(const json& v) {
  Record r(v, "window");
  WindowState state;
  state.story = StoryText(r.Text("story"));
  state.caretAtEnd = Boolean(r["caretAtEnd"], r.At("caretAtEnd"));
  state.outputLocked = Boolean(r["outputLocked"], r.At("outputLocked"));
  // Null leaves the optional unset, which differs from an empty text: that one sets an empty
  // caption.
  const json& caption = r["caption"];
  if (!caption.is_null()) state.caption = Text(caption, r.At("caption"));
  const json& widths = r["boxWidthsCm"];
  if (!widths.is_null()) {
    // Only `picture` narrows the boxes, always to the same width.
    if (!widths.is_number() || widths.get<double>() != kPictureBoxWidthCm)
      throw Bad{r.At("boxWidthsCm"), u"бывает только 8 или null"};
    // The constant is stored, not the number read; the test above has found them equal.
    state.boxWidthsCm = kPictureBoxWidthCm;
  }
  const json& background = r["background"];
  if (!background.is_null()) state.background = ReadColour(background, r.At("background"));
  state.shrinkTimerOn = Boolean(r["shrinkTimer"], r.At("shrinkTimer"));
  // The limit is checked on the whole list before any line is copied into the state.
  const json& surface = Array(r["surface"], r.At("surface"), kMaxSurfaceLines);
  for (std::size_t i = 0; i < surface.size(); ++i)
    state.surface.push_back(Text(surface[i], Element(r.At("surface"), i)));
  state.inputText = r.Text("inputText");
  r.Finish();
  return state;
}

json SeenMapJson(const SeenMap& map) {
  json rooms = json::array(), ways = json::array();
  for (const SeenRoom& room : map.rooms)
    rooms.push_back({{"room", room.room}, {"name", U8(room.name)}});
  for (const SeenWay& way : map.ways)
    ways.push_back({{"from", way.from}, {"to", way.to}, {"line", U8(way.line)}});
  return {{"rooms", std::move(rooms)}, {"ways", std::move(ways)}};
}

// A room may be named only once, while ways are not compared with each other, nor their ends with
// the list of rooms. Both lists keep the order of the file.
SeenMap ReadSeenMap(const json& v) {
  Record r(v, "seen");
  SeenMap map;
  const json& rooms = Array(r["rooms"], r.At("rooms"), kMaxSlot + 1);
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    Record room(rooms[i], Element(r.At("rooms"), i));
    SeenRoom seen{room.Int16("room", 0, kMaxSlot), room.Text("name")};
    room.Finish();
    // Compares with each room read so far, which stays cheap because the list was limited to
    // kMaxSlot + 1 entries above.
    for (const SeenRoom& earlier : map.rooms)
      if (earlier.room == seen.room) throw Bad{room.At("room"), u"комната уже названа"};
    map.rooms.push_back(std::move(seen));
  }
  const json& ways = Array(r["ways"], r.At("ways"), kMaxSeenWays);
  for (std::size_t i = 0; i < ways.size(); ++i) {
    Record way(ways[i], Element(r.At("ways"), i));
    SeenWay seen{way.Int16("from", 0, kMaxSlot), way.Int16("to", 0, kMaxSlot), way.Text("line")};
    // The length is counted in UTF-16 units after conversion, not in the bytes of the file.
    if (seen.line.size() > kMaxSeenLine) throw Bad{way.At("line"), u"слишком длинная строка"};
    way.Finish();
    map.ways.push_back(std::move(seen));
  }
  r.Finish();
  return map;
}

}  // namespace talewisp::world_json

namespace talewisp {

using namespace world_json;

// Writes the whole form, which needs no opening world to be read back.
std::string WorldText(const World& world) { return WorldJson(world).dump(); }

// Gives nothing for text that does not parse within the bounds and for a world that ReadWorld
// refuses; the path and reason held in Bad are dropped, so a caller learns only that it failed.
std::optional<World> WorldFromText(std::string_view text, int lineCount) {
  const BoundedJson parsed = ParseBoundedJson(text, kSavedGameBounds);
  if (parsed.fault != BoundedJson::Fault::None) return std::nullopt;
  // Both kinds of exception end in the common return below, so neither a JSON error nor a Bad
  // leaves this function.
  try {
    return ReadWorld(parsed.value, lineCount);
  } catch (const json::exception&) {
  } catch (const Bad&) {
  }
  return std::nullopt;
}

}  // namespace talewisp
