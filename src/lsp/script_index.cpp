#include "lsp/script_index.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "script/definition_walk.h"
#include "script/language_rules.h"
#include "script/operands.h"
#include "script/parsed_script.h"
#include "text/case_fold.h"

namespace talewisp::lsp {
namespace {

// Deeper than any script nests (a body, an if in it, an if in its branch ...), and shallow
// enough that a hostile line never runs out of stack.
constexpr int kMaxDepth = 32;

class Indexer {
 public:
  explicit Indexer(ScriptIndex& index) : index_(index) {}

  void Line(std::uint32_t line, std::u16string_view text) {
    line_ = line;
    start_ = text.data();
    if (IsStopLine(text)) {
      Close(line == 0 ? 0 : line - 1);
      Section();
      return;
    }
    if (IsLabelLine(text)) {
      Close(line == 0 ? 0 : line - 1);
      Section();
      index_.labels.push_back(index_.occurrences.size());
      Add(NameKind::Label, text.substr(0, text.size() - 1), true);
      return;
    }
    Walk(CutStatements(text, u'&'), 0);
    // A statement line that ends in ":" is where a goto of its text goes on all the same; its
    // statements' names come first, so that a column finds them.
    if (IsGotoTargetLine(text)) Add(NameKind::Label, text.substr(0, text.size() - 1), true);
  }

  // A room condition finds the room of its Id as written, blank and all, where a `room` made
  // one; else the room without that blank.
  void Finish(std::uint32_t lastLine, const Text& text) {
    Close(lastLine);
    for (const std::size_t at : conditionRooms_) {
      Occurrence& o = index_.occurrences[at];
      if (!roomIds_.contains(std::u16string(NameOf(text, o)))) --o.end;
    }
  }

 private:
  std::uint32_t Column(std::u16string_view view) const {
    return static_cast<std::uint32_t>(view.data() - start_);
  }

  std::size_t Add(NameKind kind, std::u16string_view name, bool definition, bool anyCase = false) {
    if (name.empty()) return SIZE_MAX;
    Occurrence o;
    o.kind = kind;
    o.line = line_;
    o.begin = Column(name);
    o.end = o.begin + static_cast<std::uint32_t>(name.size());
    o.definition = definition;
    o.anyCase = anyCase;
    index_.occurrences.push_back(std::move(o));
    return index_.occurrences.size() - 1;
  }

  // The room or item being defined ends before `line`, or at it when it ends with `done`.
  void Close(std::uint32_t line) {
    if (open_) index_.blocks[*open_].lastLine = std::max(line, index_.blocks[*open_].line);
    open_.reset();
  }

  // What follows a stop line or a label line runs when a goto reaches it, with whatever is
  // being defined then.
  void Section() {
    inLoad_ = false;
    state_.Forget();
  }

  void Open(NameKind kind, std::u16string_view id) {
    Close(line_ == 0 ? 0 : line_ - 1);
    if (kind == NameKind::Room) {
      // A room named again is resumed: its first `room` is the definition.
      if (rooms_.contains(std::u16string(id))) {
        Add(kind, id, false);
        return;
      }
      rooms_.emplace(id, index_.blocks.size());
    }
    Block d;
    d.kind = kind;
    d.id = std::u16string(id);
    d.line = d.lastLine = line_;
    d.begin = id.empty() ? 0 : Column(id);
    d.end = d.begin + static_cast<std::uint32_t>(id.size());
    d.occurrence = index_.occurrences.size();
    index_.blocks.push_back(std::move(d));
    open_ = index_.blocks.size() - 1;
    if (Add(kind, id, true) == SIZE_MAX) {
      // `room` without an Id selects slot 0, which no statement defines.
      index_.blocks.pop_back();
      open_.reset();
      if (kind == NameKind::Room) rooms_.erase(std::u16string());
    }
  }

  // A room or item the full table refuses defines nothing: its Id on this line is a use.
  void Refuse() {
    if (!open_ || *open_ + 1 != index_.blocks.size() || index_.blocks[*open_].line != line_) return;
    const Block& d = index_.blocks.back();
    index_.occurrences[d.occurrence].definition = false;
    if (d.kind == NameKind::Room) rooms_.erase(d.id);
    index_.blocks.pop_back();
    open_.reset();
  }

  // The room or item the definition statements address here, as the game reads them.
  Block* Current() {
    using Mode = DefinitionState::Mode;
    using Index = DefinitionState::Index;
    if (state_.mode == Mode::Room && state_.index == Index::Room) {
      const auto found = rooms_.find(state_.room);
      return found == rooms_.end() ? nullptr : &index_.blocks[found->second];
    }
    if (state_.mode == Mode::Item && item_ && item_->first == state_)
      return &index_.blocks[item_->second];
    return nullptr;
  }

