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

// One box that stops the run, and nothing of what followed the runaway statement ran.
void ExpectStopped(const Harness& h, std::size_t boxes = 1) {
  ASSERT_EQ(h.window.boxes.size(), boxes);
  const Box& box = h.window.boxes.back();
  EXPECT_EQ(box.title, u"Ошибка!");
  EXPECT_EQ(box.icon, MessageIcon::Stop);
  EXPECT_FALSE(box.text.empty());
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
  ExpectStopped(h);
  const std::size_t ticks = Count(h.window.output, u"tick");
  EXPECT_GE(ticks, 1u);
  EXPECT_LE(ticks, static_cast<std::size_t>(kMaxNesting));
  ExpectPlayable(h);
  // A runaway started by a command is stopped too, with one box of its own.
  h.Type(u"again");
  ExpectStopped(h, 2);
  EXPECT_GE(Count(h.window.output, u"tock"), 1u);
  ExpectPlayable(h);
}

TEST(Limits, ABodyThatRunsItselfIsStopped) {
  Harness h;
  h.Load({u"globalfunc hi,pn hello", u"room r", u"+func loop,pn x | run loop | pn after", u"done",
          u"changeroom r & run loop & pn after", u"pn after", u"wait"});
  ExpectStopped(h);
  EXPECT_LE(Count(h.window.output, u"x"), static_cast<std::size_t>(kMaxNesting));
  ExpectPlayable(h);
  h.Type(u"loop");
  ExpectStopped(h, 2);
  ExpectPlayable(h);
}

TEST(Limits, BodiesThatRunEachOtherAreStopped) {
  Harness h;
  h.Load({u"globalfunc hi,pn hello", u"room r", u"+func ping,run pong | pn after",
          u"+func pong,run ping", u"done", u"changeroom r & run ping & pn after", u"wait"});
  ExpectStopped(h);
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
  ExpectStopped(h);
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
  ExpectStopped(h);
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
  ExpectStopped(h, kMaxBoxesPerAction + 1);
  ExpectPlayable(h);
}

}  // namespace
}  // namespace talewisp::testing
