// Runaway scripts: endless goto nesting, bodies that run themselves, deep if nesting and
// scripts that would run for ever. Each is stopped with one box and the game stays playable.
#include <string>

#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

std::size_t Count(std::u16string_view text, std::u16string_view part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::u16string Number(int n) { return Utf8ToUtf16(std::to_string(n)); }

// The start of each stop box: it says which bound stopped the run.
constexpr std::u16string_view kTooDeep = u"Слишком глубокая вложенность";
constexpr std::u16string_view kTooManyStatements = u"Сценарий выполнил больше 1000000 команд";
constexpr std::u16string_view kTooManyBoxes = u"Сценарий показал больше 1000 сообщений";
constexpr std::u16string_view kTooMuchText = u"Сценарий обработал больше 400000000 символов";
constexpr std::u16string_view kTooMuchShown = u"Сценарий вывел больше 50000000 символов";

// One box, naming `cause`, that stops the run, and nothing of what followed the runaway
// statement ran.
void ExpectStopped(const Harness& h, std::size_t boxes, std::u16string_view cause) {
  ASSERT_EQ(h.window.boxes.size(), boxes);
  const Box& box = h.window.boxes.back();
  EXPECT_EQ(box.title, u"Ошибка!");
  EXPECT_EQ(box.icon, MessageIcon::Stop);
  EXPECT_TRUE(box.text.starts_with(cause)) << Utf16ToUtf8(box.text);
  EXPECT_TRUE(box.text.ends_with(u"\rВыполнение остановлено, игра продолжается."));
  EXPECT_EQ(Count(h.window.output, u"after"), 0u) << Utf16ToUtf8(h.window.output);
}

void ExpectPlayable(Harness& h) {
  const std::size_t boxes = h.window.boxes.size();
  EXPECT_EQ(h.Answer(u"hi"), u"\r\n>hi\r\nhello\r\n");
  EXPECT_EQ(h.world().Dead, 0);
  EXPECT_EQ(h.window.boxes.size(), boxes);
}

TEST(Limits, ASectionThatJumpsToItselfIsStopped) {
  Harness h;
  h.Load({u"globalfunc hi,pn hello", u"globalfunc again,goto b | pn after", u"goto a & pn after",
          u"pn after", u"wait", u"a:", u"pn tick", u"goto a", u"wait", u"b:", u"pn tock", u"goto b",
          u"wait"});
  ExpectStopped(h, 1, kTooDeep);
  const std::size_t ticks = Count(h.window.output, u"tick");
  EXPECT_GE(ticks, 1u);
  EXPECT_LE(ticks, static_cast<std::size_t>(kMaxNesting));
  ExpectPlayable(h);
  // A runaway started by a command is stopped too, with one box of its own.
  h.Type(u"again");
  ExpectStopped(h, 2, kTooDeep);
  EXPECT_GE(Count(h.window.output, u"tock"), 1u);
  ExpectPlayable(h);
}

TEST(Limits, ABodyThatRunsItselfIsStopped) {
  Harness h;
  h.Load({u"globalfunc hi,pn hello", u"room r", u"+func loop,pn x | run loop | pn after", u"done",
          u"changeroom r & run loop & pn after", u"pn after", u"wait"});
  ExpectStopped(h, 1, kTooDeep);
  EXPECT_LE(Count(h.window.output, u"x"), static_cast<std::size_t>(kMaxNesting));
  ExpectPlayable(h);
  h.Type(u"loop");
  ExpectStopped(h, 2, kTooDeep);
  ExpectPlayable(h);
}

TEST(Limits, BodiesThatRunEachOtherAreStopped) {
  Harness h;
  h.Load({u"globalfunc hi,pn hello", u"room r", u"+func ping,run pong | pn after",
          u"+func pong,run ping", u"done", u"changeroom r & run ping & pn after", u"wait"});
  ExpectStopped(h, 1, kTooDeep);
  ExpectPlayable(h);
}

std::u16string NestedIfs(int depth) {
  std::u16string line;
  for (int i = 0; i < depth; ++i) line += u"if a=0 then ";
  return line + u"pn deep";
}

TEST(Limits, DeepIfNestingIsStopped) {
  Harness h;
  h.Load({u"globalfunc hi,pn hello", NestedIfs(kMaxNesting + 100) + u" & pn after", u"pn after",
          u"wait"});
  ExpectStopped(h, 1, kTooDeep);
  EXPECT_EQ(Count(h.window.output, u"deep"), 0u);
  ExpectPlayable(h);
}

TEST(Limits, NestingWellBelowTheBoundRunsNormally) {
  Harness ifs;
  ifs.Load({NestedIfs(90)});
  EXPECT_TRUE(ifs.window.boxes.empty());
  EXPECT_EQ(ifs.window.output, u"deep\r\n\r\n");

  // A long chain of sections, each jumping into the next from inside its run.
  constexpr int kSections = kMaxNesting / 4;
  std::u16string script = u"goto s1\r\nwait\r\n";
  for (int i = 1; i <= kSections; ++i) {
    script += u"s" + Number(i) + u":\r\n";
    script += i < kSections ? u"goto s" + Number(i + 1) : u"pn bottom";
    script += u"\r\nwait\r\n";
  }
  Harness chain;
  chain.Load(script);
  EXPECT_TRUE(chain.window.boxes.empty());
  EXPECT_EQ(Count(chain.window.output, u"bottom"), 1u);
}

// Room functions f0..f6: each of f0..f5 runs the next `fanOut` times (f0 `first` times),
// f6 does nothing. The work grows tenfold with each level while the nesting stays shallow.
std::u16string FanOutScript(int first, int levels, std::u16string_view tail) {
  std::u16string script = u"globalfunc hi,pn hello\r\nglobalfunc work,run f0\r\nroom r\r\n";
  for (int level = 0; level < levels; ++level) {
    script += u"+func f" + Number(level) + u",rem";
    const int runs = level == 0 ? first : 10;
    for (int i = 0; i < runs; ++i) script += u" | run f" + Number(level + 1);
    script += u"\r\n";
  }
  script += u"+func f" + Number(levels) + u",rem\r\ndone\r\n";
  script += std::u16string(tail) + u"\r\n";
  return script;
}

TEST(Limits, AScriptThatRunsForEverIsStopped) {
  // About two million statements in one load.
  Harness h;
  h.Load(FanOutScript(10, 6, u"changeroom r & run f0 & pn after\r\npn after\r\nwait"));
  ExpectStopped(h, 1, kTooManyStatements);
  ExpectPlayable(h);
}

TEST(Limits, TheStatementBoundCountsEachLoadAndCommandAfresh) {
  // Some 400 000 statements each time, over a million together.
  Harness h;
  h.Load(FanOutScript(2, 6, u"changeroom r & run f0 & pn done\r\nwait"));
  EXPECT_TRUE(h.window.boxes.empty());
  EXPECT_EQ(Count(h.window.output, u"done"), 1u);
  h.Type(u"work");
  h.Type(u"work");
  EXPECT_TRUE(h.window.boxes.empty());
  ExpectPlayable(h);
}

TEST(Limits, ALoopThroughABadLineStopsAfterABoundOfBoxes) {
  // Each "goto x" runs the section up to its stop line and comes back below it, so the loop
  // never nests deeper; every round passes the unknown statement "bad".
  Harness h;
  h.Load({u"globalfunc hi,pn hello", u"goto x", u"wait", u"x:", u"pn tick", u"wait", u"bad",
          u"goto x"});
  ASSERT_EQ(h.window.boxes.size(), static_cast<std::size_t>(kMaxBoxesPerAction) + 1);
  EXPECT_EQ(h.window.boxes.front().title, u"Внимание!");
  EXPECT_EQ(h.window.boxes[kMaxBoxesPerAction - 1].title, u"Внимание!");
  ExpectStopped(h, kMaxBoxesPerAction + 1, kTooManyBoxes);
  ExpectPlayable(h);
}

std::u16string Repeat(std::u16string_view part, std::size_t times) {
  std::u16string text;
  text.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += part;
  return text;
}

TEST(Limits, AnIfNestedFarPastTheBoundStopsAtTheNestingBound) {
  // Each level searches the rest of the line for "else" and for "*": read afresh at every
  // level, 100,000 levels of one 1.2 MB line would pass the bound of characters long before
  // the nesting bound.
  for (const int depth : {100000, 300000}) {
    Harness h;
    h.Load({u"globalfunc hi,pn hello", NestedIfs(depth) + u" & pn after", u"pn after", u"wait"});
    ExpectStopped(h, 1, kTooDeep);
    EXPECT_TRUE(h.window.boxes.back().text.find(u"Строка файла:  2\r") != std::u16string::npos);
    ExpectPlayable(h);
  }
}

TEST(Limits, DeepIfsOverALongTailRunInTimeLinearInTheirDepth) {
  // 900 levels above a 1 MB tail: read once a level, the tail alone would come to 900 MB.
  const std::u16string tail = u"pn " + std::u16string(1'000'000, u'x');
  const std::u16string ifs = NestedIfs(900).substr(0, 900 * 12);
  struct Case {
    const char* shape;
    std::u16string line;
    std::u16string printed;
  };
  const std::u16string x = tail.substr(3);
  const std::vector<Case> cases = {
      {"plain", ifs + tail, x + u"\r\n"},
      {"else at the end", ifs + tail + u" else pn no", x + u"\r\n"},
      {"taken else", u"if a=1 then pn no else " + ifs + tail, x + u"\r\n"},
      {"branch sequence", ifs + tail + u" * pn more", x + u"\r\nmore\r\n"},
      {"line sequence", ifs + tail + u" & pn more", x + u"\r\nmore\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    Harness h;
    h.Load({c.line, u"wait"});
    EXPECT_TRUE(h.window.boxes.empty());
    EXPECT_TRUE(h.window.output == c.printed + u"\r\n");
  }
  // The same nesting in a function body.
  Harness h;
  h.Load({u"globalfunc deep," + ifs + tail + u" | pn more", u"wait"});
  EXPECT_TRUE(h.Answer(u"deep") == Echo(u"deep") + x + u"\r\nmore\r\n");
  EXPECT_TRUE(h.window.boxes.empty());
}

// A line of `n` statements "goto a", and a section "a" of one line that returns at its stop.
std::u16string GotoFanOut(int n, std::u16string_view sectionLine) {
  return Script({u"globalfunc hi,pn hello",
                 Repeat(u"goto a & ", static_cast<std::size_t>(n)) + u"pn after", u"pn after",
                 u"wait", u"a:", sectionLine, u"wait"});
}

TEST(Limits, RunsThatReadOrShowTooMuchAreStopped) {
  const std::u16string mb(1'000'000, u'x');
  // Room functions f0..f5 whose bodies, 10 KB each, run the next level ten times: every
  // statement copies a whole body, while the statements stay under their own bound.
  std::u16string fanOut = u"globalfunc hi,pn hello\r\nroom r\r\n";
  for (int level = 0; level < 6; ++level) {
    fanOut += u"+func f" + Number(level) + u",rem " + std::u16string(10'000, u'y');
    for (int i = 0; i < 10; ++i) fanOut += u" | run f" + Number(level + 1);
    fanOut += u"\r\n";
  }
  fanOut += u"+func f6,rem\r\ndone\r\nchangeroom r & run f0 & pn after\r\npn after\r\nwait\r\n";

  struct Case {
    const char* shape;
    std::u16string script;
    std::u16string_view cause;
  };
  const std::vector<Case> cases = {
      {"bodies that fan out", fanOut, kTooMuchText},
      {"gotos into a long silent line", GotoFanOut(1000, u"rem " + mb), kTooMuchText},
      {"gotos into a long printed line", GotoFanOut(100, u"p " + mb), kTooMuchShown},
      {"a long room shown again and again",
       Script({u"globalfunc hi,pn hello", u"room r", u"+text " + mb, u"done",
               Repeat(u"setroom r & ", 100) + u"pn after", u"wait"}),
       kTooMuchShown},
      {"a long intro of line breaks", GotoFanOut(100, u"intro " + std::u16string(500'000, u'@')),
       kTooMuchShown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    Harness h;
    h.Load(c.script);
    ExpectStopped(h, 1, c.cause);
    EXPECT_LE(h.window.output.size(), kMaxShownPerAction);
    ExpectPlayable(h);
  }
}

TEST(Limits, BoxesCountTowardsWhatARunShows) {
  // Each unknown statement names itself, 100 KB long, in its box.
  Harness h;
  h.Load({u"globalfunc hi,pn hello", Repeat(u"goto a & ", 900) + u"pn after", u"wait", u"a:",
          std::u16string(100'000, u'z'), u"wait"});
  ASSERT_GE(h.window.boxes.size(), 2u);
  EXPECT_LT(h.window.boxes.size(), 900u);
  ExpectStopped(h, h.window.boxes.size(), kTooMuchShown);
  ExpectPlayable(h);
}

TEST(Limits, AScriptAtTheLineLimitMeetsNoBound) {
  // 32,766 lines that print 78 characters each, and a stop line.
  const std::u16string line = u"pn " + std::u16string(78, u'w');
  std::u16string script;
  for (int i = 0; i + 1 < kMaxLineCount; ++i) script += line + u"\r\n";
  script += u"wait";
  Harness h;
  h.Load(script);
  EXPECT_TRUE(h.window.boxes.empty());
  EXPECT_EQ(h.window.output.size(), (kMaxLineCount - 1) * 80u + 2u);
}

}  // namespace
}  // namespace talewisp::testing
