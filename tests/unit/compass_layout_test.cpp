// The compass layout: rooms placed as a player draws them, north up.
#include "console/compass_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace talewisp::testing {
namespace {

TEST(CompassLayout, ReadsTheStepOfAWayFromItsLettersAndWords) {
  const struct {
    std::u16string_view name;
    CompassStep step;
  } cases[] = {
      {u"с", CompassStep::North},
      {u"ю", CompassStep::South},
      {u"в", CompassStep::East},
      {u"з", CompassStep::West},
      {u"вверх", CompassStep::Up},
      {u"вниз", CompassStep::Down},
      {u"Север", CompassStep::North},
      {u"идти на восток", CompassStep::East},
      {u" з ", CompassStep::West},
      {u"войти в", CompassStep::Beside},
      {u"открыть дверь", CompassStep::Beside},
      {u"", CompassStep::Beside},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(StepOfWay(cases[i].name), cases[i].step) << "case " << i;
  }
}

TEST(CompassLayout, PutsEachRoomWhereItsWaySays) {
  // 0 is the start; 1 north of it, 2 east, 3 south, 4 west, 5 up (a step aside).
  const std::vector<CompassWay> ways = {
      {0, 1, u"с"}, {0, 2, u"в"}, {0, 3, u"ю"}, {0, 4, u"з"}, {0, 5, u"вверх"},
  };
  const auto places = LayOutCompass(6, 0, ways);
  ASSERT_EQ(places.size(), 6u);
  EXPECT_EQ(places[0], (CompassPlace{0, 0}));
  EXPECT_EQ(places[1], (CompassPlace{0, 1}));
  EXPECT_EQ(places[2], (CompassPlace{1, 0}));
  EXPECT_EQ(places[3], (CompassPlace{0, -1}));
  EXPECT_EQ(places[4], (CompassPlace{-1, 0}));
  EXPECT_EQ(places[5], (CompassPlace{1, 1}));
}

TEST(CompassLayout, MovesApartRoomsThatWouldOverlapAndPlacesEveryRoomOnce) {
  // Two rooms reached north of the start (the second through another name), a loop back, a
  // way without a direction, and a room that no way reaches.
  const std::vector<CompassWay> ways = {
      {0, 1, u"с"}, {0, 2, u"север"}, {1, 0, u"ю"}, {2, 3, u"открыть дверь"},
      {3, 1, u"с"}, {1, 4, u"з"},     {4, 0, u"в"},
  };
  const auto places = LayOutCompass(6, 0, ways);
  std::set<std::pair<int, int>> cells;
  for (const CompassPlace& p : places) cells.insert({p.x, p.y});
  EXPECT_EQ(cells.size(), places.size()) << "two rooms share a cell";
  EXPECT_EQ(places[1], (CompassPlace{0, 1}));
  EXPECT_EQ(places[2], (CompassPlace{0, 2})) << "moved on north past the taken cell";
  EXPECT_EQ(places[4], (CompassPlace{-1, 1}));
  // The unreached room stands east of everything else.
  for (int room = 0; room < 5; ++room) EXPECT_GT(places[5].x, places[room].x);
  // Deterministic: the same ways give the same places.
  EXPECT_EQ(LayOutCompass(6, 0, ways), places);
}

TEST(CompassLayout, IgnoresWaysToRoomsOutsideTheLayout) {
  const std::vector<CompassWay> ways = {{0, 7, u"с"}, {-1, 0, u"с"}, {0, 1, u"ю"}};
  const auto places = LayOutCompass(2, 5, ways);  // a first room out of range starts at 0
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0], (CompassPlace{0, 0}));
  EXPECT_EQ(places[1], (CompassPlace{0, -1}));
  EXPECT_TRUE(LayOutCompass(0, 0, ways).empty());
}

}  // namespace
}  // namespace talewisp::testing
