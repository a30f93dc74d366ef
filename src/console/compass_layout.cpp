#include "console/compass_layout.h"

#include <algorithm>
#include <array>
#include <utility>

#include "text/case_fold.h"

namespace talewisp {
namespace {

struct StepWord {
  std::u16string_view word;
  CompassStep step;
};

// The movement letters and the words a player or an author writes for the same ways.
constexpr std::array<StepWord, 22> kStepWords = {{
    {u"с", CompassStep::North},      {u"север", CompassStep::North},
    {u"вперёд", CompassStep::North}, {u"вперед", CompassStep::North},
    {u"ю", CompassStep::South},      {u"юг", CompassStep::South},
    {u"назад", CompassStep::South},  {u"в", CompassStep::East},
    {u"восток", CompassStep::East},  {u"з", CompassStep::West},
    {u"запад", CompassStep::West},   {u"вверх", CompassStep::Up},
    {u"наверх", CompassStep::Up},    {u"вниз", CompassStep::Down},
    {u"сев", CompassStep::North},    {u"вост", CompassStep::East},
    {u"зап", CompassStep::West},     {u"северу", CompassStep::North},
    {u"югу", CompassStep::South},    {u"востоку", CompassStep::East},
    {u"западу", CompassStep::West},  {u"подняться", CompassStep::Up},
}};

CompassStep StepOfWord(std::u16string_view word) {
  for (const StepWord& entry : kStepWords) {
    if (entry.word == word) return entry.step;
  }
  return CompassStep::Beside;
}

std::u16string_view Trimmed(std::u16string_view text) {
  const auto first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  const auto last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

using Cell = std::pair<int, int>;

// The cells of the rooms placed so far: a map holds at most a few hundred rooms, so looking
// through them serves.
struct TakenCells {
  const std::vector<CompassPlace>& places;
  const std::vector<int>& placed;  // in the order placed
  bool count(Cell cell) const {
    for (const int room : placed) {
      const CompassPlace& p = places[static_cast<std::size_t>(room)];
      if (p.x == cell.first && p.y == cell.second) return true;
    }
    return false;
  }
};

Cell Offset(CompassStep step) {
  switch (step) {
    case CompassStep::North: return {0, 1};
    case CompassStep::South: return {0, -1};
    case CompassStep::East: return {1, 0};
    case CompassStep::West: return {-1, 0};
    case CompassStep::Up: return {1, 1};
    case CompassStep::Down: return {-1, -1};
    case CompassStep::Beside: break;
  }
  return {1, -1};
}

// The nearest free cell from `from` in the way's direction: along it while cells are taken,
// and for a way without a direction, round `from` ring by ring.
Cell FreeCell(const TakenCells& taken, Cell from, CompassStep step) {
  const Cell d = Offset(step);
  if (step != CompassStep::Beside) {
    Cell cell{from.first + d.first, from.second + d.second};
    while (taken.count(cell)) cell = {cell.first + d.first, cell.second + d.second};
    return cell;
  }
  for (int ring = 1;; ++ring) {
    // Clockwise from the south-east corner, so the first choice is the diagonal step aside.
    for (int i = 0; i < 8 * ring; ++i) {
      const int side = i / (2 * ring), along = i % (2 * ring);
      Cell cell = from;
      switch (side) {
        case 0: cell = {from.first + ring - along, from.second - ring}; break;
        case 1: cell = {from.first - ring, from.second - ring + along}; break;
        case 2: cell = {from.first - ring + along, from.second + ring}; break;
        default: cell = {from.first + ring, from.second + ring - along}; break;
      }
      if (!taken.count(cell)) return cell;
    }
  }
}

}  // namespace

CompassStep StepOfWay(std::u16string_view name) {
  const std::u16string folded = ToLower(Trimmed(name));
  const std::u16string_view line = folded;
  const CompassStep whole = StepOfWord(line);
  if (whole != CompassStep::Beside) return whole;
  // «идти на север», «пойти вниз»: the last word, when it is a compass word of two or more
  // letters (a lone «в» or «с» at the end of a longer line is a preposition).
  const auto blank = line.find_last_of(u' ');
  if (blank == std::u16string_view::npos) return CompassStep::Beside;
  const std::u16string_view last = line.substr(blank + 1);
  return last.size() > 1 ? StepOfWord(last) : CompassStep::Beside;
}

std::vector<CompassPlace> LayOutCompass(int roomCount, int first,
                                        std::span<const CompassWay> ways) {
  std::vector<CompassPlace> places(static_cast<std::size_t>(std::max(roomCount, 0)));
  if (places.empty()) return places;
  // The rooms in the order placed; read breadth first from each group's first room, so it is
  // also the queue of rooms whose ways are still to follow.
  std::vector<int> placed;
  std::vector<int> isPlaced(places.size(), 0);
  const TakenCells taken{places, placed};
  int eastEdge = 0;
  const auto place = [&](int room, Cell cell) {
    places[static_cast<std::size_t>(room)] = {cell.first, cell.second};
    isPlaced[static_cast<std::size_t>(room)] = 1;
    placed.push_back(room);
    eastEdge = std::max(eastEdge, cell.first);
  };
  const auto spread = [&](std::size_t next) {
    for (; next < placed.size(); ++next) {
      const int room = placed[next];
      for (const CompassWay& way : ways) {
        if (way.from != room || way.to < 0 || way.to >= roomCount) continue;
        if (isPlaced[static_cast<std::size_t>(way.to)]) continue;
        const CompassPlace here = places[static_cast<std::size_t>(room)];
        place(way.to, FreeCell(taken, {here.x, here.y}, StepOfWay(way.name)));
      }
    }
  };
  place(first >= 0 && first < roomCount ? first : 0, {0, 0});
  spread(0);
  for (int room = 0; room < roomCount; ++room) {
    if (isPlaced[static_cast<std::size_t>(room)]) continue;
    Cell cell{eastEdge + 2, 0};
    while (taken.count(cell)) ++cell.second;
    const std::size_t group = placed.size();
    place(room, cell);
    spread(group);
  }
  return places;
}

}  // namespace talewisp
