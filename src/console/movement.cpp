#include "console/movement.h"

#include "game/output.h"
#include "script/sequences.h"

namespace talewisp {

bool TryToMove(Game& g, std::u16string direction) {
  World& w = g.world;
  const Room& room = w.Rooms[w.CurRoom];
  if (room.Lie == kTrue) {
    AddLine(g, u"Сначала встаньте!");
    return false;
  }
  for (auto& word : w.Words) word.clear();
  std::u16string body;
  FunctionPlace place;
  for (int f = 0; f <= kMaxFuncSlot; ++f) {
    for (const auto& name : room.FuncNames[f]) {
      if (name != direction) continue;
      body = room.FuncTargets[f];  // the highest slot wins
      place = {FunctionPlace::Level::Room, w.CurRoom, f};
    }
  }
  if (body.empty()) {
    AddLine(g, u"В этом направлении пути нет!");
  } else {
    RunFunctionBody(g, body, place);
  }
  return true;
}

}  // namespace talewisp
