// Item function names with "#" matched in place: where "#" stands, an empty expansion, the
// order in which slots win whatever the names look like, and the names changing while the
// game runs (+func, -func, +title, undo).
#include <string>
#include <vector>

#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

std::u16string Unknown(std::u16string_view word) {
  return u"Я не знаю слова ''" + std::u16string(word) + u"''!\r\n";
}

// Item "ящик" (named `name`) lies in the hall and has one function with `names`.
std::u16string OneItem(std::u16string_view name, std::u16string_view names) {
  return Script({u"item ящик", u"+title " + std::u16string(name),
                 u"+func " + std::u16string(names) + u",pn Да.", u"done", u"room hall",
                 u"+item ящик", u"done", u"changeroom hall", u"wait"});
}

TEST(ItemNames, HashStandsForTheItemsNameWherever) {
  struct Case {
    const char* what;
    std::u16string itemName, names, line, reply;
  };
  const std::u16string yes = u"Да.\r\n";
  const Case cases[] = {
      {"at the end", u"ключ", u"тронуть #", u"тронуть ключ", yes},
      {"at the end, more typed", u"ключ", u"тронуть #", u"тронуть ключом", yes},
      {"at the end, too short", u"ключ", u"тронуть #", u"тронуть клю", Unknown(u"тронуть")},
      {"at the start", u"ключ", u"# тронуть", u"ключ тронуть", yes},
      {"in the middle", u"ключ", u"тронуть # рукой", u"тронуть ключ рукой", yes},
      {"twice", u"ключ", u"# и #", u"ключ и ключ", yes},
      {"twice, the second differs", u"ключ", u"# и #", u"ключ и клюв", Unknown(u"ключ")},
      {"alone", u"ключ", u"#", u"ключ", yes},
      {"alone, the name a prefix of a word", u"ключ", u"#", u"ключник", yes},
      {"the item's name holds #", u"клю#ч", u"тронуть #", u"тронуть клю#ч", yes},
      {"the name holds # and the item's name is #", u"#", u"тронуть #", u"тронуть #", yes},
      {"an empty item name: # stands for nothing", u"", u"тронуть #", u"тронуть ", yes},
      {"an empty item name and only #: an empty name matches nothing", u"", u"#", u"тронуть",
       Unknown(u"тронуть")},
      {"an empty item name and only #s", u"", u"###", u"тронуть", Unknown(u"тронуть")},
      {"an empty item name, # first", u"", u"#тронуть", u"тронуть", yes},
      {"the fixed part longer than the line", u"ключ", u"тронуть ключ #", u"тронуть",
       Unknown(u"тронуть")},
      {"case counts in the expansion", u"Ключ", u"тронуть #", u"тронуть ключ", Unknown(u"тронуть")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.Load(OneItem(c.itemName, c.names));
    if (c.itemName.empty()) h.world().Items[1].Name.clear();  // +title with nothing after it
    EXPECT_EQ(h.Answer(c.line), Echo(c.line) + c.reply);
  }
}

// Names that begin with different fixed parts still win by slot: the higher item slot, then
// the higher function slot.
TEST(ItemNames, TheLastSlotWinsWhateverTheFixedParts) {
  struct Case {
    const char* what;
    std::u16string first, second;  // the functions of item a, then of item b
    bool bInTheHall;
    std::u16string reply;
  };
  const Case cases[] = {
      {"the longer fixed part in the lower item", u"+func взять ключ,pn a", u"+func взять #,pn b",
       true, u"b\r\n"},
      {"the longer fixed part in the higher item", u"+func взять #,pn a", u"+func взять ключ,pn b",
       true, u"b\r\n"},
      {"one item: the higher function, its fixed part shorter",
       u"+func взять ключ,pn a1\r\n+func взять #,pn a2", u"", true, u"a2\r\n"},
      {"one item: the higher function, its fixed part longer",
       u"+func взять #,pn a1\r\n+func взять ключ,pn a2", u"", true, u"a2\r\n"},
      {"the higher item elsewhere: the lower one runs", u"+func взять #,pn a",
       u"+func взять ключ,pn b", false, u"a\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.Load(Script({u"item a", u"+title ключ", c.first, u"done", u"item b", u"+title ключ", c.second,
                   u"done", u"room hall", u"+item a", c.bInTheHall ? u"+item b" : u"", u"done",
                   u"changeroom hall", u"wait"}));
    EXPECT_EQ(h.Answer(u"взять ключ"), Echo(u"взять ключ") + c.reply);
  }
}

// Each line is typed in turn; the names change between them.
TEST(ItemNames, NamesChangedWhileTheGameRunsAreMatchedAsTheyNowStand) {
  Harness h;
  h.Load(Script({u"item ящик", u"+func открыть #,pn Открыт.", u"done", u"room hall", u"+item ящик",
                 u"done", u"changeroom hall",
                 u"globalfunc добавить,item ящик | +func закрыть #,pn Закрыт. | +title коробка | "
                 u"done | room hall | +item ящик | done",
                 u"globalfunc убрать,item ящик | -func открыть # | done", u"wait"}));
  h.session.KeepUndo();
  const std::vector<std::pair<std::u16string, std::u16string>> steps = {
      {u"открыть ящик", u"Открыт.\r\n"},
      {u"закрыть коробка", Unknown(u"закрыть")},
      {u"добавить", u""},  // a second item, retitled, with a function of its own
      {u"закрыть коробка", u"Закрыт.\r\n"},
      {u"закрыть ящик", Unknown(u"закрыть")},
      {u"убрать", u""},  // -func takes "открыть #" from every item
      {u"открыть ящик", Unknown(u"открыть")},
  };
  for (const auto& [line, reply] : steps) {
    SCOPED_TRACE(Utf16ToUtf8(line));
    EXPECT_EQ(h.Answer(line), Echo(line) + reply);
  }
  // Undo brings back the names as they stood before "убрать".
  ASSERT_TRUE(h.session.Undo());
  ASSERT_TRUE(h.session.Undo());
  EXPECT_EQ(h.Answer(u"открыть ящик"), Echo(u"открыть ящик") + u"Открыт.\r\n");
}

// Many long item names and function names of many "#": a typed line that begins a long way
// into every expansion is still answered at once (it used to build every expansion first).
TEST(ItemNames, ManyLongHashNamesAnswerOneLine) {
  const std::u16string longName(300, u'к');
  std::u16string names = std::u16string(60, u'#');
  for (int k = 1; k < 6; ++k) names += u";" + std::u16string(60, u'#');
  std::vector<std::u16string> lines;
  for (int i = 1; i <= 100; ++i) {
    lines.push_back(u"item п" + Utf8ToUtf16(std::to_string(i)));
    lines.push_back(u"+title " + longName);
    for (int f = 1; f <= 10; ++f) lines.push_back(u"+func " + names + u",pn Да.");
    lines.push_back(u"done");
  }
  lines.push_back(u"room hall");
  lines.push_back(u"+item п100");
  lines.push_back(u"done");
  lines.push_back(u"changeroom hall");
  lines.push_back(u"wait");
  std::u16string script;
  for (const auto& line : lines) script += line + u"\r\n";
  Harness h;
  h.Load(script);
  const std::u16string almost = std::u16string(300 * 60 - 1, u'к') + u"ж";
  const std::u16string whole = std::u16string(300 * 60, u'к');
  EXPECT_EQ(h.Answer(almost), Echo(almost) + Unknown(almost));
  EXPECT_EQ(h.Answer(whole), Echo(whole) + u"Да.\r\n");
}

}  // namespace
}  // namespace talewisp::testing