  NameKind FunctionKind() const {
    return state_.mode == DefinitionState::Mode::Item ? NameKind::ItemFunction
                                                      : NameKind::RoomFunction;
  }

  // What the definition statements address after `s`.
  void Advance(const ParsedStatement& s) {
    const auto judged = definitions_.Step(state_, s, inLoad_ && !inBody_, conditional_);
    if (judged.outcome == DefinitionOutcome::Refused && !inBody_) Refuse();
    if (s.code == StatementCode::Item && !inBody_ && state_.mode == DefinitionState::Mode::Item &&
        open_ && index_.blocks[*open_].line == line_ &&
        index_.blocks[*open_].kind == NameKind::Item)
      item_.emplace(state_, *open_);
  }

  void Functions(std::u16string_view names) {
    Block* owner = Current();
    const NameKind kind = FunctionKind();
    // Only the names the game keeps define the function: a surplus name is dropped with a box,
    // and the checker's finding on its line tells it.
    const FunctionNames cut = CutFunctionNames(names);
    for (int slot = 0; slot < cut.kept; ++slot) {
      const std::size_t at = Add(kind, cut.slots[static_cast<std::size_t>(slot)], true);
      if (at == SIZE_MAX) continue;
      index_.occurrences[at].nameSlot = slot;
      if (owner != nullptr) owner->functions.push_back(at);
    }
  }

  void Walk(const StatementList& list, int depth) {
    if (depth > kMaxDepth) {
      state_.Forget();
      return;
    }
    for (std::size_t i = 0; i < list.statements.size(); ++i) {
      const ParsedStatement& s = list.statements[i];
      const std::u16string_view p = s.parameter;
      switch (s.code) {
        // A function body runs when it is called: what it defines is no part of the
        // definitions the lines around it make.
        case StatementCode::Room:
          roomIds_.emplace(p);
          if (inBody_)
            Add(NameKind::Room, p, false);
          else
            Open(NameKind::Room, p);
          break;
        case StatementCode::Item:
          if (inBody_)
            Add(NameKind::Item, p, true);
          else
            Open(NameKind::Item, p);
          break;
        case StatementCode::Done:
          if (!inBody_) Close(line_);
          break;
        case StatementCode::SetRoom:
        case StatementCode::ChangeRoom: Add(NameKind::Room, p, false); break;
        case StatementCode::PlusItem:
        case StatementCode::MinusItem:
        case StatementCode::PlusPlusItem:
        case StatementCode::MinusMinusItem: Add(NameKind::Item, p, false); break;
        case StatementCode::Pickup: Add(NameKind::Item, p, false, true); break;
        case StatementCode::DeleteItem:
          if (const auto parts = SplitAtFirstComma(p)) {
            Add(NameKind::Room, parts->before, false);
            Add(NameKind::Item, parts->after, false);
          }
          break;
        case StatementCode::Goto: Add(NameKind::Label, p, false); break;
        case StatementCode::Run:
          if (const std::size_t at = Add(NameKind::RoomFunction, p, false); at != SIZE_MAX)
            index_.occurrences[at].byRun = true;
          break;
        // While an item is being defined, -func withdraws an item's function name.
        case StatementCode::MinusFunc:
          if (const std::size_t at = Add(FunctionKind(), p, false); at != SIZE_MAX)
            index_.occurrences[at].byFirstName = FunctionKind() == NameKind::ItemFunction;
          break;
        case StatementCode::Set:
          if (const std::size_t equals = p.find(u'='); equals != std::u16string_view::npos)
            Add(NameKind::Variable, p.substr(0, equals), true);
          break;
        case StatementCode::PlusTitle:
        case StatementCode::PlusText:
          if (Block* d = Current()) {
            const bool title = s.code == StatementCode::PlusTitle;
            (title ? d->title : d->text) = std::u16string(p);
            (title ? d->hasTitle : d->hasText) = true;
          }
          break;
        case StatementCode::GlobalFunc:
          if (const auto parts = SplitAtFirstComma(p)) {
            const std::size_t def = Add(NameKind::GlobalFunction, parts->before, true);
            if (def != SIZE_MAX) index_.globals.push_back(def);
            Body(parts->after, depth);
          }
          break;
        case StatementCode::PlusFunc:
        case StatementCode::PlusFuncInv:
        case StatementCode::PlusFuncLoc:
          if (const auto parts = SplitAtFirstComma(p)) {
            Functions(parts->before);
            Body(parts->after, depth);
          }
          break;
        case StatementCode::If: If(list, i, depth); break;
        default: break;
      }
      if (s.code != StatementCode::If) Advance(s);
    }
  }

