// A sitting's undo goes with its autosave: closed and continued later, undo steps back through
// the same games as the sitting itself could, back to its first command's, as far as the undo
// file keeps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/autosave_policy.h"
#include "console/keeping_replies.h"
#include "console/saved_game.h"
#include "console/script_digest.h"
#include "console/sittings.h"
#include "harness.h"
#include "temp_folder.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

namespace fs = std::filesystem;

const std::u16string kCabin = Script({
    u"room cabin",
    u"+text Избушка на опушке.",
    u"done",
    u"globalfunc свистеть,pn Свистим.",
    u"globalfunc упасть,die | pn Вы упали.",
    u"setroom cabin",
    u"pn Начало.",
    u"wait",
});
constexpr char kGame[] = "/games/cabin.teg";

// One sitting as a front end plays it: the game opened, then its autosave kept after every
// change.
struct Played {
  explicit Played(const fs::path& folder) : sittings(folder, kGame, ScriptDigest(Cp1251(kCabin))) {
    h.Load(kCabin);
    keeper.emplace(h.session, sittings);
  }
  void Keep() { EXPECT_EQ(keeper->Keep(), u""); }
  void Type(std::u16string_view line) {
    h.Type(line);
    Keep();
  }
  // What undo said.
  std::u16string Undo() {
    const KeepingReply reply = UndoAndTell(h.session);
    EXPECT_FALSE(reply.failed);
    Keep();
    return reply.text;
  }
  void Restart() {
    (void)RestartAndTell(h.session, u"~~отменить");
    Keep();
  }
  // As ~~continue and Ctrl+R do: the newest earlier sitting restored, then kept in its file.
  void ContinueNewest() {
    const std::vector<Sitting> earlier = sittings.List();
    ASSERT_FALSE(earlier.empty());
    ASSERT_EQ(RestoreGame(h.session, earlier.front().file), u"");
    ASSERT_TRUE(sittings.ContinueIn(earlier.front(), h.session));
    Keep();
  }

  Harness h{SessionOptions{.undoDepth = kUndoDepth, .keepOpening = false, .scriptName = {}}};
  Sittings sittings;
  std::optional<AutosaveKeeper> keeper;
};

// What a player can tell of a game: its story and its count of commands, and what the undo
// that brought it back said.
struct Seen {
  std::u16string story;
  int commands = 0;
  std::u16string said;
  bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& seen, std::ostream* out) {
  *out << seen.commands << " commands, story «" << Utf16ToUtf8(seen.story) << "», undo said «"
       << Utf16ToUtf8(seen.said) << "»";
}

Seen SeenIn(const GameSession& session, std::u16string said = {}) {
  return {std::u16string(session.WindowShown().story.view()), session.CommandsAnswered(),
          std::move(said)};
}

// The games undo brings back one after the other, until it has none, `most` are back, or
// (`continued`) it would bring back the game that continuing replaced.
std::vector<Seen> UndoneGames(Played& sitting, bool continued, std::size_t most = 100) {
  std::vector<Seen> games;
  while (sitting.h.session.CanUndo() && games.size() < most) {
    if (continued && sitting.h.session.UndoBringsBackReplacedGame()) break;
    std::u16string said = sitting.Undo();
    games.push_back(SeenIn(sitting.h.session, std::move(said)));
  }
  return games;
}

