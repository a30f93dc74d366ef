#include "workbench/script_reading.h"

#include <algorithm>
#include <optional>

#include "script/operands.h"
#include "script/statement_table.h"
#include "text/case_fold.h"

namespace talewisp::workbench {
namespace {

bool IsStopLine(const std::u16string& line) { return line == u"wait"; }

// Where a function was defined: its owner's kind and Id (as `room` and `item` name it), and
// its body.
std::u16string DefinitionKey(FunctionKey::Owner owner, std::u16string_view id,
                             std::u16string_view body) {
  std::u16string key(1, static_cast<char16_t>(u'0' + static_cast<int>(owner)));
  key += id;
  key += u'\n';
  key += body;
  return key;
}

// The lines that define functions, by owner and body, in the script's order, walking the lines
// with the owner being defined.
std::unordered_map<std::u16string, std::vector<int>> DefinitionLines(const World& w) {
  using Owner = FunctionKey::Owner;
  std::unordered_map<std::u16string, std::vector<int>> lines;
  Owner owner = Owner::Global;
  std::u16string id;
  for (std::size_t k = 0; k < w.Lines.size(); ++k) {
    const auto parsed = ParseLine(w.Lines[k], static_cast<int>(k));
    for (const ParsedStatement& s : parsed->list.statements) {
      if (s.code == StatementCode::Room || s.code == StatementCode::Item) {
        owner = s.code == StatementCode::Room ? Owner::Room : Owner::Item;
        id = s.parameter;
      }
      if (!HasFlag(s.code, kDefinesFunction)) continue;
      const std::optional<CommaOperands> namesAndBody = SplitAtFirstComma(s.parameter);
      if (!namesAndBody) continue;
      const std::u16string_view body = namesAndBody->after;
      const std::u16string key = s.code == StatementCode::GlobalFunc
                                     ? DefinitionKey(Owner::Global, namesAndBody->before, body)
                                     : DefinitionKey(owner, id, body);
      lines[key].push_back(static_cast<int>(k));
    }
  }
  return lines;
}

template <typename Owner>
void AddFunctions(const Owner& owner, int ownerSlot, FunctionInfo::Owner kind,
                  std::vector<FunctionInfo>& out) {
  for (int f = 1; f <= kMaxFuncSlot; ++f) {
    FunctionInfo info;
    info.key = {kind, ownerSlot, f};
    info.owner = kind;
    info.ownerId = owner.Id;
    for (const auto& name : owner.FuncNames[f])
      if (!name.empty()) info.names.push_back(name);
    if (info.names.empty()) continue;
    info.body = owner.FuncTargets[f];
    out.push_back(std::move(info));
  }
}

}  // namespace

std::u16string FunctionInfo::Title() const {
  const std::u16string name = names.empty() ? std::u16string() : names.front();
  return owner == Owner::Global ? name : ownerId + u"/" + name;
}

std::vector<FunctionInfo> FunctionsOf(const World& w) {
  std::vector<FunctionInfo> functions;
  for (int i = 1; i <= kMaxGlobalSlot; ++i) {
    if (w.GFuncNames[i].empty()) continue;
    FunctionInfo info;
    info.key = {FunctionInfo::Owner::Global, 0, i};
    info.names = {w.GFuncNames[i]};
    info.body = w.GFuncBodies[i];
    functions.push_back(std::move(info));
  }
  for (int r = 1; r <= w.RoomCount && r <= kMaxSlot; ++r)
    AddFunctions(w.Rooms[r], r, FunctionInfo::Owner::Room, functions);
  for (int i = 1; i <= w.ItemCount && i <= kMaxSlot; ++i)
    AddFunctions(w.Items[i], i, FunctionInfo::Owner::Item, functions);
  // Functions of one owner with one body (a catch-all's names) take their lines in turn: a
  // definition fills the next slot, so slot order is the order of the lines.
  const auto lines = DefinitionLines(w);
  std::unordered_map<std::u16string, std::size_t> taken;
  for (FunctionInfo& f : functions) {
    const std::u16string_view id =
        f.owner == FunctionInfo::Owner::Global ? f.names.front() : f.ownerId;
    const std::u16string key = DefinitionKey(f.owner, id, f.body);
    const auto found = lines.find(key);
    if (found == lines.end()) continue;
    std::size_t& next = taken[key];
    f.line = found->second[std::min(next, found->second.size() - 1)];
    ++next;
  }
  return functions;
}

std::vector<Label> LabelsOf(const World& w) {
  std::vector<Label> labels;
  for (std::size_t k = 0; k < w.Lines.size(); ++k) {
    std::u16string line = w.Lines[k];
    if (line.empty() || line.back() != u':') continue;
    line.pop_back();
    labels.push_back({std::move(line), static_cast<int>(k)});
  }
  return labels;
}

int LabelTarget(const World& w, std::u16string_view label) {
  const std::u16string wanted = ToLower(label) + u":";
  int target = -1;
  for (std::size_t k = 0; k < w.Lines.size(); ++k)
    if (ToLower(w.Lines[k]) == wanted) target = static_cast<int>(k) + 1;  // the last one wins
  return target;
}

void WalkStatements(const StatementList& list, bool conditional, Walk& walk) {
  bool roomMode = false;  // `-func` after `room` takes names from rooms
  for (std::size_t i = 0; i < list.statements.size(); ++i) {
    const ParsedStatement& s = list.statements[i];
    switch (s.code) {
      case StatementCode::SetRoom:
      case StatementCode::ChangeRoom:
        walk.moves.push_back({Move::Kind::Room, std::u16string(s.parameter), conditional});
        break;
      case StatementCode::Goto:
        walk.moves.push_back({Move::Kind::Scene, std::u16string(s.parameter), conditional});
        break;
      case StatementCode::Run:
        walk.runs.push_back({std::u16string(s.parameter), conditional});
        break;
      case StatementCode::Die: walk.dies = true; break;
      case StatementCode::Room: roomMode = true; break;
      case StatementCode::Item:
      case StatementCode::Done: roomMode = false; break;
      case StatementCode::MinusFunc:
        if (roomMode) walk.removedRoomFunctions.emplace(s.parameter);
        break;
      case StatementCode::If: {
        const ParsedIf& parsed = IfOf(list, i);
        WalkStatements(parsed.thenBranch, true, walk);
        WalkStatements(parsed.elseBranch, true, walk);
        break;
      }
      default: break;
    }
  }
}

void WalkSection(const World& w, int labelSlot, Walk& walk) {
  for (std::size_t k = static_cast<std::size_t>(labelSlot) + 1; k < w.Lines.size(); ++k) {
    std::u16string line = w.Lines[k];
    if (IsStopLine(line)) break;
    const auto parsed = ParseLine(std::move(line), static_cast<int>(k));
    WalkStatements(parsed->list, false, walk);
  }
}

void WalkBody(std::u16string_view body, Walk& walk) {
  const auto parsed = ParseBody(body);
  WalkStatements(parsed->list, false, walk);
}

}  // namespace talewisp::workbench
