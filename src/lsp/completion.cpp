// Completion: statement keywords where a statement begins, and the names a statement's
// parameter takes (rooms, items, labels, room functions, variables).
#include <set>

#include "lsp/features.h"
#include "lsp/statement_at.h"
#include "script/language_rules.h"
#include "script/statement_summaries.h"
#include "script/statement_table.h"
#include "text/utf8.h"

namespace talewisp::lsp {
namespace {

// The protocol's kinds of completion items.
constexpr int kKeywordItem = 14;
constexpr int kModuleItem = 9;    // a room
constexpr int kVariableItem = 6;  // an item's Id, a variable
constexpr int kFunctionItem = 3;
constexpr int kReferenceItem = 18;  // a label

// Accepting the item replaces columns `from` to `to` with the label, so what was already typed is
// overwritten, not repeated; text after `to` stays.
Json Item(const Place& place, std::uint32_t line, std::uint32_t from, std::uint32_t to,
          std::u16string_view label, int kind, std::u16string_view detail) {
  return Json{
      {"label", Utf16ToUtf8(label)},
      {"kind", kind},
      {"detail", Utf16ToUtf8(detail)},
      {"textEdit", {{"range", RangeJson(place, line, from, to)}, {"newText", Utf16ToUtf8(label)}}}};
}

// The names of one kind the script defines, each once, in the order of their definitions.
// `byRun`: only the names a `run` reaches.
void Names(const Place& place, NameKind kind, std::uint32_t line, std::uint32_t from,
           std::uint32_t to, int itemKind, std::u16string_view detail, Json& items,
           bool byRun = false) {
  // Names are compared as written, so two spellings that differ only in case are both offered.
  std::set<std::u16string> seen;
  for (const Occurrence& o : place.index.occurrences) {
    if (o.kind != kind || !o.definition || (byRun && !RunReachesNameSlot(o.nameSlot))) continue;
    // A label is offered as written on its line, not lower-cased.
    const std::u16string name(NameOf(place.document.text, o));
    if (seen.insert(name).second)
      items.push_back(Item(place, line, from, to, name, itemKind, detail));
  }
}

void Keywords(const Place& place, std::uint32_t line, std::uint32_t from, std::uint32_t to,
              Json& items) {
  // Keywords from code 2 on are offered whatever has been typed; the range covers the typed
  // letters, which leaves the narrowing to the editor.
  for (std::size_t c = 2; c < kStatementCodes; ++c) {
    const auto code = static_cast<StatementCode>(c);
    items.push_back(
        Item(place, line, from, to, KeywordOfCode(code), kKeywordItem, StatementSummary(code)));
  }
}

}  // namespace

// Finds the statement around the cursor and offers what fits there. In the keyword that is
// keywords; past it, the statement's code picks the kind of name, and the text typed before the
// cursor decides whether a name is due and at which column it starts. Names are not filtered by
// prefix. Where nothing fits, the result is an empty array.
Json Completion(const Place& place, const Json& params) {
  Json items = Json::array();
  const auto spot = ReadSpot(place, params);
  if (!spot) return items;
  const std::u16string_view text = place.document.text.Line(spot->line);
  const std::uint32_t line = spot->line, at = spot->column;
  const auto span = StatementAt(text, at);
  if (!span) return items;
  // The column right after the keyword still counts as inside it, so a word being typed gets
  // completed.
  if (at <= span->keywordEnd) {
    Keywords(place, line, span->begin, at, items);
    return items;
  }
  const std::uint32_t from = span->parameterBegin;
  // Only what stands before the cursor matters below. The clamp is for a cursor beyond the
  // parameter's end: 5 columns past `from` with a parameter of 3 characters takes those 3.
  const std::u16string_view typed =
      span->parameter.substr(0, std::min<std::size_t>(at - from, span->parameter.size()));
  switch (span->code) {
    case StatementCode::SetRoom:
    case StatementCode::ChangeRoom:
    case StatementCode::Room:
      Names(place, NameKind::Room, line, from, at, kModuleItem, u"комната", items);
      break;
    case StatementCode::PlusItem:
    case StatementCode::MinusItem:
    case StatementCode::PlusPlusItem:
    case StatementCode::MinusMinusItem:
    case StatementCode::Pickup:
      Names(place, NameKind::Item, line, from, at, kVariableItem, u"предмет", items);
      break;
    case StatementCode::DeleteItem: {
      // A room comes before the comma, an item after it. With `from` at 10 and "лес,кл" typed, the
      // comma is at 3, so the item's range starts at column 14 and leaves the room alone.
      const std::size_t comma = typed.find(u',');
      if (comma == std::u16string_view::npos)
        Names(place, NameKind::Room, line, from, at, kModuleItem, u"комната", items);
      else
        Names(place, NameKind::Item, line, from + static_cast<std::uint32_t>(comma) + 1, at,
              kVariableItem, u"предмет", items);
      break;
    }
    case StatementCode::Goto:
      Names(place, NameKind::Label, line, from, at, kReferenceItem, u"метка", items);
      break;
    case StatementCode::Run:
    case StatementCode::MinusFunc:
      // The last argument limits the names to reachable ones for `run` alone; MinusFunc is offered
      // the room functions without that limit.
      Names(place, NameKind::RoomFunction, line, from, at, kFunctionItem, u"функция комнаты", items,
            span->code == StatementCode::Run);
      break;
    case StatementCode::Set:
      // Past the equals sign no names are offered.
      if (typed.find(u'=') == std::u16string_view::npos)
        Names(place, NameKind::Variable, line, from, at, kVariableItem, u"переменная", items);
      break;
    case StatementCode::If: {
      // Only in the condition, before "then": "$где=" asks for a room, "#" for an item.
      if (typed.find(u"then") != std::u16string_view::npos) break;
      const std::size_t equals = typed.find(u'=');
      // With "$где=ле" typed the equals sign is at 4, so the room's name starts 5 columns past
      // `from`. Before the sign nothing is offered.
      if (typed.starts_with(u"$") || typed.starts_with(u"#$")) {
        if (equals != std::u16string_view::npos)
          Names(place, NameKind::Room, line, from + static_cast<std::uint32_t>(equals) + 1, at,
                kModuleItem, u"комната", items);
      } else if (typed.starts_with(u"#")) {
        // The range starts after the "#", so accepting an item keeps that sign in the line.
        if (equals == std::u16string_view::npos)
          Names(place, NameKind::Item, line, from + 1, at, kVariableItem, u"предмет", items);
      } else if (equals == std::u16string_view::npos &&
                 typed.find_first_of(u"<>") == std::u16string_view::npos) {
        // Reached only while none of =, < and > has been typed, so the cursor is still in the
        // variable's name.
        Names(place, NameKind::Variable, line, from, at, kVariableItem, u"переменная", items);
      }
      break;
    }
    default: break;
  }
  return items;
}

}  // namespace talewisp::lsp
