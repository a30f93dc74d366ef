// Variables and conditions: set, and if with its splitting, operators and the three kinds
// of condition.
#include <string>

#include "comma_locale.h"
#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

// Runs short scripts of `set` and `if` lines and judges them by three traces: the text printed by
// the branch taken, the variable slots in the world, and the message boxes raised for lines that
// cannot be carried out. The first variable takes slot 1, and VarCount matters even for
// conditions, because testing an unknown name can create it. Expected outputs end in one more line
// break than the script prints, which the run loop adds. Boxes are searched for a fragment, such
// as the script's line number, so the rest of their wording stays free.
bool Contains(std::u16string_view text, std::u16string_view part) {
  return text.find(part) != std::u16string_view::npos;
}

// --- set ------------------------------------------------------------------------------------

TEST(Conditions, SetReadsTheNumberAndBringsItToAnInteger) {
  struct Case {
    std::u16string_view number;
    std::int16_t value;
  };
  // Halves go to the even integer: 2.5 gives 2 but 3.5 gives 4, and -32768.5 gives -32768, still
  // in range. Blanks are skipped even between digits, so ` 1 2` is 12. Reading stops at the first
  // character that does not fit, so `7abc` is 7 and text with no leading number is 0. In `set
  // gold==4` the first sign separates, and the remaining `=4` reads as 0.
  for (const Case& c :
       {Case{u"3", 3}, Case{u"7abc", 7}, Case{u"2.5", 2}, Case{u"3.5", 4}, Case{u"-0.5", 0},
        Case{u"-2.5", -2}, Case{u"", 0}, Case{u"abc", 0}, Case{u" 1 2", 12}, Case{u"1.5e1", 15},
        Case{u".5", 0}, Case{u"1e2", 100}, Case{u"32767", 32767}, Case{u"-32768", -32768},
        Case{u"-32768.5", -32768}, Case{u"=4", 0}}) {
    SCOPED_TRACE(Utf16ToUtf8(c.number));
    Harness h;
    h.Load({u"set gold=" + std::u16string(c.number)});
    EXPECT_EQ(h.world().VarCount, 1);
    EXPECT_EQ(h.world().Vars[1].Name, u"gold");
    EXPECT_EQ(h.world().Vars[1].Value, c.value);
    EXPECT_TRUE(h.window.boxes.empty());
  }
}

TEST(Conditions, NumbersInAScriptReadTheSameUnderALocaleWithADecimalComma) {
  // Must stay alive for the whole test, since its destructor puts the "C" locale back. It is
  // declared before the Harness so that the script is loaded and run under the comma locale.
  const CommaLocale russian;
  if (!russian.active()) GTEST_SKIP() << "ru_RU.UTF-8 cannot be built here";
  Harness h;
  h.Load({u"set x=3.5", u"set y=1.5e1", u"set z=2", u"if z<2.5 then pn less else pn not less",
          u"if y=15 then pn fifteen", u"wait"});
  EXPECT_EQ(h.world().Vars[1].Value, 4);  // 3.5, halves to the even integer
  // A reading bound to the locale would stop at the point and give 1 here, and 3 for `3.5` above.
  EXPECT_EQ(h.world().Vars[2].Value, 15);
  // `z<2.5` is the telling case: if the point ended the number, 2 would be compared with 2 and the
  // output would be "not less".
  EXPECT_EQ(h.window.output, u"less\r\nfifteen\r\n\r\n");
}

TEST(Conditions, SetChangesAKnownVariableWithoutANewSlot) {
  Harness h;
  h.Load({u"set a=1", u"set b=2", u"set a=5", u"set A=6"});
  const World& w = h.world();
  // Four `set` lines but three slots: the second `set a` finds slot 1 and changes it in place,
  // while `A` is a different name and takes slot 3.
  EXPECT_EQ(w.VarCount, 3);
  EXPECT_EQ(w.Vars[1].Value, 5);
  EXPECT_EQ(w.Vars[2].Value, 2);
  EXPECT_EQ(w.Vars[3].Name, u"A");  // names are case-sensitive
  EXPECT_EQ(w.Vars[0].Name, u"");
}

TEST(Conditions, TheNameIsTakenExactlyAsWritten) {
  Harness h;
  h.Load({u"set gold = 5", u"if gold=5 then pn yes else pn no", u"if gold =5 then pn yes2"});
  const World& w = h.world();
  EXPECT_EQ(w.Vars[1].Name, u"gold ");
  EXPECT_EQ(w.Vars[1].Value, 5);
  EXPECT_EQ(w.Vars[2].Name, u"gold");  // created by the condition
  EXPECT_EQ(w.Vars[2].Value, 0);
  EXPECT_EQ(w.VarCount, 2);
  EXPECT_EQ(h.window.output, u"no\r\nyes2\r\n\r\n");
}

