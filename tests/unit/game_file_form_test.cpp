// Converting a text into a game file (Windows-1251, CR LF) and a game file into UTF-8.
#include "text/game_file_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "text/utf8.h"

namespace talewisp {
namespace {

using Kind = ConversionProblem::Kind;

// The parameter is built from a C string, so a literal passed here ends at its first zero byte.
// Texts with zeros inside, such as the UTF-16 rows, give std::string their length instead.
std::string Bytes(std::string_view text) { return std::string(text); }

// The problems told, each with its kind, line, column and character, are `expected`.
void ExpectProblems(const std::vector<ConversionProblem>& told,
                    const std::vector<ConversionProblem>& expected) {
  ASSERT_EQ(told.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(told[k].kind, expected[k].kind) << k;
    EXPECT_EQ(told[k].line, expected[k].line) << k;
    EXPECT_EQ(told[k].column, expected[k].column) << k;
    EXPECT_EQ(told[k].character, expected[k].character) << k;
  }
}

TEST(GameFileForm, EveryTextFormBecomesWindows1251WithCrLf) {
  struct Case {
    const char* what;
    std::string text;
    TextForm form;
    std::string game;
  };
  // The UTF-16 lengths count bytes, the mark included: 2 for the mark and 2 for each of the five
  // characters "p", blank, U+0414, CR, LF make 12. The last row cannot be UTF-8, because \xC4
  // opens a two-byte sequence and \xE0 does not continue it. Its letters therefore stay as they
  // are.
  const std::vector<Case> cases = {
      {"UTF-8, LF", Bytes("pn \xD0\x94\xD0\xB0\npn \xD1\x91\n"), TextForm::Utf8,
       "pn \xC4\xE0\r\npn \xB8\r\n"},
      {"UTF-8 behind its mark, CR LF", Bytes("\xEF\xBB\xBFpn \xD0\x94\r\n"), TextForm::Utf8WithMark,
       "pn \xC4\r\n"},
      {"mixed line ends: LF, CR, CR LF", "a\nb\rc\r\nd", TextForm::Utf8, "a\r\nb\r\nc\r\nd"},
      {"a CR at the very end", "a\r", TextForm::Utf8, "a\r\n"},
      {"empty lines kept", "\n\n", TextForm::Utf8, "\r\n\r\n"},
      {"nothing at all", "", TextForm::Utf8, ""},
      {"UTF-16 LE, Notepad's Unicode", std::string("\xFF\xFEp\0 \0\x14\x04\r\0\n\0", 12),
       TextForm::Utf16Le, "p \xC4\r\n"},
      {"UTF-16 BE", std::string("\xFE\xFF\0p\0 \x04\x51\0\n", 10), TextForm::Utf16Be, "p \xB8\r\n"},
      {"UTF-16 LE without its mark, known by its CR LF", std::string("p\0\r\0\n\0q\0", 8),
       TextForm::Utf16Le, "p\r\nq"},
      {"UTF-16 BE without its mark", std::string("\0p\0\r\0\n", 6), TextForm::Utf16Be, "p\r\n"},
      // U+0098 is the character of byte 0x98, which has no letter.
      {"the character of 0x98", "\xC2\x98\n", TextForm::Utf8, "\x98\r\n"},
      {"already Windows-1251: only the line ends change", "pn \xC4\xE0\npn \xE1\n",
       TextForm::Cp1251, "pn \xC4\xE0\r\npn \xE1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GameFileConversion converted = ToGameFile(c.text);
    EXPECT_EQ(converted.form, c.form);
    EXPECT_TRUE(converted.problems.empty());
    EXPECT_EQ(converted.bytes, c.game);
  }
}

TEST(GameFileForm, RefusesWhatWindows1251CannotHoldNamingLineAndCharacter) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<ConversionProblem> problems;
  };
  const std::vector<Case> cases = {
      {"a letter the code page lacks (Greek alpha), line 2 column 4",
       "pn a\r\npn \xCE\xB1!\n",
       {{Kind::Unmappable, 2, 4, U'\u03B1'}}},
      {"a character beyond the BMP, one problem for the pair",
       "\xF0\x9F\x98\x80 x\n\xE2\x98\xBA",
       {{Kind::Unmappable, 1, 1, U'\U0001F600'}, {Kind::Unmappable, 2, 1, U'\u263A'}}},
      {"UTF-16 with an unpaired surrogate",
       std::string("\xFF\xFEp\0\x00\xD8q\0", 8),
       {{Kind::IllFormed, 1, 2, 0xD800}}},
      {"UTF-16 cut in half a character",
       std::string("\xFF\xFEp\0\n\0q", 7),
       {{Kind::IllFormed, 2, 1, 0}}},
      {"behind a UTF-8 mark, a byte that is no UTF-8",
       "\xEF\xBB\xBF"
       "a\nbc\xE0",
       {{Kind::IllFormed, 2, 3, 0}}},
      {"zero bytes in a text of one-byte characters, told once",
       std::string("p\0n\0", 4),
       {{Kind::ZeroByte, 1, 2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GameFileConversion converted = ToGameFile(c.text);
    EXPECT_TRUE(converted.bytes.empty());
    ExpectProblems(converted.problems, c.problems);
  }
}

// UTF-8 that is sound but for a few bytes is told byte by byte, never taken for Windows-1251;
// Windows-1251 that holds a pair of bytes that happens to be a UTF-8 letter still converts.
TEST(GameFileForm, DamagedUtf8IsToldAtEachBadByte) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<ConversionProblem> problems;
  };
  // «Привет» and «мир» in UTF-8.
  const std::string hello = "pn \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n";
  const std::string world = "pn \xD0\xBC\xD0\xB8\xD1\x80";
  const std::vector<Case> cases = {
      {"one stray byte", hello + world + "\xFF!\n", {{Kind::IllFormed, 2, 7, 0xFF}}},
      {"cut inside its last letter",
       hello + "pn \xD0\xBC\xD0\xB8\xD1",
       {{Kind::IllFormed, 2, 6, 0xD1}}},
      {"a line in Windows-1251 among UTF-8 lines",
       hello + "pn \xC4\xE0\n" + world,
       {{Kind::IllFormed, 2, 4, 0xC4}, {Kind::IllFormed, 2, 5, 0xE0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GameFileConversion converted = ToGameFile(c.text);
    EXPECT_EQ(converted.form, TextForm::Utf8Damaged);
    EXPECT_TRUE(converted.bytes.empty());
    ExpectProblems(converted.problems, c.problems);
  }
  // A UTF-8 line atop lines in Windows-1251: the bad bytes outnumber the good letters, but a
  // word of UTF-8 letters never stands in Windows-1251 text, so the file is no Windows-1251.
  const GameFileConversion mixed =
      ToGameFile(hello + "pn \xC4\xEE\xE1\xF0\xFB\xE9 \xE4\xE5\xED\xFC\n");
  EXPECT_EQ(mixed.form, TextForm::Utf8Damaged);
  EXPECT_TRUE(mixed.bytes.empty());
  ASSERT_EQ(mixed.problems.size(), 10u);
  EXPECT_EQ(mixed.problems.front().line, 2);
  EXPECT_EQ(mixed.problems.front().column, 4);
  EXPECT_EQ(mixed.problems.front().character, 0xC4u);
  EXPECT_EQ(mixed.problems.back().column, 14);
  EXPECT_EQ(mixed.problems.back().character, 0xFCu);
  // «В» (C2) before «»» (BB) is a well-formed UTF-8 letter; the rest is Windows-1251.
  const GameFileConversion cp1251 = ToGameFile("pn \xAB\xC4\xE0\xBB \xC2\xBB \xEC\xE8\xF0\n");
  EXPECT_EQ(cp1251.form, TextForm::Cp1251);
  EXPECT_TRUE(cp1251.problems.empty());
  EXPECT_EQ(cp1251.bytes, "pn \xAB\xC4\xE0\xBB \xC2\xBB \xEC\xE8\xF0\r\n");
}

// The two directions differ on a lone LF: ToGameFile makes it a full CR LF, while here it
// disappears and joins its neighbours.
TEST(GameFileForm, GameFileToUtf8ReadsLinesAsTheGameDoes) {
  EXPECT_EQ(GameFileToUtf8("pn \xC4\xE0\r\npn \xB8\r\n"), "pn \xD0\x94\xD0\xB0\npn \xD1\x91\n");
  EXPECT_EQ(GameFileToUtf8("a\rb"), "a\nb");      // CR alone ends a line
  EXPECT_EQ(GameFileToUtf8("a\nb\r\n"), "ab\n");  // LF alone ends none: the game drops it
  EXPECT_EQ(GameFileToUtf8("\x98"), "\xC2\x98");
}

TEST(GameFileForm, EveryByteOfAGameFileSurvivesTheRoundTrip) {
  std::string game;
  // Starts at 1 because ToGameFile refuses a text with zero bytes.
  for (int b = 1; b < 256; ++b) {
    // A lone CR would come back as CR LF and a lone LF would vanish, so line ends go in only as
    // the pairs added below. Neither value is a multiple of 16, so skipping them skips no pair.
    // The last pair follows byte 240, which leaves a final line without an end.
    if (b == '\r' || b == '\n') continue;
    game.push_back(static_cast<char>(b));
    if (b % 16 == 0) game += "\r\n";
  }
  const std::string utf8 = GameFileToUtf8(game);
  EXPECT_EQ(FirstIllFormedUtf8(utf8), std::string_view::npos);
  const GameFileConversion back = ToGameFile(utf8);
  EXPECT_TRUE(back.problems.empty());
  EXPECT_EQ(back.bytes, game);
}

TEST(GameFileForm, TheBundledGamesSurviveTheRoundTrip) {
  int games = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TALEWISP_TEST_DIR "/../games")) {
    if (entry.path().extension() != ".teg") continue;
    SCOPED_TRACE(entry.path().string());
    ++games;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string game{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(ToGameFile(game).form, TextForm::Cp1251);
    const GameFileConversion back = ToGameFile(GameFileToUtf8(game));
    EXPECT_EQ(back.form, TextForm::Utf8);
    EXPECT_EQ(back.bytes, game);
  }
  EXPECT_GE(games, 2);  // the demo and "Плащ тьмы"
}

// The result is the index where the bad sequence starts, not where it breaks off: in "a\xE2\x82"
// it is 1, the lead byte, though the missing byte would have stood at 3.
TEST(Utf8, FirstIllFormedByteIsFound) {
  EXPECT_EQ(FirstIllFormedUtf8(""), std::string_view::npos);
  EXPECT_EQ(FirstIllFormedUtf8("ab\xD0\x9F\xF0\x9F\x98\x80"), std::string_view::npos);
  EXPECT_EQ(FirstIllFormedUtf8("ab\xC0\x80"), 2u);            // overlong
  EXPECT_EQ(FirstIllFormedUtf8("\xD0\x9F\xED\xA0\x80"), 2u);  // a surrogate
  EXPECT_EQ(FirstIllFormedUtf8("a\xE2\x82"), 1u);             // cut short by the end
  EXPECT_EQ(FirstIllFormedUtf8("\xC4\xE0"), 0u);              // Windows-1251 letters
}

}  // namespace
}  // namespace talewisp
