// Each rule of the language read by the engine and by the tools, on the same lines: the game
// plays the lines, the checker (and the rule's own function, which the workbench calls) reads
// them, and the two must agree case for case.
#include <algorithm>
#include <string>
#include <vector>

#include "check/checker_parts.h"
#include "console/script_check.h"
#include "game/command_words.h"
#include "game/look.h"
#include "harness.h"
#include "lsp/script_index.h"
#include "script/conditions.h"
#include "script/language_rules.h"
#include "script/operands.h"
#include "script/parsed_script.h"
#include "text/numbers.h"
#include "text/utf8.h"
#include "workbench/map.h"

namespace talewisp::testing {
namespace {

// A number in decimal digits.
std::u16string Decimal(std::size_t n) {
  const std::string digits = std::to_string(n);
  return {digits.begin(), digits.end()};
}

// Lines joined as an author's editor saves them.
std::u16string Joined(const std::vector<std::u16string>& lines) {
  std::u16string script;
  for (const std::u16string& line : lines) script += line + u"\r\n";
  return script;
}

// Runs `test` on each case of a table of texts, each under a trace that names it.
template <typename Test>
void EachText(const std::vector<std::u16string_view>& cases, Test&& test) {
  for (const std::u16string_view c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c));
    test(c);
  }
}

// The same for a table of two texts a case.
struct TwoTexts {
  std::u16string_view first, second;
};
template <typename Test>
void EachPair(const std::vector<TwoTexts>& cases, Test&& test) {
  for (const TwoTexts& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.first) + " / " + Utf16ToUtf8(c.second));
    test(c.first, c.second);
  }
}

// One script as the game plays it (loaded, then the lines typed) and as the checker reads it.
struct Played {
  explicit Played(std::u16string text) : script(std::move(text)) {
    game.Load(script);
    findings = CheckScriptBytes(Cp1251(script), u"игра.teg");
  }

  const World& world() const { return game.session.world(); }
  bool Printed(std::u16string_view text) const {
    return game.window.output.find(text) != std::u16string::npos;
  }
  bool Boxed(std::u16string_view text) const {
    return std::any_of(game.window.boxes.begin(), game.window.boxes.end(),
                       [&](const Box& b) { return b.text.find(text) != std::u16string::npos; });
  }
  // Whether typing `line` prints `text`.
  bool Answers(std::u16string_view line, std::u16string_view text) {
    return game.Answer(line).find(text) != std::u16string::npos;
  }
  bool Finding(int line, std::u16string_view kind) const {
    return std::any_of(findings.begin(), findings.end(),
                       [&](const ScriptWarning& w) { return w.line == line && w.kind == kind; });
  }
  bool FindingSays(std::u16string_view text) const {
    return std::any_of(findings.begin(), findings.end(), [&](const ScriptWarning& w) {
      return w.text.find(text) != std::u16string::npos;
    });
  }

  std::u16string script;
  Harness game;
  std::vector<ScriptWarning> findings;
};

// A line stops the load's run loop exactly when the tools take it for the stop line.
TEST(RulesDifferential, TheStopLine) {
  const std::vector<std::u16string_view> cases = {u"wait",  u"Wait",        u"WAIT", u"wait ",
                                                  u" wait", u"wait & pn x", u"wai",  u"waiting"};
  EachText(cases, [](std::u16string_view line) {
    const Played p(Script({u"pn до", line, u"pn после"}));
    const bool stopped = !p.Printed(u"после");
    EXPECT_EQ(stopped, IsStopLine(line));
    // The checker tells a `wait` that does not stop, and never one that does.
    EXPECT_FALSE(stopped && p.Finding(2, u"wait"));
  });
}

