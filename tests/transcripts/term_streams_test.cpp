// The terminal player's stream rules that no transcript can reach: a CR LF pair split over
// two appends, a CR held at a clear or at the end, and input cut into chunks anywhere.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "term/batch_screen.h"
#include "term/input_lines.h"
#include "term/interactive_screen.h"
#include "term/output_streams.h"
#include "term/story_encoder.h"
#include "term/text_width.h"

namespace talewisp::term {
namespace {

struct EncoderCase {
  std::vector<std::u16string> appends;
  std::string bytes;  // everything written, the held CR taken at the end
};

TEST(StoryEncoder, WritesEachCrLfPairAsOneLf) {
  const std::vector<EncoderCase> cases = {
      {{u"a\r\nb"}, "a\nb"},
      {{u"a\r", u"\nb"}, "a\nb"},       // the pair split over two appends
      {{u"a\r", u"", u"\n"}, "a\n"},    // an empty append decides nothing
      {{u"a\r", u"b"}, "a\rb"},         // a CR alone stays a CR
      {{u"\r", u"\r", u"\n"}, "\r\n"},  // only the CR next to the LF pairs with it
      {{u"\r\r\n"}, "\r\n"},
      {{u"x\r"}, "x\r"},    // held to the end, then written
      {{u"\n\n"}, "\n\n"},  // an LF alone stays an LF
      {{u"Привет\r\n", u"мир"}, "Привет\nмир"},
  };
  for (const auto& c : cases) {
    StoryEncoder encoder;
    std::string bytes;
    for (const auto& text : c.appends) bytes += encoder.Encode(text);
    bytes += encoder.TakeHeld();
    EXPECT_EQ(bytes, c.bytes) << "case expecting " << c.bytes;
  }
}

TEST(StoryEncoder, HoldsBackOnlyAFinalCr) {
  StoryEncoder encoder;
  EXPECT_EQ(encoder.Encode(u"a\r"), "a");
  EXPECT_EQ(encoder.TakeHeld(), "\r");
  EXPECT_EQ(encoder.TakeHeld(), "");
  EXPECT_EQ(encoder.Encode(u"\nb"), "\nb");  // the CR was given out: this LF is alone
}

std::string ReadAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  return text;
}

TEST(BatchScreen, KeepsAHeldCrAcrossNoticesAndWritesItBeforeAClear) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), &std::fclose);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> err(std::tmpfile(), &std::fclose);
  ASSERT_TRUE(out && err);
  BatchScreen screen(out.get(), err.get());
  screen.Story(u"a\r");
  screen.Notice("timer: on");
  screen.Story(u"\nb\r");
  screen.ClearStory();
  screen.Box(u"раз\rдва", u"", MessageIcon::Exclamation);
  screen.Story(u"c\r");
  screen.Finish();
  EXPECT_EQ(ReadAll(out.get()), "a\nb\r\fc\r");
  EXPECT_EQ(ReadAll(err.get()), "--- timer: on\n--- exclamation: Talewisp\nраз\nдва\n---\n");
}

std::vector<std::u16string> Lines(const std::vector<std::string>& chunks) {
  InputLines input;
  std::vector<std::u16string> lines;
  const auto keep = [&](std::u16string_view line) { lines.emplace_back(line); };
  for (const auto& chunk : chunks) input.Feed(chunk, keep);
  input.Finish(keep);
  return lines;
}