TEST(Conditions, SetWithAnEmptyNameChangesTheHighestUnnamedSlot) {
  Harness h;
  // Unused slots have an empty name, so an empty name matches them instead of asking for a new
  // variable. The highest one, slot 100, takes the value, and VarCount does not grow.
  h.Load({u"set a=1", u"set =5"});
  EXPECT_EQ(h.world().VarCount, 1);
  EXPECT_EQ(h.world().Vars[100].Value, 5);
  EXPECT_EQ(h.world().Vars[100].Name, u"");
  EXPECT_EQ(h.world().Vars[1].Value, 1);
}

TEST(Conditions, SetWithoutAnEqualsSignIsReportedAndDoesNothing) {
  Harness h;
  h.Load({u"set gold=3", u"set gold 5", u"set silver", u"pn after"});
  // Stops the test before boxes 0 and 1 are read below if fewer were raised.
  ASSERT_EQ(h.window.boxes.size(), 2u);
  for (const auto& [box, line] : {std::pair{h.window.boxes[0], u"Строка файла:  2"},
                                  std::pair{h.window.boxes[1], u"Строка файла:  3"}}) {
    EXPECT_TRUE(Contains(box.text, u"set")) << Utf16ToUtf8(box.text);
    EXPECT_TRUE(Contains(box.text, line)) << Utf16ToUtf8(box.text);
  }
  // `set silver` must fail before a variable is created, and `set gold 5` must leave the 3 in
  // place. The script then goes on, as the "after" below shows.
  EXPECT_EQ(h.world().VarCount, 1);
  EXPECT_EQ(h.world().Vars[1].Value, 3);
  EXPECT_EQ(h.window.output, u"after\r\n\r\n");
}

TEST(Conditions, SetOutsideSixteenBitsIsReportedAndDoesNothing) {
  // The range is checked after rounding: 32767.5 goes to the even 32768 and is refused, although
  // -32768.5 is accepted because it rounds back to the lowest value.
  for (const std::u16string_view number : {u"32768", u"32767.5", u"-32769", u"40000", u"1e9"}) {
    SCOPED_TRACE(Utf16ToUtf8(number));
    Harness h;
    h.Load({u"set known=7", u"set known=" + std::u16string(number),
            u"set fresh=" + std::u16string(number)});
    ASSERT_EQ(h.window.boxes.size(), 2u);
    EXPECT_TRUE(Contains(h.window.boxes[0].text, u"Строка файла:  2"))
        << Utf16ToUtf8(h.window.boxes[0].text);
    EXPECT_EQ(h.world().Vars[1].Value, 7);
    // The known variable counts as the only one: `fresh` is not created when its number is
    // refused.
    EXPECT_EQ(h.world().VarCount, 1);
  }
}

// --- if: the worked behaviour -----------------------------------------------------------------

struct Branch {
  std::u16string_view condition;
  bool then;
};

// Runs "if <condition> then pn T else pn E" after `setup` and reports the branch taken.
std::u16string BranchTaken(std::initializer_list<std::u16string_view> setup,
                           std::u16string_view condition, Harness& h) {
  std::u16string script;
  for (const auto line : setup) script += std::u16string(line) + u"\r\n";
  // The blank before "then" stays at the end of the condition, so for `gold=3` the right side is
  // `3 `. Numbers ignore it, but for room conditions it takes part in finding the Id.
  script += u"if " + std::u16string(condition) + u" then pn T else pn E\r\n";
  h.Load(script);
  // Returns everything printed, including by the setup lines, so a caller whose setup prints must
  // expect that text before the branch.
  return h.window.output;
}