TEST(SittingUndo, ContinuingUndoesAsFarAsTheSittingItselfCould) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> before;  // in the saves folder, before the sitting
    std::function<void(Played&)> play;
    std::size_t steps;  // how many games undo brings back after continuing
  } cases[] = {
      {"one command", {}, [](Played& p) { p.Type(u"свистеть"); }, 1},
      {"three commands, the last taken back",
       {},
       [](Played& p) {
         for (int i = 0; i < 3; ++i) p.Type(u"свистеть");
         p.Undo();
       },
       2},
      {"a restart between two commands",
       {},
       [](Played& p) {
         p.Type(u"свистеть");
         p.Restart();
         p.Type(u"свистеть");
       },
       2},
      {"a restore before the first command",
       {},
       [](Played& p) {
         Harness other;
         other.Load(kCabin);
         other.Type(u"свистеть");
         other.Type(u"свистеть");
         const fs::path save = p.sittings.Own().parent_path() / "mine.json";
         ASSERT_EQ(SaveGame(other.session, save), u"");
         ASSERT_EQ(RestoreGame(p.h.session, save), u"");
         p.Keep();
         p.Type(u"свистеть");
       },
       2},
      {"the ending taken back",
       {},
       [](Played& p) {
         p.Type(u"свистеть");
         p.Type(u"упасть");
         ASSERT_FALSE(fs::exists(p.sittings.Own()));
         p.Undo();
       },
       1},
      {"a restart after the ending",
       {},
       [](Played& p) {
         p.Type(u"свистеть");
         p.Type(u"упасть");
         p.Restart();
         p.Type(u"свистеть");
       },
       2},
      {"more commands than the undo file keeps",
       {},
       [](Played& p) {
         for (std::size_t i = 0; i < kUndoKeptInFile + 2; ++i) p.Type(u"свистеть");
       },
       kUndoKeptInFile},
      {"a sitting continued, then a command",
       [](const fs::path& folder) { Played(folder).Type(u"свистеть"); },
       [](Played& p) {
         p.ContinueNewest();
         p.Type(u"свистеть");
       },
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Seen> itsOwn;
    {
      TempFolder folder;
      if (c.before) c.before(folder.path);
      Played running(folder.path);
      c.play(running);
      itsOwn = UndoneGames(running, false);
    }
    if (itsOwn.size() < c.steps) {
      ADD_FAILURE() << "the sitting itself undoes only " << itsOwn.size() << " games";
      continue;
    }
    TempFolder folder;
    if (c.before) c.before(folder.path);
    {
      Played closed(folder.path);
      c.play(closed);
    }
    Played next(folder.path);
    next.ContinueNewest();
    EXPECT_EQ(UndoneGames(next, false, c.steps),
              std::vector<Seen>(itsOwn.begin(), itsOwn.begin() + static_cast<long>(c.steps)));
    // Then the game the continuing replaced, this sitting's opening; then nothing.
    EXPECT_EQ(UndoAndTell(next.h.session).text,
              u"Игра снова такая, какой была до восстановления или начала заново.");
    EXPECT_EQ(SeenIn(next.h.session).commands, 0);
    EXPECT_EQ(UndoAndTell(next.h.session).text, u"Отменять нечего.");
  }
}

// Undo that takes a continuing back brings back the sitting's own game into its own file:
// that file's undo history stays with it, for a later sitting to step back through.
TEST(SittingUndo, AGameUndoBringsBackToItsFileKeepsThatFilesHistory) {
  TempFolder folder;
  Played(folder.path).Type(u"свистеть");
  fs::path own;
  {
    Played sitting(folder.path);
    sitting.Type(u"свистеть");
    sitting.Type(u"свистеть");
    sitting.ContinueNewest();
    sitting.Undo();  // the continued sitting's command
    sitting.Undo();  // the continuing
    ASSERT_EQ(sitting.h.session.CommandsAnswered(), 2);
    own = sitting.sittings.Own();
  }
  Played next(folder.path);
  const std::vector<Sitting> earlier = next.sittings.List();
  ASSERT_FALSE(earlier.empty());
  ASSERT_EQ(earlier.front().file, own);
  next.ContinueNewest();
  const std::vector<Seen> undone = UndoneGames(next, true);
  ASSERT_EQ(undone.size(), 2u);
  EXPECT_EQ(undone[0].commands, 1);
  EXPECT_EQ(undone[1].commands, 0);
}

// An undo file written before it began with the game at the sitting's start holds only the
// games before its later commands: it still loads, and undo steps back through those.
TEST(SittingUndo, AnUndoFileWithoutTheSittingsStartStillLoads) {
  TempFolder folder;
  const std::string digest = ScriptDigest(Cp1251(kCabin));
  {
    Harness h;
    h.Load(kCabin);
    h.Type(u"свистеть");
    const std::string afterOne = SaveGameText(h.session);
    h.Type(u"свистеть");
    Sittings sittings(folder.path, kGame, digest);
    ASSERT_EQ(sittings.Autosave(h.session), u"");
    std::ofstream(sittings.Own().string() + ".undo", std::ios::binary) << afterOne.size() << "\n"
                                                                       << afterOne;
  }
  Played next(folder.path);
  next.ContinueNewest();
  ASSERT_EQ(next.h.session.CommandsAnswered(), 2);
  const std::vector<Seen> undone = UndoneGames(next, true);
  ASSERT_EQ(undone.size(), 1u);
  EXPECT_EQ(undone[0].commands, 1);
}

}  // namespace
}  // namespace talewisp::testing
