// Keeping a game around the rules: snapshots, undo and restart put back the world and the
// window exactly as they were, and change nothing while unused.
#include <string>
#include <vector>

#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

// A game whose commands reach every part of the window's state and of the world.
const std::u16string kCellar = Script({
    u"gamename Погреб",
    u"item Свеча",
    u"+text Восковая свеча.",
    u"+downtext На полу свеча.",
    u"+func взять #,pickup Свеча | pn Взяли.",
    u"+func зажечь #,pn Свеча горит. | set огонь=1",
    u"room cellar",
    u"+text Погреб.",
    u"+item Свеча",
    u"+func с,setroom yard",
    u"done",
    u"room yard",
    u"+text Двор.",
    u"done",
    u"globalfunc умереть,die | pn Вы умерли.",
    u"globalfunc назвать,gamename Другое имя",
    u"globalfunc картинка,picture",
    u"globalfunc ошибка,room",
    u"setroom cellar",
    u"wait",
});

// Everything the fake window shows that a game can change.
struct Shown {
  std::u16string output;
  bool caretAtEnd;
  bool outputLocked;
  std::u16string input;
  std::u16string caption;
  std::vector<double> boxWidthsCm;
  Rgb background;
  bool shrinkTimerOn;
  std::vector<std::u16string> surface;
  friend bool operator==(const Shown&, const Shown&) = default;
};

Shown ShownBy(const FakeWindow& w) {
  return {w.output,      w.caretAtEnd, w.outputLocked,  w.input,  w.caption,
          w.boxWidthsCm, w.background, w.shrinkTimerOn, w.surface};
}

// Each command changes another part of the state; undo puts every part back.
TEST(Undo, TakesBackWhateverTheLastCommandChanged) {
  const std::vector<std::u16string> commands = {
      u"взять свеча",  u"зажечь свеча", u"с",     u"умереть", u"назвать", u"картинка",
      u"/цвет желтый", u"~lock",        u"###1",  u"###",     u"ошибка",  u"cls",
      u"инв",          u"осм",          u"нечто", u"###_per",
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(Utf16ToUtf8(command));
    Harness h;
    h.session.KeepUndo();
    h.Load(kCellar);
    h.Type(u"взять свеча");
    const World before = h.world();
    const Shown shownBefore = ShownBy(h.window);
    h.Type(command);
    EXPECT_FALSE(h.world() == before && ShownBy(h.window) == shownBefore) << "changes nothing";
    ASSERT_TRUE(h.session.CanUndo());
    ASSERT_TRUE(h.session.Undo());
    EXPECT_TRUE(h.world() == before);
    EXPECT_EQ(ShownBy(h.window), shownBefore);
    EXPECT_EQ(h.window.resets, 1);
  }
}

TEST(Undo, KeepsNoMoreThanItsDepthAndStopsAtTheStart) {
  Harness h;
  h.session.KeepUndo(2);
  h.Load(kCellar);
  std::vector<World> worlds{h.world()};
  for (const auto* line : {u"взять свеча", u"зажечь свеча", u"с"}) {
    h.Type(line);
    worlds.push_back(h.world());
  }
  ASSERT_TRUE(h.session.Undo());
  EXPECT_TRUE(h.world() == worlds[2]);
  ASSERT_TRUE(h.session.Undo());
  EXPECT_TRUE(h.world() == worlds[1]);
  EXPECT_FALSE(h.session.CanUndo());
  const World kept = h.world();
  EXPECT_FALSE(h.session.Undo());
  EXPECT_TRUE(h.world() == kept);
}

TEST(Undo, DroppedAndIgnoredLinesAreNoCommands) {
  Harness h;
  h.session.KeepUndo();
  h.Load(kCellar);
  h.Type(u"   ");  // dropped: no echo
  EXPECT_FALSE(h.session.CanUndo());
  h.Type(u"умереть");
  const World dead = h.world();
  h.Type(u"осм");  // ignored after the end
  EXPECT_TRUE(h.world() == dead);
  ASSERT_TRUE(h.session.Undo());  // takes back the ending itself
  EXPECT_EQ(h.world().Dead, kFalse);
  EXPECT_FALSE(h.session.CanUndo());
}

// A walk whose commands change every table of the world (and one change made between two
// commands, which belongs to neither): undoing step by step gives back each world exactly.
TEST(Undo, WalksBackThroughEveryKeptWorld) {
  Harness h;
  h.session.KeepUndo();
  h.Load(Script(
      {u"item Ключ", u"+func взять #,pickup Ключ | pn Взяли.", u"room hall", u"+item Ключ",
       u"+func с,setroom yard | set шаги=шаги+1", u"done", u"room yard",
       u"+func ю,setroom hall | -item Ключ", u"done",
       u"globalfunc учить,+func глядеть #,pn Глядите. | globalfunc новое,pn Новое. | set знания=7",
       u"globalfunc забыть,-func глядеть # | ++item Ключ", u"setroom hall", u"wait"}));
  const std::vector<std::u16string> walk = {u"взять ключ",   u"с", u"   ",   u"учить",
                                            u"глядеть ключ", u"ю", u"новое", u"забыть",
                                            u"раз два три",  u"с", u"инв",   u"осм"};
  std::vector<World> worlds{h.world()};
  for (std::size_t k = 0; k < walk.size(); ++k) {
    h.Type(walk[k]);
    if (k == 5) h.world().Vars[1].Value = 42;  // between two commands
    if (walk[k] == u"   ") {
      worlds.back() = h.world();  // a dropped line keeps no step, yet sets `InputLine`
    } else {
      worlds.push_back(h.world());
    }
  }
  worlds.pop_back();
  while (!worlds.empty()) {
    SCOPED_TRACE(worlds.size());
    ASSERT_TRUE(h.session.Undo());
    EXPECT_TRUE(h.world() == worlds.back());
    worlds.pop_back();
  }
  EXPECT_FALSE(h.session.CanUndo());
}

