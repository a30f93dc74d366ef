// The parsed form that the engine runs and the checker walks: how a text is cut into
// statements, the codes of keywords, and how an `if` is split.
#include "script/parsed_script.h"

#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "script/statement_table.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

// One row of the cutting table. `statements` and `at` are read with the same index, so a row needs
// exactly one offset for each statement.
struct Cut {
  std::u16string_view text;
  char16_t separator;
  std::vector<std::u16string_view> statements;
  std::vector<std::uint32_t> at;  // where each statement begins
};

TEST(ParsedScript, CutsAtTheSeparatorDroppingOneCharacterOnEachSide) {
  // Offsets count UTF-16 units from the start of the text. In "p a&p b" the separator is at 3, so
  // the "a" at 2 and the "p" at 4 are lost though neither is a blank, and the next statement
  // begins at 5.
  const Cut cuts[] = {
      {u"pn a & pn b", u'&', {u"pn a", u"pn b"}, {0, 7}},
      {u"p a&p b", u'&', {u"p ", u" b"}, {0, 5}},
      {u"", u'&', {u""}, {0}},
      {u"&x", u'&', {u"", u""}, {0, 2}},           // the character after it is lost too
      {u"pn a & ", u'&', {u"pn a", u""}, {0, 7}},  // an empty last statement
      {u"pn a |  | pn b", u'|', {u"pn a", u"", u"pn b"}, {0, 7, 10}},
      {u"pn a & pn b", u'|', {u"pn a & pn b"}, {0}},  // a body is cut at "|" alone
      {u"a * b * c", u'*', {u"a", u"b", u"c"}, {0, 4, 8}},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    const StatementList list = CutStatements(c.text, c.separator);
    // A wrong count must end the test here, because the loop below indexes the list by the
    // expected size.
    ASSERT_EQ(list.statements.size(), c.statements.size());
    for (std::size_t k = 0; k < c.statements.size(); ++k) {
      EXPECT_EQ(list.statements[k].text, c.statements[k]);
      EXPECT_EQ(list.statements[k].at, c.at[k]);
      const bool last = k + 1 == c.statements.size();
      // Only the last statement has no separator after it; a text that is never cut has one
      // statement, which is also the last.
      EXPECT_EQ(list.statements[k].separatorAt == kNoSeparator, last);
    }
  }
}

TEST(ParsedScript, OnlyTheKeywordIsLowerCasedToFindItsCode) {
  struct Code {
    std::u16string_view statement;
    StatementCode code;
    std::u16string_view parameter;
  };
  // The keyword ends at the first space and nowhere else. A leading space therefore leaves an
  // empty keyword with "pn x" as its parameter, while a tab stays inside the keyword and makes it
  // unknown. The parameter keeps its case.
  const Code codes[] = {
      {u"PN Привет", StatementCode::Pn, u"Привет"},
      {u"+FUNC_INV a,pn b", StatementCode::PlusFuncInv, u"a,pn b"},
      {u"", StatementCode::Empty, u""},
      {u" pn x", StatementCode::Empty, u"pn x"},
      {u"zork it", StatementCode::Unknown, u"it"},
      {u"pn\tx", StatementCode::Unknown, u""},
      {u"If a=1 then pn x", StatementCode::If, u"a=1 then pn x"},
  };
  for (const Code& c : codes) {
    SCOPED_TRACE(Utf16ToUtf8(c.statement));
    const StatementList list = CutStatements(c.statement, u'&');
    ASSERT_EQ(list.statements.size(), 1u);
    EXPECT_EQ(list.statements[0].code, c.code);
    EXPECT_EQ(list.statements[0].parameter, c.parameter);
  }
  EXPECT_EQ(KeywordOfCode(StatementCode::MinusMinusItem), u"--item");
  EXPECT_EQ(CodeOfKeyword(KeywordOfCode(StatementCode::Done)), StatementCode::Done);
}

