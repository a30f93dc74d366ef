#pragma once
// The world and the window in JSON, both ways: the "world" and "window" members of a saved game
// and the text an undo step keeps. Reading checks every type, slot and size and throws Bad at
// the first fault; saved_game.cpp wraps this in the file, its owner and its summary.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "console/bounded_json.h"
#include "game/snapshot.h"
#include "world/world.h"

namespace talewisp::world_json {

using nlohmann::json;

// No saved game nests deeper or holds more values than this (the fullest world and window
// come to some 130,000); a hostile file is refused before it is built.
inline constexpr JsonBounds kSavedGameBounds{16, 1'000'000};

std::string U8(std::u16string_view text);

// With `base`, the world as the script's load left it, only the slots that differ from it are
// written ("base": "opening"), and of the global functions only those that changed.
json WorldJson(const World& w, const World* base = nullptr);
json WindowJson(const WindowState& state);

// The first thing found wrong, with the field it was found in.
struct Bad {
  std::string field;
  std::u16string what;
};

std::u16string Text(const json& value, const std::string& path);
long long Integer(const json& value, const std::string& path, long long min, long long max);

// An object of the file, read member by member; Finish refuses a member nobody asked for,
// so that nothing the reader does not know is kept or costs memory later.
class Record {
 public:
  Record(const json& value, std::string path);

  bool Has(std::string_view key) const { return value_.contains(key); }
  const json& operator[](std::string_view key);
  std::string At(std::string_view key) const;

  std::u16string Text(std::string_view key);
  Flag FlagOf(std::string_view key);
  std::int16_t Int16(std::string_view key, long long min = INT16_MIN, long long max = INT16_MAX);

  void Finish() const;

 private:
  const json& value_;
  std::string path_;
  std::vector<std::string> asked_;
};

// `opening`: the world as the script's load left it, which a world written against it
// ("base": "opening") changes; without it such a world is refused.
World ReadWorld(const json& v, int lineCount, const World* opening = nullptr);
WindowState ReadWindow(const json& v);

// The player's map: the "seen" member of a saved game.
json SeenMapJson(const SeenMap& map);
SeenMap ReadSeenMap(const json& v);

}  // namespace talewisp::world_json