// `goto` finds a line exactly when the tools' label keys meet, and the checker then finds it.
TEST(RulesDifferential, GotoTargetsAndTheirKeys) {
  const std::vector<TwoTexts> cases = {{u"конец", u"конец:"},    {u"Конец", u"конец:"},
                                       {u"конец", u"КОНЕЦ:"},    {u"конец", u"конец: "},
                                       {u"конец ", u"конец:"},   {u"конец", u"конец :"},
                                       {u"конец :", u"конец :"}, {u"pn вопрос", u"pn Вопрос:"},
                                       {u"ёлка", u"Ёлка:"},      {u"конец", u"конец"}};
  EachPair(cases, [](std::u16string_view label, std::u16string_view line) {
    const Played p(
        Script({u"goto " + std::u16string(label), u"pn нет", u"wait", line, u"pn да", u"wait"}));
    const bool jumped = p.Printed(u"да");
    EXPECT_NE(jumped, p.Printed(u"нет"));
    EXPECT_EQ(jumped, IsGotoTargetLine(line) && LabelKeyOfLine(line) == LabelKeyOfGoto(label));
    EXPECT_EQ(jumped, !p.Finding(1, u"метка"));
  });
}

// The line a label reaches: the engine's `goto`, the label table, the checker and the map all
// find the same one (or none) among lines past the stop line.
TEST(RulesDifferential, LabelTableAgreesWithGoto) {
  struct Case {
    std::u16string_view label;
    std::vector<std::u16string_view> lines;
    int target;  // of `lines`, -1 for none
  };
  for (const Case& c : std::vector<Case>{{u"конец", {u"конец:", u"конец:"}, 1},
                                         {u"конец", {u"конец:", u"КОНЕЦ:", u"другое:"}, 1},
                                         {u"Конец", {u"КоНеЦ:", u"иное:"}, 0},
                                         {u"вопрос", {u"вопрос:", u"pn Вопрос:"}, 0},
                                         {u"pn вопрос", {u"pn Вопрос:", u"вопрос:"}, 0},
                                         {u"конец", {u"конец:", u"конец: "}, 0},
                                         {u"конец", {u"конец: ", u"конец :"}, -1},
                                         {u"конец ", {u"конец :", u"конец:"}, 0},
                                         {u"конец", {u"начало:"}, -1}}) {
    SCOPED_TRACE(Utf16ToUtf8(c.label));
    constexpr int kFirstCaseLine = 5;
    std::vector<std::u16string> lines = {u"room зал", u"+func идти,goto " + std::u16string(c.label),
                                         u"goto " + std::u16string(c.label), u"pn [нет]", u"wait"};
    std::vector<int> slotOf;  // of each case line
    for (std::size_t k = 0; k < c.lines.size(); ++k) {
      slotOf.push_back(static_cast<int>(lines.size()));
      lines.emplace_back(c.lines[k]);
      lines.push_back(u"pn [" + std::u16string(1, static_cast<char16_t>(u'0' + k)) + u"]");
      lines.emplace_back(u"wait");
    }
    ASSERT_EQ(slotOf.front(), kFirstCaseLine);
    const int slot = c.target < 0 ? -1 : slotOf[static_cast<std::size_t>(c.target)];
    Played p(Joined(lines));
    // The first marker printed is the goto's: the load's run may go on past it.
    const std::u16string& out = p.game.window.output;
    const std::size_t open = out.find(u'[');
    ASSERT_NE(open, std::u16string::npos);
    const std::u16string first = out.substr(open, out.find(u']', open) + 1 - open);
    EXPECT_EQ(Utf16ToUtf8(first), c.target < 0 ? "[нет]" : "[" + std::to_string(c.target) + "]");
    EXPECT_EQ(LabelSlot(LabelTableOf(lines), c.label).value_or(-1), slot);
    EXPECT_EQ(LabelSlot(LabelTableOf(p.world().Lines), c.label).value_or(-1), slot);
    EXPECT_EQ(p.Finding(3, u"метка"), c.target < 0);
    const std::string map = workbench::MapDot(p.world());
    EXPECT_EQ(map.find("r1 -> s" + std::to_string(slot + 1)) != std::string::npos, slot >= 0);
    EXPECT_EQ(map.find(" -> s") != std::string::npos, slot >= 0);
  }
}

