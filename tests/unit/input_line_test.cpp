// The input handler: what a submitted line does to the command box, the story area and
// the word table before the command processor sees it.
#include <string>
#include <vector>

#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

std::u16string Blanks(std::size_t n) { return std::u16string(n, u' '); }

// "w1 w2 ... wN": every word tells its own number.
std::u16string Word(int n) {
  std::u16string word = u"w";
  for (const char digit : std::to_string(n)) word += static_cast<char16_t>(digit);
  return word;
}
// A line of N words has N - 1 blanks, so 255 words, the most the table keeps, need 254.
std::u16string NumberedWords(int count) {
  std::u16string line;
  for (int n = 1; n <= count; ++n) {
    if (n > 1) line += u' ';
    line += Word(n);
  }
  return line;
}

// Marks every slot of the word table, so that clearing it shows.
void Scribble(World& w) {
  // Slot 0 is marked too, although words are stored from slot 1, so a test also sees whether it is
  // emptied.
  for (auto& word : w.Words) word = u"старое";
}

// A world with nothing in it: every line ends in the function matching or a console row.
void LoadEmptyGame(Harness& h) { h.Load({u"wait"}); }

TEST(InputLine, DeadIgnoresEveryLineAndKeepsTheBoxText) {
  Harness h;
  h.Load({u"globalfunc умереть,die | pn Вы умерли.", u"wait"});
  // The statements after `die` still run.
  EXPECT_EQ(h.Answer(u"умереть"), Echo(u"умереть") + u"Вы умерли.\r\n");
  ASSERT_EQ(h.world().Dead, kTrue);

  // Taken after the death itself, so the loop compares against the state that the last accepted
  // line left behind.
  const std::u16string output = h.window.output;
  const auto words = h.world().Words;
  for (const std::u16string_view line : {u"осм", u"", u"   ", u"~quit"}) {
    // Type adds to what the box holds, and a dead game does not empty it. Without this the second
    // line would be submitted as the first one's text.
    h.window.input.clear();
    // Set to false by hand, so that a scroll during the ignored line would show.
    h.window.caretAtEnd = false;
    h.Type(line);
    EXPECT_EQ(h.window.input, line) << "the command box keeps what was typed";
    EXPECT_EQ(h.window.output, output);
    EXPECT_FALSE(h.window.caretAtEnd) << "no scroll while dead";
    EXPECT_EQ(h.world().Words, words);
    EXPECT_EQ(h.world().WordCount, 1);
    EXPECT_EQ(h.world().InputLine, u"умереть");
    EXPECT_FALSE(h.window.ended);
  }
}

TEST(InputLine, EmptyAndBlankLinesAreDroppedAfterClearingAndScrolling) {
  // 255 blanks is the longest blank line that is dropped. The next test takes over at 256.
  for (const std::size_t blanks : {0u, 1u, 2u, 17u, 254u, 255u}) {
    SCOPED_TRACE(blanks);
    Harness h;
    LoadEmptyGame(h);
    // Gives the count a value other than zero. The dropped line empties the words but leaves this
    // 3 in place, so WordCount may exceed the number of filled slots.
    h.Type(u"раз два три");
    ASSERT_EQ(h.world().WordCount, 3);
    Scribble(h.world());
    h.window.caretAtEnd = false;
    // Taken after the accepted line, whose echo and answer are already in the output.
    const std::size_t mark = h.window.output.size();

    h.Type(Blanks(blanks));

    EXPECT_EQ(h.Since(mark), u"") << "no echo and no answer";
    EXPECT_EQ(h.window.input, u"") << "the command box is emptied";
    EXPECT_TRUE(h.window.caretAtEnd) << "the story area is scrolled to its end";
    for (const auto& word : h.world().Words) EXPECT_EQ(word, u"");
    EXPECT_EQ(h.world().WordCount, 3) << "the count of the last accepted line stays";
  }
}

