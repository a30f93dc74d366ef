// The autosaves of a game's sittings: each sitting keeps its own, the newest few stay, and
// nothing else in the saves folder is touched.
#include "console/sittings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/autosave_policy.h"
#include "console/keeping_replies.h"
#include "console/saved_game.h"
#include "console/script_digest.h"
#include "harness.h"
#include "temp_folder.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

namespace fs = std::filesystem;

// The script stops at "wait", so a test can type commands, and "ждать" is the command to count.
// The run of blanks and the length of the room text matter: one test checks how a summary shortens
// it.
const std::u16string kHut = Script({
    u"room hut",
    u"+text Тесная   хижина с очагом, лавкой и окном, за которым шумит лес до самого горизонта.",
    u"done",
    u"globalfunc ждать,pn Ждём.",
    u"setroom hut",
    u"wait",
});

TEST(Sittings, EachKeepsItsOwnAndTheOldestGoFirst) {
  TempFolder folder;
  const fs::path saves = folder.path / "saves";
  fs::create_directories(saves);
  std::ofstream(saves / "hut.json") << "the player's own save";
  std::vector<fs::path> written;
  for (std::size_t i = 0; i < kSittingsKept + 2; ++i) {
    Harness h;
    h.Load(kHut);
    for (std::size_t n = 0; n <= i; ++n) h.Type(u"ждать");
    Sittings sitting(saves, "/games/hut.teg");
    ASSERT_EQ(sitting.Autosave(h.session), u"");
    written.push_back(sitting.Own());
  }
  const Sittings other(saves, "/elsewhere/hut.teg");  // a game of the same name
  EXPECT_TRUE(other.List().empty());

  const Sittings now(saves, "/games/hut.teg");
  const std::vector<Sitting> kept = now.List();
  ASSERT_EQ(kept.size(), kSittingsKept);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].file, written[written.size() - 1 - i]);  // newest first
    EXPECT_EQ(kept[i].summary.commands, static_cast<int>(written.size() - i));
  }
  EXPECT_FALSE(fs::exists(written[0]));
  EXPECT_FALSE(fs::exists(written[1]));
  EXPECT_TRUE(fs::exists(saves / "hut.json"));
  EXPECT_EQ(kept[0].summary.room, u"Тесная хижина с очагом, лавкой и окном, за…");
}

TEST(Sittings, AnEndedGameKeepsNoAutosave) {
  TempFolder folder;
  Harness h;
  h.Load(kHut);
  h.Type(u"ждать");
  Sittings sitting(folder.path, "hut.teg");
  ASSERT_EQ(sitting.Autosave(h.session), u"");
  ASSERT_EQ(sitting.List(true).size(), 1u);
  EXPECT_TRUE(sitting.List().empty());  // its own is no earlier sitting
  sitting.Forget(h.session);
  EXPECT_TRUE(sitting.List(true).empty());
}

TEST(Sittings, ALineNamesTheRoomTheCommandsAndTheTime) {
  // The last digit picks the word, except after 11 to 14: 21 takes "ход" but 11 takes "ходов", and
  // 104 takes "хода" but 112 takes "ходов".
  const struct {
    int commands;
    std::u16string_view said;
  } cases[] = {{0, u"0 ходов"},   {1, u"1 ход"},   {3, u"3 хода"},      {5, u"5 ходов"},
               {11, u"11 ходов"}, {21, u"21 ход"}, {112, u"112 ходов"}, {104, u"104 хода"}};
  for (const auto& c : cases) {
    Sitting sitting;
    sitting.summary = {u"Хижина", c.commands};
    sitting.written = 0;
    const std::u16string line = SittingLine(sitting);
    EXPECT_TRUE(line.starts_with(u"Хижина, " + std::u16string(c.said) + u", "))
        << Utf16ToUtf8(line);
  }
  Sitting unnamed;  // a file written before saves had a summary
  EXPECT_TRUE(SittingLine(unnamed).starts_with(u"0 ходов, "));
}