// A line that ends in ":" and is run in sequence: a label line warns of an unknown statement,
// any other runs as its statement; the checker and coverage take only the first for a label.
TEST(RulesDifferential, LabelLinesRunInSequence) {
  const std::vector<std::u16string_view> cases = {u"метка:",     u"метка :",   u"pn Вопрос:",
                                                  u"PN вопрос:", u"rem итог:", u"p:"};
  EachText(cases, [](std::u16string_view line) {
    const Played p(Script({u"pn a", line, u"wait"}));
    const bool label = IsLabelLine(line);
    EXPECT_EQ(p.Boxed(u"Неизвестная комманда"), label);
    EXPECT_EQ(p.Finding(2, u"метка"), label);
  });
}

// `run` reaches a room's function by its first three names, the last slot winning.
TEST(RulesDifferential, RunsTarget) {
  const std::vector<TwoTexts> cases = {{u"аа;бб;вв;гг", u"аа"}, {u"аа;бб;вв;гг", u"вв"},
                                       {u"аа;бб;вв;гг", u"гг"}, {u"аа;бб;вв;гг", u"дд"},
                                       {u"аа;бб;вв;гг", u"АА"}, {u";;аа", u"аа"},
                                       {u";;;аа", u"аа"}};
  EachPair(cases, [](std::u16string_view names, std::u16string_view run) {
    Played p(Script({u"room зал", u"+func " + std::u16string(names) + u",pn тело",
                     u"+func старт,run " + std::u16string(run), u"done", u"setroom зал", u"wait"}));
    const bool ran = p.Answers(u"старт", u"тело");
    EXPECT_EQ(ran, RunTargetSlot(p.world().Rooms[1], run) >= 0);
    EXPECT_EQ(ran, !p.Finding(3, u"ссылка"));
  });
}

// A room's function of one letter answers every line that begins with it, except a direction
// letter, which only moving reaches: the checker warns of the first kind only.
TEST(RulesDifferential, DirectionLetters) {
  const std::vector<std::u16string_view> cases = {u"с", u"ю", u"з", u"в", u"а", u"д", u"я"};
  EachText(cases, [](std::u16string_view name) {
    Played p(Script({u"room зал", u"+func " + std::u16string(name) + u",pn функция", u"done",
                     u"setroom зал", u"wait"}));
    const bool reached = p.Answers(std::u16string(name) + u"бв", u"функция");
    EXPECT_EQ(reached, !IsDirectionLetter(name));
    EXPECT_EQ(reached, p.Finding(2, u"буква"));
  });
}

// A line "room ... & ... done" closes the room's definition exactly when the game cuts a
// `done` out of it; a mark before it covers the next lines only when it does not.
TEST(RulesDifferential, DoneAfterAnAmpersand) {
  const std::vector<std::u16string_view> cases = {
      u"room зал & done",  u"room зал & pn x &done", u"room зал & Done", u"room зал & done x",
      u"room зал &  done", u"room зал & pn done",    u"room зал&done"};
  EachText(cases, [](std::u16string_view line) {
    const Played p(Script({u"rem проверка: повтор", line, u"+func аб,pn a", u"+func аб,pn b",
                           u"done", u"setroom зал", u"wait"}));
    const bool stillOpen = p.world().Rooms[1].FuncNames[1][0] == u"аб";
    // The duplicate on line 4 is there, and quieted, only when the block reaches it; else
    // the mark is told to quiet nothing.
    EXPECT_FALSE(p.Finding(4, u"повтор"));
    EXPECT_EQ(stillOpen, !p.Finding(1, u"отметка"));
  });
}

