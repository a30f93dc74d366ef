// The player's map as a game keeps it: through moves, undo, saves and restarts.
#include <gtest/gtest.h>

#include "console/saved_game.h"
#include "game/seen_map.h"
#include "harness.h"
#include "text/utf8.h"

namespace talewisp::testing {
namespace {

// A yard, a garden north of it and a cellar below it that is dark until the lamp is lit.
const std::initializer_list<std::u16string_view> kYard = {
    u"room двор",
    u"+title Двор",
    u"+text Вы во дворе.",
    u"+func с;на север,setroom сад",
    u"+func вниз,setroom подвал",
    u"done",
    u"room сад",
    u"+text Старый сад. Яблони цветут.",
    u"+func ю,setroom двор",
    u"done",
    u"room подвал",
    u"dark 1",
    u"+text Сырой подвал.",
    u"+func вверх,setroom двор",
    u"+func зажечь лампу,room подвал | dark 0 | done | pn Светло.",
    u"done",
    u"setroom двор",
    u"wait",
};

// Loads kYard and turns undo on. Map() writes the session's rooms first and its ways after them,
// each in stored order, so one string comparison checks names, order and the absence of extra
// entries.
struct MapGame : Harness {
  MapGame() {
    Load(kYard);
    session.KeepUndo();
  }
  // The map as "room name" lines and "from -line-> to" lines.
  std::u16string Map() const {
    std::u16string text;
    for (const SeenRoom& r : session.Seen().rooms) {
      text += std::u16string(ShownName(r));
      text += u'\n';
    }
    for (const SeenWay& w : session.Seen().ways) {
      text += Name(w.from) + u" -" + w.line + u"-> " + Name(w.to) + u'\n';
    }
    return text;
  }
  // Looks a room number up among the seen rooms. A way whose end the map doesn't hold would print
  // "?" and so fail the comparison.
  std::u16string Name(std::int16_t room) const {
    for (const SeenRoom& r : session.Seen().rooms)
      if (r.room == room) return std::u16string(ShownName(r));
    return u"?";
  }
};

TEST(SeenMapSession, NamesTheRoomsSeenAndTheWaysTakenAndNothingElse) {
  MapGame game;
  EXPECT_EQ(game.Map(), u"Двор\n") << "the room the game starts in";
  game.Type(u"на север");
  // Looking around leaves the player in the garden, so this line must not turn up among the ways
  // below.
  game.Type(u"осм");
  game.Type(u"ю");
  game.Type(u"вниз");
  // A way keeps the words typed: "на север" here, though "с" runs the same function. The garden
  // has no title and is named from its text, with "…" because a second sentence follows.
  EXPECT_EQ(game.Map(),
            u"Двор\nСтарый сад…\nТёмное место\n"
            u"Двор -на север-> Старый сад…\nСтарый сад… -ю-> Двор\nДвор -вниз-> Тёмное место\n");
  // The lamp sets dark to 0 without moving the player, so the entry already in the map must change
  // its name in place.
  game.Type(u"зажечь лампу");
  EXPECT_EQ(game.Name(game.world().CurRoom), u"Сырой подвал");
}

TEST(SeenMapSession, UndoTakesBackWhatACommandAddedAndARestartStartsAnew) {
  MapGame game;
  game.Type(u"вниз");
  game.Type(u"зажечь лампу");
  const std::u16string lit = game.Map();
  game.Type(u"вверх");
  ASSERT_TRUE(game.session.Undo());
  EXPECT_EQ(game.Map(), lit);
  ASSERT_TRUE(game.session.Undo());
  // The second undo takes back the lamp, which had added no room or way: only the cellar's name
  // returns to the dark one. The third then removes the cellar and the way to it.
  EXPECT_EQ(game.Map(), u"Двор\nТёмное место\nДвор -вниз-> Тёмное место\n");
  ASSERT_TRUE(game.session.Undo());
  EXPECT_EQ(game.Map(), u"Двор\n");
  game.Type(u"с");
  game.session.Restart();
  EXPECT_EQ(game.Map(), u"Двор\n");
  ASSERT_TRUE(game.session.Undo()) << "the restart is taken back with its map";
  EXPECT_EQ(game.Map(), u"Двор\nСтарый сад…\nДвор -с-> Старый сад…\n");
}

TEST(SeenMapSession, ASavedGameKeepsTheMapAndAnOlderSaveRestoresWithAnEmptyOne) {
  MapGame game;
  game.Type(u"с");
  game.Type(u"ю");
  const std::u16string map = game.Map();
  const std::string saved = SaveGameText(game.session);
  // The restart cuts the running map down to the yard, so the equality below can hold only if the
  // map came out of the saved text.
  game.session.Restart();
  ASSERT_EQ(RestoreGameText(game.session, saved), u"");
  EXPECT_EQ(game.Map(), map);

  // A save written before the map was kept has no "seen".
  std::string older = saved;
  const auto at = older.find("\"seen\"");
  ASSERT_NE(at, std::string::npos);
  const auto end = older.find("\"summary\"", at);
  ASSERT_NE(end, std::string::npos);
  // Cuts from the "seen" key up to the "summary" key, so the value and the comma after it go too
  // and the rest still parses. This relies on "summary" directly following "seen" in the save.
  older.erase(at, end - at);
  ASSERT_EQ(RestoreGameText(game.session, older), u"");
  EXPECT_TRUE(game.session.Seen().rooms.empty());
  EXPECT_TRUE(game.session.Seen().ways.empty());
  // The save was made in the yard, but the emptied map doesn't hold the yard, so this move adds
  // the garden and no way.
  game.Type(u"с");
  EXPECT_EQ(game.Map(), u"Старый сад…\n") << "the map starts again from where the player is";
}

TEST(SeenMapSession, ADamagedMapIsRefusedWithWhereItIsWrong) {
  MapGame game;
  game.Type(u"с");
  std::string saved = SaveGameText(game.session);
  const auto at = saved.find("\"from\"");
  ASSERT_NE(at, std::string::npos);
  // Renames one key and leaves the JSON well formed. The single command made a single way, hence
  // index 0 in the refusal.
  saved.replace(at, 6, "\"frm\"");
  const std::u16string refusal = RestoreGameText(game.session, saved);
  EXPECT_NE(refusal.find(u"seen.ways[0]"), std::u16string::npos) << Utf16ToUtf8(refusal);
}

}  // namespace
}  // namespace talewisp::testing
