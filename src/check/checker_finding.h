#pragma once
// What the script checker reports: a finding, at a line, of a kind.
#include <string>
#include <string_view>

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

}  // namespace talewisp
