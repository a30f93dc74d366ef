#include "script/world_changes.h"

#include <string>

#include "game/look.h"
#include "script/language_rules.h"
#include "script/messages.h"
#include "script/operands.h"
#include "script/sequences.h"
#include "text/case_fold.h"
#include "world/slots.h"

namespace talewisp {
namespace {

// Removes every function of `item` whose first name is `name`: the later functions move
// down one slot with all their names, bodies and kinds, and the last slot is emptied.
void RemoveItemFunctions(Item& item, std::u16string_view name) {
  for (int f = 0; f <= kMaxFuncSlot;) {
    if (item.FuncNames[f][0] != name) {
      ++f;
      continue;
    }
    for (int h = f; h < kMaxFuncSlot; ++h) {
      item.FuncNames[h] = item.FuncNames[h + 1];
      item.FuncBodies[h] = item.FuncBodies[h + 1];
      item.FuncType[h] = item.FuncType[h + 1];
    }
    item.FuncNames[kMaxFuncSlot] = {};
    item.FuncBodies[kMaxFuncSlot].clear();
    item.FuncType[kMaxFuncSlot] = FuncKind::Plain;
    if (item.FuncCount >= f && item.FuncCount > 0) --item.FuncCount;
    if (f == kMaxFuncSlot) break;  // slot 10 is empty now
  }
}

}  // namespace

void DoChangeRoom(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  // Only the rooms given out; no room with the Id: nothing changes.
  if (const auto room = LastSlotWithId(w.Rooms, parameter, w.RoomCount)) {
    w.CurRoom = static_cast<std::int16_t>(*room);
    w.DefIndex = static_cast<std::int16_t>(*room);
  }
}

void DoSetRoom(Game& g, std::u16string_view parameter) {
  DoChangeRoom(g, parameter);
  DescribeRoomOrItems(g, u"");  // described also when no room matched
}

void DoDeleteItem(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  const std::optional<CommaOperands> roomAndItem = SplitAtFirstComma(parameter);
  if (!roomAndItem) {
    ReportMalformed(g, u"Ошибка: нужно указать комнату и предмет через запятую!", u"deleteitem",
                    parameter);
    return;
  }
  // Every slot is searched, those not given out too; no match: slot 0.
  const int room = LastSlotWithId(w.Rooms, roomAndItem->before).value_or(0);
  const int item = LastSlotWithId(w.Items, roomAndItem->after).value_or(0);
  w.Rooms[room].ItemHere[item] = kFalse;
}

void DoPlusPlusItem(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  for (int i = 0; i <= kMaxSlot; ++i)
    if (w.Items[i].Id == parameter) w.Inventory[i] = kTrue;
}

void DoMinusMinusItem(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  for (int i = 0; i <= kMaxSlot; ++i)
    if (w.Items[i].Id == parameter) w.Inventory[i] = kFalse;
}

void DoMinusItem(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  for (int i = 0; i <= kMaxSlot; ++i)
    if (w.Items[i].Id == parameter) w.Rooms[w.DefIndex].ItemHere[i] = kFalse;
}

void DoPickup(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  const std::u16string wanted = ToLower(parameter);
  Room& room = w.Rooms[w.CurRoom];
  for (int i = 0; i <= kMaxSlot; ++i) {
    if (ToLower(w.Items[i].Id) == wanted && room.ItemHere[i] == kTrue) {
      room.ItemHere[i] = kFalse;
      w.Inventory[i] = kTrue;
    }
  }
}

void DoMinusFunc(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  if (w.DefMode == kDefRoom) {
    for (Room& room : w.Rooms)
      for (auto& names : room.FuncNames)
        for (auto& name : names)
          if (name == parameter) name = u"###~";
  } else if (w.DefMode == kDefItem && !parameter.empty()) {  // an empty name names no function
    for (Item& item : w.Items) RemoveItemFunctions(item, parameter);
    g.itemNames.reset();
  }
}

void DoRun(Game& g, std::u16string_view parameter) {
  const Room& room = g.world.Rooms[g.world.CurRoom];
  static const std::u16string kNoBody;
  const std::u16string* body = &kNoBody;
  FunctionPlace place;
  if (const int f = RunTargetSlot(room, parameter); f >= 0) {
    body = &room.FuncBodies[f];
    place = {FunctionPlace::Level::Room, g.world.CurRoom, f};
  }
  RunFunctionBody(g, *body, place);  // which copies the body before it runs
}

void DoDie(Game& g, std::u16string_view) {
  g.world.Dead = kTrue;
  if (g.observer != nullptr) g.observer->Died(g.world);
}

}  // namespace talewisp
