#pragma once
// JSON from a file nobody vouches for: the text is first walked without building anything,
// counting nesting and values, so a hostile file is refused before it costs more memory than
// its own bytes; only a text within the bounds is then built.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace talewisp {

struct JsonBounds {
  int depth = 0;           // arrays and objects inside one another
  std::size_t values = 0;  // values of every kind, each array and object included
};

struct BoundedJson {
  enum class Fault { None, BeyondBounds, Truncated, Broken };
  Fault fault = Fault::None;
  std::size_t byte = 0;  // where the text is broken
  nlohmann::json value;  // the parsed text when there is no fault
};

BoundedJson ParseBoundedJson(std::string_view text, const JsonBounds& bounds);

}  // namespace talewisp
