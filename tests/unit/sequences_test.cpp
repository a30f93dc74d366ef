// Statement sequences: cutting a text into statements at "&", "*" or "|", and the split
// of each statement into keyword and parameter.
#include "script/sequences.h"

#include <functional>
#include <string>

#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

struct Sequence {
  const char* name;
  char16_t separator;
  void (*run)(Game&, std::u16string_view);
};

const Sequence kSequences[] = {
    {"script line", u'&', &RunLineStatements},
    {"if branch", u'*', &RunIfBranch},
    {"function body", u'|',
     [](Game& g, std::u16string_view text) { RunFunctionBody(g, text, {}); }},
};

// The case text with every "S" replaced by the sequence's separator.
std::u16string WithSeparator(std::u16string_view pattern, char16_t separator) {
  std::u16string text(pattern);
  for (char16_t& c : text) {
    if (c == u'S') c = separator;
  }
  return text;
}

struct Runs {
  std::u16string output;
  std::size_t boxes;
};

Runs RunSequence(const Sequence& seq, std::u16string_view text) {
  FakeWindow window;
  Game g(window);
  seq.run(g, text);
  return {window.output, window.boxes.size()};
}

struct Case {
  std::u16string_view text;  // "S" stands for the separator
  std::u16string_view output;
};

TEST(Sequences, CuttingIsTheSameForTheThreeSeparators) {
  const Case cases[] = {
      {u"pn Hello S pn World", u"Hello\r\nWorld\r\n"},
      {u"PN Hello", u"Hello\r\n"},
      {u"pn  Hello", u" Hello\r\n"},  // the parameter keeps the second blank
      {u"p aSp b", u""},              // "p " and " b": the characters by the separator are lost
      {u"p aS p b", u"b"},            // "p " and "p b"
      {u"pn a S", u"a\r\n"},          // an empty last statement
      {u"pn a S ", u"a\r\n"},
      {u"    ", u""},  // an empty keyword: ignored
      {u" pn x", u""},
      {u"p x S p y S p z", u"xyz"},
      {u"pn a S S pn b", u"a\r\nb\r\n"},  // a separator first in the rest: an empty statement
      {u"S pn a", u"a\r\n"},
      {u"p a@b", u"a@b"},
  };
  for (const Sequence& seq : kSequences) {
    for (const Case& c : cases) {
      const std::u16string text = WithSeparator(c.text, seq.separator);
      SCOPED_TRACE(std::string(seq.name) + ": " + Utf16ToUtf8(text));
      const Runs runs = RunSequence(seq, text);
      EXPECT_EQ(runs.output, c.output);
      EXPECT_EQ(runs.boxes, 0u);
    }
  }
}

TEST(Sequences, EachSeparatorBelongsToItsOwnLevel) {
  // The other two separators are ordinary characters of a parameter.
  EXPECT_EQ(RunSequence(kSequences[0], u"pn x | pn y * z").output, u"x | pn y * z\r\n");
  EXPECT_EQ(RunSequence(kSequences[1], u"pn x | pn y & z").output, u"x | pn y & z\r\n");
  EXPECT_EQ(RunSequence(kSequences[2], u"pn x & pn y * z").output, u"x & pn y * z\r\n");
}

TEST(Sequences, EmptyTextsRunNothing) {
  for (const Sequence& seq : kSequences) {
    SCOPED_TRACE(seq.name);
    const Runs runs = RunSequence(seq, u"");
    EXPECT_EQ(runs.output, u"");
    EXPECT_EQ(runs.boxes, 0u);
  }
}

TEST(Sequences, StatementsRunInOrderEachBeforeTheNextIsCut) {
  // An unknown statement in the middle warns, and the run goes on after the box.
  for (const Sequence& seq : kSequences) {
    SCOPED_TRACE(seq.name);
    FakeWindow window;
    Game g(window);
    seq.run(g, WithSeparator(u"pn one S Zork it S pn two", seq.separator));
    EXPECT_EQ(window.output, u"one\r\ntwo\r\n");
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_NE(window.boxes[0].text.find(u"(#zork#)"), std::u16string::npos);
  }
}

TEST(Sequences, OnlyTheBlankSplitsKeywordFromParameter) {
  struct Split {
    std::u16string_view statement, keyword, parameter;
  };
  const Split splits[] = {
      {u"pn Hello", u"pn", u"Hello"}, {u"pn", u"pn", u""},
      {u"pn ", u"pn", u""},           {u"pn  x ", u"pn", u" x "},
      {u" pn", u"", u"pn"},           {u"", u"", u""},
      {u"pn\tx y", u"pn\tx", u"y"},   {u"+Func a,p x", u"+Func", u"a,p x"},
  };
  for (const Split& s : splits) {
    SCOPED_TRACE(Utf16ToUtf8(s.statement));
    EXPECT_EQ(StatementKeyword(s.statement), s.keyword);
    EXPECT_EQ(StatementParameter(s.statement), s.parameter);
  }
}

TEST(Sequences, ATabIsPartOfTheKeyword) {
  Harness h;
  h.Load({u"pn\tx"});
  ASSERT_EQ(h.window.boxes.size(), 1u);
  EXPECT_NE(h.window.boxes[0].text.find(u"(#pn\tx#)"), std::u16string::npos);
  EXPECT_EQ(h.window.output, u"\r\n");
}

TEST(Sequences, AScriptLineIsCutBeforeAnyOfItsStatementsIsSeen) {
  // The body of the function ends at " & ": the statement after it runs at once.
  Harness h;
  h.Load({u"room r", u"+func f,pn x & pn y", u"changeroom r & run f"});
  EXPECT_EQ(h.world().Rooms[1].FuncBodies[1], u"pn x");
  EXPECT_EQ(h.window.output, u"y\r\nx\r\n\r\n");
}

TEST(Sequences, FunctionBodiesAndBranchesNest) {
  Harness h;
  h.Load({u"room r", u"+func f,pn a | if v=0 then pn b * pn c else pn d | pn e",
          u"changeroom r & run f & pn end"});
  EXPECT_EQ(h.window.output, u"a\r\nb\r\nc\r\ne\r\nend\r\n\r\n");
}

}  // namespace
}  // namespace talewisp::testing
