#pragma once
// The script checker: reads a script without playing it and lists what an author wants to
// know before the players do. Nothing runs and no world is built.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "check/checker_finding.h"
#include "check/checker_load.h"

namespace talewisp {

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
  int line = 0;   // the mark's own line
  int first = 0;  // the lines it quiets, first to last; both 0 when no command follows it
  int last = 0;
  std::vector<FindingKind> kinds;
  std::vector<std::u16string> unknown;  // words that name no kind
  bool win = false;  // «победа»: the ending below wins, for the explorer; it quiets nothing
};

struct CheckResult {
  std::vector<Finding> findings;  // in line order
  std::vector<DefinedName> functionNames;
  std::vector<Mark> marks;
  std::u16string lookWord;  // set by the top part's last `setlooktext`; empty when none
  bool setsLookWord = false;
  // The load as the game ran it, for the checks that need the world it built; none when the
  // file's form kept the checker from reading it.
  std::unique_ptr<RecordedLoad> load;
};

// `fileName` is shown in the commands that mend the file's form.
CheckResult CheckScript(std::string_view bytes, std::u16string_view fileName);

}  // namespace talewisp