// A room's words end the label's first part with one mark at most: a comma follows them.
TEST(Sittings, ALinesRoomEndsInOneMark) {
  const struct {
    std::u16string_view room, shown;
  } cases[] = {
      {u"Поляна.", u"Поляна, "},
      {u"Комната, полная пылью.…", u"Комната, полная пылью…, "},
      {u"Дорога уходит вдаль…", u"Дорога уходит вдаль…, "},
      {u"Ну и темень! Ничего не видно!", u"Ну и темень! Ничего не видно, "},
      {u"Берег?!  ", u"Берег, "},
      {u"...", u""},
      {u"Хижина", u"Хижина, "},
  };
  for (const auto& c : cases) {
    Sitting sitting;
    sitting.summary = {std::u16string(c.room), 2};
    const std::u16string line = SittingLine(sitting);
    EXPECT_TRUE(line.starts_with(std::u16string(c.shown) + u"2 хода, ")) << Utf16ToUtf8(line);
  }
}

// The label tells what the player saw: in a dark room the darkness, never its description.
TEST(Sittings, ADarkRoomIsSummedUpAsThePlayerSawIt) {
  Harness h;
  h.Load(Script({
      u"room cave",
      u"+text Сырая пещера под скалой, где спрятан клад.",
      u"dark 1",
      u"done",
      u"setroom cave",
      u"wait",
  }));
  ASSERT_NE(h.Answer(u"осм").find(u"Ну и темень!"), std::u16string::npos);
  const SavedGameSummary summary = SummaryOf(h.session);
  EXPECT_EQ(summary.room, u"Ну и темень! Ничего не видно!");
}

TEST(Sittings, ADamagedOrForeignFileIsNoSittingAndStaysUntouched) {
  TempFolder folder;
  Harness h;
  h.Load(kHut);
  h.Type(u"ждать");
  fs::path goodFile;
  {
    Sittings good(folder.path, "/games/hut.teg");
    ASSERT_EQ(good.Autosave(h.session), u"");
    goodFile = good.Own();
  }
  const std::string prefix =
      goodFile.filename().string().substr(0, goodFile.filename().string().find('.'));
  const struct {
    std::string_view name;
    std::string_view content;
  } cases[] = {{".20991231-235959-000-1-0.autosave.json", "garbage{"},
               {".20991231-235959-000-1-1.autosave.json", ""},
               {".20991231-235959-000-1-2.autosave.json", "[1, 2, 3]"},
               {".20991231-235959-000-1-3.autosave.json", "{\"format\": \"other\"}"}};
  for (const auto& c : cases)
    std::ofstream(folder.path / (prefix + std::string(c.name))) << c.content;
  const Sittings now(folder.path, "/games/hut.teg");
  const std::vector<Sitting> listed = now.List();
  ASSERT_EQ(listed.size(), 1u);  // the damaged ones, though newer, are not offered
  EXPECT_EQ(listed[0].file, goodFile);
  EXPECT_EQ(listed[0].summary.commands, 1);
  for (const auto& c : cases) EXPECT_TRUE(fs::exists(folder.path / (prefix + std::string(c.name))));
}

TEST(Sittings, NoFolderKeepsNothing) {
  Harness h;
  h.Load(kHut);
  h.Type(u"ждать");
  Sittings none({}, "hut.teg");
  EXPECT_FALSE(none.Keeps());
  EXPECT_EQ(none.Autosave(h.session), u"");
  EXPECT_TRUE(none.List().empty());
}

// The autosaves of the game's sittings in `saves`, by name.
std::vector<std::string> AutosavesIn(const fs::path& saves) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(saves, error)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".autosave.json")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A sitting left with `commands` commands played; the file it left.
fs::path LeftSitting(const fs::path& saves, int commands) {
  Harness h;
  h.Load(kHut);
  for (int i = 0; i < commands; ++i) h.Type(u"ждать");
  Sittings sitting(saves, "/games/hut.teg", ScriptDigest(Cp1251(kHut)));
  EXPECT_EQ(sitting.Autosave(h.session), u"");
  return sitting.Own();
}