// What `set` stores is the number the checker says the game reads: the whole text when it
// finds nothing to say, else the prefix it names (or 0). ("&H" and "&O" numbers cannot be
// written: "&" cuts every script line, and a body is cut from one.)
TEST(RulesDifferential, NumberPrefixes) {
  const std::vector<std::u16string_view> cases = {
      u"12",  u"-7",  u"+3",   u"1 2",   u"12abc", u"abc",     u"",  u"3.5",
      u"2.5", u"1e2", u"1e",   u"1e+",   u"1.2.3", u".5",      u"-", u"12 e1",
      u"1d1", u"5:",  u"0x10", u"1e999", u"40000", u"-32768.5"};
  EachText(cases, [](std::u16string_view text) {
    Played p(Script({u"set ч=" + std::u16string(text)}));
    std::u16string packed;
    for (const char16_t c : text)
      if (c != u' ' && c != u'\t') packed += c;
    const NumberPrefix read = ReadNumberPrefix(packed);
    const std::optional<std::int16_t> whole = ToInt16HalfEven(read.value);
    const bool plain =
        !packed.empty() && read.length == packed.size() && whole && *whole == read.value;
    EXPECT_EQ(p.Finding(1, u"параметр"), !plain);
    if (!whole) return;
    const std::optional<int> slot = FindVariable(p.world(), u"ч");
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(p.world().Vars[*slot].Value, *whole);
    // The prefix alone, as the checker names it, reads as what was stored.
    EXPECT_EQ(ToInt16HalfEven(ReadNumber(packed.substr(0, read.length))).value_or(0), *whole);
  });
}

// An `if` whose condition holds prints what its then-branch, as the tools split it, prints on
// a line of its own; the checker tells the faults that make it run nothing.
TEST(RulesDifferential, ThenAndElse) {
  const std::vector<std::u16string_view> cases = {u"а=1 then pn да else pn нет",
                                                  u"а=1 then pn да",
                                                  u"а=1 else pn x then pn y",
                                                  u"а=1 then pn thenelse else pn z",
                                                  u"а=1 thenpn да",
                                                  u"а=1 then else pn z",
                                                  u"а=1 then pn elsewhere else pn w",
                                                  u"а=1 pn да",
                                                  u"а=1 then pn a * pn b else pn c",
                                                  u"а=1 then",
                                                  u"а=1 then pn x else",
                                                  u"а=1 then pn x elsepn y"};
  EachText(cases, [](std::u16string_view condition) {
    const Played p(Script({u"set а=1", u"if " + std::u16string(condition)}));
    const IfParts parts = SplitIf(condition);
    // A faulty `if` runs nothing: the game prints what the line before it leaves.
    Harness branch;
    if (parts.fault == IfParts::Fault::None)
      branch.Load({u"set а=1", u"if а=1 then " + std::u16string(parts.thenBranch)});
    else
      branch.Load({u"set а=1"});
    EXPECT_EQ(p.game.window.output, branch.window.output);
    EXPECT_EQ(p.FindingSays(u"ничего не выполнит"), parts.fault != IfParts::Fault::None);
  });
}

// The names as written between ";", the dropped ones too.
std::vector<std::u16string_view> WrittenNames(std::u16string_view names) {
  std::vector<std::u16string_view> written;
  for (std::size_t semicolon = names.find(u';'); semicolon != std::u16string_view::npos;
       semicolon = names.find(u';')) {
    written.push_back(names.substr(0, semicolon));
    names.remove_prefix(semicolon + 1);
  }
  written.push_back(names);
  return written;
}

