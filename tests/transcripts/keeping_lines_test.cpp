// The "~~" lines of interactive play: which lines they are, and what each does to the game.
#include "term/keeping_lines.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../unit/temp_folder.h"
#include "console/game_session.h"
#include "term/batch_screen.h"
#include "term/term_window.h"
#include "text/cp1251.h"

namespace talewisp::term {
namespace {

namespace fs = std::filesystem;

// The two tildes must be the first two characters and stand together: a leading space or a gap
// between them makes the line an ordinary one, while a bare "~~" already counts.
TEST(KeepingLines, OnlyLinesThatBeginWithTwoTildes) {
  const std::vector<std::pair<std::u16string, bool>> cases = {
      {u"~~", true},       {u"~~save", true}, {u"~~сохранить x", true}, {u"~quit", false},
      {u" ~~save", false}, {u"~ ~", false},   {u"осм", false},          {u"", false},
  };
  for (const auto& [line, keeping] : cases) EXPECT_EQ(IsKeepingLine(line), keeping);
}

// A game in the terminal's window, its streams thrown away.
struct Game {
  Game() : screen(null.get(), null.get()), window(screen), session(window) {
    session.KeepUndo();
    session.LoadScript(*EncodeCp1251(
        u"item Ключ\r\n+func взять #,pickup Ключ | pn Взяли.\r\nroom hall\r\n+item Ключ\r\n"
        u"done\r\nsetroom hall\r\nwait\r\n"));
  }
  // The line goes through the window's input box and is submitted as the box holds it, so the
  // session gets what the window made of it, not the argument itself.
  void Type(std::u16string_view line) {
    window.TypeLine(line);
    session.Submit(window.BoxText());
  }
  // Ключ is the only item the script declares, and its slot in the inventory is 1.
  bool Carried() const { return session.world().Inventory[1] == kTrue; }

  // Declared first because the screen is built from its raw pointer; members are destroyed in
  // reverse order, so the stream closes only after the session, window and screen are gone.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> null{std::fopen("/dev/null", "w"), &std::fclose};
  BatchScreen screen;
  TermWindow window;
  GameSession session;
  Sittings sittings{{}, "game.teg"};  // keeps no autosave
};

// One session runs through all the steps, so each check relies on the state left by the one
// before; inserting or reordering a line changes what a later undo takes back.
TEST(KeepingLines, SaveRestoreUndoAndRestart) {
  testing::TempFolder folder;
  const fs::path byDefault = folder.path / "game.save.json";
  Game game;
  game.Type(u"взять ключ");
  ASSERT_TRUE(game.Carried());

  const KeepingReply saved = RunKeepingLine(game.session, u"~~сохранить", byDefault, game.sittings);
  EXPECT_FALSE(saved.failed);
  EXPECT_TRUE(fs::exists(byDefault));

  // Saving adds no undo step: the undo right after it takes back the player's command.
  const KeepingReply undone = RunKeepingLine(game.session, u"~~undo", byDefault, game.sittings);
  EXPECT_FALSE(undone.failed);
  EXPECT_EQ(undone.text, u"Отменена команда «взять ключ».");
  EXPECT_FALSE(game.Carried());
  EXPECT_TRUE(RunKeepingLine(game.session, u"~~отменить", byDefault, game.sittings)
                  .failed);  // nothing left

  EXPECT_FALSE(RunKeepingLine(game.session, u"~~restore", byDefault, game.sittings).failed);
  EXPECT_TRUE(game.Carried());

  // A restore that fails must leave the running game alone, so the key is still carried. The two
  // spaces before the path are skipped, not taken as part of it.
  const KeepingReply missing =
      RunKeepingLine(game.session, u"~~загрузить  " + (folder.path / "nothing.json").u16string(),
                     byDefault, game.sittings);
  EXPECT_TRUE(missing.failed);
  EXPECT_TRUE(game.Carried());

  const fs::path named = folder.path / "named.json";
  EXPECT_FALSE(
      RunKeepingLine(game.session, u"~~save " + named.u16string(), byDefault, game.sittings)
          .failed);
  EXPECT_TRUE(fs::exists(named));

  EXPECT_FALSE(RunKeepingLine(game.session, u"~~заново", byDefault, game.sittings).failed);
  EXPECT_FALSE(game.Carried());
  // Restarting and restoring are taken back like a command, and undo says which it took back.
  const KeepingReply restartUndone =
      RunKeepingLine(game.session, u"~~undo", byDefault, game.sittings);
  EXPECT_FALSE(restartUndone.failed);
  EXPECT_EQ(restartUndone.text,
            u"Игра снова такая, какой была до восстановления или начала заново.");
  EXPECT_TRUE(game.Carried());
  // Restart drops the key, restore brings it back from the default save, and one undo returns to
  // the restarted game, where no command has been answered yet, hence the count of 0.
  EXPECT_FALSE(RunKeepingLine(game.session, u"~~заново", byDefault, game.sittings).failed);
  EXPECT_FALSE(RunKeepingLine(game.session, u"~~restore", byDefault, game.sittings).failed);
  EXPECT_TRUE(game.Carried());
  EXPECT_FALSE(RunKeepingLine(game.session, u"~~undo", byDefault, game.sittings).failed);
  EXPECT_FALSE(game.Carried());
  EXPECT_EQ(game.session.CommandsAnswered(), 0);
}

// The words are case-sensitive, so "~~SAVE" gets the list like any unknown word, and that reply is
// not a failure.
TEST(KeepingLines, AnUnknownWordListsTheCommandsAndChangesNothing) {
  Game game;
  game.Type(u"взять ключ");
  for (const std::u16string line : {u"~~", u"~~помощь", u"~~SAVE"}) {
    const KeepingReply reply = RunKeepingLine(game.session, line, "unused.json", game.sittings);
    EXPECT_FALSE(reply.failed);
    EXPECT_NE(reply.text.find(u"~~сохранить"), std::u16string::npos);
    EXPECT_TRUE(game.Carried());
    EXPECT_TRUE(game.session.CanUndo());
  }
  // Would exist in the working directory had "~~SAVE" been run as a save.
  EXPECT_FALSE(fs::exists("unused.json"));
}

}  // namespace
}  // namespace talewisp::term
