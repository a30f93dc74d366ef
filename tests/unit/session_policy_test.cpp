// What the session decides for every front end: whether the game is over, when a sitting's
// autosave is written or removed, what undo, restore and restart tell the player, the room
// described without a trace in the window, and start options that no call order can spoil.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/autosave_policy.h"
#include "console/keeping_replies.h"
#include "console/saved_game.h"
#include "console/sittings.h"
#include "harness.h"
#include "temp_folder.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

namespace fs = std::filesystem;

const std::u16string kLighthouse = Script({
    u"room shore",
    u"+title Берег",
    u"+text Пустынный берег.",
    u"+func с,setroom hut",
    u"done",
    u"room hut",
    u"+title Домик",
    u"+text Тесный домик.",
    u"+func ю,setroom shore",
    u"done",
    u"room cave",
    u"+title Пещера",
    u"+text Сырая пещера.",
    u"dark 1",
    u"done",
    u"globalfunc ждать,pn Ждём.",
    u"globalfunc спуститься,setroom cave",
    u"globalfunc прыгнуть,die | pn Вы разбились.",
    u"setroom shore",
    u"wait",
});

struct Played : Harness {
  Played()
      : Harness(SessionOptions{
            .undoDepth = kUndoDepth, .keepOpening = false, .scriptName = u"маяк.teg"}) {
    Load(kLighthouse);
  }
};

TEST(SessionPolicy, TheGameIsOverFromItsEndingOn) {
  Played game;
  EXPECT_FALSE(game.session.IsOver());
  game.Type(u"с");
  EXPECT_FALSE(game.session.IsOver());
  game.Type(u"прыгнуть");
  EXPECT_TRUE(game.session.IsOver());
  EXPECT_TRUE(UndoAndTell(game.session).changed);  // undo takes the ending back
  EXPECT_FALSE(game.session.IsOver());
}

// Every change of the game counts once; lines that change nothing count nothing.
TEST(SessionPolicy, ChangesCountWhatChangedTheGame) {
  Played game;
  const std::uint64_t start = game.session.Changes();
  const struct {
    std::u16string_view what;
    std::function<void(GameSession&)> act;
    bool changes;
  } cases[] = {
      {u"a command", [](GameSession& s) { s.Submit(u"ждать"); }, true},
      {u"a blank line", [](GameSession& s) { s.Submit(u""); }, false},
      {u"undo", [](GameSession& s) { s.Undo(); }, true},
      {u"undo with nothing to take back", [](GameSession& s) { s.Undo(); }, false},
      {u"a restart", [](GameSession& s) { s.Restart(); }, true},
      {u"a restore", [](GameSession& s) { s.Restore(s.TakeSnapshot()); }, true},
      {u"the ending", [](GameSession& s) { s.Submit(u"прыгнуть"); }, true},
      {u"a line after the ending", [](GameSession& s) { s.Submit(u"ждать"); }, false},
  };
  std::uint64_t before = start;
  for (const auto& c : cases) {
    c.act(game.session);
    EXPECT_EQ(game.session.Changes() != before, c.changes) << Utf16ToUtf8(c.what);
    before = game.session.Changes();
  }
}

TEST(AutosavePolicy, EachChangeIsWrittenAtOnceAndAnEndedGameKeepsNone) {
  TempFolder folder;
  Played game;
  Sittings sittings(folder.path / "saves", "/games/маяк.teg");
  AutosaveKeeper keeper(game.session, sittings);
  const fs::path own = sittings.Own();
  const auto commandsKept = [&] {
    std::string text;
    EXPECT_EQ(ReadSavedGameFile(own, text), u"");
    return ReadSavedGameSummary(text).value_or(SavedGameSummary{}).commands;
  };

  EXPECT_FALSE(keeper.Due());  // the opening, as every start shows it, is no sitting yet
  EXPECT_EQ(keeper.Keep(), u"");
  EXPECT_FALSE(fs::exists(own));
  game.Type(u"");  // a blank line is no command
  EXPECT_EQ(keeper.Keep(), u"");
  EXPECT_FALSE(fs::exists(own));

  game.Type(u"с");
  game.Type(u"ждать");
  EXPECT_TRUE(keeper.Due());
  EXPECT_EQ(keeper.Keep(), u"");
  EXPECT_FALSE(keeper.Due());
  EXPECT_EQ(commandsKept(), 2);
  ASSERT_TRUE(UndoAndTell(game.session).changed);
  EXPECT_EQ(keeper.Keep(), u"");
  EXPECT_EQ(commandsKept(), 1);  // undo reaches the file as a command does
  (void)RestartAndTell(game.session, u"Ctrl+Z");
  EXPECT_EQ(keeper.Keep(), u"");
  EXPECT_EQ(commandsKept(), 0);
  (void)UndoAndTell(game.session);  // brings back the game the restart replaced
  EXPECT_EQ(keeper.Keep(), u"");
  EXPECT_EQ(commandsKept(), 1);

  game.Type(u"прыгнуть");
  EXPECT_EQ(AutosaveStepFor(game.session, 0), AutosaveStep::Remove);
  EXPECT_EQ(keeper.Keep(), u"");
  EXPECT_FALSE(fs::exists(own));
  EXPECT_FALSE(keeper.Due());
}

