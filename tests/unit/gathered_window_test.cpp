// The gathering window hands the front end a run's text in one piece, the last caret move
// after it, and everything before any other window change, in the order the game made them.
#include "game/gathered_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "text/utf8.h"

namespace talewisp::testing {
namespace {

// Writes each call it receives as one line.
class CallLog final : public GameWindow {
 public:
  void AppendOutput(std::u16string_view text) override { Log("append " + Utf16ToUtf8(text)); }
  // Logged under a word of its own, so a row can tell text handed over as already cleared from
  // text that is to stay.
  void AppendClearedOutput(std::u16string_view text) override {
    Log("cleared " + Utf16ToUtf8(text));
  }
  void ClearOutput() override { Log("clear"); }
  void PutOutputCaretAtStart() override { Log("start"); }
  void ScrollOutputToEnd() override { Log("end"); }
  void SetOutputLocked(bool locked) override { Log(locked ? "lock" : "unlock"); }
  void SetInputText(std::u16string_view text) override { Log("input " + Utf16ToUtf8(text)); }
  // Only the text is logged, as the rows check the order of calls and not the title or the icon.
  // Widths and background leave out their values for the same reason.
  void ShowMessage(std::u16string_view text, std::u16string_view, MessageIcon) override {
    Log("box " + Utf16ToUtf8(text));
  }
  void SetCaption(std::u16string_view caption) override { Log("caption " + Utf16ToUtf8(caption)); }
  void SetBoxWidths(double) override { Log("widths"); }
  void SetBackground(Rgb) override { Log("background"); }
  void EnableShrinkTimer() override { Log("timer"); }
  void PrintOnSurface(std::u16string_view text) override { Log("surface " + Utf16ToUtf8(text)); }
  void EndProgram() override { Log("end program"); }
  void ResetToStart() override { Log("reset"); }

  std::vector<std::string> calls;

 private:
  void Log(std::string call) { calls.push_back(std::move(call)); }
};

TEST(GatheredWindow, HandsOverEachRunInOnePieceInTheGamesOrder) {
  struct Case {
    const char* what;
    // Plays the part of the game, and sees the gathering window only through the GameWindow
    // interface.
    std::function<void(GameWindow&)> run;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"nothing shown", [](GameWindow&) {}, {}},
      {"appends and caret moves: one append, the last move",
       [](GameWindow& w) {
         // Five calls become two: "a" and "b" join across the caret move between them, and of the
         // three caret moves only the last, to the end, is passed on.
         w.AppendOutput(u"a");
         w.PutOutputCaretAtStart();
         w.AppendOutput(u"b");
         w.PutOutputCaretAtStart();
         w.ScrollOutputToEnd();
       },
       {"append ab", "end"}},
      {"a caret move alone", [](GameWindow& w) { w.PutOutputCaretAtStart(); }, {"start"}},
      {"the text before a box shows behind it",
       [](GameWindow& w) {
         // The box cannot wait for the end of the run, so "a" and its caret move go out before it.
         // "b" starts a new piece.
         w.AppendOutput(u"a");
         w.PutOutputCaretAtStart();
         w.ShowMessage(u"!", u"", MessageIcon::Stop);
         w.AppendOutput(u"b");
       },
       {"append a", "start", "box !", "append b"}},
      {"text cleared in the same run is handed over as cleared",
       [](GameWindow& w) {
         // When the clear arrives, "a" is still being gathered. It is passed on as cleared text
         // together with its caret move, then comes the clear itself, and "b" is ordinary output
         // again.
         w.AppendOutput(u"a");
         w.PutOutputCaretAtStart();
         w.ClearOutput();
         w.AppendOutput(u"b");
       },
       {"cleared a", "start", "clear", "append b"}},
      {"every other change comes after the text before it",
       [](GameWindow& w) {
         // The digits would join into one append if a change between them failed to push out the
         // text before it.
         w.AppendOutput(u"1");
         w.SetCaption(u"c");
         w.AppendOutput(u"2");
         w.SetInputText(u"###");
         w.AppendOutput(u"3");
         w.SetOutputLocked(false);
         w.AppendOutput(u"4");
         w.PrintOnSurface(u"s");
         w.AppendOutput(u"5");
         w.EndProgram();
       },
       {"append 1", "caption c", "append 2", "input ###", "append 3", "unlock", "append 4",
        "surface s", "append 5", "end program"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the gathering window that passes calls to it, so it is destroyed after it.
    CallLog log;
    GatheredWindow gathered(log);
    c.run(gathered);
    // Text at the end of a run has no later change to push it out, and more could still follow it,
    // so rows that end in an append or a caret move depend on this call.
    gathered.Flush();
    EXPECT_EQ(log.calls, c.calls);
    gathered.Flush();  // nothing is handed over twice
    EXPECT_EQ(log.calls, c.calls);
  }
}

}  // namespace
}  // namespace talewisp::testing
