// A saved game written against the script's opening holds what the game changed, not the
// script's own texts, and restores as the whole file does; a whole file still restores there.
#include <gtest/gtest.h>

#include <string>

#include "console/saved_game.h"
#include "harness.h"

namespace talewisp::testing {
namespace {

// A long text of a room the player never sees stands for a big game's texts, which a compact
// save leaves out.
std::u16string Tower() {
  return Script({
      u"item Лампа",
      u"+text Медная лампа.",
      u"+func взять #,pickup Лампа | pn Взяли.",
      u"room cellar",
      u"+text " + std::u16string(4000, u'ж'),
      u"done",
      u"room tower",
      u"+text Башня.",
      u"+item Лампа",
      u"+func вверх,setroom top",
      u"done",
      u"room top",
      u"+text Верх башни.",
      u"done",
      u"globalfunc счёт,set ходы=5 | pn Пять.",
      u"globalfunc учить,globalfunc новое,pn Новое.",
      u"setroom tower",
      u"wait",
  });
}

struct Opened : Harness {
  explicit Opened(bool opening)
      : Harness(SessionOptions{.undoDepth = kUndoDepth, .keepOpening = opening, .scriptName = {}}) {
    Load(Tower());
  }
};

TEST(CompactSave, HoldsWhatChangedAndRestoresAsTheWholeFileDoes) {
  Opened played(true);
  for (const auto* line : {u"взять лампа", u"счёт", u"учить", u"вверх"}) played.Type(line);
  const std::string compact = CompactSaveGameText(played.session);
  const std::string whole = SaveGameText(played.session);
  EXPECT_NE(compact.find("\"base\": \"opening\""), std::string::npos);
  EXPECT_EQ(compact.find("жжжжжжжж"), std::string::npos);
  EXPECT_LT(compact.size() * 2, whole.size()) << "the room's long text stays out";

  Opened fromCompact(true);
  ASSERT_EQ(RestoreGameText(fromCompact.session, compact), u"");
  Opened fromWhole(true);
  ASSERT_EQ(RestoreGameText(fromWhole.session, whole), u"");  // an old, whole save still restores
  EXPECT_TRUE(fromCompact.world() == fromWhole.world());
  EXPECT_TRUE(fromCompact.world() == played.world());
  EXPECT_EQ(fromCompact.window.output, played.window.output);
  EXPECT_EQ(fromCompact.Answer(u"новое"), played.Answer(u"новое"));
}

TEST(CompactSave, ElsewhereItIsRefusedAndTheWholeFileIsMadeFromIt) {
  Opened played(true);
  played.Type(u"взять лампа");
  const std::string compact = CompactSaveGameText(played.session);
  Opened noOpening(false);
  const std::u16string refused = RestoreGameText(noOpening.session, compact);
  EXPECT_NE(refused.find(u"только на странице игры"), std::u16string::npos);
  EXPECT_EQ(noOpening.world().Inventory[1], kFalse);  // the game stays as it was

  const std::string whole = FullSavedGameText(played.session, compact);
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(whole.find("\"base\""), std::string::npos);
  ASSERT_EQ(RestoreGameText(noOpening.session, whole), u"");
  EXPECT_TRUE(noOpening.world() == played.world());
  EXPECT_TRUE(FullSavedGameText(played.session, "{}").empty());
}

}  // namespace
}  // namespace talewisp::testing
