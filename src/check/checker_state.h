#pragma once
// The script checker's walk over a script: what it knows at each point and what it gathers
// for the findings that need the whole script. Shared by the checker's own files only.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "check/checker.h"
#include "script/definition_walk.h"
#include "script/language_rules.h"
#include "script/parsed_script.h"
#include "script/scanning.h"
#include "world/world.h"

namespace talewisp::checking {

std::u16string Quote(std::u16string_view text);
std::u16string Number(long long value);
bool HasCapital(std::u16string_view text);

// The code of the statement a text begins, as the game reads its keyword.
StatementCode CodeOf(std::u16string_view statement);

// What the definition statements address at a point of the script, where the checker can
// tell. A function body or a section reached by `goto` starts with nothing known.
struct Flow {
  DefinitionState def;
  // The room ("r" and its Id) or item being defined: "i" and its number for an item the load
  // makes, "j" and the number read for one a body or a section makes later.
  std::u16string owner;
  bool topPart = false;      // the load runs this part, in order
  bool inBody = false;       // a function body, which runs when it is called
  bool conditional = false;  // a branch of an `if`, which may not run

  // After an `if`: what a branch may have changed is no longer known.
  void Merge(const Flow& branch) {
    def.Merge(branch.def);
    if (branch.owner != owner) owner.clear();
  }
};

struct Definition {
  std::u16string id;
  int line;
  long position;  // the order of the load's statements; -1 when it runs at another time
};

struct Use {
  std::u16string id;
  int line;
  long position;
  bool anyCase = false;        // `pickup` compares Ids ignoring case
  bool roomCondition = false;  // the right side of a room condition, looked up as it does
};

struct FunctionName {
  std::u16string name;
  int line;
  FunctionOwner owner;
  int slot;  // the name's place in its function, 0..5
};

struct OwnedName {
  int line;
  int kind;
};

// What a statement leaves to check inside it: a function body, or the branches of an if.
struct Descent {
  std::u16string_view body;                  // a function body, to be cut at "|"
  std::unique_ptr<const ParsedIf> branches;  // or an if, its branches cut already
};

// One statement of a sequence, with what stands around it.
struct Cut {
  Cut(const StatementList& list, std::size_t index);

  const ParsedStatement& parsed;
  const StatementList& list;
  std::size_t index;
  std::u16string_view statement;
  std::u16string_view before;   // the sequence's text before the statement
  std::u16string_view after;    // the sequence's text after the separator that ends it
  std::u16string_view written;  // the same with the character the game drops, as written
  char16_t separator = 0;       // the sequence's separator: '&', '|' or '*'
  bool last = false;            // no separator ends it
  bool blanked = false;         // the separator that ends it stands between blanks
};

class Checker {
 public:
  explicit Checker(std::vector<std::u16string> lines);
  CheckResult Run();

 private:
  // The walk (checker_walk.cpp).
  struct Part;
  static constexpr int kNoLine = -2;  // a goto of a function body, which no run is on
  std::optional<int> GotoTarget(std::u16string_view label, int from) const;
  bool Leaves(std::size_t slot) const;
  void ResolveLabelLines();
  ScanMemo& SeparatorScan(char16_t separator);
  std::unique_ptr<const StatementList> CutSequence(std::u16string_view text, char16_t separator);
  void Descend(Descent inner, Flow& flow, int depth, std::vector<Part>& parts);
  void Sequence(const StatementList& list, Flow& flow, int depth);
  [[gnu::noinline]] std::optional<Descent> Statement(const StatementList& list, std::size_t index,
                                                     Flow& flow);
  void CheckText(StatementCode code, std::u16string_view parameter, char16_t separator);
  void Unknown(const Cut& cut, std::u16string_view keyword);

  // The checker's row of each statement (checker_statement_table.cpp).
  using CheckHandler = std::optional<Descent> (*)(Checker&, const Cut&, std::u16string_view keyword,
                                                  Flow&);
  static CheckHandler CheckHandlerOf(StatementCode code);