// Each statement's row gives a keyword of its own, which finds that row again, and a handler.
TEST(ParsedScript, EveryStatementHasOneRowThatItsKeywordFinds) {
  std::set<std::u16string_view> keywords;
  // Starts past `Unknown`, as the codes up to it have no keyword row to find; the lookups after
  // the loop cover them.
  for (std::size_t i = static_cast<std::size_t>(StatementCode::Unknown) + 1; i < kStatementCodes;
       ++i) {
    const auto code = static_cast<StatementCode>(i);
    const std::u16string_view keyword = KeywordOfCode(code);
    SCOPED_TRACE(Utf16ToUtf8(keyword));
    EXPECT_EQ(RowOf(code).code, code);
    EXPECT_EQ(CodeOfKeyword(keyword), code);
    // `insert` reports false for a keyword already in the set, so two rows sharing one fail here.
    EXPECT_TRUE(keywords.insert(keyword).second);
    // `if` is the exception: its row must have a null handler, and every other row must have one.
    EXPECT_EQ(RowOf(code).run == nullptr, code == StatementCode::If);
  }
  EXPECT_EQ(keywords.size(), kStatementCodes - 2);
  EXPECT_EQ(CodeOfKeyword(u"zork"), StatementCode::Unknown);
  EXPECT_EQ(CodeOfKeyword(u""), StatementCode::Empty);
}

TEST(ParsedScript, AnIfIsSplitAtItsFirstThenAndElse) {
  struct Split {
    std::u16string_view parameter;
    IfParts::Fault fault;
    std::u16string_view condition, thenBranch, elseBranch;
  };
  // The condition keeps the blank before `then`, while the branches lose the blanks next to the
  // keywords. In the last row an `else` follows `then`, so there is no fault: the then-branch
  // stops at that one, but the else-branch starts after the first `else` of the whole text, inside
  // the condition.
  const Split splits[] = {
      {u"a=1 then pn x else pn y", IfParts::Fault::None, u"a=1 ", u"pn x", u"pn y"},
      {u"a=1 then pn x", IfParts::Fault::None, u"a=1 ", u"pn x", u""},
      {u"a=1 then else pn y", IfParts::Fault::None, u"a=1 ", u"", u"pn y"},
      {u"a=1 pn x", IfParts::Fault::NoThen, u"", u"", u""},
      {u"a=1 else pn y then pn x", IfParts::Fault::ElseBeforeThen, u"a=1 else pn y ", u"", u""},
      {u"a=1 else y then pn x else pn z", IfParts::Fault::None, u"a=1 else y ", u"pn x",
       u"y then pn x else pn z"},
  };
  for (const Split& s : splits) {
    SCOPED_TRACE(Utf16ToUtf8(s.parameter));
    const IfParts parts = SplitIf(s.parameter);
    EXPECT_EQ(parts.fault, s.fault);
    EXPECT_EQ(parts.condition, s.condition);
    EXPECT_EQ(parts.thenBranch, s.thenBranch);
    EXPECT_EQ(parts.elseBranch, s.elseBranch);
  }
}

TEST(ParsedScript, TheBranchesOfAnIfAreCutAtStarsUnlessItStandsInABranch) {
  // The outer `if` takes both stars, giving "pn x", "if b=2 then pn y" and "pn z". The inner one
  // is left with "pn y" alone, so "pn z" belongs to the outer branch.
  const StatementList line = CutStatements(u"if a=1 then pn x * if b=2 then pn y * pn z", u'&');
  const ParsedIf& outer = IfOf(line, 0);
  ASSERT_EQ(outer.thenBranch.statements.size(), 3u);
  EXPECT_EQ(outer.thenBranch.statements[1].code, StatementCode::If);
  const ParsedIf& inner = IfOf(outer.thenBranch, 1);
  ASSERT_EQ(inner.thenBranch.statements.size(), 1u);
  EXPECT_EQ(inner.thenBranch.statements[0].text, u"pn y");
  // Compares addresses, not contents: a second split would give an equal but separate object.
  EXPECT_EQ(&IfOf(line, 0), &outer);  // split once
}

TEST(ParsedScript, AConditionTellsItsKindByItsPrefix) {
  struct Kind {
    std::u16string_view condition;
    ConditionKind kind;
    std::u16string_view left, right;
  };
  // The prefix is removed from the left side, and "#$" counts as a room just as "$" does. Blanks
  // after the right side are kept, as in "1 ".
  const Kind kinds[] = {
      {u"v=1 ", ConditionKind::Variable, u"v", u"1 "},
      {u"#ключ=1", ConditionKind::Item, u"ключ", u"1"},
      {u"$x=зал ", ConditionKind::Room, u"x", u"зал "},
      {u"#$x<>зал", ConditionKind::Room, u"x", u"зал"},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(Utf16ToUtf8(k.condition));
    const auto c = ParseIfCondition(k.condition);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->kind, k.kind);
    EXPECT_EQ(c->left, k.left);
    EXPECT_EQ(c->right, k.right);
  }
  EXPECT_FALSE(ParseIfCondition(u"=1").has_value());  // an operator only at the start
}

}  // namespace
}  // namespace talewisp::testing