TEST(InputLine, LinesOfMoreThan255BlanksAreAccepted) {
  for (const std::size_t blanks : {256u, 300u}) {
    SCOPED_TRACE(blanks);
    Harness h;
    LoadEmptyGame(h);
    Scribble(h.world());
    // The first word is empty: no console row fits, and the matching finds no word.
    EXPECT_EQ(h.Answer(Blanks(blanks)), Echo(Blanks(blanks)) + u"Я не знаю слова ''''!\r\n");
    EXPECT_EQ(h.world().InputLine, Blanks(blanks));
    // 256 blanks separate 257 empty words, of which the table keeps 255. The count is therefore
    // not zero although every slot is empty.
    EXPECT_EQ(h.world().WordCount, 255);
    for (const auto& word : h.world().Words) EXPECT_EQ(word, u"");
  }
}

TEST(InputLine, EchoShowsTheLineAsTypedAndTheWordsAreLowerCased) {
  Harness h;
  LoadEmptyGame(h);
  EXPECT_EQ(h.Answer(u"Взять РЖАВЫЙ Ключ"),
            Echo(u"Взять РЖАВЫЙ Ключ") + u"Я не помню такого предмета.\r\n");
  // InputLine keeps the letters as typed. Only the word table is lower-cased, so matching goes by
  // the words and the echo by the line.
  EXPECT_EQ(h.world().InputLine, u"Взять РЖАВЫЙ Ключ");
  EXPECT_EQ(h.world().Words[1], u"взять");
  EXPECT_EQ(h.world().Words[2], u"ржавый");
  EXPECT_EQ(h.world().Words[3], u"ключ");

  // The command processor sees the lower-cased words.
  EXPECT_EQ(h.Answer(u"ЖДАТЬ"), Echo(u"ЖДАТЬ") + u"Проходит некоторое время...\r\n");
  // Leading, trailing and doubled blanks are kept in the echo and in InputLine.
  EXPECT_EQ(h.Answer(u"  Ждать  Тут "), Echo(u"  Ждать  Тут ") + u"Я не знаю слова ''''!\r\n");
  // The leading blank makes word 1 empty, which is why the answer above names an empty word and
  // not "ждать".
  EXPECT_EQ(h.world().InputLine, u"  Ждать  Тут ");
  EXPECT_EQ(h.window.input, u"");
}

// The words are listed from slot 1 on. Slot 0 is checked apart and stays empty.
struct SplitCase {
  std::u16string line;
  std::vector<std::u16string> words;
};

TEST(InputLine, SplitsAtEveryBlank) {
  // Every blank separates two words, even when one of them is empty: "a   b" has three blanks and
  // so four words, the middle two empty. Tabs and punctuation are part of a word and do not split
  // it.
  const std::vector<SplitCase> cases = {
      {u"взять", {u"взять"}},
      {u"Взять ржавый ключ", {u"взять", u"ржавый", u"ключ"}},
      {u"взять  ключ", {u"взять", u"", u"ключ"}},
      {u" осм", {u"", u"осм"}},
      {u"осм ", {u"осм", u""}},
      {u" x ", {u"", u"x", u""}},
      {u"a   b", {u"a", u"", u"", u"b"}},
      {u"взять\tключ дверь", {u"взять\tключ", u"дверь"}},
      {u"ключ,дверь;окно.", {u"ключ,дверь;окно."}},
      {u"ЁЛКА Tree ЇЄІЎЃЌЂЋЉЊЏЅЈҐ", {u"ёлка", u"tree", u"їєіўѓќђћљњџѕјґ"}},
      {u"ВЗЯТЬ 12 ЯБЛОК", {u"взять", u"12", u"яблок"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.line));
    Harness h;
    LoadEmptyGame(h);
    Scribble(h.world());
    const std::u16string answer = h.Answer(c.line);
    // Only the echo is compared, as the answer after it differs from row to row.
    EXPECT_EQ(answer.substr(0, Echo(c.line).size()), Echo(c.line));
    const World& w = h.world();
    EXPECT_EQ(w.InputLine, c.line);
    ASSERT_EQ(w.WordCount, static_cast<int>(c.words.size()));
    EXPECT_EQ(w.Words[0], u"");
    for (std::size_t k = 0; k < c.words.size(); ++k) EXPECT_EQ(w.Words[k + 1], c.words[k]);
    // The slots behind the last word held the mark from Scribble, so this shows that the whole
    // table is cleared and not just the part written anew.
    for (std::size_t k = c.words.size() + 1; k < w.Words.size(); ++k) EXPECT_EQ(w.Words[k], u"");
  }
}

