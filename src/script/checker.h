#pragma once
// The script checker: reads a script without playing it and lists what an author wants to
// know before the players do. Nothing runs and no world is built.
#include <string>
#include <string_view>
#include <vector>

namespace talewisp {

struct Finding {
  int line = 0;  // 1-based, as the game's own messages number the lines of the file
  std::u16string text;
};

enum class FunctionOwner { Room, Item, Global, Unknown };

// One name of a function the script defines, for the checks that know the console's words.
struct DefinedName {
  int line = 0;
  FunctionOwner owner = FunctionOwner::Unknown;
  std::u16string name;
};

struct CheckResult {
  std::vector<Finding> findings;  // in line order
  std::vector<DefinedName> functionNames;
  std::u16string lookWord;  // set by the top part's last `setlooktext`; empty when none
  bool setsLookWord = false;
};

// `fileName` is shown in the commands that mend the file's form.
CheckResult CheckScript(std::string_view bytes, std::u16string_view fileName);

}  // namespace talewisp
