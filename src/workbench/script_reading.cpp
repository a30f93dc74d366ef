#include "workbench/script_reading.h"

#include <algorithm>
#include <optional>

#include "game/game.h"
#include "script/definition_walk.h"
#include "script/language_rules.h"
#include "script/operands.h"
#include "script/statement_table.h"
#include "text/case_fold.h"

namespace talewisp::workbench {
namespace {

// Where a function was defined: its owner's kind and Id (as `room` and `item` name it), and
// its body.
std::u16string DefinitionKey(FunctionKey::Owner owner, std::u16string_view id,
                             std::u16string_view body) {
  // The line break keeps id and body apart: without it, "ab" with "c" and "a" with "bc" would
  // share a key.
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
    info.body = owner.FuncBodies[f];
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
    if (!IsLabelLine(line)) continue;
    line.pop_back();
    labels.push_back({std::move(line), static_cast<int>(k)});
  }
  return labels;
}

namespace {

// The room `+item` and `lie` address: its Id, empty when unknown; none for slot 0.
std::optional<std::u16string> AddressedRoom(const DefinitionState& at) {
  switch (at.index) {
    case DefinitionState::Index::Nothing: return std::nullopt;
    case DefinitionState::Index::Room:
      if (at.room.empty()) return std::nullopt;  // slot 0, which is no room
      return at.room;
    case DefinitionState::Index::Unknown:
    case DefinitionState::Index::Item: break;  // the room whose slot is the item's number
  }
  return std::u16string();
}

void WalkStatement(const ParsedStatement& s, bool conditional, const DefinitionState& at,
                   Walk& walk) {
  const std::u16string parameter(s.parameter);
  switch (s.code) {
    case StatementCode::SetRoom:
    case StatementCode::ChangeRoom:
      walk.moves.push_back({Move::Kind::Room, parameter, conditional});
      break;
    case StatementCode::Goto:
      walk.moves.push_back({Move::Kind::Section, parameter, conditional});
      break;
    case StatementCode::Run: walk.runs.push_back({parameter, conditional}); break;
    case StatementCode::Die: walk.dies = true; break;
    case StatementCode::MinusFunc:
      if (at.mode == DefinitionState::Mode::Room) walk.removedRoomFunctions.insert(parameter);
      break;
    case StatementCode::PlusItem:
      if (const auto room = AddressedRoom(at)) walk.placedItems.push_back({*room, parameter});
      break;
    case StatementCode::Lie:
      if (const auto room = AddressedRoom(at); room && parameter == u"1")
        walk.lyingRooms.push_back(*room);
      break;
    case StatementCode::PlusPlusItem: walk.carriedItems.push_back(parameter); break;
    case StatementCode::Pickup: walk.pickedItems.push_back(ToLower(parameter)); break;
    default: break;
  }
}

// Hands each statement a walk reaches to WalkStatement, with what the definitions address.
class WalkVisitor : public DefinitionVisitor {
 public:
  explicit WalkVisitor(Walk& walk) : walk_(walk) {}
  void Statement(int, const ParsedStatement& s, const DefinitionState& before,
                 bool conditional) override {
    WalkStatement(s, conditional, before, walk_);
  }
  void TooDeep() override { walk_.tooDeep = true; }

 private:
  Walk& walk_;
};

// The tables a body or a section finds: the load's, each definition it reads taken once.
DefinitionTables TablesAfterLoad(const World& w) {
  DefinitionTables tables;
  tables.knowledge = DefinitionTables::Knowledge::Assumed;
  tables.roomCount = std::min<int>(w.RoomCount, kMaxSlot);
  tables.itemCount = std::min<int>(w.ItemCount, kMaxSlot);
  for (int r = 1; r <= tables.roomCount; ++r) tables.rooms.insert(w.Rooms[r].Id);
  return tables;
}

}  // namespace

void WalkStatements(const World& w, const StatementList& list, bool conditional, Walk& walk) {
  DefinitionState at;
  DefinitionTables tables = TablesAfterLoad(w);
  WalkVisitor visitor(walk);
  WalkDefinitions(list, -1, conditional, at, tables, visitor);
}

// What a line leaves the definition statements addressing holds for the next line.
void WalkSection(const World& w, int labelSlot, Walk& walk) {
  DefinitionState at;
  DefinitionTables tables = TablesAfterLoad(w);
  WalkVisitor visitor(walk);
  WalkDefinitionLines(w.Lines, labelSlot + 1, at, tables, visitor);
}

void WalkBody(const World& w, std::u16string_view body, Walk& walk) {
  const auto parsed = ParseBody(body);
  WalkStatements(w, parsed->list, false, walk);
}

}  // namespace talewisp::workbench
