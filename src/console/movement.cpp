#include "console/movement.h"

#include <utility>

#include "game/output.h"
#include "script/sequences.h"

namespace talewisp {

bool TryToMove(Game& g, std::u16string direction) {
  World& w = g.world;
  const Room& room = std::as_const(w.Rooms)[w.CurRoom];  // read, not changed
  if (room.Lie == kTrue) {
    AddLine(g, u"Сначала встаньте!");
    return false;
  }
  // Only the words in use are reached for change: undo then compares those alone.
  for (std::size_t k = 0; k < w.Words.size(); ++k)
    if (!std::as_const(w.Words)[k].empty()) w.Words[k].clear();
  std::u16string body;
  FunctionPlace place;
  for (int f = 0; f <= kMaxFuncSlot; ++f) {
    for (const auto& name : room.FuncNames[f]) {
      if (name != direction) continue;
      body = room.FuncBodies[f];  // the highest slot wins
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
