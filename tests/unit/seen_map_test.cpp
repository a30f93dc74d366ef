// The player's map: the rooms seen and the ways gone, and nothing else.
#include "game/seen_map.h"

#include <gtest/gtest.h>

namespace talewisp::testing {
namespace {

// Room 1 has a title, room 2 is dark and room 3 has only a text. The constructor notes nothing, so
// each test first notes the starting room itself.
struct MapWorld {
  MapWorld() {
    world.Rooms[1].Title = u"Двор";
    world.Rooms[2].Text = u"Сырая пещера под скалой, пол покрыт пылью. Здесь темно.";
    world.Rooms[2].Dark = kTrue;
    world.Rooms[3].Text = u"Берег.";
    world.CurRoom = 1;
  }
  void Go(std::int16_t to, std::u16string_view line) {
    // The old room must be read before CurRoom is overwritten, because NoteWhereThePlayerIs takes
    // the new room from the world.
    const std::int16_t from = world.CurRoom;
    world.CurRoom = to;
    NoteWhereThePlayerIs(map, world, from, line);
  }
  World world;
  SeenMap map;
};

TEST(SeenMap, NamesTheRoomsSeenAndTheWaysGone) {
  MapWorld m;
  NoteWhereThePlayerIs(m.map, m.world, m.world.CurRoom, u"");
  m.Go(3, u"ю");
  m.Go(1, u"с");
  m.Go(3, u"ю");  // a way already known is kept once
  // Three moves leave two ways, since the third repeats 1 to 3 by "ю". Rooms stand in the order
  // first seen.
  ASSERT_EQ(m.map.rooms.size(), 2u);
  EXPECT_EQ(m.map.rooms[0], (SeenRoom{1, u"Двор"}));
  EXPECT_EQ(m.map.rooms[1], (SeenRoom{3, u"Берег"}));
  ASSERT_EQ(m.map.ways.size(), 2u);
  EXPECT_EQ(m.map.ways[0], (SeenWay{1, 3, u"ю"}));
  EXPECT_EQ(m.map.ways[1], (SeenWay{3, 1, u"с"}));
}

TEST(SeenMap, ADarkRoomIsUnnamedUntilItIsSeenLit) {
  MapWorld m;
  NoteWhereThePlayerIs(m.map, m.world, 1, u"");
  m.Go(2, u"вниз");
  // The dark room is in the map already; only its shown name is withheld.
  EXPECT_EQ(ShownName(m.map.rooms[1]), u"Тёмное место");
  m.world.Rooms[2].Dark = kFalse;  // the player lights the lamp
  // From and current room are both 2 here, so the call renames the entry and adds no way.
  NoteWhereThePlayerIs(m.map, m.world, 2, u"зажечь лампу");
  EXPECT_EQ(ShownName(m.map.rooms[1]), u"Сырая пещера под скалой…");
  EXPECT_EQ(m.map.ways.size(), 1u) << "a line that did not move the player is no way";
}

TEST(SeenMap, ALineThatMovesNowhereOrWithoutALineAddsNoWay) {
  MapWorld m;
  NoteWhereThePlayerIs(m.map, m.world, 1, u"");
  m.Go(1, u"ждать");
  EXPECT_TRUE(m.map.ways.empty());
  m.Go(3, u"");  // a move that no typed line made (a restore, a restart)
  EXPECT_TRUE(m.map.ways.empty());
  EXPECT_EQ(m.map.rooms.size(), 2u);
}

// "…" marks text left out. The comma ends the name in the cave's case but not after "Комната", and
// a text of blanks alone gets a placeholder.
TEST(SeenMap, NamesARoomByItsTextsFirstWordsWithPunctuationOnce) {
  const struct {
    std::u16string_view text;
    std::u16string_view name;
  } cases[] = {
      {u"Берег.", u"Берег"},
      {u"Старая мельница. Колесо стоит.", u"Старая мельница…"},
      {u"Сырая пещера под скалой, пол покрыт пылью.", u"Сырая пещера под скалой…"},
      {u"Комната, пыльная.", u"Комната, пыльная"},
      {u"  \r\n", u"Место без названия"},
  };
  for (const auto& c : cases) {
    // Only Text is set, as a title would be used as the name instead.
    Room room;
    room.Text = c.text;
    EXPECT_EQ(SeenRoomName(room), c.name);
  }
}

}  // namespace
}  // namespace talewisp::testing