TEST(InputLine, EachLineReplacesTheWordsOfTheLastOne) {
  Harness h;
  LoadEmptyGame(h);
  h.Type(u"раз два три четыре");
  ASSERT_EQ(h.world().WordCount, 4);
  // Shorter than the line before it, so words 3 and 4 would still hold "три" and "четыре" if the
  // table were not cleared first.
  h.Type(u"пять шесть");
  EXPECT_EQ(h.world().WordCount, 2);
  EXPECT_EQ(h.world().Words[1], u"пять");
  EXPECT_EQ(h.world().Words[2], u"шесть");
  EXPECT_EQ(h.world().Words[3], u"");
  EXPECT_EQ(h.world().Words[4], u"");
}

TEST(InputLine, A254BlankLineFillsAll255Words) {
  struct FullCase {
    std::u16string line;
    std::vector<std::u16string> words;  // slots 0..255
  };
  // Each row starts with 256 empty slots, and the lines below fill in only those that should hold
  // a word.
  std::vector<FullCase> cases(3, FullCase{{}, std::vector<std::u16string>(256)});
  cases[0].line = NumberedWords(255);
  for (int k = 1; k <= 255; ++k) cases[0].words[k] = Word(k);
  // The 254 blanks after "x" make 254 empty words, slots 2 to 255. In the third row the blanks
  // come first, so "x" is the last word and lands in slot 255. Both lines hold a letter and so are
  // not dropped as blank.
  cases[1].line = u"x" + Blanks(254);
  cases[1].words[1] = u"x";
  cases[2].line = Blanks(254) + u"x";
  cases[2].words[255] = u"x";

  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.line.substr(0, 8)));
    Harness h;
    LoadEmptyGame(h);
    Scribble(h.world());
    EXPECT_EQ(h.Answer(c.line).substr(0, Echo(c.line).size()), Echo(c.line));
    const World& w = h.world();
    EXPECT_EQ(w.WordCount, 255);
    EXPECT_EQ(w.InputLine, c.line);
    for (int k = 0; k <= 255; ++k) EXPECT_EQ(w.Words[k], c.words[k]) << "word " << k;
  }
}

TEST(InputLine, LinesOfMoreThan255WordsKeepTheFirst255) {
  struct LongCase {
    std::u16string line;
    std::u16string word255;  // the text between the 254th and the 255th blank
  };
  // In the third row the 255th blank ends "w255", and the empty word after it is left out. In the
  // fourth, "w254" is followed by two blanks, the 254th and the 255th, so word 255 is the empty
  // text between them and "w256" would be word 256.
  const std::vector<LongCase> cases = {
      {NumberedWords(256), u"w255"},
      {NumberedWords(400), u"w255"},
      {NumberedWords(255) + u" ", u"w255"},
      {NumberedWords(254) + u"  w256", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.size());
    Harness h;
    LoadEmptyGame(h);
    Scribble(h.world());
    EXPECT_EQ(h.Answer(c.line), Echo(c.line) + u"Я не знаю слова ''w1''!\r\n");
    const World& w = h.world();
    EXPECT_EQ(w.InputLine, c.line) << "the whole line is kept";
    EXPECT_EQ(w.WordCount, 255);
    EXPECT_EQ(w.Words[0], u"");
    for (int k = 1; k <= 254; ++k) EXPECT_EQ(w.Words[k], Word(k)) << "word " << k;
    EXPECT_EQ(w.Words[255], c.word255);
  }
}

TEST(InputLine, TheFirstWordOfALongLineStillChoosesTheCommand) {
  Harness h;
  LoadEmptyGame(h);
  const std::u16string line = u"ждать " + NumberedWords(300);
  EXPECT_EQ(h.Answer(line), Echo(line) + u"Проходит некоторое время...\r\n");
  // "ждать" takes slot 1 and moves each numbered word up by one, so "w254" is in slot 255 and the
  // rest of the line has no slot.
  EXPECT_EQ(h.world().Words[255], Word(254));
}

}  // namespace
}  // namespace talewisp::testing
