#pragma once
// The protocol's positions, ranges and locations on a document's lines, in the client's
// encoding.
#include <cstdint>
#include <optional>
#include <string>

#include "lsp/documents.h"
#include "lsp/json_rpc.h"
#include "lsp/script_index.h"

namespace talewisp::lsp {

// A document with what the features need beside it.
struct Place {
  const std::string& uri;
  const Document& document;
  const ScriptIndex& index;
  PositionEncoding encoding;
};

// A line and a UTF-16 column.
struct Spot {
  std::uint32_t line = 0;
  std::uint32_t column = 0;
};

Json PositionJson(const Place& place, std::uint32_t line, std::size_t column);
Json RangeJson(const Place& place, std::uint32_t line, std::size_t begin, std::size_t end);
Json RangeJson(const Place& place, const Occurrence& o);
Json LocationJson(const Place& place, const Occurrence& o);

// The spot of params.position; none when it is no position or lies past the last line.
std::optional<Spot> ReadSpot(const Place& place, const Json& params);
// A range of the client's, clamped to the text; none when it is no range.
std::optional<Range> ReadRange(const Json& range);

}  // namespace talewisp::lsp
