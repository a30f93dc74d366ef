// The dispatcher: the keyword table, the output statements and the warning for a keyword
// that the table does not hold.
#include <string>
#include <vector>

#include "harness.h"
#include "text/case_fold.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

// The line number is passed with its leading blank, as in " 3", so two blanks follow the colon in
// the finished text.
std::u16string UnknownStatementText(std::u16string_view keyword, std::u16string_view line) {
  return u"Внимание! Неизвестная комманда (#" + std::u16string(keyword) + u"#)\rСтрока файла: " +
         std::u16string(line) + u"\rПредупреждать об это в дальнейшем?";
}

// Changes a to z and leaves signs alone, so "+func_inv" becomes "+FUNC_INV". That is enough for
// the keyword table, whose letters are all ASCII.
std::u16string ToUpperAscii(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return upper;
}

struct OutputCase {
  std::u16string_view line;
  std::u16string_view output;  // before the run loop's closing line break
};

TEST(Dispatcher, OutputStatements) {
  // "intro" turns "@" into a line break, while "p" and "pn" print it as it is. The blanks around
  // "&" belong to the separator, so "p x & p y" gives "xy". "cls" removes what the same line
  // printed before it and ignores its parameter.
  const OutputCase cases[] = {
      {u"p Hello", u"Hello"},
      {u"pn Hello", u"Hello\r\n"},
      {u"PN Hello", u"Hello\r\n"},
      {u"p", u""},
      {u"pn", u"\r\n"},
      {u"p a@b", u"a@b"},
      {u"pn a@b", u"a@b\r\n"},
      {u"intro a@@b", u"a\r\n\r\nb"},
      {u"intro @", u"\r\n"},
      {u"intro", u""},
      {u"Intro Привет@мир", u"Привет\r\nмир"},
      {u"p x & p y", u"xy"},
      {u"pn a & cls & pn b", u"b\r\n"},
      {u"pn a & cls ignored & p b", u"b"},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.line));
    Harness h;
    h.Load({c.line});
    EXPECT_EQ(h.window.output, std::u16string(c.output) + u"\r\n");
    EXPECT_TRUE(h.window.boxes.empty());
  }
}

TEST(Dispatcher, ClsEmptiesTheWholeOutput) {
  Harness h;
  // The text is there before the script starts, so "cls" has to empty the window itself and not
  // just what this run printed. The line break left over is added after it, at the end of the run.
  h.window.output = u"earlier text";
  h.Load({u"cls"});
  EXPECT_EQ(h.window.output, u"\r\n");
}

TEST(Dispatcher, GamenameSetsTheCaptionAndPrintsTheTitle) {
  Harness h;
  h.Load({u"gamename Тёмный лес"});
  EXPECT_EQ(h.window.caption, u"Talewisp - Тёмный лес");
  EXPECT_EQ(h.window.output, u"Тёмный лес\r\n\r\n");

  // An empty name is not refused: the caption keeps its prefix up to the last blank, and an empty
  // title line is printed.
  Harness empty;
  empty.Load({u"gamename"});
  EXPECT_EQ(empty.window.caption, u"Talewisp - ");
  EXPECT_EQ(empty.window.output, u"\r\n\r\n");
}

TEST(Dispatcher, PictureNarrowsBothBoxesToEightCentimetres) {
  Harness h;
  // The list holds one entry for each statement, so the width is set again even when it is already
  // 8 cm. The parameter makes no difference.
  h.Load({u"picture", u"picture whatever"});
  EXPECT_EQ(h.window.boxWidthsCm, (std::vector<double>{8.0, 8.0}));
  EXPECT_EQ(h.window.output, u"\r\n");
}

TEST(Dispatcher, TheUnknownStatementWarningExactly) {
  Harness h;
  h.Load({u"pn a", u"pn b", u"Foo bar & pn after", u"FOO"});
  ASSERT_EQ(h.window.boxes.size(), 2u);
  EXPECT_EQ(h.window.boxes[0],
            (Box{UnknownStatementText(u"foo", u" 3"), u"Внимание!", MessageIcon::Stop}));
  // Nothing is remembered: the next one warns again.
  EXPECT_EQ(h.window.boxes[1].text, UnknownStatementText(u"foo", u" 4"));
  EXPECT_EQ(h.window.output, u"a\r\nb\r\nafter\r\n\r\n");
}

TEST(Dispatcher, TheWarningShowsTheKeywordLowerCasedAndNotTheParameter) {
  Harness h;
  // The capital Ё must be lowered like the other Cyrillic letters. As the whole text is compared,
  // "Мир" showing up in the box would fail the test.
  h.Load({u"ПРИВЕТ Мир", u"Ёж"});
  ASSERT_EQ(h.window.boxes.size(), 2u);
  EXPECT_EQ(h.window.boxes[0].text, UnknownStatementText(u"привет", u" 1"));
  EXPECT_EQ(h.window.boxes[1].text, UnknownStatementText(u"ёж", u" 2"));
}

TEST(Dispatcher, TheWarningDuringPlayNamesTheLineWhereTheRunStopped) {
  Harness h;
  h.Load({u"globalfunc бах,pn x | Bang | pn y", u"pn top", u"wait", u"pn later"});
  EXPECT_EQ(h.Answer(u"бах"), u"\r\n>бах\r\nx\r\ny\r\n");
  ASSERT_EQ(h.window.boxes.size(), 1u);
  EXPECT_EQ(h.window.boxes[0].text, UnknownStatementText(u"bang", u" 3"));
}

TEST(Dispatcher, EmptyKeywordsAreIgnoredSilently) {
  Harness h;
  // A leading blank makes the keyword empty, so " pn hidden" is skipped whole and prints nothing.
  // Between the two "&" signs lies another empty statement, which must not stop "pn too".
  h.Load({u"", u"   ", u" pn hidden", u"pn shown &  & pn too"});
  EXPECT_TRUE(h.window.boxes.empty());
  EXPECT_EQ(h.window.output, u"shown\r\ntoo\r\n\r\n");
}