  // A body runs when it is called, with whatever is being defined then.
  void Body(std::u16string_view body, int depth) {
    const bool outer = inBody_;
    DefinitionState around = std::move(state_);
    state_ = DefinitionState{};
    inBody_ = true;
    Walk(CutStatements(body, u'|'), depth + 1);
    inBody_ = outer;
    state_ = std::move(around);
  }

  void If(const StatementList& list, std::size_t i, int depth) {
    const ParsedIf& parsed = IfOf(list, i);
    if (parsed.parts.fault != IfParts::Fault::None) return;
    if (const auto c = ParseIfCondition(parsed.parts.condition)) {
      switch (c->kind) {
        case ConditionKind::Item: Add(NameKind::Item, c->left, false); break;
        case ConditionKind::Room: {
          Add(NameKind::Variable, c->left, false);
          if (c->op != Op::Equals) break;
          // The Id the game looks up first keeps the blank before "then"; which of the two
          // it finds is told once every room is known.
          const ConditionRoomIds ids = ConditionRoomIdsOf(c->right);
          if (!ids.withoutBlank || ids.withoutBlank->empty()) {
            Add(NameKind::Room, ids.Shown(), false);
            break;
          }
          if (const std::size_t at = Add(NameKind::Room, ids.asWritten, false); at != SIZE_MAX)
            conditionRooms_.push_back(at);
          break;
        }
        case ConditionKind::Variable: Add(NameKind::Variable, c->left, false); break;
      }
    }
    const DefinitionState before = state_;
    const bool outer = conditional_;
    conditional_ = true;
    Walk(parsed.thenBranch, depth + 1);
    DefinitionState after = std::move(state_);
    state_ = before;
    Walk(parsed.elseBranch, depth + 1);
    after.Merge(state_);
    conditional_ = outer;
    state_ = IfRunsABranch(parsed) ? std::move(after) : before;
  }

  ScriptIndex& index_;
  std::uint32_t line_ = 0;
  const char16_t* start_ = nullptr;
  bool inBody_ = false;              // in a function body
  bool inLoad_ = true;               // before the first stop line or label line
  bool conditional_ = false;         // in a branch of an `if`
  std::optional<std::size_t> open_;  // the definition whose lines are being read
  WrittenDefinitions definitions_;   // what the definition statements address
  DefinitionState state_ = DefinitionState::Closed();
  // The item the last `item` made, with what addresses it, and its definition.
  std::optional<std::pair<DefinitionState, std::size_t>> item_;
  std::unordered_map<std::u16string, std::size_t> rooms_;  // a room's Id to its definition
  std::unordered_set<std::u16string> roomIds_;             // every Id a `room` names, in a body too
  std::vector<std::size_t> conditionRooms_;  // the room conditions' Ids with their blank
};

bool FoldedEqual(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ToLowerChar(a[i]) != ToLowerChar(b[i])) return false;
  return true;
}

}  // namespace

const Occurrence* ScriptIndex::At(std::uint32_t line, std::uint32_t column) const {
  auto o = std::lower_bound(occurrences.begin(), occurrences.end(), line,
                            [](const Occurrence& x, std::uint32_t l) { return x.line < l; });
  for (; o != occurrences.end() && o->line == line; ++o)
    if (column >= o->begin && column <= o->end) return &*o;
  return nullptr;
}

std::u16string_view NameOf(const Text& text, const Occurrence& o) {
  return text.Line(o.line).substr(o.begin, o.end - o.begin);
}

bool Reaches(const Occurrence& use, const Occurrence& definition) {
  return (!use.byRun || RunReachesNameSlot(definition.nameSlot)) &&
         (!use.byFirstName || definition.nameSlot == 0);
}

bool SameName(NameKind kind, bool anyCase, std::u16string_view a, std::u16string_view b) {
  return kind == NameKind::Label || anyCase ? FoldedEqual(a, b) : a == b;
}

std::vector<const Occurrence*> ScriptIndex::Named(const Text& text, NameKind kind,
                                                  std::u16string_view name, bool anyCase) const {
  std::vector<const Occurrence*> same;
  for (const Occurrence& o : occurrences)
    if (o.kind == kind && SameName(kind, anyCase || o.anyCase, NameOf(text, o), name))
      same.push_back(&o);
  return same;
}

std::vector<const Occurrence*> ScriptIndex::Same(const Text& text, const Occurrence& of) const {
  return Named(text, of.kind, NameOf(text, of), of.anyCase);
}

ScriptIndex IndexScript(const Text& text) {
  ScriptIndex index;
  Indexer indexer(index);
  for (std::size_t k = 0; k < text.LineCount(); ++k)
    indexer.Line(static_cast<std::uint32_t>(k), text.Line(k));
  indexer.Finish(static_cast<std::uint32_t>(text.LineCount() - 1), text);
  return index;
}

}  // namespace talewisp::lsp
