#pragma once
// The script checker: reads a script without playing it and lists what an author wants to
// know before the players do. Nothing runs and no world is built.
#include <string>
#include <string_view>
#include <vector>

namespace talewisp {

// What a finding is about. An author quiets the findings of one kind that are meant, with a
// mark comment naming the kind's word (see checker_marks.h).
enum class FindingKind {
  Format,       // the file's code page and line ends
  Statement,    // a statement the game does not know
  Separator,    // " & ", " | ", " * " where they cut otherwise than the author meant
  Label,        // labels, goto and the run reaching a label line
  Nesting,      // nesting deeper than the game follows
  Limit,        // more rooms, items, functions, variables or lines than the tables hold
  Placement,    // a definition statement where it defines nothing or something else
  OneLetter,    // a function name of one letter
  Duplicate,    // two functions of one name where the last one wins
  Unreachable,  // a function that typed lines do not reach
  Capital,      // a name with capitals, which players do not type
  Yo,           // a name with «ё», which players type as «е»
  Parameter,    // a statement's parameter as the game reads it
  Condition,    // an `if` that does not test or branch as written
  Reference,    // a room, item, function or label that no line defines
  Variable,     // a variable never set, or a name with blanks at its ends
  Wait,         // a `wait` that does not stop the run
  Mark,         // a mark comment that quiets nothing or names no kind
};

// The word of a kind in marks and in the checker's lines.
std::u16string_view FindingKindWord(FindingKind kind);

struct Finding {
  int line = 0;  // 1-based, as the game's own messages number the lines of the file
  std::u16string text;
  FindingKind kind = FindingKind::Statement;
};

enum class FunctionOwner { Room, Item, Global, Unknown };

// One name of a function the script defines, for the checks that know the console's words.
struct DefinedName {
  int line = 0;
  FunctionOwner owner = FunctionOwner::Unknown;
  std::u16string name;
  // Whose it is: "r" and the room's Id, "i" and the item's number, "g" for a global
  // function; empty when the checker cannot tell.
  std::u16string ownerKey;
};

// A mark comment: quiets findings of its kinds on the lines `first`..`last` (1-based).
struct Mark {
  int line = 0;  // the mark's own line
  int first = 0;
  int last = 0;
  std::vector<FindingKind> kinds;
  std::vector<std::u16string> unknown;  // words that name no kind
};

struct CheckResult {
  std::vector<Finding> findings;  // in line order
  std::vector<DefinedName> functionNames;
  std::vector<Mark> marks;
  std::u16string lookWord;  // set by the top part's last `setlooktext`; empty when none
  bool setsLookWord = false;
};

// `fileName` is shown in the commands that mend the file's form.
CheckResult CheckScript(std::string_view bytes, std::u16string_view fileName);

}  // namespace talewisp