TEST(Conditions, VariableConditions) {
  // The right side is compared with its fraction, not rounded as `set` does: 3 is below 3.5, and
  // `gold=3.5` is false. `><` means the same as `<>`. A right side that is no number reads as 0,
  // and `Gold` is another variable, created as 0, so `Gold=3` is false.
  const Branch cases[] = {
      {u"gold=3", true},    {u"gold=3.0", true},    {u"gold=3.5", false}, {u"gold>2", true},
      {u"gold<4", true},    {u"gold>3", false},     {u"gold<3", false},   {u"gold<>3", false},
      {u"gold><3", false},  {u"gold<>4", true},     {u"gold><4", true},   {u"gold=abc", false},
      {u"newname=0", true}, {u"newname<>0", false}, {u"gold>=3", false},  {u"gold<3.5", true},
      {u"gold>2.99", true}, {u"gold=3e0", true},    {u"gold= 3", true},   {u"Gold=3", false},
  };
  for (const Branch& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.condition));
    Harness h;
    EXPECT_EQ(BranchTaken({u"set gold=3"}, c.condition, h), c.then ? u"T\r\n\r\n" : u"E\r\n\r\n");
    EXPECT_TRUE(h.window.boxes.empty());
  }
}

TEST(Conditions, AConditionCreatesAMissingVariableWhateverTheOperator) {
  for (const std::u16string_view condition : {u"fresh=1", u"fresh>1", u"fresh<1", u"fresh<>1"}) {
    SCOPED_TRACE(Utf16ToUtf8(condition));
    Harness h;
    // The branch depends on the operator and is ignored here. What counts is that looking up
    // `fresh` alone adds slot 2 with 0, even when the condition turns out false.
    BranchTaken({u"set gold=3"}, condition, h);
    EXPECT_EQ(h.world().VarCount, 2);
    EXPECT_EQ(h.world().Vars[2].Name, u"fresh");
    EXPECT_EQ(h.world().Vars[2].Value, 0);
  }
}

TEST(Conditions, GreaterOrEqualIsEqualsWithAnotherVariable) {
  Harness h;
  // The condition is cut at `=`, which leaves `gold>` as the name. That variable is new and holds
  // 0, so the 3 in `gold` is never looked at.
  BranchTaken({u"set gold=3"}, u"gold>=3", h);
  EXPECT_EQ(h.world().VarCount, 2);
  EXPECT_EQ(h.world().Vars[2].Name, u"gold>");
}

// --- if: splitting ----------------------------------------------------------------------------

