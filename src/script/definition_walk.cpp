/*
 * Follows what the `room`, `item` and related statements define, without running the script.
 * StepDefinition applies one statement to two things: the state, which says what is being defined
 * now, and the tables, which count what has been given out and how far that count can be relied
 * on. WalkDefinitions steps through a list and the branches of its `if`s, and the line walks call
 * it for one line after another with the same state and tables. Once the tables turn from Exact to
 * Unsure they stay so, and new definitions are then judged unknown.
 */
#include "script/definition_walk.h"

#include "game/game.h"
#include "script/language_rules.h"
#include "world/script_lines.h"

namespace talewisp {

void DefinitionState::Merge(const DefinitionState& other) {
  // Mode and index are merged apart: branches that leave rooms "a" and "b" still agree on the mode
  // Room, and only the index becomes unknown.
  if (mode != other.mode) mode = Mode::Unknown;
  if (index != other.index || room != other.room || item != other.item) {
    index = Index::Unknown;
    room.clear();
    item = 0;
  }
}

std::optional<std::int16_t> DefinitionState::DefMode() const {
  switch (mode) {
    case Mode::Nothing: return kDefNothing;
    case Mode::Room: return kDefRoom;
    case Mode::Item: return kDefItem;
    case Mode::Unknown: break;
  }
  return std::nullopt;
}

namespace {

using Knowledge = DefinitionTables::Knowledge;

// A definition given out where it may not run leaves the counts unsure from then on;
// elsewhere it is recorded.
bool Records(DefinitionTables& tables, bool conditional) {
  // Only the first uncertain definition goes unrecorded here, since the callers turn back on
  // Unsure before they ask. Assumed tables record conditional definitions as well.
  if (tables.knowledge == Knowledge::Exact && conditional) {
    tables.knowledge = Knowledge::Unsure;
    return false;
  }
  return true;
}

DefinitionOutcome OpenRoom(DefinitionState& state, DefinitionTables& tables, std::u16string_view id,
                           bool conditional) {
  // The first room with the Id is reopened; "" is slot 0's, which no room takes.
  if (id.empty() || tables.rooms.contains(std::u16string(id))) {
    state = {DefinitionState::Mode::Room, DefinitionState::Index::Room, std::u16string(id), 0};
    return DefinitionOutcome::Reopened;
  }
  // An Id not recorded may still have been given out in a branch, so opened, reopened and refused
  // are all possible.
  if (tables.knowledge == Knowledge::Unsure) {
    state.Forget();
    return DefinitionOutcome::Unknown;
  }
  if (!TableHasRoom(tables.roomCount, Table::Rooms)) {
    state = DefinitionState::Closed();
    tables.refusedRooms.emplace(id);
    return DefinitionOutcome::Refused;
  }
  // Set even when the definition is conditional: inside the branch the room is the one being
  // defined, and only the tables leave it out.
  state = {DefinitionState::Mode::Room, DefinitionState::Index::Room, std::u16string(id), 0};
  if (Records(tables, conditional)) {
    tables.rooms.emplace(id);
    ++tables.roomCount;
  }
  return DefinitionOutcome::Opened;
}

DefinitionOutcome OpenItem(DefinitionState& state, DefinitionTables& tables, bool conditional) {
  if (tables.knowledge == Knowledge::Unsure) {
    state.Forget();
    return DefinitionOutcome::Unknown;
  }
  if (!TableHasRoom(tables.itemCount, Table::Items)) {
    state = DefinitionState::Closed();
    ++tables.refusedItems;
    return DefinitionOutcome::Refused;
  }
  // The number is taken before the count grows: with 2 items recorded, the new one is 3. If it is
  // conditional under Exact tables, the count stays 2 and the next `item` is judged unknown.
  state = {DefinitionState::Mode::Item, DefinitionState::Index::Item, {}, tables.itemCount + 1};
  if (Records(tables, conditional)) ++tables.itemCount;
  return DefinitionOutcome::Opened;
}

// `setroom` and `changeroom`: DefIndex moves to the room given out with the Id, and stays
// where it was when there is none.
void MoveIndex(DefinitionState& state, const DefinitionTables& tables, std::u16string_view id) {
  // The mode is left alone in every case; only what DefIndex names can change.
  const bool found = id.empty() || tables.knowledge == Knowledge::Assumed ||
                     tables.rooms.contains(std::u16string(id));
  if (found) {
    state.index = DefinitionState::Index::Room;
    state.room = id;
    state.item = 0;
    return;
  }
  // Exact tables prove that the room is missing, so the index stays. Under Unsure it may have
  // moved or stayed, which comes to the same thing only if it already names this room.
  if (tables.knowledge == Knowledge::Exact) return;
  if (state.index == DefinitionState::Index::Room && state.room == id) return;
  state.index = DefinitionState::Index::Unknown;
  state.room.clear();
  state.item = 0;
}

}  // namespace

DefinitionOutcome StepDefinition(DefinitionState& state, DefinitionTables& tables,
                                 const ParsedStatement& statement, bool conditional) {
  switch (statement.code) {
    case StatementCode::Room: return OpenRoom(state, tables, statement.parameter, conditional);
    case StatementCode::Item: return OpenItem(state, tables, conditional);
    case StatementCode::Done: state = DefinitionState::Closed(); break;
    case StatementCode::SetRoom:
    case StatementCode::ChangeRoom: MoveIndex(state, tables, statement.parameter); break;
    case StatementCode::Goto:
    case StatementCode::Run:
      // The lines or the body it runs may define anything.
      state.Forget();
      // Assumed tables stay Assumed, so the guess keeps counting past a jump.
      if (tables.knowledge == Knowledge::Exact) tables.knowledge = Knowledge::Unsure;
      break;
    default: break;
  }
  return DefinitionOutcome::None;
}

bool IfRunsABranch(const ParsedIf& parsed) {
  return parsed.parts.fault == IfParts::Fault::None && parsed.condition.has_value();
}

WrittenDefinitions::Judged WrittenDefinitions::Step(DefinitionState& state,
                                                    const ParsedStatement& statement, bool inLoad,
                                                    bool conditional) {
  // Decided before the step, so the statement that makes the load unsure is still judged by the
  // load's tables, and the next one by the guess.
  const bool byLoad = inLoad && load_.knowledge == Knowledge::Exact;
  if (byLoad) {
    // A throwaway state: only the guess's counts matter here, and the caller's state must be
    // stepped once, by the tables that judge.
    DefinitionState guessed;
    StepDefinition(guessed, guess_, statement, conditional);  // the guess counts it too
  }
  DefinitionTables& tables = byLoad ? load_ : guess_;
  // The pointer leads into this object, so it holds only while the object lives, and later steps
  // change what it shows.
  return {StepDefinition(state, tables, statement, conditional), &tables, byLoad};
}

namespace {

// One list being walked; while the branches of one of its `if`s are walked, what they leave.
struct Frame {
  Frame(const StatementList* walked, bool inBranch, DefinitionState start)
      : list(walked), conditional(inBranch), state(std::move(start)) {}
  const StatementList* list;
  std::size_t next = 0;
  bool conditional = false;
  DefinitionState state;
  const ParsedIf* pendingIf = nullptr;  // the `if` whose branches are walked
  int branchesLeft = 0;
  bool runsBranch = false;                 // the `if` runs one of its branches
  DefinitionState atIf;                    // what the branches start with
  std::optional<DefinitionState> afterIf;  // what the branches walked so far leave
};

}  // namespace

// Each turn of the loop does one thing to the top frame: starts a waiting branch, takes over what
// the branches left, closes a finished list, or reads one statement. The caller's `state` is
// written only when the outermost list ends.
void WalkDefinitions(const StatementList& list, int slot, bool conditional, DefinitionState& state,
                     DefinitionTables& tables, DefinitionVisitor& visitor) {
  std::vector<Frame> stack;
  stack.emplace_back(&list, conditional, state);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.branchesLeft > 0) {
      const ParsedIf& parsed = *frame.pendingIf;
      // The count goes from 2 to 0: at 2 the "then" branch is walked, at 1 the "else" branch.
      const StatementList& branch =
          frame.branchesLeft-- == 2 ? parsed.thenBranch : parsed.elseBranch;
      const DefinitionState start = frame.atIf;
      // The push may move the stack's storage, so `frame` must not be used after it; the next turn
      // takes a new reference.
      stack.emplace_back(&branch, true, start);
      continue;
    }
    if (frame.pendingIf != nullptr) {  // both branches walked
      // An `if` without an operator, or that the game refuses, runs neither branch.
      if (frame.runsBranch && frame.afterIf) frame.state = std::move(*frame.afterIf);
      frame.pendingIf = nullptr;
      frame.afterIf.reset();
    }
    if (frame.next == frame.list->statements.size()) {
      // Moved out first, because the pop destroys the frame.
      DefinitionState left = std::move(frame.state);
      stack.pop_back();
      if (stack.empty()) {
        state = std::move(left);
      } else {
        Frame& parent = stack.back();
        // The "then" branch stores its state and the "else" branch merges into it. An empty branch
        // leaves the state from before the `if`, so a room opened in the other one becomes
        // uncertain afterwards.
        if (parent.afterIf)
          parent.afterIf->Merge(left);
        else
          parent.afterIf = std::move(left);
      }
      continue;
    }
    const std::size_t index = frame.next++;
    const ParsedStatement& s = frame.list->statements[index];
    visitor.Statement(slot, s, frame.state, frame.conditional);
    if (s.code != StatementCode::If) {
      StepDefinition(frame.state, tables, s, frame.conditional);
      continue;
    }
    // The outermost list counts as 1, so the stack never grows past kMaxNesting frames.
    if (stack.size() >= static_cast<std::size_t>(kMaxNesting)) {
      // The game stops the run here: nothing after it runs.
      visitor.TooDeep();
      frame.state.Forget();
      if (tables.knowledge == DefinitionTables::Knowledge::Exact)
        tables.knowledge = DefinitionTables::Knowledge::Unsure;
      continue;
    }
    const ParsedIf& parsed = IfOf(*frame.list, index);
    frame.pendingIf = &parsed;
    frame.runsBranch = IfRunsABranch(parsed);
    frame.branchesLeft = 2;
    // Both branches start from this copy, but the tables are shared: a new room in the "then"
    // branch already makes Exact tables Unsure for the "else" branch.
    frame.atIf = frame.state;
  }
}

