// The outline (rooms with their functions, items with theirs, global functions, labels) and
// the folding of room and item definitions and of the sections after labels.
#include <algorithm>

#include "lsp/features.h"
#include "script/language_rules.h"
#include "text/utf8.h"

namespace talewisp::lsp {
namespace {

// The protocol's kinds of symbols.
constexpr int kRoomSymbol = 5;       // Class
constexpr int kItemSymbol = 19;      // Object
constexpr int kMethodSymbol = 6;     // a room's or item's function
constexpr int kFunctionSymbol = 12;  // a global function
constexpr int kLabelSymbol = 20;     // Key

Json Symbol(const Place& place, std::u16string_view name, int kind, std::uint32_t firstLine,
            std::uint32_t lastLine, const Occurrence& o) {
  const std::size_t lastEnd = place.document.text.Line(lastLine).size();
  Json range = {{"start", PositionJson(place, firstLine, 0)},
                {"end", PositionJson(place, lastLine, lastEnd)}};
  return Json{{"name", Utf16ToUtf8(name.empty() ? std::u16string_view(u"(пусто)") : name)},
              {"kind", kind},
              {"range", std::move(range)},
              {"selectionRange", RangeJson(place, o)}};
}

}  // namespace

Json DocumentSymbols(const Place& place) {
  Json symbols = Json::array();
  const ScriptIndex& index = place.index;
  // Each symbol in line order: definitions, global functions and labels merged.
  struct Entry {
    std::uint32_t line;
    Json symbol;
  };
  std::vector<Entry> entries;
  for (const Block& d : index.blocks) {
    const Occurrence* own = &index.occurrences[d.occurrence];
    Json symbol = Symbol(place, d.id, d.kind == NameKind::Room ? kRoomSymbol : kItemSymbol, d.line,
                         d.lastLine, *own);
    if (d.hasTitle) symbol["detail"] = Utf16ToUtf8(d.title);
    Json children = Json::array();
    for (const std::size_t f : d.functions) {
      const Occurrence& o = index.occurrences[f];
      children.push_back(
          Symbol(place, NameOf(place.document.text, o), kMethodSymbol, o.line, o.line, o));
    }
    symbol["children"] = std::move(children);
    entries.push_back({d.line, std::move(symbol)});
  }
  for (const std::size_t g : index.globals) {
    const Occurrence& o = index.occurrences[g];
    entries.push_back({o.line, Symbol(place, NameOf(place.document.text, o), kFunctionSymbol,
                                      o.line, o.line, o)});
  }
  for (const std::size_t l : index.labels) {
    const Occurrence& o = index.occurrences[l];
    const std::u16string_view name = NameOf(place.document.text, o);
    entries.push_back({o.line, Symbol(place, name, kLabelSymbol, o.line, o.line, o)});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.line < b.line; });
  for (Entry& e : entries) symbols.push_back(std::move(e.symbol));
  return symbols;
}

Json FoldingRanges(const Place& place) {
  Json ranges = Json::array();
  for (const Block& d : place.index.blocks)
    if (d.lastLine > d.line) ranges.push_back({{"startLine", d.line}, {"endLine", d.lastLine}});
  // A section: from its label line to its stop line, or to the line before the next label.
  const Text& lines = place.document.text;
  for (const std::size_t l : place.index.labels) {
    const std::uint32_t first = place.index.occurrences[l].line;
    std::uint32_t last = first;
    for (std::size_t k = first + 1; k < lines.LineCount(); ++k) {
      if (IsLabelLine(lines.Line(k))) break;
      last = static_cast<std::uint32_t>(k);
      if (IsStopLine(lines.Line(k))) break;
    }
    if (last > first) ranges.push_back({{"startLine", first}, {"endLine", last}});
  }
  return ranges;
}

}  // namespace talewisp::lsp