// A function's names fill six slots: each kept name reaches it, a dropped one does not, the
// game's box and the checker's finding both tell a surplus, and the language server takes
// exactly the kept names for the function's.
TEST(RulesDifferential, FunctionNameSlots) {
  const std::vector<std::u16string_view> cases = {u"аа",
                                                  u"аа;бб",
                                                  u"аа;;вв",
                                                  u"аа;бб;вв;гг;дд;ее",
                                                  u"аа;бб;вв;гг;дд;ее;жж",
                                                  u"аа;бб;вв;гг;дд;ее;жж;зз",
                                                  u";;;;;ее",
                                                  u";;;;;;жж"};
  EachText(cases, [](std::u16string_view names) {
    Played p(Script(
        {u"room зал", u"+func " + std::u16string(names) + u",pn ответ", u"done", u"setroom зал"}));
    const FunctionNames cut = CutFunctionNames(names);
    const std::vector<std::u16string_view> written = WrittenNames(names);
    EXPECT_EQ(cut.written, static_cast<long>(written.size()));
    EXPECT_EQ(!p.game.window.boxes.empty(), cut.written > kFuncNameSlots);
    EXPECT_EQ(p.Finding(2, u"предел"), cut.written > kFuncNameSlots);
    const lsp::Text text(p.script);
    std::vector<std::u16string> indexed;  // the function's names as the language server has them
    for (const lsp::Occurrence& o : lsp::IndexScript(text).occurrences)
      if (o.kind == lsp::NameKind::RoomFunction && o.definition)
        indexed.emplace_back(lsp::NameOf(text, o));
    for (const std::u16string_view name : written) {
      if (name.empty()) return;
      SCOPED_TRACE(Utf16ToUtf8(name));
      const bool kept = std::find(cut.slots.begin(), cut.slots.begin() + cut.kept, name) !=
                        cut.slots.begin() + cut.kept;
      EXPECT_EQ(p.Answers(name, u"ответ"), kept);
      EXPECT_EQ(std::count(indexed.begin(), indexed.end(), name), kept ? 1 : 0);
    }
    EXPECT_EQ(indexed.size(), static_cast<std::size_t>(
                                  std::count_if(cut.slots.begin(), cut.slots.begin() + cut.kept,
                                                [](std::u16string_view n) { return !n.empty(); })));
  });
}

// A table refuses the definition made when it is full: the game's box and the checker's
// finding fall on the same definition, the first past the limit, and on no other.
TEST(RulesDifferential, TableLimits) {
  struct Case {
    Table table;
    std::u16string_view opening, prefix, closing, boxLabel;
  };
  for (const Case& c :
       std::vector<Case>{{Table::Rooms, u"", u"room к", u"done", u"Комната: к"},
                         {Table::Items, u"", u"item п", u"done", u"Предмет: п"},
                         {Table::GlobalFunctions, u"", u"globalfunc г", u"", u"Функция: г"},
                         {Table::OwnerFunctions, u"room зал", u"+func ф", u"", u"Функция: ф"}}) {
    SCOPED_TRACE(Utf16ToUtf8(c.prefix));
    std::vector<std::u16string> lines;
    if (!c.opening.empty()) lines.emplace_back(c.opening);
    std::vector<int> definitionLines;  // 1-based, one a definition
    const int definitions = TableLimit(c.table) + 1;
    for (int n = 1; n <= definitions; ++n) {
      const std::u16string suffix = Decimal(n) + (c.closing.empty() ? u",pn a" : u"");
      lines.push_back(std::u16string(c.prefix) + suffix);
      definitionLines.push_back(static_cast<int>(lines.size()));
      if (!c.closing.empty()) lines.emplace_back(c.closing);
    }
    if (!c.opening.empty()) lines.emplace_back(u"done");
    const Played p(Joined(lines));
    int refused = 0;
    for (int n = 1; n <= definitions; ++n) {
      SCOPED_TRACE(n);
      const bool boxed = p.Boxed(std::u16string(c.boxLabel) + Decimal(n) + u"\r");
      EXPECT_EQ(boxed, !TableHasRoom(n - 1, c.table));
      EXPECT_EQ(boxed, p.Finding(definitionLines[n - 1], u"предел"));
      refused += boxed ? 1 : 0;
    }
    EXPECT_EQ(refused, 1);  // the table takes exactly its limit
  }
}