namespace {

template <typename Lines>
void WalkLines(const Lines& lines, int first, DefinitionState& state, DefinitionTables& tables,
               DefinitionVisitor& visitor) {
  // A negative slot starts at the first line, and one past the end walks nothing.
  for (std::size_t k = first < 0 ? 0 : static_cast<std::size_t>(first); k < lines.size(); ++k) {
    std::u16string line = lines[k];
    if (IsStopLine(line)) break;
    const auto parsed = ParseLine(std::move(line), static_cast<int>(k));
    WalkDefinitions(parsed->list, static_cast<int>(k), false, state, tables, visitor);
  }
}

}  // namespace

void WalkDefinitionLines(const ScriptLines& lines, int first, DefinitionState& state,
                         DefinitionTables& tables, DefinitionVisitor& visitor) {
  WalkLines(lines, first, state, tables, visitor);
}

void WalkDefinitionLines(const std::vector<std::u16string>& lines, int first,
                         DefinitionState& state, DefinitionTables& tables,
                         DefinitionVisitor& visitor) {
  WalkLines(lines, first, state, tables, visitor);
}

void WalkLoadDefinitions(const std::vector<std::u16string>& lines, DefinitionVisitor& visitor) {
  DefinitionState state = DefinitionState::Closed();
  DefinitionTables tables;
  WalkDefinitionLines(lines, 0, state, tables, visitor);
}

}  // namespace talewisp
