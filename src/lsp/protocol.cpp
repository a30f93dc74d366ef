/*
 * Translates between the client's JSON positions and the document's UTF-16 columns. On the way
 * out, locations are built from ranges and ranges from positions, so PositionJson is the one place
 * where a column is converted. On the way in, ReadPosition checks the JSON's shape, then ReadSpot
 * converts against the document's line, while ReadRange keeps the client's own units. Malformed
 * positions give an empty optional.
 */
#include "lsp/protocol.h"

namespace talewisp::lsp {
namespace {

std::optional<Position> ReadPosition(const Json& position) {
  if (!position.is_object()) return std::nullopt;
  const auto line = position.find("line");
  const auto character = position.find("character");
  // Parsed JSON holds negative and fractional numbers as other types, so -1 and 2.5 are refused
  // here.
  if (line == position.end() || character == position.end() || !line->is_number_unsigned() ||
      !character->is_number_unsigned())
    return std::nullopt;
  const auto clamp = [](const Json& n) {
    // The minimum is taken in 64 bits before narrowing: 4294967296 becomes 4294967295, where a
    // bare cast would wrap to 0.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(n.get<std::uint64_t>(), UINT32_MAX));
  };
  return Position{clamp(*line), clamp(*character)};
}

}  // namespace

Json PositionJson(const Place& place, std::uint32_t line, std::size_t column) {
  const std::u16string_view text = place.document.text.Line(line);
  return Json{{"line", line}, {"character", ToCharacter(text, column, place.encoding)}};
}

Json RangeJson(const Place& place, std::uint32_t line, std::size_t begin, std::size_t end) {
  return Json{{"start", PositionJson(place, line, begin)}, {"end", PositionJson(place, line, end)}};
}

Json RangeJson(const Place& place, const Occurrence& o) {
  return RangeJson(place, o.line, o.begin, o.end);
}

Json LocationJson(const Place& place, const Occurrence& o) {
  return Json{{"uri", place.uri}, {"range", RangeJson(place, o)}};
}

std::optional<Spot> ReadSpot(const Place& place, const Json& params) {
  // The key is tested first because operator[] on a const object requires it to exist.
  if (!params.is_object() || !params.contains("position")) return std::nullopt;
  const std::optional<Position> p = ReadPosition(params["position"]);
  // The line must exist before its text is fetched; the character needs no such test, since
  // ToIndex clamps it.
  if (!p || p->line >= place.document.text.LineCount()) return std::nullopt;
  const std::u16string_view line = place.document.text.Line(p->line);
  return Spot{p->line, static_cast<std::uint32_t>(ToIndex(line, p->character, place.encoding))};
}

std::optional<Range> ReadRange(const Json& range) {
  if (!range.is_object() || !range.contains("start") || !range.contains("end")) return std::nullopt;
  const auto start = ReadPosition(range["start"]);
  const auto end = ReadPosition(range["end"]);
  if (!start || !end) return std::nullopt;
  return Range{*start, *end};
}

}  // namespace talewisp::lsp