// A room condition tests the room found by the rule's lookup among the rooms there are when it
// runs (at load, those made above it; in a body, all): the game runs its then-part in that room
// and in no other, and the checker tells the condition exactly when that finds no room.
TEST(RulesDifferential, RoomOfACondition) {
  struct Case {
    std::vector<std::u16string_view> above;  // rooms made above the condition
    std::u16string_view right;               // from "=" to "then"
    std::vector<std::u16string_view> below;  // rooms made below it
  };
  for (const Case& c : std::vector<Case>{{{u"сад"}, u"сад ", {}},
                                         {{u"сад"}, u"сад", {}},
                                         {{u"сад "}, u"сад ", {}},
                                         {{u"сад "}, u"сад", {}},
                                         {{u"сад", u"сад "}, u"сад ", {}},
                                         {{u"сад ", u"сад"}, u"сад ", {}},
                                         {{u"сад", u"сад "}, u"сад", {}},
                                         {{u"сад "}, u"сад  ", {}},
                                         {{u"сад"}, u"сад  ", {}},
                                         {{u"Сад"}, u"сад ", {}},
                                         {{u"сад"}, u" сад ", {}},
                                         {{u"зал"}, u"сад ", {u"сад"}},
                                         {{u"сад "}, u"сад ", {u"сад"}},
                                         {{u"сад"}, u"сад ", {u"сад "}}}) {
    for (const bool inBody : {false, true}) {
      SCOPED_TRACE(Utf16ToUtf8(u"«" + std::u16string(c.right) + u"»") +
                   (inBody ? " in a body" : " at load"));
      const std::u16string condition =
          u"if $где=" + std::u16string(c.right) + u"then pn [да] else pn [нет]";
      std::vector<std::u16string_view> there = c.above;
      if (inBody) there.insert(there.end(), c.below.begin(), c.below.end());
      const auto expected = FindConditionRoom(
          c.right, [&](std::u16string_view id) -> std::optional<std::u16string_view> {
            if (std::find(there.begin(), there.end(), id) == there.end()) return std::nullopt;
            return id;
          });
      // The player stands in each room there is in turn; the then-part runs in one at most.
      std::optional<std::u16string> found;
      for (const std::u16string_view at : there) {
        std::vector<std::u16string> lines;
        if (inBody) lines.push_back(u"globalfunc проверить," + condition);
        const auto rooms = [&](const std::vector<std::u16string_view>& ids) {
          for (const std::u16string_view id : ids) {
            lines.push_back(u"room " + std::u16string(id));
            lines.emplace_back(u"done");
          }
        };
        rooms(c.above);
        if (!inBody) {
          lines.push_back(u"setroom " + std::u16string(at));
          lines.push_back(condition);
        }
        const int conditionLine = inBody ? 1 : static_cast<int>(lines.size());
        rooms(c.below);
        if (inBody) lines.push_back(u"setroom " + std::u16string(at));
        lines.emplace_back(u"wait");
        Played p(Joined(lines));
        const bool ran = inBody ? p.Answers(u"проверить", u"[да]") : p.Printed(u"[да]");
        EXPECT_NE(ran, inBody ? p.Answers(u"проверить", u"[нет]") : p.Printed(u"[нет]"));
        if (ran) {
          EXPECT_FALSE(found.has_value());
          found = std::u16string(at);
        }
        EXPECT_EQ(p.Finding(conditionLine, u"ссылка"), !expected.has_value());
      }
      EXPECT_EQ(found, expected ? std::optional(std::u16string(*expected)) : std::nullopt);
    }
  }
}

