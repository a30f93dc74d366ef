// Marks: which lines a mark covers, which kinds it quiets, and what is told of a mark that
// quiets nothing.
#include <string>
#include <utility>
#include <vector>

#include "console/script_check.h"
#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

// Gives only line and kind, so the table below does not hang on the wording of the findings. No
// findings give an empty string, which is what the fully quieted cases expect.
std::string Describe(const std::vector<ScriptWarning>& warnings) {
  std::string text;
  for (const ScriptWarning& w : warnings)
    text += std::to_string(w.line) + " [" + Utf16ToUtf8(w.kind) + "]\n";
  return text;
}

struct MarkCase {
  const char* what;
  std::u16string script;
  std::string left;  // the findings left, as "line [kind]" lines
};

TEST(CheckerMarks, QuietTheirKindsOnTheirLinesOnly) {
  const std::vector<MarkCase> cases = {
      {"no mark: the finding stays", Script({u"room зал", u"+func а,pn a", u"done"}),
       "2 [буква]\n"},
      {"a mark on the line before",
       Script({u"room зал", u"rem проверка: буква", u"+func а,pn a", u"done"}), ""},
      {"the mark's word in capitals",
       Script({u"room зал", u"REM Проверка: Буква", u"+func а,pn a", u"done"}), ""},
      {"a mark before a room covers it through its done",
       Script({u"rem проверка: буква", u"room зал", u"+func а,pn a", u"+func б,pn b", u"done",
               u"room сад", u"+func в1,pn c", u"+func г,pn d", u"done"}),
       "8 [буква]\n"},
      {"a mark before an item covers it through its done",
       Script({u"rem проверка: буква, заслонена", u"item тьма", u"+func а;в,pn a", u"done",
               u"item свет", u"+func б,pn b", u"done"}),
       "6 [буква]\n"},
      {"a mark before a one-line room covers that line only",
       Script({u"rem проверка: буква", u"room зал & +func а,pn a & done", u"room сад",
               u"+func г,pn d", u"done"}),
       "4 [буква]\n"},
      {"a done the game cuts into \"one\" ends no block: the mark covers through the next done",
       Script({u"rem проверка: буква", u"room зал & pn x &done", u"+func а,pn a", u"done"}),
       "2 [разделитель]\n"},
      {"two marks in a row cover the same line",
       Script({u"room зал", u"+func а,pn a", u"rem проверка: буква", u"rem проверка: повтор",
               u"+func а,pn b", u"done"}),
       "2 [буква]\n"},
      {"a mark of another kind quiets nothing and is told",
       Script({u"room зал", u"rem проверка: повтор", u"+func а,pn a", u"done"}),
       "2 [отметка]\n3 [буква]\n"},
      {"one kind of a mark used, the other told",
       Script({u"room зал", u"rem проверка: буква, повтор", u"+func а,pn a", u"done"}),
       "2 [отметка]\n"},
      {"a plain comment is no mark", Script({u"rem буква", u"room зал", u"+func а,pn a", u"done"}),
       "3 [буква]\n"},
      {"a word that names no kind", Script({u"rem проверка: буквы", u"pn a"}), "1 [отметка]\n"},
      {"a mark at the end of the file", Script({u"pn a", u"rem проверка: буква"}), "2 [отметка]\n"},
  };
  for (const MarkCase& c : cases) {
    // The script goes in as Windows-1251 bytes, so the marks are read the way they would be from a
    // saved file.
    const auto warnings = CheckScriptBytes(Cp1251(c.script), u"игра.teg");
    // Comparing the whole list also catches a finding too many, such as an [отметка] for a mark
    // that did quiet something.
    EXPECT_EQ(Describe(warnings), c.left) << c.what;
  }
}

// The name «а1» is long enough to give no finding, so the mark's own report is all that is left. A
// mark before a function line names that line, 3, while one before a room names the span through
// its done, 2 to 4.
TEST(CheckerMarks, SayWhereTheyFoundNothing) {
  const std::vector<std::pair<std::u16string, std::u16string>> cases = {
      {Script({u"room зал", u"rem проверка: повтор", u"+func а1,pn a", u"done"}),
       u"отметка «повтор» ничего не заглушает: в строке 3 нет замечаний этого вида; уберите её"},
      {Script({u"rem проверка: буква", u"room зал", u"+func а1,pn a", u"done"}),
       u"отметка «буква» ничего не заглушает: в строках 2–4 нет замечаний этого вида; уберите её"},
      // No command after the mark: no line past the file's end is named.
      {Script({u"pn a", u"rem проверка: буква"}),
       u"отметка «буква» ничего не заглушает: после неё в файле больше нет команд; уберите её"},
      {Script({u"pn a", u"rem проверка: буква", u"", u""}),
       u"отметка «буква» ничего не заглушает: после неё в файле больше нет команд; уберите её"},
      {u"pn a\r\nrem проверка: буква",
       u"отметка «буква» ничего не заглушает: после неё в файле больше нет команд; уберите её"},
  };
  for (const auto& [script, told] : cases) {
    const auto warnings = CheckScriptBytes(Cp1251(script), u"игра.teg");
    // The assertion stops the test before warnings[0] is read from an empty list, and it also
    // fails if the mark is told twice.
    ASSERT_EQ(warnings.size(), 1u) << Utf16ToUtf8(script);
    EXPECT_EQ(Utf16ToUtf8(warnings[0].text), Utf16ToUtf8(told)) << Utf16ToUtf8(script);
  }
}

}  // namespace
}  // namespace talewisp::testing
