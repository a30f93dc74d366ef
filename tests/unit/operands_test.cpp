// The operands read one way for the engine and the tools: a parameter cut at its first comma,
// and an item's function name with each "#" standing for the item's name.
#include "script/operands.h"

#include <optional>
#include <string>

#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

TEST(Operands, AParameterIsCutAtItsFirstCommaAlone) {
  struct Case {
    std::u16string_view parameter;
    bool cut;
    std::u16string_view before;
    std::u16string_view after;
  };
  const Case cases[] = {
      {u"зал,ключ", true, u"зал", u"ключ"},
      {u"взять;брать,pn a, b|pn c", true, u"взять;брать", u"pn a, b|pn c"},  // later commas stay
      {u",pn x", true, u"", u"pn x"},
      {u"имя,", true, u"имя", u""},
      {u" зал , ключ ", true, u" зал ", u" ключ "},  // blanks kept as written
      {u"залключ", false, u"", u""},
      {u"", false, u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.parameter));
    const std::optional<CommaOperands> parts = SplitAtFirstComma(c.parameter);
    ASSERT_EQ(parts.has_value(), c.cut);
    if (!parts) continue;
    EXPECT_EQ(parts->before, c.before);
    EXPECT_EQ(parts->after, c.after);
  }
}

TEST(Operands, EachHashOfAFunctionNameStandsForTheItemsName) {
  struct Case {
    std::u16string_view name;
    std::u16string_view item;
    std::u16string_view typed;
  };
  const Case cases[] = {
      {u"взять #", u"ключ", u"взять ключ"},
      {u"# в #", u"меч", u"меч в меч"},
      {u"осмотреть", u"меч", u"осмотреть"},
      {u"#", u"", u""},
      {u"##", u"а#", u"а#а#"},  // the item's own "#" is not expanded again
      {u"", u"меч", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.name));
    EXPECT_EQ(ExpandItemName(c.name, c.item), c.typed);
  }
}

}  // namespace
}  // namespace talewisp::testing