// An opening that runs off the end of the script leaves the run position past the last line;
// undo still takes each command back.
TEST(Undo, TakesBackCommandsAfterAnOpeningWithoutWait) {
  Harness h;
  h.session.KeepUndo();
  h.Load(Script({u"globalfunc шаг,pn Шаг.", u"pn Привет"}));
  const World opening = h.world();
  h.Type(u"шаг");
  h.Type(u"шаг");
  ASSERT_TRUE(h.session.Undo());
  ASSERT_TRUE(h.session.Undo());
  EXPECT_TRUE(h.world() == opening);
}

TEST(Undo, IsOffUnlessTheFrontEndAsks) {
  Harness h;
  h.Load(kCellar);
  h.Type(u"взять свеча");
  EXPECT_FALSE(h.session.CanUndo());
  EXPECT_FALSE(h.session.Undo());
  EXPECT_EQ(h.world().Inventory[1], kTrue);
  EXPECT_EQ(h.window.resets, 0);
}

TEST(Restart, PlaysTheScriptAgainAsInAFreshWindow) {
  Harness fresh;
  fresh.Load(kCellar);
  Harness h;
  h.session.KeepUndo();
  h.Load(kCellar);
  for (const auto* line : {u"взять свеча", u"картинка", u"/цвет желтый", u"~lock", u"###1",
                           u"ошибка", u"###", u"умереть"})
    h.Type(line);
  const int played = h.session.CommandsAnswered();
  EXPECT_GT(played, 0);
  const World ended = h.world();
  const Shown endedShown = ShownBy(h.window);
  h.session.Restart();
  EXPECT_TRUE(h.world() == fresh.world());
  EXPECT_EQ(ShownBy(h.window), ShownBy(fresh.window));
  EXPECT_EQ(h.session.CommandsAnswered(), 0);
  EXPECT_EQ(h.Answer(u"инв"), fresh.Answer(u"инв"));
  // The restart is taken back like a command, after the command played since.
  ASSERT_TRUE(h.session.Undo());
  ASSERT_TRUE(h.session.Undo());
  EXPECT_TRUE(h.world() == ended);
  EXPECT_EQ(ShownBy(h.window), endedShown);
  EXPECT_EQ(h.session.CommandsAnswered(), played);
}

TEST(Restore, IsTakenBackLikeACommand) {
  Harness h;
  h.session.KeepUndo();
  h.Load(kCellar);
  h.Type(u"взять свеча");
  const Snapshot kept = h.session.TakeSnapshot();
  h.Type(u"с");
  const World before = h.world();
  const Shown shownBefore = ShownBy(h.window);
  h.session.Restore(kept);
  EXPECT_EQ(h.world().CurRoom, kept.world.CurRoom);
  ASSERT_TRUE(h.session.Undo());
  EXPECT_TRUE(h.world() == before);
  EXPECT_EQ(ShownBy(h.window), shownBefore);
  // With undo switched off, nothing of a restore is kept to bring back.
  h.session.Restore(kept);
  h.session.KeepUndo(0);
  EXPECT_FALSE(h.session.CanUndo());
  EXPECT_FALSE(h.session.Undo());
}

TEST(Snapshot, RestoredInTheSameWindowAfterMorePlay) {
  Harness h;
  h.Load(kCellar);
  h.Type(u"взять свеча");
  h.Type(u"###");
  Snapshot kept = h.session.TakeSnapshot();
  const World world = h.world();
  const Shown shown = ShownBy(h.window);
  h.Type(u"1");  // added after the "###" the game put into the box
  h.Type(u"с");
  h.Type(u"cls");
  h.session.Restore(kept);
  EXPECT_TRUE(h.world() == world);
  EXPECT_EQ(ShownBy(h.window), shown);
  EXPECT_EQ(h.window.input, u"###");
}

// A snapshot shares the story: text printed later does not reach it, and a clear after it
// leaves it whole.
TEST(Snapshot, KeepsItsStoryWhatHappensAfterIt) {
  Harness h;
  h.Load(kCellar);
  h.Type(u"осм");
  const std::u16string story = h.window.output;
  const Snapshot kept = h.session.TakeSnapshot();
  h.Type(u"инв");
  EXPECT_EQ(kept.window.story.view(), story);
  h.Type(u"cls");
  h.Type(u"осм");
  EXPECT_EQ(kept.window.story.view(), story);
}

}  // namespace
}  // namespace talewisp::testing