TEST(AutosavePolicy, AFailureStaysDueAndIsToldOnceARun) {
  TempFolder folder;
  const fs::path blocked = folder.path / "saves";
  std::ofstream(blocked) << "a file where the folder should be";
  Played game;
  Sittings sittings(blocked, "/games/маяк.teg");
  AutosaveKeeper keeper(game.session, sittings);
  game.Type(u"ждать");
  const std::u16string first = keeper.Keep();
  EXPECT_NE(first, u"");
  EXPECT_TRUE(keeper.Due());
  EXPECT_EQ(keeper.TakeFailureToTell(), first);
  game.Type(u"ждать");
  EXPECT_NE(keeper.Keep(), u"");
  EXPECT_EQ(keeper.TakeFailureToTell(), u"");  // the same failure again: told already

  fs::remove(blocked);
  EXPECT_EQ(keeper.Keep(), u"");  // the next try writes what was due
  EXPECT_FALSE(keeper.Due());
  EXPECT_TRUE(fs::exists(sittings.Own()));
  EXPECT_EQ(keeper.TakeFailureToTell(), u"");
}

TEST(KeepingReplies, SayWhatChangedAndHowToTakeItBack) {
  Played game;
  EXPECT_EQ(UndoAndTell(game.session).text, u"Отменять нечего.");
  EXPECT_TRUE(UndoAndTell(game.session).failed);
  game.Type(u"с");
  const KeepingReply undone = UndoAndTell(game.session);
  EXPECT_EQ(undone.text, u"Отменена команда «с». Вы снова здесь: Берег.");
  EXPECT_TRUE(undone.changed);
  EXPECT_FALSE(undone.failed);
  // A dark room is not named: the player does not see where he is.
  game.Type(u"спуститься");
  game.Type(u"ждать");
  EXPECT_EQ(UndoAndTell(game.session).text, u"Отменена команда «ждать».");

  EXPECT_EQ(RestartAndTell(game.session, u"Ctrl+Z").text,
            u"Игра начата заново. Вернуть как было: Ctrl+Z.");
  EXPECT_EQ(UndoAndTell(game.session).text,
            u"Игра снова такая, какой была до восстановления или начала заново.");

  const struct {
    std::u16string_view error, what;
    bool continued;
    std::u16string_view said;
    bool failed;
  } restores[] = {
      {u"", u"маяк.json", false, u"Игра восстановлена: маяк.json. Вернуть как было: ~~отменить.",
       false},
      {u"", u"", false, u"Игра восстановлена. Вернуть как было: ~~отменить.", false},
      {u"", u"Берег, 3 хода", true,
       u"Игра продолжена: Берег, 3 хода. Вернуть как было: ~~отменить.", false},
      {u"Файл не найден.", u"маяк.json", false, u"Файл не найден. Игра идёт дальше как была.",
       true},
  };
  for (const auto& r : restores) {
    const KeepingReply reply = RestoredReply(r.error, r.what, r.continued, u"~~отменить");
    EXPECT_EQ(reply.text, r.said);
    EXPECT_EQ(reply.failed, r.failed);
    EXPECT_EQ(reply.changed, !r.failed);
  }
}

TEST(SessionPolicy, TheRoomIsDescribedWithoutATraceInTheWindow) {
  Played game;
  const int shore = game.session.world().CurRoom;
  game.Type(u"с");
  const std::u16string shown = game.window.output;
  const World before = game.session.world();
  const std::u16string described = game.session.DescribeRoom();
  EXPECT_NE(described.find(u"Тесный домик."), std::u16string::npos) << Utf16ToUtf8(described);
  EXPECT_EQ(described.find(u"Пустынный берег."), std::u16string::npos);
  EXPECT_EQ(game.window.output, shown);
  EXPECT_EQ(game.session.world().InputLine, before.InputLine);
  EXPECT_EQ(game.session.world().CurRoom, before.CurRoom);
  EXPECT_FALSE(UndoAndTell(game.session).failed);  // nor an undo step
  EXPECT_EQ(game.session.world().CurRoom, shore);
}

// The look word is set when the session is made, so a game loaded at once can be looked at,
// and a restore that starts a game only prepared leaves undo nothing to bring back.
TEST(SessionPolicy, StartOptionsLeaveNoOrderToGetWrong) {
  Played source;
  source.Type(u"с");
  const std::string saved = SaveGameText(source.session);

  FakeWindow window;
  GameSession session(
      window,
      SessionOptions{.undoDepth = kUndoDepth, .keepOpening = true, .scriptName = u"маяк.teg"});
  EXPECT_EQ(session.world().LookWord, u"осм");
  session.PrepareScript(Cp1251(kLighthouse));
  ASSERT_EQ(RestoreGameText(session, saved), u"");
  EXPECT_FALSE(session.CanUndo());
  EXPECT_EQ(session.ScriptName(), u"маяк.teg");
  const int hut = session.world().CurRoom;
  session.Submit(u"ю");
  EXPECT_TRUE(session.CanUndo());
  EXPECT_NE(session.world().CurRoom, hut);
}

}  // namespace
}  // namespace talewisp::testing
