#pragma once
// The rules of the language that stand beyond the cut of a line into statements, each in one
// function that the engine and every tool (checker, map, coverage, explorer) call, so that no
// tool reads a script otherwise than the game runs it.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/parsed_script.h"
#include "world/world.h"

namespace talewisp {

// The stop line: a line of exactly this text (lower-case, nothing else) ends a run loop.
inline constexpr std::u16string_view kStopLine = u"wait";
inline constexpr std::string_view kStopLineBytes = "wait";
inline bool IsStopLine(std::u16string_view line) { return line == kStopLine; }

// A line that ends in ":" is where a `goto` of its text before the colon goes on, whatever
// else it holds: `goto pn вопрос` finds the line `pn Вопрос:`.
inline bool IsGotoTargetLine(std::u16string_view line) { return line.ends_with(u':'); }
// The key under which a label line is found: the line lower-cased, colon included. The last
// line of a key wins.
std::u16string LabelKeyOfLine(std::u16string_view line);
// The key that `goto label` looks for.
std::u16string LabelKeyOfGoto(std::u16string_view label);
// A label line proper: a goto target whose first word is no statement, so that running it in
// sequence does nothing but warn of an unknown statement. `pn Вопрос:` is a goto target but
// runs as `pn`.
bool IsLabelLine(std::u16string_view line);

// The label table of a script, as `goto` reads it: each label key and the slot of the last
// goto target line that carries it. Built once for a table of lines, it answers every goto.
using LabelTable = std::unordered_map<std::u16string, int>;
LabelTable LabelTableOf(const ScriptLines& lines);
LabelTable LabelTableOf(const std::vector<std::u16string>& lines);
// The slot of the line that `goto label` goes on after; none when no line carries the label.
std::optional<int> LabelSlot(const LabelTable& table, std::u16string_view label);

// `run name` runs the function of the player's room that has `name` among its first
// kRunNames names, the last such slot winning; -1 when none has.
inline constexpr int kRunNames = 3;
inline bool RunReachesNameSlot(int nameSlot) { return nameSlot >= 0 && nameSlot < kRunNames; }
int RunTargetSlot(const Room& room, std::u16string_view name);

// A room condition "$name=Id" tests a room looked up by its right side as written, which keeps
// the blank before "then"; when no room has that Id and it ends in a blank, by the right side
// without that one blank. A right side that does not end in a blank ("=садthen") is looked up
// as it stands only.
struct ConditionRoomIds {
  std::u16string_view asWritten;
  std::optional<std::u16string_view> withoutBlank;
  // The Id as a message names it: without the blank before "then".
  std::u16string_view Shown() const { return withoutBlank.value_or(asWritten); }
};
inline ConditionRoomIds ConditionRoomIdsOf(std::u16string_view right) {
  if (!right.ends_with(u' ')) return {right, std::nullopt};
  return {right, right.substr(0, right.size() - 1)};
}
// The room a condition tests, in that order: `find(id)` looks a room up by its Id and answers
// an optional, a pointer or a flag; the first Id it finds wins.
template <typename Find>
auto FindConditionRoom(std::u16string_view right, Find&& find) -> decltype(find(right)) {
  const ConditionRoomIds ids = ConditionRoomIdsOf(right);
  auto found = find(ids.asWritten);
  if (!found && ids.withoutBlank) found = find(*ids.withoutBlank);
  return found;
}

// The tables that definitions fill. Each holds its limit of entries past slot 0; a definition
// made when the table already holds that many is refused.
enum class Table { Rooms, Items, GlobalFunctions, OwnerFunctions };
inline constexpr int TableLimit(Table table) {
  switch (table) {
    case Table::Rooms:
    case Table::Items: return kMaxSlot;
    case Table::GlobalFunctions: return kMaxGlobalSlot;
    case Table::OwnerFunctions: return kMaxFuncSlot;
  }
  return 0;
}
inline constexpr bool TableHasRoom(int entriesSoFar, Table table) {
  return entriesSoFar < TableLimit(table);
}

}  // namespace talewisp
