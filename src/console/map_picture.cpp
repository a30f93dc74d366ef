#include "console/map_picture.h"

namespace talewisp {
namespace {

int IndexOf(const SeenMap& map, std::int16_t room) {
  for (std::size_t i = 0; i < map.rooms.size(); ++i)
    if (map.rooms[i].room == room) return static_cast<int>(i);
  return -1;
}

}  // namespace

MapPicture PictureOfSeenMap(const SeenMap& map, std::int16_t current) {
  MapPicture picture;
  std::vector<CompassWay> ways;
  for (const SeenWay& way : map.ways) {
    const int from = IndexOf(map, way.from), to = IndexOf(map, way.to);
    if (from < 0 || to < 0) continue;
    ways.push_back({from, to, way.line});
    picture.ways.push_back({from, to, way.line, StepOfWay(way.line)});
  }
  const std::vector<CompassPlace> places =
      LayOutCompass(static_cast<int>(map.rooms.size()), 0, ways);
  for (std::size_t i = 0; i < map.rooms.size(); ++i) {
    const SeenRoom& room = map.rooms[i];
    picture.rooms.push_back(
        {room.room, std::u16string(ShownName(room)), places[i], room.room == current});
  }
  return picture;
}

}  // namespace talewisp