// Looking and the matching read one object phrase and one rule of naming: with every item
// lying in a lit room, the look shows exactly the items the phrase names, and the matching
// takes the phrase for an item's exactly when one of those has a name. Carried, elsewhere or
// in the dark, the look shows what of them the player can see; the matching does not ask.
TEST(RulesDifferential, ObjectPhrase) {
  struct Case {
    std::vector<std::u16string_view> names;  // of the items, as +title writes them
    std::u16string_view phrase;              // typed after the verb
  };
  enum class Where { Here, Carried, Elsewhere, InTheDark };
  for (const Case& c : std::vector<Case>{{{u"ключ"}, u"ключ"},
                                         {{u"ключ"}, u"ключ ржавый"},
                                         {{u"ключ"}, u"ключ "},
                                         {{u"ключ"}, u"клю"},
                                         {{u"ключ"}, u"ключи"},
                                         {{u"ржавый ключ"}, u"ржавый ключ"},
                                         {{u"ржавый ключ"}, u"ржавый  ключ"},
                                         {{u"ржавый ключ"}, u"ржавый"},
                                         {{u"ключ", u"ключ"}, u"ключ"},
                                         {{u"ключ", u"ключик"}, u"ключик"},
                                         {{u"ключ"}, u"КЛЮЧ"},
                                         {{u"Ключ"}, u"ключ"},
                                         {{u"ёлка"}, u"елка"},
                                         {{u"ёлка"}, u"Ёлка"},
                                         {{u"елка"}, u"ёлка"},
                                         {{u""}, u"ключ"},
                                         {{u"ключ", u""}, u"шар"},
                                         {{}, u"ключ"}}) {
    SCOPED_TRACE(Utf16ToUtf8(c.phrase));
    for (const Where where : {Where::Here, Where::Carried, Where::Elsewhere, Where::InTheDark}) {
      SCOPED_TRACE(static_cast<int>(where));
      std::vector<std::u16string> lines;
      for (std::size_t k = 0; k < c.names.size(); ++k) {
        lines.insert(lines.end(), {u"item п" + Decimal(k), u"+title " + std::u16string(c.names[k]),
                                   u"+text [" + Decimal(k) + u"]", u"done"});
      }
      lines.emplace_back(u"room зал");
      if (where == Where::InTheDark) lines.emplace_back(u"dark 1");
      for (std::size_t k = 0; k < c.names.size() && where != Where::Carried; ++k)
        if (where != Where::Elsewhere) lines.push_back(u"+item п" + Decimal(k));
      lines.emplace_back(u"done");
      lines.emplace_back(u"setroom зал");
      for (std::size_t k = 0; k < c.names.size() && where == Where::Carried; ++k)
        lines.push_back(u"++item п" + Decimal(k));
      lines.emplace_back(u"wait");
      Played p(Joined(lines));
      const std::u16string look = p.game.Answer(u"осм " + std::u16string(c.phrase));
      const std::u16string phrase = ObjectPhrase(p.world());
      bool named = false;  // some item with a name is named
      bool shown = false;
      for (std::size_t k = 0; k < c.names.size(); ++k) {
        const bool itemNamed = PhraseNamesItem(phrase, c.names[k]);
        named = named || (itemNamed && !c.names[k].empty());
        const bool seen = itemNamed && where != Where::Elsewhere && where != Where::InTheDark;
        EXPECT_EQ(look.find(u"[" + Decimal(k) + u"]") != std::u16string::npos, seen) << k;
        shown = shown || seen;
      }
      if (where == Where::InTheDark)
        EXPECT_NE(look.find(u"Слишком темно!"), std::u16string::npos);
      else
        EXPECT_EQ(look.find(u"Я не помню такого предмета.") == std::u16string::npos, shown);
      const std::u16string taken = p.game.Answer(u"взять " + std::u16string(c.phrase));
      EXPECT_EQ(ObjectPhrase(p.world()), phrase);
      EXPECT_EQ(taken.find(u"Это нельзя взять!") != std::u16string::npos, named);
      EXPECT_EQ(taken.find(u"Я не помню такого предмета.") != std::u16string::npos, !named);
    }
  }
}

