#include "console/saved_game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bitset>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "console/atomic_file.h"
#include "console/script_digest.h"
#include "text/utf8.h"

namespace talewisp {
namespace {

using nlohmann::json;

// No saved game nests deeper than this; a hostile file is refused before it is parsed.
constexpr int kMaxJsonDepth = 16;

// --- Writing ---

std::string U8(std::u16string_view text) { return Utf16ToUtf8(text); }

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
  json slots = json::array();
  for (std::size_t i = 0; i < N; ++i)
    if (flags[i] != kFalse) slots.push_back(i);
  return slots;
}

json FuncKinds(const std::array<FuncKind, kMaxFuncSlot + 1>& kinds) {
  json array = json::array();
  for (const FuncKind kind : kinds) array.push_back(static_cast<int>(kind));
  return array;
}

json RoomJson(int slot, const Room& room) {
  return {{"slot", slot},
          {"Dark", room.Dark != kFalse},
          {"Lie", room.Lie != kFalse},
          {"Id", U8(room.Id)},
          {"Title", U8(room.Title)},
          {"ItemHere", TrueSlots(room.ItemHere)},
          {"Text", U8(room.Text)},
          {"FuncNames", FuncNamesJson(room.FuncNames)},
          {"FuncTargets", TextArray(room.FuncTargets)},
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
          {"FuncTargets", TextArray(item.FuncTargets)},
          {"FuncCount", item.FuncCount}};
}

json WorldJson(const World& w) {
  // Only the slots that differ from an empty one: a small game makes a small file.
  static const Room kEmptyRoom{};
  static const Item kEmptyItem{};
  json rooms = json::array();
  for (int i = 0; i <= kMaxSlot; ++i)
    if (!(w.Rooms[i] == kEmptyRoom)) rooms.push_back(RoomJson(i, w.Rooms[i]));
  json items = json::array();
  for (int i = 0; i <= kMaxSlot; ++i)
    if (!(w.Items[i] == kEmptyItem)) items.push_back(ItemJson(i, w.Items[i]));
  json vars = json::array();
  for (int i = 0; i <= kMaxSlot; ++i)
    if (!(w.Vars[i] == Variable{}))
      vars.push_back({{"slot", i}, {"Name", U8(w.Vars[i].Name)}, {"Value", w.Vars[i].Value}});
  // Words: up to the last one that is not empty.
  std::size_t wordSlots = w.Words.size();
  while (wordSlots > 0 && w.Words[wordSlots - 1].empty()) --wordSlots;
  json words = json::array();
  for (std::size_t i = 0; i < wordSlots; ++i) words.push_back(U8(w.Words[i]));
  return {{"Rooms", std::move(rooms)},
          {"Items", std::move(items)},
          {"Inventory", TrueSlots(w.Inventory)},
          {"Vars", std::move(vars)},
          {"GFuncNames", TextArray(w.GFuncNames)},
          {"GFuncBodies", TextArray(w.GFuncBodies)},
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
}

std::string ColourText(Rgb colour) {
  std::array<char, 8> hex{};
  std::snprintf(hex.data(), hex.size(), "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return hex.data();
}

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

// --- Reading ---

// The first thing found wrong, with the field it was found in.
struct Bad {
  std::string field;
  std::u16string what;
};

std::string Member(const std::string& path, std::string_view key) {
  return path + "." + std::string(key);
}
std::string Element(const std::string& path, std::size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

const json& Field(const json& object, std::string_view key, const std::string& path) {
  if (!object.is_object()) throw Bad{path, u"ожидался объект"};
  const auto found = object.find(key);
  if (found == object.end()) throw Bad{Member(path, key), u"поля нет"};
  return *found;
}

std::u16string Text(const json& value, const std::string& path) {
  if (!value.is_string()) throw Bad{path, u"ожидался текст"};
  return Utf8ToUtf16(value.get_ref<const std::string&>());
}

bool Boolean(const json& value, const std::string& path) {
  if (!value.is_boolean()) throw Bad{path, u"ожидалось true или false"};
  return value.get<bool>();
}

long long Integer(const json& value, const std::string& path, long long min, long long max) {
  if (!value.is_number_integer()) throw Bad{path, u"ожидалось целое число"};
  // A whole number beyond 2^63 is held unsigned: it is out of every range here.
  const bool inRange = (!value.is_number_unsigned() || value.get<std::uint64_t>() <= INT64_MAX) &&
                       value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max;
  if (!inRange) {
    throw Bad{path, u"число вне допустимого (" + Utf8ToUtf16(std::to_string(min)) + u".." +
                        Utf8ToUtf16(std::to_string(max)) + u")"};
  }
  return value.get<std::int64_t>();
}

std::int16_t Int16(const json& value, const std::string& path, long long min = INT16_MIN,
                   long long max = INT16_MAX) {
  return static_cast<std::int16_t>(Integer(value, path, min, max));
}

Flag FlagOf(const json& value, const std::string& path) {
  return Boolean(value, path) ? kTrue : kFalse;
}

const json& Array(const json& value, const std::string& path, std::size_t maxSize) {
  if (!value.is_array()) throw Bad{path, u"ожидался список"};
  if (value.size() > maxSize) throw Bad{path, u"в списке слишком много элементов"};
  return value;
}

const json& ExactArray(const json& value, const std::string& path, std::size_t size) {
  Array(value, path, size);
  if (value.size() != size) {
    throw Bad{path,
              u"в списке должно быть ровно " + Utf8ToUtf16(std::to_string(size)) + u" элементов"};
  }
  return value;
}

template <std::size_t N>
void ReadTexts(const json& value, const std::string& path, std::array<std::u16string, N>& texts) {
  ExactArray(value, path, N);
  for (std::size_t i = 0; i < N; ++i) texts[i] = Text(value[i], Element(path, i));
}

void ReadFuncNames(const json& value, const std::string& path, FuncNameTable& names) {
  ExactArray(value, path, names.size());
  for (std::size_t i = 0; i < names.size(); ++i) ReadTexts(value[i], Element(path, i), names[i]);
}

template <std::size_t N>
void ReadTrueSlots(const json& value, const std::string& path, std::array<Flag, N>& flags) {
  Array(value, path, N);
  for (std::size_t i = 0; i < value.size(); ++i)
    flags[static_cast<std::size_t>(Integer(value[i], Element(path, i), 0, N - 1))] = kTrue;
}

// Calls read(element, path, slot) for each element of a list of slotted records; a slot
// may appear once.
template <typename Read>
void ReadSlotted(const json& value, const std::string& path, Read&& read) {
  Array(value, path, kMaxSlot + 1);
  std::bitset<kMaxSlot + 1> seen;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string at = Element(path, i);
    const auto slot =
        static_cast<std::size_t>(Integer(Field(value[i], "slot", at), at + ".slot", 0, kMaxSlot));
    if (seen[slot]) throw Bad{at + ".slot", u"этот номер уже был"};
    seen[slot] = true;
    read(value[i], at, slot);
  }
}

Room ReadRoom(const json& v, const std::string& p) {
  Room room;
  room.Dark = FlagOf(Field(v, "Dark", p), Member(p, "Dark"));
  room.Lie = FlagOf(Field(v, "Lie", p), Member(p, "Lie"));
  room.Id = Text(Field(v, "Id", p), Member(p, "Id"));
  room.Title = Text(Field(v, "Title", p), Member(p, "Title"));
  ReadTrueSlots(Field(v, "ItemHere", p), Member(p, "ItemHere"), room.ItemHere);
  room.Text = Text(Field(v, "Text", p), Member(p, "Text"));
  ReadFuncNames(Field(v, "FuncNames", p), Member(p, "FuncNames"), room.FuncNames);
  ReadTexts(Field(v, "FuncTargets", p), Member(p, "FuncTargets"), room.FuncTargets);
  room.FuncCount = Int16(Field(v, "FuncCount", p), Member(p, "FuncCount"), 0, kMaxFuncSlot);
  return room;
}

Item ReadItem(const json& v, const std::string& p) {
  Item item;
  item.Pickable = FlagOf(Field(v, "Pickable", p), Member(p, "Pickable"));
  item.Id = Text(Field(v, "Id", p), Member(p, "Id"));
  item.Name = Text(Field(v, "Name", p), Member(p, "Name"));
  const std::string typePath = Member(p, "FuncType");
  const json& types = ExactArray(Field(v, "FuncType", p), typePath, item.FuncType.size());
  for (std::size_t i = 0; i < item.FuncType.size(); ++i)
    item.FuncType[i] = static_cast<FuncKind>(Int16(types[i], Element(typePath, i),
                                                   static_cast<int>(FuncKind::Plain),
                                                   static_cast<int>(FuncKind::Carried)));
  item.Text = Text(Field(v, "Text", p), Member(p, "Text"));
  item.DownText = Text(Field(v, "DownText", p), Member(p, "DownText"));
  ReadFuncNames(Field(v, "FuncNames", p), Member(p, "FuncNames"), item.FuncNames);
  ReadTexts(Field(v, "FuncTargets", p), Member(p, "FuncTargets"), item.FuncTargets);
  item.FuncCount = Int16(Field(v, "FuncCount", p), Member(p, "FuncCount"), 0, kMaxFuncSlot);
  return item;
}

World ReadWorld(const json& v, int lineCount) {
  const std::string p = "world";
  World w;
  ReadSlotted(Field(v, "Rooms", p), Member(p, "Rooms"),
              [&](const json& e, const std::string& at, std::size_t slot) {
                w.Rooms[slot] = ReadRoom(e, at);
              });
  ReadSlotted(Field(v, "Items", p), Member(p, "Items"),
              [&](const json& e, const std::string& at, std::size_t slot) {
                w.Items[slot] = ReadItem(e, at);
              });
  ReadTrueSlots(Field(v, "Inventory", p), Member(p, "Inventory"), w.Inventory);
  ReadSlotted(Field(v, "Vars", p), Member(p, "Vars"),
              [&](const json& e, const std::string& at, std::size_t slot) {
                w.Vars[slot].Name = Text(Field(e, "Name", at), Member(at, "Name"));
                w.Vars[slot].Value = Int16(Field(e, "Value", at), Member(at, "Value"));
              });
  ReadTexts(Field(v, "GFuncNames", p), Member(p, "GFuncNames"), w.GFuncNames);
  ReadTexts(Field(v, "GFuncBodies", p), Member(p, "GFuncBodies"), w.GFuncBodies);
  const json& words = Array(Field(v, "Words", p), Member(p, "Words"), w.Words.size());
  for (std::size_t i = 0; i < words.size(); ++i)
    w.Words[i] = Text(words[i], Element(Member(p, "Words"), i));
  const auto scalar = [&](std::string_view key, long long min, long long max) {
    return Int16(Field(v, key, p), Member(p, key), min, max);
  };
  w.CurRoom = scalar("CurRoom", 0, kMaxSlot);
  w.DefMode = scalar("DefMode", INT16_MIN, INT16_MAX);
  if (w.DefMode != kDefNothing && w.DefMode != kDefRoom && w.DefMode != kDefItem)
    throw Bad{Member(p, "DefMode"), u"бывает только 0, 10 или 20"};
  w.DefIndex = scalar("DefIndex", 0, kMaxSlot);
  w.RoomCount = scalar("RoomCount", 0, kMaxSlot);
  w.ItemCount = scalar("ItemCount", 0, kMaxSlot);
  w.GFuncCount = scalar("GFuncCount", 0, kMaxGlobalSlot);
  w.VarCount = scalar("VarCount", 0, kMaxSlot);
  w.ShowExits = FlagOf(Field(v, "ShowExits", p), Member(p, "ShowExits"));
  w.LookWord = Text(Field(v, "LookWord", p), Member(p, "LookWord"));
  w.Dead = FlagOf(Field(v, "Dead", p), Member(p, "Dead"));
  w.LineCount = scalar("LineCount", lineCount, lineCount);
  w.CurLine = static_cast<double>(scalar("CurLine", 0, lineCount));
  w.InputLine = Text(Field(v, "InputLine", p), Member(p, "InputLine"));
  w.WordCount = scalar("WordCount", 0, kMaxWordSlot);
  return w;
}

Rgb ReadColour(const json& value, const std::string& path) {
  const std::u16string text = Text(value, path);
  const auto hex = [](char16_t c) -> int {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
  };
  std::array<int, 6> digits{};
  bool ok = text.size() == 7 && text[0] == u'#';
  for (std::size_t i = 0; ok && i < digits.size(); ++i) ok = (digits[i] = hex(text[i + 1])) >= 0;
  if (!ok) throw Bad{path, u"ожидался цвет вида #RRGGBB"};
  return Rgb{static_cast<std::uint8_t>(digits[0] * 16 + digits[1]),
             static_cast<std::uint8_t>(digits[2] * 16 + digits[3]),
             static_cast<std::uint8_t>(digits[4] * 16 + digits[5])};
}

WindowState ReadWindow(const json& v) {
  const std::string p = "window";
  WindowState state;
  state.story = StoryText(Text(Field(v, "story", p), Member(p, "story")));
  state.caretAtEnd = Boolean(Field(v, "caretAtEnd", p), Member(p, "caretAtEnd"));
  state.outputLocked = Boolean(Field(v, "outputLocked", p), Member(p, "outputLocked"));
  const json& caption = Field(v, "caption", p);
  if (!caption.is_null()) state.caption = Text(caption, Member(p, "caption"));
  const json& widths = Field(v, "boxWidthsCm", p);
  if (!widths.is_null()) {
    // Any number a script can write; the window itself keeps a sane size.
    if (!widths.is_number() || !std::isfinite(widths.get<double>()))
      throw Bad{Member(p, "boxWidthsCm"), u"ожидалось число"};
    state.boxWidthsCm = widths.get<double>();
  }
  const json& background = Field(v, "background", p);
  if (!background.is_null()) state.background = ReadColour(background, Member(p, "background"));
  state.shrinkTimerOn = Boolean(Field(v, "shrinkTimer", p), Member(p, "shrinkTimer"));
  const json& surface = Array(Field(v, "surface", p), Member(p, "surface"), kMaxSurfaceLines);
  for (std::size_t i = 0; i < surface.size(); ++i)
    state.surface.push_back(Text(surface[i], Element(Member(p, "surface"), i)));
  state.inputText = Text(Field(v, "inputText", p), Member(p, "inputText"));
  return state;
}

// The deepest nesting of arrays and objects, strings skipped; stops counting past `limit`.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

std::u16string Quoted(std::u16string_view name) { return u"«" + std::u16string(name) + u"»"; }

std::u16string OtherGameMessage(const SavedGameOwner& saved, const SavedGameOwner& running) {
  if (saved.name == running.name && saved.script == running.script) {
    return u"Это сохранение другой версии игры " + Quoted(saved.name) +
           u": файл игры с тех пор изменился.";
  }
  return u"Это сохранение другой игры: " + Quoted(saved.name) + u" (файл " + Quoted(saved.script) +
         u"), а сейчас идёт " + Quoted(running.name) + u" (файл " + Quoted(running.script) + u").";
}

constexpr std::u16string_view kNotSavedGame = u"Это не сохранённая игра Talewisp.";

SavedGameRead Refuse(std::u16string reason) {
  return SavedGameRead{std::nullopt, std::move(reason)};
}

std::u16string BytesText(std::size_t bytes) {
  return Utf8ToUtf16(std::to_string(bytes >> 20)) + u" МБ";
}

// Reads the file at `path` into `text`, at most one byte beyond kMaxSavedGameBytes, or says
// why not. Opened without waiting: a FIFO that nobody writes to reads as empty instead of
// holding the window forever; a pipe with a writer (a shell's <(...)) is read to its end.
std::u16string ReadSavedGameFile(const std::filesystem::path& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return u"Файла сохранения нет.";
    if (errno == EACCES || errno == EPERM) return u"Нет прав на чтение файла сохранения.";
    return u"Файл сохранения не удалось открыть.";
  }
  struct stat status {};
  std::u16string reason;
  if (::fstat(fd, &status) != 0) {
    reason = u"Файл сохранения не удалось прочитать.";
  } else if (S_ISDIR(status.st_mode)) {
    reason = u"Это папка, а не файл сохранения.";
  } else {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::array<char, 65536> piece{};
    while (text.size() <= kMaxSavedGameBytes) {
      const ssize_t got = ::read(fd, piece.data(), piece.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        reason = u"Файл сохранения не удалось прочитать.";
        break;
      }
      if (got == 0) break;
      text.append(piece.data(), static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return reason;
}

}  // namespace

std::string WorldText(const World& world) { return WorldJson(world).dump(); }

std::optional<World> WorldFromText(std::string_view text, int lineCount) {
  try {
    return ReadWorld(json::parse(text), lineCount);
  } catch (const json::exception&) {
  } catch (const Bad&) {
  }
  return std::nullopt;
}

SavedGameOwner OwnerOf(const GameSession& session) {
  SavedGameOwner owner;
  const WindowState shown = session.WindowShown();
  owner.script = session.ScriptName();
  owner.name = shown.caption && !shown.caption->empty() ? *shown.caption : owner.script;
  owner.digest = ScriptDigest(session.ScriptBytes());
  owner.lineCount = session.world().LineCount;
  return owner;
}

std::string SavedGameText(const Snapshot& snapshot, const SavedGameOwner& owner) {
  const json file = {{"format", kSavedGameFormat},
                     {"version", kSavedGameVersion},
                     {"game",
                      {{"name", U8(owner.name)},
                       {"script", U8(owner.script)},
                       {"digest", owner.digest},
                       {"lineCount", owner.lineCount}}},
                     {"world", WorldJson(snapshot.world)},
                     {"window", WindowJson(snapshot.window)}};
  return file.dump(1, '\t') + "\n";
}

SavedGameRead ReadSavedGame(std::string_view text, const SavedGameOwner& running,
                            std::shared_ptr<const LoadedScript> script) {
  if (text.empty()) return Refuse(u"Файл сохранения пуст.");
  if (text.size() > kMaxSavedGameBytes) {
    return Refuse(u"Файл слишком большой для сохранённой игры (больше " +
                  BytesText(kMaxSavedGameBytes) + u").");
  }
  if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth)
    return Refuse(std::u16string(kNotSavedGame));
  json file;
  try {
    file = json::parse(text);
  } catch (const json::parse_error& error) {
    if (error.byte >= text.size()) {
      return Refuse(u"Файл сохранения обрезан: он кончается посреди записи.");
    }
    return Refuse(u"Файл сохранения повреждён: ошибка разбора в байте " +
                  Utf8ToUtf16(std::to_string(error.byte)) + u".");
  }
  const auto format = file.is_object() ? file.find("format") : file.end();
  const auto version = file.is_object() ? file.find("version") : file.end();
  if (format == file.end() || !format->is_string() ||
      format->get_ref<const std::string&>() != kSavedGameFormat || version == file.end() ||
      !version->is_number_integer()) {
    return Refuse(std::u16string(kNotSavedGame));
  }
  if (!version->is_number_unsigned() || version->get<std::uint64_t>() != kSavedGameVersion) {
    return Refuse(u"Эта игра сохранена в формате версии " + Utf8ToUtf16(version->dump()) +
                  u", а эта программа читает только версию " +
                  Utf8ToUtf16(std::to_string(kSavedGameVersion)) + u".");
  }
  try {
    const json& game = Field(file, "game", "");
    SavedGameOwner saved;
    saved.name = Text(Field(game, "name", "game"), "game.name");
    saved.script = Text(Field(game, "script", "game"), "game.script");
    saved.digest = U8(Text(Field(game, "digest", "game"), "game.digest"));
    if (saved.digest != running.digest) return Refuse(OtherGameMessage(saved, running));
    saved.lineCount = static_cast<int>(Integer(Field(game, "lineCount", "game"), "game.lineCount",
                                               running.lineCount, running.lineCount));
    Snapshot snapshot{ReadWorld(Field(file, "world", ""), running.lineCount), std::move(script),
                      ReadWindow(Field(file, "window", ""))};
    return SavedGameRead{std::move(snapshot), {}};
  } catch (const Bad& bad) {
    std::string field = bad.field;
    if (!field.empty() && field.front() == '.') field.erase(0, 1);
    return Refuse(u"Файл сохранения повреждён: " + Utf8ToUtf16(field) + u": " + bad.what + u".");
  }
}

std::string SaveGameText(GameSession& session) {
  return SavedGameText(session.TakeSnapshot(), OwnerOf(session));
}

std::u16string RestoreGameText(GameSession& session, std::string_view text) {
  if (!session.HasScript()) return u"Игра ещё не загружена.";
  SavedGameRead read = ReadSavedGame(text, OwnerOf(session), session.Script());
  if (!read.snapshot) return read.error;
  session.Restore(*read.snapshot);
  return {};
}

std::u16string SaveGame(GameSession& session, const std::filesystem::path& path) {
  const std::u16string reason = WriteFileAtomically(path, SaveGameText(session));
  if (reason.empty()) return {};
  return u"Игра не сохранена: " + reason + u".";
}

std::u16string RestoreGame(GameSession& session, const std::filesystem::path& path) {
  std::string text;
  const std::u16string reason = ReadSavedGameFile(path, text);
  if (!reason.empty()) return reason;
  return RestoreGameText(session, text);
}

}  // namespace talewisp