TEST(Sittings, ContinuingGoesOnInTheSameFile) {
  TempFolder folder;
  const fs::path first = LeftSitting(folder.path, 2);
  for (int again = 0; again < 3; ++again) {
    Harness h;
    h.Load(kHut);
    Sittings sitting(folder.path, "/games/hut.teg", ScriptDigest(Cp1251(kHut)));
    const std::vector<Sitting> earlier = sitting.List();
    ASSERT_EQ(earlier.size(), 1u);
    ASSERT_EQ(RestoreGame(h.session, earlier[0].file), u"");
    ASSERT_TRUE(sitting.ContinueIn(earlier[0], h.session));
    EXPECT_TRUE(sitting.List().empty());  // the running game is no earlier sitting
    h.Type(u"ждать");
    ASSERT_EQ(sitting.Autosave(h.session), u"");
    EXPECT_FALSE(fs::exists(sitting.Own()));  // no copy of the game beside it
  }
  EXPECT_EQ(AutosavesIn(folder.path), std::vector<std::string>{first.filename().string()});
  Sittings next(folder.path, "/games/hut.teg");
  ASSERT_EQ(next.List().size(), 1u);
  EXPECT_EQ(next.List()[0].summary.commands, 5);
}

// Undo that takes the continuing back, or a restart, puts another game in the window: it goes
// to the sitting's own file, and the game continued stays whole in its own.
TEST(Sittings, AnotherGameOfTheSittingNeverOverwritesTheOneContinued) {
  TempFolder folder;
  const fs::path first = LeftSitting(folder.path, 2);
  Harness h(SessionOptions{.undoDepth = kUndoDepth, .keepOpening = false, .scriptName = {}});
  h.Load(kHut);
  Sittings sitting(folder.path, "/games/hut.teg", ScriptDigest(Cp1251(kHut)));
  AutosaveKeeper keeper(h.session, sitting);
  const std::vector<Sitting> earlier = sitting.List();
  ASSERT_EQ(earlier.size(), 1u);
  ASSERT_EQ(RestoreGame(h.session, earlier[0].file), u"");
  ASSERT_TRUE(sitting.ContinueIn(earlier[0], h.session));
  h.Type(u"ждать");
  ASSERT_EQ(keeper.Keep(), u"");
  const auto commandsIn = [](const fs::path& file) {
    std::string text;
    EXPECT_EQ(ReadSavedGameFile(file, text), u"");
    return ReadSavedGameSummary(text).value_or(SavedGameSummary{}).commands;
  };
  EXPECT_EQ(commandsIn(first), 3);

  const struct {
    std::u16string_view what;
    std::function<void()> act;
    int inOwn, inContinued;
  } steps[] = {
      {u"undo of the command", [&] { (void)UndoAndTell(h.session); }, -1, 2},
      {u"undo of the continuing", [&] { (void)UndoAndTell(h.session); }, 0, 2},
      {u"undo of the undo's game: nothing", [&] { (void)UndoAndTell(h.session); }, 0, 2},
      {u"continued again",
       [&] {
         ASSERT_EQ(RestoreGame(h.session, first), u"");
         ASSERT_TRUE(sitting.ContinueIn(earlier[0], h.session));
       },
       0, 2},
      {u"a command", [&] { h.Type(u"ждать"); }, 0, 3},
      {u"a restart", [&] { (void)RestartAndTell(h.session, u"~~отменить"); }, 0, 3},
      {u"a command of the new game", [&] { h.Type(u"ждать"); }, 1, 3},
  };
  for (const auto& step : steps) {
    step.act();
    ASSERT_EQ(keeper.Keep(), u"") << Utf16ToUtf8(step.what);
    if (step.inOwn >= 0) {
      EXPECT_EQ(commandsIn(sitting.Own()), step.inOwn) << Utf16ToUtf8(step.what);
    }
    EXPECT_EQ(commandsIn(first), step.inContinued) << Utf16ToUtf8(step.what);
  }
}