TEST(Conditions, SplittingIntoConditionAndBranches) {
  struct Case {
    std::u16string_view line;
    std::u16string_view output;  // before the run loop's line break
  };
  // No case sets its variables: an unknown name is created as 0, so `a=0` is true and `a=1` is
  // false without any setup. A false condition with no else-part prints nothing and is not an
  // error.
  const Case cases[] = {
      {u"if a=0 then pn x", u"x\r\n"},
      {u"if a=1 then pn x", u""},
      {u"if a=0 then ", u""},
      {u"if a=0 then", u""},
      {u"if a=0 then pn x * pn y else pn z", u"x\r\ny\r\n"},
      {u"if a=1 then pn x * pn y else pn z * pn w", u"z\r\nw\r\n"},
      // The character on each side of "else" is dropped; single blanks lose nothing.
      {u"if a=0 then pn xYelseZpn y", u"x\r\n"},
      {u"if a=1 then pn xYelseZpn y", u"y\r\n"},
      // Only the first "then" separates: a nested if keeps its own.
      {u"if a=0 then if b=0 then pn both", u"both\r\n"},
      {u"if a=0 then if b=1 then pn both", u""},
      // Chains: the first "else" belongs to the outermost if.
      {u"if a=1 then pn one else if a=0 then pn zero else pn other", u"zero\r\n"},
      {u"if a=0 then pn one else if a=0 then pn zero else pn other", u"one\r\n"},
      {u"if a=1 then pn one else if a=2 then pn two else pn other", u"other\r\n"},
      // "then" and "else" are found in lower case only.
      {u"if a=0 THEN pn x then pn y", u"y\r\n"},
      {u"if a=0 then pn x ELSE pn y", u"x ELSE pn y\r\n"},
      // An "else" right after "then " leaves an empty then-part.
      {u"if a=0 then else pn y", u""},
      {u"if a=1 then else pn y", u"y\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.line));
    Harness h;
    h.Load({c.line});
    EXPECT_EQ(h.window.output, std::u16string(c.output) + u"\r\n");
    EXPECT_TRUE(h.window.boxes.empty());
  }
}

TEST(Conditions, AnElseInsideTheConditionStartsTheElsePart) {
  // The first "else" of the whole parameter opens the else-part, even inside a name; the
  // then-part is still cut at its own "else".
  Harness yes;
  yes.Load({u"if elsewhere=0 then pn a else pn b"});
  // The first "else" is the start of `elsewhere`, but the condition is true, so only the then-part
  // matters, and that is cut at the later "else" to leave `pn a`.
  EXPECT_EQ(yes.window.output, u"a\r\n\r\n");
  EXPECT_TRUE(yes.window.boxes.empty());

  Harness no;
  // Now the else-part is run. It starts after the first "else" and the one character dropped
  // behind it, the `w`, so it reads `here=1 then pn a else pn b`. Its first word is no command,
  // which is why the box quotes `here=1`.
  no.Load({u"if elsewhere=1 then pn a else pn b"});
  ASSERT_EQ(no.window.boxes.size(), 1u);
  EXPECT_TRUE(Contains(no.window.boxes[0].text, u"(#here=1#)"))
      << Utf16ToUtf8(no.window.boxes[0].text);
  EXPECT_EQ(no.window.output, u"\r\n");
}

TEST(Conditions, AVariableNameHoldingThenCutsTheConditionShort) {
  Harness h;
  // The condition is "a": no operator, so nothing is done and nothing is created.
  h.Load({u"if athens=0 then pn x else pn y"});
  EXPECT_EQ(h.window.output, u"\r\n");
  EXPECT_EQ(h.world().VarCount, 0);
  EXPECT_TRUE(h.window.boxes.empty());
}

TEST(Conditions, AnOperatorAtTheFirstCharacterIsSkipped) {
  Harness h;
  h.Load({u"if =5 then pn x else pn y"});
  // With its only operator skipped, the condition has none at all, so neither branch runs; a false
  // condition would have printed "y".
  EXPECT_EQ(h.window.output, u"\r\n");
  EXPECT_EQ(h.world().VarCount, 0);

  // "<" is no operator at the first character, so the ">" at the second is taken.
  Harness g;
  g.Load({u"if <>x then pn T else pn E"});
  // The name is the `<` before the operator, a new variable holding 0, and `x ` reads as 0. 0 is
  // not above 0, so the else-part runs.
  EXPECT_EQ(g.window.output, u"E\r\n\r\n");
  EXPECT_EQ(g.world().VarCount, 1);
  EXPECT_EQ(g.world().Vars[1].Name, u"<");

  // An operator found further on is still cut at its first occurrence: "=x=5" has an empty
  // left side (a free slot, never created) and the right side "x=5 ", which reads as 0.
  struct Case {
    std::u16string_view condition, output;
  };
  // In both cases the later operator selects the kind of comparison and the cut is made at the
  // first character. `=x=5` compares 0 with 0 and holds; `<x<5` compares the right side `x<5 `,
  // also read as 0, and 0 is not below 0.
  for (const Case& c : {
           Case{u"=x=5", u"T\r\n\r\n"},
           Case{u"<x<5", u"E\r\n\r\n"},
       }) {
    SCOPED_TRACE(Utf16ToUtf8(c.condition));
    Harness f;
    EXPECT_EQ(BranchTaken({}, c.condition, f), c.output);
    // An empty name finds a free slot that already exists, so nothing is added, unlike the `<`
    // above.
    EXPECT_EQ(f.world().VarCount, 0);
  }
}

TEST(Conditions, AConditionWithoutAnOperatorDoesNothing) {
  Harness h;
  h.Load({u"if gold then pn x else pn y"});
  // Only the run loop's line break: a condition that cannot be evaluated is not a false one, so
  // the else-part is left alone, and no variable `gold` is created.
  EXPECT_EQ(h.window.output, u"\r\n");
  EXPECT_EQ(h.world().VarCount, 0);
}

TEST(Conditions, IfWithoutThenIsReportedAndDoesNothing) {
  Harness h;
  h.Load({u"pn a", u"if a=0 pn x else pn y", u"pn after"});
  ASSERT_EQ(h.window.boxes.size(), 1u);
  EXPECT_TRUE(Contains(h.window.boxes[0].text, u"if")) << Utf16ToUtf8(h.window.boxes[0].text);
  EXPECT_TRUE(Contains(h.window.boxes[0].text, u"Строка файла:  2"))
      << Utf16ToUtf8(h.window.boxes[0].text);
  // The missing "then" is noticed before the condition is evaluated, so `a` is not created. The
  // lines around it still run.
  EXPECT_EQ(h.world().VarCount, 0);
  EXPECT_EQ(h.window.output, u"a\r\nafter\r\n\r\n");
}

TEST(Conditions, AnElseOnlyBeforeThenIsReportedAndDoesNothing) {
  Harness h;
  // There is an "else" in the parameter but none after "then", so the then-part cannot be cut
  // where one is expected. The `elsewhere` lines above pass this point because they have a second
  // "else" further on.
  h.Load({u"if else=0 then pn x", u"pn after"});
  ASSERT_EQ(h.window.boxes.size(), 1u);
  EXPECT_TRUE(Contains(h.window.boxes[0].text, u"Строка файла:  1"))
      << Utf16ToUtf8(h.window.boxes[0].text);
  EXPECT_EQ(h.world().VarCount, 0);
  EXPECT_EQ(h.window.output, u"after\r\n\r\n");
}

TEST(Conditions, BranchesInAFunctionBodyAreSeparatedByStars) {
  Harness h;
  // In a function body `|` ends a command, so the whole `if` lies between two bars and the
  // commands inside a branch need `*`. `pn w` comes after the next bar and runs whichever branch
  // is taken. With a=2 this gives x, y, w.
  h.Load({u"room r", u"+func f,set a=2 | if a=2 then pn x * pn y else pn z | pn w",
          u"changeroom r & run f"});
  EXPECT_EQ(h.window.output, u"x\r\ny\r\nw\r\n\r\n");
}

TEST(Conditions, TheKeywordIsCaseFoldedButThenAndElseAreNot) {
  Harness h;
  // The variable is not set, so it reads as 0 and the condition holds. A keyword compared by exact
  // case would not have run the line at all.
  h.Load({u"IF a=0 then pn x else pn y"});
  EXPECT_EQ(h.window.output, u"x\r\n\r\n");
}

// --- Item conditions --------------------------------------------------------------------------

TEST(Conditions, ItemConditions) {
  // Both outcomes are listed because some conditions do not depend on the item: `#key>1` fails for
  // 1 and for 0, `#key>-1` holds for both. `#key<>2` with the key carried is false although 1 is
  // not 2: 2 is above 0, so `=` would ask "carried" and be true, and `<>` turns that round.
  struct Case {
    std::u16string_view condition;
    bool ifCarried, ifNotCarried;
  };
  // "=" asks "carried" for N above 0 and "not carried" otherwise; "<>" is its negation;
  // ">" and "<" compare 1 (carried) or 0 (not carried) with N.
  const Case cases[] = {
      {u"#key=1", true, false},   {u"#key=2", true, false},   {u"#key=0.5", true, false},
      {u"#key=0", false, true},   {u"#key=-1", false, true},  {u"#key<>1", false, true},
      {u"#key><1", false, true},  {u"#key<>0", true, false},  {u"#key>0", true, false},
      {u"#key>0.5", true, false}, {u"#key>1", false, false},  {u"#key>-1", true, true},
      {u"#key<1", false, true},   {u"#key<2", true, true},    {u"#key<0", false, false},
      {u"#key<>2", false, true},  {u"#key<>-1", true, false}, {u"#key><0.5", false, true},
  };
  for (const Case& c : cases) {
    for (const bool carried : {true, false}) {
      SCOPED_TRACE(Utf16ToUtf8(c.condition) + (carried ? " carried" : " not carried"));
      Harness h;
      // `rem` takes the place of `++item key` when the key is not to be carried, so both scripts
      // have the same number of lines.
      const std::u16string output =
          BranchTaken({u"item key", u"done", carried ? u"++item key" : u"rem"}, c.condition, h);
      const bool then = carried ? c.ifCarried : c.ifNotCarried;
      EXPECT_EQ(output, then ? u"T\r\n\r\n" : u"E\r\n\r\n");
      EXPECT_TRUE(h.window.boxes.empty());
      EXPECT_EQ(h.world().VarCount, 0);  // an item condition creates no variable
    }
  }
}

TEST(Conditions, AnItemConditionLooksAtTheLastItemWithTheId) {
  Harness h;
  h.Load({u"item key", u"item key"});
  // Set in the world directly to tell the two slots apart, since both items answer to the same Id.
  // Only slot 1 is carried at first, and the condition must still read as not carried.
  h.world().Inventory[1] = kTrue;
  h.Load({u"if #key=1 then pn T else pn E"});
  // The first line break comes from loading the two items; the output and the world both live on
  // through a second Load of the same Harness.
  EXPECT_EQ(h.window.output, u"\r\nE\r\n\r\n");
  h.world().Inventory[2] = kTrue;
  h.world().Inventory[1] = kFalse;
  h.Load({u"if #key=1 then pn T else pn E"});
  // After the flags are swapped only slot 2 is carried, and T is added behind the earlier output.
  EXPECT_EQ(h.window.output, u"\r\nE\r\n\r\nT\r\n\r\n");
}

TEST(Conditions, AnItemConditionNamingNoItemIsReportedAndReadsAsNotCarried) {
  struct Case {
    std::u16string_view condition;
    std::u16string_view output;
  };
  // A missing item reads as 0, so `=0` and `<1` hold and `=1` does not. `#Key=1` is the case to
  // watch: `key` is carried, but Ids are compared exactly, so `Key` names no item.
  for (const Case& c : {Case{u"#nokey=0", u"T"}, Case{u"#nokey=1", u"E"}, Case{u"#Key=1", u"E"},
                        Case{u"#nokey<1", u"T"}}) {
    SCOPED_TRACE(Utf16ToUtf8(c.condition));
    Harness h;
    const std::u16string output =
        BranchTaken({u"item key", u"++item key", u"pn first"}, c.condition, h);
    EXPECT_EQ(output, u"first\r\n" + std::u16string(c.output) + u"\r\n\r\n");
    ASSERT_EQ(h.window.boxes.size(), 1u);
    EXPECT_TRUE(Contains(h.window.boxes[0].text, u"Строка файла:  4"))
        << Utf16ToUtf8(h.window.boxes[0].text);
    EXPECT_EQ(h.world().VarCount, 0);
  }
}

// --- Room conditions --------------------------------------------------------------------------

TEST(Conditions, ARoomConditionAsksWhetherThePlayerIsInTheRoom) {
  struct Case {
    std::u16string_view whereabouts, condition;
    bool then;
  };
  // The right side reaches the lookup with the blank before "then", and one blank is dropped when
  // no room has that exact Id. `$x=hall  ` therefore still ends in two blanks and names no room,
  // which is simply false and raises no box.
  const Case cases[] = {
      {u"changeroom hall", u"$x=hall", true},
      {u"changeroom cave", u"$x=hall", false},
      {u"changeroom hall", u"$x=cave", false},
      {u"changeroom hall", u"$x=Hall", false},  // Ids are compared exactly
      {u"changeroom hall", u"$x=nowhere", false},
      {u"changeroom hall", u"$x=hall  ", false},  // only the blank before "then" is dropped
      {u"changeroom cave", u"#$x=cave", true},    // "$" after a removed "#"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.condition) + " after " + Utf16ToUtf8(c.whereabouts));
    Harness h;
    const std::u16string output =
        BranchTaken({u"room hall", u"room cave", u"done", c.whereabouts}, c.condition, h);
    EXPECT_EQ(output, c.then ? u"T\r\n\r\n" : u"E\r\n\r\n");
    EXPECT_TRUE(h.window.boxes.empty());
    // The name between "$" and the operator is still looked up as a variable.
    EXPECT_EQ(h.world().VarCount, 1);
    EXPECT_EQ(h.world().Vars[1].Name, u"x");
    EXPECT_EQ(h.world().Vars[1].Value, 0);
  }
}

TEST(Conditions, ARoomIdEndingInABlankIsFoundExactly) {
  // The right side "hall " (with the blank before "then") names the room "hall " exactly.
  Harness h;
  // The exact Id is tried before the blank is dropped. The player is in `hall `, the right side is
  // `hall `, and the condition holds.
  EXPECT_EQ(BranchTaken({u"room hall", u"room hall ", u"done", u"changeroom hall "}, u"$x=hall", h),
            u"T\r\n\r\n");
  Harness g;
  // The other half of the rule: the right side again means the room `hall `, so a player standing
  // in `hall` is not there, although the condition as written seems to name that room.
  EXPECT_EQ(BranchTaken({u"room hall", u"room hall ", u"done", u"changeroom hall"}, u"$x=hall", g),
            u"E\r\n\r\n");
}

TEST(Conditions, ARoomConditionWithAnotherOperatorTestsTheVariable) {
  // Only `=` asks about the room. With the other operators the `$` is dropped and `x`, which is 5,
  // is compared as a number, so `$x><4` is true and `$x<>5` is false.
  const Branch cases[] = {
      {u"$x>3", true}, {u"$x<3", false}, {u"$x<>5", false}, {u"$x><4", true}, {u"$x<6", true},
  };
  for (const Branch& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.condition));
    Harness h;
    EXPECT_EQ(BranchTaken({u"set x=5"}, c.condition, h), c.then ? u"T\r\n\r\n" : u"E\r\n\r\n");
    // The `x` from the setup is the variable tested; a name that kept its `$` would have made a
    // second one.
    EXPECT_EQ(h.world().VarCount, 1);
  }
}

}  // namespace
}  // namespace talewisp::testing
