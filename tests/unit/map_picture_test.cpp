// The player's map as the page receives it: laid out, and written as JSON whatever the names.
#include "console/map_picture.h"

#include <gtest/gtest.h>

namespace talewisp::testing {
namespace {

TEST(MapPicture, LaysOutTheSeenMapAndWritesItAsJson) {
  SeenMap map;
  map.rooms = {{3, u"Двор"}, {5, u""}, {7, u"Зал \"Б\"\\\r"}};
  map.ways = {{3, 5, u"ю"}, {5, 7, u"вверх"}, {7, 9, u"с"}};  // room 9 was never seen
  const MapPicture picture = PictureOfSeenMap(map, 5);
  ASSERT_EQ(picture.rooms.size(), 3u);
  EXPECT_EQ(picture.rooms[1].name, u"Тёмное место");
  EXPECT_TRUE(picture.rooms[1].current);
  EXPECT_EQ(picture.rooms[1].place, (CompassPlace{0, -1}));
  EXPECT_EQ(picture.rooms[2].place, (CompassPlace{1, 0})) << "up: a step aside";
  ASSERT_EQ(picture.ways.size(), 2u) << "a way to a room not seen is not drawn";
  EXPECT_EQ(MapPictureJson(picture),
            "{\"rooms\":[{\"name\":\"Двор\",\"x\":0,\"y\":0,\"current\":false},"
            "{\"name\":\"Тёмное место\",\"x\":0,\"y\":-1,\"current\":true},"
            "{\"name\":\"Зал \\\"Б\\\"\\\\\\u000d\",\"x\":1,\"y\":0,\"current\":false}],"
            "\"ways\":[{\"from\":0,\"to\":1,\"line\":\"ю\",\"step\":\"south\"},"
            "{\"from\":1,\"to\":2,\"line\":\"вверх\",\"step\":\"up\"}]}");
}

}  // namespace
}  // namespace talewisp::testing
