// The autosaves of a game's sittings: each sitting keeps its own, the newest few stay, and
// nothing else in the saves folder is touched.
#include "console/sittings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "console/saved_game.h"
#include "harness.h"
#include "temp_folder.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

namespace fs = std::filesystem;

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
    const Sittings sitting(saves, "/games/hut.teg");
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
  const Sittings sitting(folder.path, "hut.teg");
  ASSERT_EQ(sitting.Autosave(h.session), u"");
  ASSERT_EQ(sitting.List(true).size(), 1u);
  EXPECT_TRUE(sitting.List().empty());  // its own is no earlier sitting
  sitting.Forget();
  EXPECT_TRUE(sitting.List(true).empty());
}

TEST(Sittings, ALineNamesTheRoomTheCommandsAndTheTime) {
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
  const Sittings good(folder.path, "/games/hut.teg");
  ASSERT_EQ(good.Autosave(h.session), u"");
  const std::string prefix =
      good.Own().filename().string().substr(0, good.Own().filename().string().find('.'));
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
  EXPECT_EQ(listed[0].file, good.Own());
  EXPECT_EQ(listed[0].summary.commands, 1);
  for (const auto& c : cases) EXPECT_TRUE(fs::exists(folder.path / (prefix + std::string(c.name))));
}

TEST(Sittings, NoFolderKeepsNothing) {
  Harness h;
  h.Load(kHut);
  h.Type(u"ждать");
  const Sittings none({}, "hut.teg");
  EXPECT_FALSE(none.Keeps());
  EXPECT_EQ(none.Autosave(h.session), u"");
  EXPECT_TRUE(none.List().empty());
}

}  // namespace
}  // namespace talewisp::testing