// Every keyword of the table with a well-formed parameter, in the table's order. None of
// them may be taken for an unknown statement, whatever the case it is written in.
struct KeywordCase {
  std::u16string_view keyword;
  std::u16string_view parameter;
};
constexpr KeywordCase kKeywords[] = {
    {u"pickup", u"key"},
    {u"intro", u"x"},
    {u"dark", u"1"},
    {u"lie", u"1"},
    {u"run", u"f"},
    {u"die", u""},
    {u"pickable", u""},
    {u"picture", u""},
    {u"gamename", u"G"},
    {u"globalfunc", u"g,rem"},
    {u"rem", u"x"},
    {u"wait", u"1"},
    {u"-item", u"key"},
    {u"-func", u"f"},
    {u"--item", u"key"},
    {u"goto", u"nowhere"},
    {u"+func_inv", u"a,rem"},
    {u"+func_loc", u"a,rem"},
    {u"set", u"v=1"},
    {u"if", u"v=1 then rem"},
    {u"++item", u"key"},
    {u"cls", u""},
    {u"item", u"key"},
    {u"room", u"r"},
    {u"+func", u"a,rem"},
    {u"p", u"x"},
    {u"pn", u"x"},
    {u"changeroom", u"r"},
    {u"+downtext", u"d"},
    {u"setroom", u"r"},
    {u"deleteitem", u"r,key"},
    {u"exitview", u"1"},
    {u"setlooktext", u"look"},
    {u"+title", u"t"},
    {u"+text", u"t"},
    {u"+item", u"key"},
    {u"done", u""},
};
// Ties the list to the size of the table: a keyword added or dropped here without a change to this
// number stops the build.
static_assert(std::size(kKeywords) == 37);

TEST(Dispatcher, EveryKeywordOfTheTableIsKnownInAnyCase) {
  for (const KeywordCase& k : kKeywords) {
    for (const std::u16string& keyword : {std::u16string(k.keyword), ToUpperAscii(k.keyword)}) {
      // With an empty parameter the statement keeps a trailing blank, as in "die ", which must not
      // spoil the match.
      const std::u16string statement = keyword + u" " + std::u16string(k.parameter);
      SCOPED_TRACE(Utf16ToUtf8(statement));
      Harness h;
      // The room and the item give "r" and "key" something to refer to. The item comes last
      // because "+func_inv" and "+func_loc" show a box when a room is being defined, and this test
      // allows no box of any kind.
      h.Load({u"room r", u"item key", statement});
      EXPECT_TRUE(h.window.boxes.empty());
    }
  }
}

TEST(Dispatcher, KeywordsAreComparedWhole) {
  // These words are near misses: cut short like "go", lengthened like "rooms" or "settings", or
  // bare signs. A match by prefix would accept some of them.
  for (const std::u16string_view keyword :
       {u"+funcinv", u"+func_", u"+func_in", u"+funcs", u"pnn", u"pickup_", u"++", u"-", u"+",
        u"itm", u"rooms", u"ifx", u"settings", u"go", u"done."}) {
    SCOPED_TRACE(Utf16ToUtf8(keyword));
    Harness h;
    // The parameter is well formed for a function, so if "+funcs" were taken for "+func" it would
    // be stored without a box and the check below would fail.
    h.Load({u"room r", u"item key", std::u16string(keyword) + u" a,p x"});
    ASSERT_EQ(h.window.boxes.size(), 1u);
    EXPECT_EQ(h.window.boxes[0].text, UnknownStatementText(ToLower(keyword), u" 3"));
  }
}

TEST(Dispatcher, PlusFuncIsNeverTakenForItsLongerRelatives) {
  Harness h;
  // The kind in each slot shows which keyword was matched. Had "+FUNC_INV" been read as "+func",
  // slot 2 would be Plain.
  h.Load({u"item key", u"+Func a,p x", u"+FUNC_INV b,p y", u"+Func_Loc c,p z"});
  const Item& key = h.world().Items[1];
  EXPECT_EQ(key.FuncCount, 3);
  EXPECT_EQ(key.FuncNames[1][0], u"a");
  EXPECT_EQ(key.FuncType[1], FuncKind::Plain);
  EXPECT_EQ(key.FuncNames[2][0], u"b");
  EXPECT_EQ(key.FuncType[2], FuncKind::Carried);
  EXPECT_EQ(key.FuncNames[3][0], u"c");
  EXPECT_EQ(key.FuncType[3], FuncKind::Here);
}

TEST(Dispatcher, ParametersKeepTheirCase) {
  Harness h;
  h.Load({u"ROOM Зал", u"+TEXT Большой Зал", u"ITEM Ключ", u"SetLookText Смотри"});
  EXPECT_EQ(h.world().Rooms[1].Id, u"Зал");
  EXPECT_EQ(h.world().Rooms[1].Text, u"Большой Зал");
  EXPECT_EQ(h.world().Items[1].Id, u"Ключ");
  EXPECT_EQ(h.world().LookWord, u"Смотри");
}

TEST(Dispatcher, AfterTheLoadTheViewShowsTheBeginningAndAfterACommandTheEnd) {
  Harness h;
  // "wait" halts the script, so a command can be typed afterwards. The load itself must leave the
  // caret away from the end, to let the player read from the top.
  h.Load({u"pn Hello", u"wait"});
  EXPECT_FALSE(h.window.caretAtEnd);
  h.Type(u"ждать");
  EXPECT_TRUE(h.window.caretAtEnd);
}

}  // namespace
}  // namespace talewisp::testing
