#pragma once
// What the definition statements address at a point of a script, as far as a reader of its
// lines can tell: the definition mode that `room`, `item` and `done` leave (the game's
// DefMode) and what DefIndex names. One step function applies a statement, one merge joins
// what the branches of an `if` leave, and one walk follows the lines the load runs; the
// checker, the workbench and the language server read the definitions through these alone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "script/parsed_script.h"

namespace talewisp {

class ScriptLines;

struct DefinitionState {
  enum class Mode { Unknown, Nothing, Room, Item };
  // What DefIndex names: slot 0 (`done`, or a definition the full tables refused), the room
  // with an Id, or the item an `item` gave out.
  enum class Index { Unknown, Nothing, Room, Item };
  Mode mode = Mode::Unknown;
  Index index = Index::Unknown;
  std::u16string room;  // Index::Room: its Id ("" is slot 0)
  int item = 0;         // Index::Item: its number; 0 when the reader cannot tell it

  // Nothing defined, DefIndex 0: where the load starts, and what `done` leaves.
  static DefinitionState Closed() { return {Mode::Nothing, Index::Nothing, {}, 0}; }
  void Forget() { *this = DefinitionState{}; }
  // After an `if`: what both ways leave, unknown where they differ.
  void Merge(const DefinitionState& other);
  // The game's DefMode, where it is known.
  std::optional<std::int16_t> DefMode() const;
  friend bool operator==(const DefinitionState&, const DefinitionState&) = default;
};

// What a reader knows of the room and item tables where it reads.
struct DefinitionTables {
  enum class Knowledge {
    Exact,    // they hold exactly what is recorded: the load, before anything uncertain ran
    Unsure,   // a branch or a run may have given out more than is recorded
    Assumed,  // a guess for what runs later: each definition read runs once, in the order
              // read, and `setroom` finds its room
  };
  Knowledge knowledge = Knowledge::Exact;
  std::unordered_set<std::u16string> rooms;  // Ids given a slot for sure
  int roomCount = 0;
  int itemCount = 0;
  // The definitions refused at a full table, for the ordinal a message gives them.
  std::unordered_set<std::u16string> refusedRooms;
  int refusedItems = 0;
};

// What a `room` or `item` statement did.
enum class DefinitionOutcome { None, Opened, Reopened, Refused, Unknown };

// Applies the statement's effect on the definitions: `room` reopens the first room with its Id
// or gives out a new one, `item` a new item, either refused at a full table (nothing defined,
// DefIndex 0); `done` closes; `setroom` and `changeroom` move DefIndex to the room, where it
// exists; `goto` and `run` run lines this reader does not follow. `conditional`: inside a
// branch of an `if`, which may not run.
DefinitionOutcome StepDefinition(DefinitionState& state, DefinitionTables& tables,
                                 const ParsedStatement& statement, bool conditional);

// Whether an `if` runs one of its branches: one without an operator, or that the game refuses,
// runs neither, and leaves what stood before it.
bool IfRunsABranch(const ParsedIf& parsed);

// Reads the definitions of a whole script in the order written, each statement once, for a
// reader that follows every line, body and section: the load's own tables judge the part the
// load runs while it can be followed exactly; the bodies and sections, which run later, and
// what follows an uncertain point of the load are judged by the guess.
class WrittenDefinitions {
 public:
  WrittenDefinitions() { guess_.knowledge = DefinitionTables::Knowledge::Assumed; }
  struct Judged {
    DefinitionOutcome outcome = DefinitionOutcome::None;
    const DefinitionTables* tables = nullptr;  // the tables that judged it
    bool byLoad = false;                       // the load's own: an item's number is its slot
  };
  // `inLoad`: a statement of the load's part, outside any body.
  Judged Step(DefinitionState& state, const ParsedStatement& statement, bool inLoad,
              bool conditional);

 private:
  DefinitionTables load_;
  DefinitionTables guess_;
};

// Told of each statement a walk reaches, with what the definitions address before it runs.
class DefinitionVisitor {
 public:
  virtual ~DefinitionVisitor() = default;
  // `slot`: the script line that holds the statement; -1 in a walked list of no line.
  virtual void Statement(int slot, const ParsedStatement& statement, const DefinitionState& before,
                         bool conditional) = 0;
  // An `if` nested deeper than the game runs: its branches are not walked, and the run stops.
  virtual void TooDeep() {}
};

// Walks a statement list from `state`, each `if`'s branches in turn and what they leave merged
// after it, to the depth the game runs, without recursion; `state` ends as the list leaves it.
void WalkDefinitions(const StatementList& list, int slot, bool conditional, DefinitionState& state,
                     DefinitionTables& tables, DefinitionVisitor& visitor);
// Walks the lines from slot `first` up to a stop line or the last line, each cut at "&", the
// state carried from line to line.
void WalkDefinitionLines(const ScriptLines& lines, int first, DefinitionState& state,
                         DefinitionTables& tables, DefinitionVisitor& visitor);
void WalkDefinitionLines(const std::vector<std::u16string>& lines, int first,
                         DefinitionState& state, DefinitionTables& tables,
                         DefinitionVisitor& visitor);
// The lines the load runs, as it runs them: from the first line, nothing defined and the
// tables empty. Function bodies run when they are called, not here.
void WalkLoadDefinitions(const std::vector<std::u16string>& lines, DefinitionVisitor& visitor);

}  // namespace talewisp