// A name with «ё» that players type with «е»: the checker tells it exactly when the line so
// typed does not reach the function (for a global function, which has one name, some global
// function), or, for an item, does not name it for looking.
TEST(RulesDifferential, NamesWithYo) {
  const auto marker = [](std::size_t k) { return u"[" + Decimal(k) + u"]"; };
  // Each case the names of a room's functions, one function a text.
  for (const std::vector<std::u16string_view>& functions :
       std::vector<std::vector<std::u16string_view>>{{u"ёлка"},
                                                     {u"ёлка;елка"},
                                                     {u"елка;ёлка"},
                                                     {u"ёлка;ёлки"},
                                                     {u"идти вперёд;идти вперед"},
                                                     {u"вперёд"},
                                                     {u"вперёд;вперед"},
                                                     {u"ёлка", u"елка"},
                                                     {u"а1;а2;а3;а4;а5;а6;ёлка"},
                                                     {u"а1;а2;а3;а4;а5;ёлка;елка"}}) {
    SCOPED_TRACE(Utf16ToUtf8(functions.front()));
    std::vector<std::u16string> lines = {u"room зал"};
    for (std::size_t k = 0; k < functions.size(); ++k)
      lines.push_back(u"+func " + std::u16string(functions[k]) + u",pn " + marker(k));
    lines.insert(lines.end(), {u"done", u"setroom зал", u"wait"});
    Played p(Joined(lines));
    for (std::size_t k = 0; k < functions.size(); ++k) {
      const FunctionNames cut = CutFunctionNames(functions[k]);
      bool missed = false;
      for (int slot = 0; slot < cut.kept; ++slot) {
        const auto typed = TypedWithE(cut.slots[static_cast<std::size_t>(slot)]);
        if (typed && !p.Answers(*typed, marker(k))) missed = true;
      }
      EXPECT_EQ(p.Finding(static_cast<int>(k) + 2, u"ё"), missed) << k;
    }
  }
  // Each case the names of global functions, one a line.
  for (const std::vector<std::u16string_view>& globals :
       std::vector<std::vector<std::u16string_view>>{
           {u"ёлка"}, {u"ёлка", u"елка"}, {u"елка", u"ёлка"}, {u"ёлка;елка"}, {u"ёлка", u"ёлки"}}) {
    SCOPED_TRACE(Utf16ToUtf8(globals.front()));
    std::vector<std::u16string> lines;
    for (std::size_t k = 0; k < globals.size(); ++k)
      lines.push_back(u"globalfunc " + std::u16string(globals[k]) + u",pn " + marker(k));
    lines.emplace_back(u"wait");
    Played p(Joined(lines));
    for (std::size_t k = 0; k < globals.size(); ++k) {
      const auto typed = TypedWithE(globals[k]);
      const std::u16string answer = typed ? p.game.Answer(*typed) : u"";
      EXPECT_EQ(p.Finding(static_cast<int>(k) + 1, u"ё"),
                typed && answer.find(u"[") == std::u16string::npos)
          << k;
    }
  }
  // Each case an item's Id and the title it is given last (none: its name is the Id
  // lower-cased).
  const std::vector<TwoTexts> items = {
      {u"ёж", u""}, {u"Ёж", u""}, {u"ёлка", u"елка"}, {u"шар", u"жёлтый шар"}, {u"ель", u""}};
  EachPair(items, [](std::u16string_view id, std::u16string_view title) {
    std::vector<std::u16string> lines = {u"item " + std::u16string(id)};
    if (!title.empty()) lines.push_back(u"+title " + std::u16string(title));
    lines.insert(lines.end(), {u"+text [видно]", u"done", u"room зал",
                               u"+item " + std::u16string(id), u"done", u"setroom зал"});
    Played p(Joined(lines));
    const auto typed = TypedWithE(p.world().Items[1].Name);
    const bool missed = typed && !p.Answers(u"осм " + *typed, u"[видно]");
    EXPECT_EQ(p.Finding(title.empty() ? 1 : 2, u"ё"), missed);
  });
}

}  // namespace
}  // namespace talewisp::testing