TEST(InputLines, CutsAtLfWhereverTheChunksEnd) {
  using L = std::vector<std::u16string>;
  EXPECT_EQ(Lines({}), L{});
  EXPECT_EQ(Lines({""}), L{});
  EXPECT_EQ(Lines({"\n"}), L{u""});
  EXPECT_EQ(Lines({"\n\n"}), (L{u"", u""}));
  EXPECT_EQ(Lines({"a\nb"}), (L{u"a", u"b"}));    // the last line needs no LF
  EXPECT_EQ(Lines({"a\nb\n"}), (L{u"a", u"b"}));  // and a final LF adds no line
  EXPECT_EQ(Lines({"a\r\nb\r\n"}), (L{u"a", u"b"}));
  EXPECT_EQ(Lines({"a\r", "\nb"}), (L{u"a", u"b"}));  // CR and LF in different chunks
  EXPECT_EQ(Lines({"a\r\r\n"}), L{u"a\r"});           // only the CR before the LF goes
  EXPECT_EQ(Lines({"a\rb\n"}), L{u"a\rb"});
  EXPECT_EQ(Lines({"a\r"}), L{u"a\r"});                    // no LF: the CR stays
  EXPECT_EQ(Lines({"\xD0", "\x9F\xD1\x8B\n"}), L{u"Пы"});  // a character split over chunks
  EXPECT_EQ(Lines({"\xFF"
                   "a\n"}),
            L{u"\uFFFD"
              u"a"});
}

TEST(InteractiveScreen, TheCaptionNeverCarriesASequenceToTheTerminal) {
  struct Case {
    std::u16string caption;
    std::string title;  // between "ESC ] 0 ;" and BEL
  };
  const std::vector<Case> cases = {
      {u"Talewisp - Лес", "Talewisp - Лес"},
      {u"", ""},
      {u"a\x07"
       u"b",
       "a?b"},                                          // BEL would end the title early
      {u"\x1b]52;c;cHduZWQ=\x07", "?]52;c;cHduZWQ=?"},  // a clipboard write
      {u"\x1b[2J", "?[2J"},                             // a screen clear
      {u"a\u009b2Jb", "a?2Jb"},                         // CSI as one C1 character
      {u"a\u009cb\x7f", "a?b?"},                        // ST and DEL
      {u"a\r\nb\tc", "a??b?c"},
      {u"\u00a0ё", "\u00a0ё"},  // the first character past C1 is shown
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TitleSequence(c.caption), "\x1b]0;" + c.title + "\x07") << c.title;
    EXPECT_EQ(PlainCaption(c.caption), c.title);
  }
}

TEST(CaretNotation, ShowsEveryControlButLineFeedAndTab) {
  struct Case {
    std::string in, shown;
  };
  const std::vector<Case> cases = {
      {"plain текст", "plain текст"},
      {"a\nb\tc", "a\nb\tc"},
      {"\x1b]52;c;SGk=\x07", "^[]52;c;SGk=^G"},
      {"\x1b[2J", "^[[2J"},
      {std::string("\0x", 2), "^@x"},
      {"\r\x7f", "^M^?"},
      {"\xc2\x98 \xc2\x9b"
       "1m \xc2\x80",
       "M-^X M-^[1m M-^@"},                      // C1 controls
      {"\xc2\xa0\xc2\xbb", "\xc2\xa0\xc2\xbb"},  // not controls
  };
  for (const Case& c : cases) EXPECT_EQ(CaretNotation(c.in), c.shown) << c.in;
}

TEST(WrapToWidth, CutsAtTheLastBlankThatFitsAndSplitsLongWords) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  struct Case {
    std::string in;
    int width;
    std::vector<std::string> pieces;
  };
  const std::vector<Case> cases = {
      {"", 5, {""}},
      {"abc", 5, {"abc"}},
      {"abc de fgh", 6, {"abc de", "fgh"}},
      {"abcdefgh", 3, {"abc", "def", "gh"}},
      {"ключ в замке", 6, {"ключ в", "замке"}},
      {"a bcdefg", 3, {"a", "bcd", "efg"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapToWidth(c.in, c.width), c.pieces) << c.in;

  // One word of a million letters, as a box might hold: full pieces, nothing lost.
  const std::string word(1'000'000, 'w');
  const std::vector<std::string> pieces = WrapToWidth(word, 76);
  ASSERT_EQ(pieces.size(), (word.size() + 75) / 76);
  std::string joined;
  for (const std::string& piece : pieces) {
    EXPECT_LE(piece.size(), 76u);
    joined += piece;
  }
  EXPECT_EQ(joined, word);
}

}  // namespace
}  // namespace talewisp::term