  // Statements (checker_statements.cpp).
  void RoomChange(std::u16string_view parameter, const Flow& flow);
  void PlusTitle(std::u16string_view parameter, const Flow& flow);
  void PlusText(const Flow& flow);
  void ItemInRoom(std::u16string_view keyword, std::u16string_view parameter, const Flow& flow);
  void DeleteItem(std::u16string_view parameter, const Flow& flow);
  void Jump(StatementCode code, std::u16string_view parameter, const Flow& flow);
  void MinusFunc(std::u16string_view parameter, const Flow& flow);
  void Wait();
  void Flag(std::u16string_view keyword, std::u16string_view parameter);
  void Address(std::u16string_view keyword, const Flow& flow, bool room);
  void LookWord(std::u16string_view parameter, const Flow& flow);
  void Set(std::u16string_view parameter);
  void Variable(std::u16string_view name, bool assigned);
  void CountVariable(std::u16string_view name);
  void UseRoom(std::u16string_view id, const Flow& flow);
  void UseConditionRoom(std::u16string_view right, const Flow& flow);
  void UseItem(std::u16string_view id, const Flow& flow, bool anyCase = false);
  long Position(const Flow& flow) const { return flow.topPart ? position_ : -1; }

  // Conditions (checker_conditions.cpp).
  std::optional<Descent> If(const Cut& cut, const Flow& flow);
  void NestedIf(const Cut& cut);

  // Definitions (checker_definitions.cpp).
  void Advance(const ParsedStatement& statement, Flow& flow);
  void Room(std::u16string_view parameter, const Flow& flow);
  void ItemName(std::u16string_view name);
  void TellItemName();
  void Item(std::u16string_view parameter, const Flow& flow);
  std::optional<Descent> Function(const Cut& cut, std::u16string_view keyword,
                                  std::u16string_view parameter, int kind, Flow& flow);
  std::optional<Descent> GlobalFunction(const Cut& cut, std::u16string_view parameter);
  void KeepRoomFunction(const std::u16string& ownerKey, std::u16string_view names);
  void Names(std::u16string_view names, FunctionOwner owner, const std::u16string& ownerKey,
             int kind);
  void NameWords(std::u16string_view name, std::u16string_view typed, bool global);
  void TellGlobalNamesWithYo();
  void NameCapitals(std::u16string_view name);
  void CutBody(const Cut& cut, std::u16string_view keyword);

  // Resolving names once the whole script is read (checker_resolve.cpp).
  void Resolve();
  void ResolveUses(const std::vector<Use>& uses, const std::vector<Definition>& defs,
                   std::u16string_view what, std::u16string_view defining);
  void ResolveGotos();
  void ResolveRuns();
  void ResolveVariables();

  void Warn(FindingKind kind, std::u16string text) {
    result_.findings.push_back({line_ + 1, std::move(text), kind});
  }

  std::vector<std::u16string> lines_;
  LabelTable labels_;
  CheckResult result_;
  int line_ = 0;
  long position_ = 0;
  // An item's name with «ё», told when its description ends without another name.
  std::optional<Finding> itemName_;
  bool nestingReported_ = false;                // on the line being checked
  bool nestedIfReported_ = false;               // on the line being checked
  std::array<ScanMemo, kScanNeedles> scans_{};  // on the line being checked

  std::vector<Definition> rooms_, items_;
  std::vector<Use> roomUses_, itemUses_;
  WrittenDefinitions definitions_;
  // What the last `room` or `item` did, and the tables that judged it.
  WrittenDefinitions::Judged defined_;
  int globalCount_ = 0;
  std::map<std::u16string, int> functionCounts_;  // per room or item
  // Each room's functions as the game stores them, by the room's owner key, for `run` to look
  // its name up by the game's own rule.
  std::map<std::u16string, talewisp::Room> roomFunctions_;
  std::map<std::u16string, std::map<std::u16string, OwnedName>> ownedNames_;
  std::map<std::u16string, int> globalNames_;
  // Global functions whose name holds «ё», told once every global function's name is known.
  std::vector<std::pair<std::u16string, int>> globalsWithYo_;
  std::vector<FunctionName> functionNames_;
  std::vector<std::pair<std::u16string, int>> gotos_, runs_;
  struct Withdrawal {
    std::u16string name;
    int line;
    DefinitionState::Mode mode;  // what is being defined where it runs
  };
  std::vector<Withdrawal> withdrawals_;
  // `-func` while a known room is defined: it takes the name from every room.
  struct RoomWithdrawal {
    std::u16string name;
    int line;
    std::u16string room;  // the key of the room being defined, "r" and its Id
    bool inBody;          // runs when the body is called, after the whole load
  };
  std::vector<RoomWithdrawal> roomWithdrawals_;
  std::vector<std::pair<std::u16string, int>> lineGotos_;  // run while a run loop runs a line
  std::unordered_set<std::u16string> variables_;           // every variable named so far
  std::set<std::u16string> assigned_;
  std::vector<std::pair<std::u16string, int>> tested_;
};

}  // namespace talewisp::checking