// The sitting's undo goes with its autosave: continued, undo steps back through its last
// commands, one at a time, as far as the file keeps them; what undo took back before the
// sitting ended is gone from the file too; a damaged undo file gives no steps at all.
TEST(Sittings, UndoStepsBackThroughTheSittingContinued) {
  TempFolder folder;
  const std::string digest = ScriptDigest(Cp1251(kHut));
  const SessionOptions undo{.undoDepth = kUndoDepth, .keepOpening = false, .scriptName = {}};
  const int played = static_cast<int>(kUndoKeptInFile) + 4;
  fs::path file;
  {
    Harness h(undo);
    h.Load(kHut);
    Sittings sitting(folder.path, "/games/hut.teg", digest);
    AutosaveKeeper keeper(h.session, sitting);
    for (int i = 0; i < played; ++i) {
      h.Type(u"ждать");
      ASSERT_EQ(keeper.Keep(), u"");
    }
    ASSERT_FALSE(UndoAndTell(h.session).failed);
    ASSERT_EQ(keeper.Keep(), u"");
    file = sitting.Own();
  }
  ASSERT_TRUE(fs::exists(file.string() + ".undo"));
  const auto stepsBack = [&](bool damage) {
    if (damage) std::ofstream(file.string() + ".undo") << "12\nnot a game";
    Harness h(undo);
    h.Load(kHut);
    Sittings sitting(folder.path, "/games/hut.teg", digest);
    const std::vector<Sitting> earlier = sitting.List();
    EXPECT_EQ(earlier.size(), 1u);
    if (earlier.empty()) return -1;
    EXPECT_EQ(RestoreGame(h.session, earlier[0].file), u"");
    EXPECT_TRUE(sitting.ContinueIn(earlier[0], h.session));
    EXPECT_EQ(h.session.CommandsAnswered(), played - 1);
    int steps = 0;
    for (;;) {
      const KeepingReply reply = UndoAndTell(h.session);
      if (reply.text != u"Отменена команда «ждать».") {
        // Past what the file keeps: the game the continuing replaced, the opening.
        EXPECT_EQ(reply.text, u"Игра снова такая, какой была до восстановления или начала заново.");
        EXPECT_EQ(h.session.CommandsAnswered(), 0);
        return steps;
      }
      ++steps;
      EXPECT_EQ(h.session.CommandsAnswered(), played - 1 - steps);
    }
  };
  // The file keeps the games before its last kUndoKeptInFile commands; one was taken back.
  EXPECT_EQ(stepsBack(false), static_cast<int>(kUndoKeptInFile) - 1);
  EXPECT_EQ(stepsBack(true), 0);
}

TEST(Sittings, ASittingWhoseGameEndsRemovesItsFileAndPushesNoneOut) {
  TempFolder folder;
  std::vector<std::string> left;
  for (std::size_t i = 0; i < kSittingsKept; ++i) LeftSitting(folder.path, 1);
  const std::vector<std::string> before = AutosavesIn(folder.path);
  ASSERT_EQ(before.size(), kSittingsKept);
  {
    Harness h;
    h.Load(kHut);
    Sittings sitting(folder.path, "/games/hut.teg");
    h.Type(u"ждать");
    ASSERT_EQ(sitting.Autosave(h.session), u"");
    h.Type(u"ждать");
    ASSERT_EQ(sitting.Autosave(h.session), u"");
    sitting.Forget(h.session);  // the game ended
  }
  EXPECT_EQ(AutosavesIn(folder.path), before);
}

// A sitting still played keeps its file however many sittings begin and end meanwhile, and
// is offered to none of them: its program plays it.
TEST(Sittings, ASittingStillPlayedIsNeverPrunedNorOffered) {
  TempFolder folder;
  Harness played;
  played.Load(kHut);
  Sittings open(folder.path, "/games/hut.teg");
  for (int i = 0; i < 3; ++i) played.Type(u"ждать");
  ASSERT_EQ(open.Autosave(played.session), u"");
  for (std::size_t i = 0; i < kSittingsKept + 1; ++i) {
    Harness h;
    h.Load(kHut);
    Sittings later(folder.path, "/games/hut.teg");
    for (const Sitting& offered : later.List()) EXPECT_NE(offered.file, open.Own());
    h.Type(u"ждать");
    ASSERT_EQ(later.Autosave(h.session), u"");
  }
  EXPECT_TRUE(fs::exists(open.Own()));
  EXPECT_EQ(AutosavesIn(folder.path).size(), kSittingsKept + 1);  // the open one beside five
}

TEST(Sittings, OnlyThisVersionOfTheGameIsOffered) {
  TempFolder folder;
  LeftSitting(folder.path, 1);
  const std::u16string edited = kHut + u"rem the author added a line\r\n";
  Sittings sameVersion(folder.path, "/games/hut.teg", ScriptDigest(Cp1251(kHut)));
  EXPECT_EQ(sameVersion.List().size(), 1u);
  Sittings otherVersion(folder.path, "/games/hut.teg", ScriptDigest(Cp1251(edited)));
  EXPECT_TRUE(otherVersion.List().empty());
  EXPECT_EQ(otherVersion.List(true).size(), 1u);  // still there, and still counted as kept
}

