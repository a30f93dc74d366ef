#include "workbench/script_reading.h"

#include <algorithm>
#include <optional>

#include "game/game.h"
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

// What the definition statements address at a point of a walked list, as far as the walk can
// tell: the definition mode (`room`, `item`, `done`) and the room that DefIndex names.
struct Addressed {
  enum class Mode { Unknown, Room, Other } mode = Mode::Unknown;
  enum class Index { Unknown, Room, None } index = Index::Unknown;
  std::u16string room;  // for Index::Room

  friend bool operator==(const Addressed&, const Addressed&) = default;
  // After an `if`: what both branches leave, or unknown where they differ.
  static Addressed Merge(const Addressed& a, const Addressed& b) {
    Addressed merged = a;
    if (a.mode != b.mode) merged.mode = Mode::Unknown;
    if (a.index != b.index || a.room != b.room) {
      merged.index = Index::Unknown;
      merged.room.clear();
    }
    return merged;
  }
  // The room `+item` and `lie` address: its Id, empty when unknown; none for slot 0.
  std::optional<std::u16string> Room() const {
    if (index == Index::None) return std::nullopt;
    return index == Index::Room ? room : std::u16string();
  }
};

// One list being walked; while the branches of one of its `if`s are walked, what they leave.
struct WalkFrame {
  WalkFrame(const StatementList* walked, bool inBranch, Addressed start)
      : list(walked), conditional(inBranch), addressed(std::move(start)) {}
  const StatementList* list;
  std::size_t next = 0;
  bool conditional = false;
  Addressed addressed;
  const ParsedIf* pendingIf = nullptr;  // the `if` whose branches are walked
  int branchesLeft = 0;
  Addressed atIf;                    // what the branches start with
  std::optional<Addressed> afterIf;  // what the branches walked so far leave
};

void WalkStatement(const ParsedStatement& s, bool conditional, Addressed& at, Walk& walk) {
  const std::u16string parameter(s.parameter);
  switch (s.code) {
    case StatementCode::SetRoom:
    case StatementCode::ChangeRoom:
      walk.moves.push_back({Move::Kind::Room, parameter, conditional});
      at.index = Addressed::Index::Room;
      at.room = parameter;
      break;
    case StatementCode::Goto:
      walk.moves.push_back({Move::Kind::Section, parameter, conditional});
      break;
    case StatementCode::Run: walk.runs.push_back({parameter, conditional}); break;
    case StatementCode::Die: walk.dies = true; break;
    case StatementCode::Room:
      at.mode = Addressed::Mode::Room;
      at.index = Addressed::Index::Room;
      at.room = parameter;
      break;
    case StatementCode::Item:
      at.mode = Addressed::Mode::Other;
      at.index = Addressed::Index::Unknown;  // the room whose slot is the item's number
      at.room.clear();
      break;
    case StatementCode::Done:
      at.mode = Addressed::Mode::Other;
      at.index = Addressed::Index::None;
      at.room.clear();
      break;
    case StatementCode::MinusFunc:
      if (at.mode == Addressed::Mode::Room) walk.removedRoomFunctions.insert(parameter);
      break;
    case StatementCode::PlusItem:
      if (const auto room = at.Room()) walk.placedItems.push_back({*room, parameter});
      break;
    case StatementCode::Lie:
      if (const auto room = at.Room(); room && parameter == u"1") walk.lyingRooms.push_back(*room);
      break;
    case StatementCode::PlusPlusItem: walk.carriedItems.push_back(parameter); break;
    case StatementCode::Pickup: walk.pickedItems.push_back(ToLower(parameter)); break;
    default: break;
  }
}

}  // namespace

namespace {

// An explicit stack instead of recursion: a script may nest `if`s as deep as its lines are
// long, and the game itself follows them only to kMaxNesting sequences. `at` is what the
// list starts with, and then what it leaves.
void WalkList(const StatementList& list, bool conditional, Addressed& at, Walk& walk) {
  std::vector<WalkFrame> stack;
  stack.emplace_back(&list, conditional, at);
  while (!stack.empty()) {
    WalkFrame& frame = stack.back();
    if (frame.branchesLeft > 0) {
      const ParsedIf& parsed = *frame.pendingIf;
      const StatementList& branch =
          frame.branchesLeft-- == 2 ? parsed.thenBranch : parsed.elseBranch;
      const Addressed start = frame.atIf;
      stack.emplace_back(&branch, true, start);
      continue;
    }
    if (frame.pendingIf != nullptr) {  // both branches walked
      frame.addressed = frame.afterIf.value_or(frame.atIf);
      frame.pendingIf = nullptr;
      frame.afterIf.reset();
    }
    if (frame.next == frame.list->statements.size()) {
      const Addressed left = frame.addressed;
      stack.pop_back();
      if (stack.empty()) {
        at = left;
      } else {
        WalkFrame& parent = stack.back();
        parent.afterIf = parent.afterIf ? Addressed::Merge(*parent.afterIf, left) : left;
      }
      continue;
    }
    const std::size_t index = frame.next++;
    const ParsedStatement& s = frame.list->statements[index];
    if (s.code != StatementCode::If) {
      WalkStatement(s, frame.conditional, frame.addressed, walk);
      continue;
    }
    if (stack.size() >= static_cast<std::size_t>(kMaxNesting)) {
      walk.tooDeep = true;
      continue;
    }
    frame.pendingIf = &IfOf(*frame.list, index);
    frame.branchesLeft = 2;
    frame.atIf = frame.addressed;
  }
}

}  // namespace

void WalkStatements(const StatementList& list, bool conditional, Walk& walk) {
  Addressed at;
  WalkList(list, conditional, at, walk);
}

// What a line leaves the definition statements addressing holds for the next line.
void WalkSection(const World& w, int labelSlot, Walk& walk) {
  Addressed at;
  for (std::size_t k = static_cast<std::size_t>(labelSlot) + 1; k < w.Lines.size(); ++k) {
    std::u16string line = w.Lines[k];
    if (IsStopLine(line)) break;
    const auto parsed = ParseLine(std::move(line), static_cast<int>(k));
    WalkList(parsed->list, false, at, walk);
  }
}

void WalkBody(std::u16string_view body, Walk& walk) {
  const auto parsed = ParseBody(body);
  WalkStatements(parsed->list, false, walk);
}

}  // namespace talewisp::workbench
