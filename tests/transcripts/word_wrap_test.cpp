// The terminal's word wrap: story text streamed in pieces breaks between words to fit the row.
#include "term/word_wrap.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

using talewisp::term::WordWrap;

// The pieces as the story gives them, then the held rest released.
std::string Wrapped(const std::vector<std::string>& pieces, int width) {
  // One wrapper takes all the pieces, so the column and any held text carry over from each piece
  // to the next. Release then gives what Add still holds back, such as a last line without its
  // break.
  WordWrap wrap;
  std::string shown;
  for (const std::string& piece : pieces) shown += wrap.Add(piece, width);
  return shown + wrap.Release(width);
}

TEST(WordWrap, BreaksBetweenWordsOnly) {
  // The C library reads multibyte characters by LC_CTYPE, so a UTF-8 locale is set before any
  // Cyrillic text is measured.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    int width;
    std::string shown;
  };
  // Tab stops are eight columns apart. In "ab\tcdefgh ij" the tab goes from column 2 to 8, the
  // long word ends at 14 and "ij" at 17: width 17 holds it all, while 16 sends "ij" down. Blanks
  // or a tab at a break are dropped.
  const std::vector<Case> cases = {
      {"fits", {"Всё покрыто пылью.\n"}, 30, "Всё покрыто пылью.\n"},
      {"the word that does not fit goes down",
       {"Всё покрыто пылью, лампа погасла.\n"},
       20,
       "Всё покрыто пылью,\nлампа погасла.\n"},
      {"a word split between two pieces stays whole",
       {"Вы берёте с со", "бой лампу.\n"},
       12,
       "Вы берёте с\nсобой лампу.\n"},
      {"a word that ends the row exactly", {"abcd efgh ij\n"}, 9, "abcd efgh\nij\n"},
      {"a word longer than a row is cut", {"ab cdefghijk l\n"}, 4, "ab\ncdef\nghij\nk l\n"},
      {"the story's own breaks stay", {"a\n\nb\n"}, 5, "a\n\nb\n"},
      {"blanks at a line's end are dropped", {"ab   \ncd\n"}, 5, "ab\ncd\n"},
      {"blanks inside a row stay", {"a  b\n"}, 10, "a  b\n"},
      {"a tab counts to its stop", {"ab\tcdefgh ij\n"}, 17, "ab\tcdefgh ij\n"},
      {"a tab counts to its stop, one column short", {"ab\tcdefgh ij\n"}, 16, "ab\tcdefgh\nij\n"},
      {"a tab that overflows the row", {"abcdefg\tij\n"}, 9, "abcdefg\nij\n"},
      {"no width: nothing broken", {"Всё покрыто пылью.\n"}, 0, "Всё покрыто пылью.\n"},
      {"a line without its break is released whole", {"Вы видите: "}, 40, "Вы видите: "},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrapped(c.pieces, c.width), c.shown) << c.what;
}

TEST(WordWrap, GoesOnFromTheColumnWhereTheLastPieceStopped) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  WordWrap wrap;
  // "> взять" takes 7 columns and " лампу" would make 13, so the row breaks. The blank after
  // "взяли" is held, as it would be dropped if a break came next.
  EXPECT_EQ(wrap.Add("> взять лампу\nВы взяли ", 10), "> взять\nлампу\nВы взяли");
  EXPECT_EQ(wrap.Release(10), " ");
  EXPECT_EQ(wrap.column(), 9);
  // The row stands at column 9 and "лампу." needs 6 more, past the width of 10, so the break comes
  // first.
  EXPECT_EQ(wrap.Add("лампу.\n", 10), "\nлампу.\n");
  // A narrower terminal from the next piece on.
  EXPECT_EQ(wrap.Add("раз два три\n", 7), "раз два\nтри\n");
  wrap.Add("abc", 10);
  // Tells the wrapper that the cursor is at the start of a row, whatever was added before.
  wrap.RowStarted();
  EXPECT_EQ(wrap.column(), 0);
}

}  // namespace