TEST(Sittings, TheTemporaryFileOfAnInterruptedWriteGoesAtTheNextStart) {
  TempFolder folder;
  const fs::path left = LeftSitting(folder.path, 1);
  const fs::path cut = left.string() + ".tmp-Ab12Cd";
  std::ofstream(cut) << "{\"format\": \"talewisp-saved";
  // One of a sitting whose program runs is that program's own write.
  Harness played;
  played.Load(kHut);
  Sittings open(folder.path, "/games/hut.teg");
  ASSERT_EQ(open.Autosave(played.session), u"");
  const fs::path writing = open.Own().string() + ".tmp-Zz99Yy";
  std::ofstream(writing) << "{";
  const fs::path players = folder.path / "hut.json.tmp-Qq11Ww";  // not an autosave's
  std::ofstream(players) << "{";

  Sittings next(folder.path, "/games/hut.teg");
  EXPECT_FALSE(fs::exists(cut));
  EXPECT_TRUE(fs::exists(writing));
  EXPECT_TRUE(fs::exists(players));
  EXPECT_TRUE(fs::exists(left));
}

TEST(Sittings, ASavesFolderThatIsALinkIsRefused) {
  TempFolder folder;
  const fs::path elsewhere = folder.path / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directory_symlink(elsewhere, folder.path / "saves");
  Harness h;
  h.Load(kHut);
  h.Type(u"ждать");
  Sittings sitting(folder.path / "saves", "/games/hut.teg");
  EXPECT_FALSE(sitting.Keeps());
  EXPECT_NE(sitting.Problem().find(u"символическая ссылка"), std::u16string::npos);
  EXPECT_EQ(sitting.Autosave(h.session), u"");  // told once, by the front end, at the start
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

// HOME as the environment gives it, for one test; put back as it was after.
class HomeAs {
 public:
  explicit HomeAs(const char* home) {
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
      const char* was = std::getenv(name);
      kept_.push_back({name, was != nullptr, was != nullptr ? was : ""});
    }
    ::unsetenv("XDG_DATA_HOME");
    if (home == nullptr) {
      ::unsetenv("HOME");
    } else {
      ::setenv("HOME", home, 1);
    }
  }
  ~HomeAs() {
    for (const Kept& k : kept_) {
      if (k.set) {
        ::setenv(k.name, k.value.c_str(), 1);
      } else {
        ::unsetenv(k.name);
      }
    }
  }

 private:
  struct Kept {
    const char* name;
    bool set;
    std::string value;
  };
  std::vector<Kept> kept_;
};

TEST(Sittings, AHomeThatCannotHoldThemSaysWhy) {
  const struct {
    const char* home;
    std::u16string_view problem;
  } cases[] = {{nullptr, u"переменная HOME не задана"},
               {"", u"переменная HOME пуста"},
               {"games/home", u"в переменной HOME не полный путь («games/home»)"}};
  for (const auto& c : cases) {
    HomeAs home(c.home);
    const FoundDataFolder data = PlayerDataFolder();
    EXPECT_TRUE(data.path.empty()) << (c.home == nullptr ? "unset" : c.home);
    EXPECT_EQ(data.problem, c.problem);
  }
  {
    HomeAs home("/home/player");
    EXPECT_EQ(PlayerDataFolder().path, fs::path("/home/player/.local/share/talewisp"));
    EXPECT_EQ(PlayerDataFolder().problem, u"");
  }
  // A folder that exists but cannot be written to is told as such (the system's own folder
  // refuses even the superuser), never as a folder that is not there.
  HomeAs home("/sys");
  Harness h;
  h.Load(kHut);
  h.Type(u"ждать");
  Sittings sitting(PlayerDataFolder().path / "saves", "/games/hut.teg");
  const std::u16string why = sitting.Autosave(h.session);
  EXPECT_NE(why.find(u"нет прав на запись"), std::u16string::npos) << Utf16ToUtf8(why);
  EXPECT_EQ(why.find(u"такой папки нет"), std::u16string::npos);
}

}  // namespace
}  // namespace talewisp::testing
