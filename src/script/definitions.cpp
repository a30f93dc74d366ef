/*
 * Fills the world's tables from a script's definition statements. DefMode and DefIndex act as a
 * cursor shared by the handlers: DoRoom and DoItem open an entry and point the cursor at it, the
 * statements after them write into the entry it names, and DoDone clears it. The order of lines in
 * a script therefore decides which entry a title, text, flag or function lands on. New entries
 * take slots from 1 upwards, each table's count being the number of its last filled slot. A full
 * table or a missing comma is reported and the definition dropped.
 */
#include "script/definitions.h"

#include <string>

#include "game/output.h"
#include "script/language_rules.h"
#include "script/messages.h"
#include "script/operands.h"
#include "text/case_fold.h"
#include "text/numbers.h"
#include "world/slots.h"

namespace talewisp {
namespace {

constexpr std::u16string_view kFaultTitle = u"Что-то не так";

// Adds a function to `owner` (a room or an item); false when nothing was stored.
template <typename Owner>
bool AddFunction(Game& g, Owner& owner, std::u16string_view keyword,
                 std::u16string_view parameter) {
  // Only the first comma cuts, so a body may hold commas of its own: "look;see,pn a,b" gives the
  // names "look;see" and the body "pn a,b".
  const std::optional<CommaOperands> namesAndBody = SplitAtFirstComma(parameter);
  if (!namesAndBody) {
    ReportMalformed(g, u"Ошибка: у функции нет запятой между именами и телом!", keyword, parameter);
    return false;
  }
  const std::u16string_view names = namesAndBody->before;
  const std::u16string_view body = namesAndBody->after;
  // Tested before the count is raised, because the raised count is used directly as an index. A
  // refused function leaves the owner unchanged.
  if (!TableHasRoom(owner.FuncCount, Table::OwnerFunctions)) {
    ReportTableFull(g, u"Нельзя ставить больше 10 функций на одну комнату или предмет!",
                    u"Функция: ", names);
    return false;
  }
  const int f = ++owner.FuncCount;
  const FunctionNames cut = CutFunctionNames(names);
  // Too many names is only a warning: the function is still stored, unlike the two refusals above.
  if (cut.written > kFuncNameSlots) {
    ShowScriptBox(g,
                  u"Нельзя ставить больше 10-и имён на одну функцию!\rФункция: " +
                      std::u16string(names) + u"\r" + LineReference(g) +
                      u"\rПримечание: лишние имена будут игнорированы",
                  kFaultTitle, MessageIcon::Exclamation);
  }
  // The first six names are kept; the surplus ones are ignored, as the box says.
  g.itemNames.reset();
  // Only the first cut.kept name slots are assigned; the others keep what they held.
  for (int k = 0; k < cut.kept; ++k) owner.FuncNames[f][k] = cut.slots[k];
  owner.FuncBodies[f] = body;
  return true;
}

// +func_inv / +func_loc: an item function of the given kind.
void AddItemFunction(Game& g, std::u16string_view parameter, FuncKind kind,
                     std::u16string_view kindName) {
  World& w = g.world;
  if (w.DefMode == kDefRoom) {
    ShowScriptBox(g,
                  u"Ошибка: попытка присвоении комнате функции с типом " +
                      std::u16string(kindName) + u"!\rСтрока: " + LineNumberText(w.CurLine),
                  kFaultTitle, MessageIcon::Exclamation);
    return;
  }
  if (w.DefMode == kDefItem) {
    // Leaving on failure matters: FuncCount has then not moved, and the line below would change
    // the kind of the item's previous function.
    if (!AddFunction(g, w.Items[w.DefIndex], u"+" + std::u16string(kindName), parameter)) return;
  }
  // Also with nothing being defined: the kind then lands on the last function of the
  // item numbered DefIndex.
  Item& item = w.Items[w.DefIndex];
  // AddFunction has just raised FuncCount, so it is the slot of the function added above.
  item.FuncType[item.FuncCount] = kind;
}

}  // namespace

void DoRoom(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  // Ids are compared exactly, case included, over the whole table. Reopening keeps what the room
  // already has: a new +title replaces the old one, while +func adds to the functions there.
  for (int i = 0; i <= kMaxSlot; ++i) {
    if (w.Rooms[i].Id == parameter) {  // the first room with the Id is reopened
      w.DefMode = kDefRoom;
      w.DefIndex = static_cast<std::int16_t>(i);
      return;
    }
  }
  // Rooms fill slots 1 to kMaxSlot, so a count equal to kMaxSlot means full, and the increment
  // below cannot pass the last slot.
  if (!TableHasRoom(w.RoomCount, Table::Rooms)) {
    ReportTableFull(g, u"Нельзя создать больше 100 комнат!", u"Комната: ", parameter);
    w.DefMode = kDefNothing;  // later statements must not spill into another room
    w.DefIndex = 0;
    return;
  }
  ++w.RoomCount;
  w.Rooms[w.RoomCount].Id = parameter;
  w.DefMode = kDefRoom;
  w.DefIndex = w.RoomCount;
}

// Unlike DoRoom, this never looks for an existing Id: a repeated `item` takes a new slot and
// leaves the earlier one as it was.
void DoItem(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  if (!TableHasRoom(w.ItemCount, Table::Items)) {
    ReportTableFull(g, u"Нельзя создать больше 100 предметов!", u"Предмет: ", parameter);
    // Without this the cursor would stay on the entry defined before, and the refused item's
    // +title and +text would overwrite that entry's.
    w.DefMode = kDefNothing;
    w.DefIndex = 0;
    return;
  }
  ++w.ItemCount;
  Item& item = w.Items[w.ItemCount];
  item.Id = parameter;
  // The lower-cased Id serves as the name until a +title replaces it.
  item.Name = ToLower(parameter);
  w.DefMode = kDefItem;
  w.DefIndex = w.ItemCount;
}

// One statement sets different fields: a room's Title but an item's Name. With nothing being
// defined it does nothing.
void DoPlusTitle(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  if (w.DefMode == kDefRoom) w.Rooms[w.DefIndex].Title = parameter;
  if (w.DefMode == kDefItem) w.Items[w.DefIndex].Name = parameter;  // as written, not lower-cased
}

void DoPlusText(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  if (w.DefMode == kDefRoom) w.Rooms[w.DefIndex].Text = AtSignsAsLineBreaks(parameter);
  if (w.DefMode == kDefItem) w.Items[w.DefIndex].Text = parameter;  // "@" stays for items
}

void DoPlusItem(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  // The Id is looked up at the moment the statement runs, so the item has to be defined before the
  // +item that places it; a later definition does not correct the slot marked here.
  const int found = LastSlotWithId(w.Items, parameter).value_or(0);  // no item with the Id: slot 0
  w.Rooms[w.DefIndex].ItemHere[found] = kTrue;
}

// Leaves FuncType alone, whereas +func_inv and +func_loc also set it. Outside a room or item the
// statement is ignored.
void DoPlusFunc(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  if (w.DefMode == kDefItem) AddFunction(g, w.Items[w.DefIndex], u"+func", parameter);
  if (w.DefMode == kDefRoom) AddFunction(g, w.Rooms[w.DefIndex], u"+func", parameter);
}

void DoPlusFuncInv(Game& g, std::u16string_view parameter) {
  AddItemFunction(g, parameter, FuncKind::Carried, u"func_inv");
}

void DoPlusFuncLoc(Game& g, std::u16string_view parameter) {
  AddItemFunction(g, parameter, FuncKind::Here, u"func_loc");
}

// Neither reads nor moves the cursor, so a globalfunc may stand in the middle of a room or item
// without ending it.
void DoGlobalFunc(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  const std::optional<CommaOperands> nameAndBody = SplitAtFirstComma(parameter);
  if (!nameAndBody) {
    ReportMalformed(g, u"Ошибка: у глобальной функции нет запятой между именем и телом!",
                    u"globalfunc", parameter);
    return;
  }
  // The comma is checked first, so a malformed line is reported as malformed even when the table
  // is full.
  if (!TableHasRoom(w.GFuncCount, Table::GlobalFunctions)) {
    ReportTableFull(g, u"Нельзя создать больше 20 глобальных функций!", u"Функция: ",
                    nameAndBody->before);
    return;
  }
  ++w.GFuncCount;
  w.GFuncNames[w.GFuncCount] = nameAndBody->before;  // one name: ";" is part of it
  w.GFuncBodies[w.GFuncCount] = nameAndBody->after;
}

void DoPlusDownText(Game& g, std::u16string_view parameter) {
  g.world.Items[g.world.DefIndex].DownText = parameter;
}

void DoPickable(Game& g, std::u16string_view) { g.world.Items[g.world.DefIndex].Pickable = kTrue; }

void DoDark(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  // The whole parameter must match: "1" followed by a blank is neither value, so it prints the
  // notice and leaves the flag as it was.
  if (parameter == u"1") {
    w.Rooms[w.DefIndex].Dark = kTrue;
  } else if (parameter == u"0") {
    w.Rooms[w.DefIndex].Dark = kFalse;
  } else {
    // No box: the notice is printed on the window's own surface, two items on one line.
    g.window.PrintOnSurface(u"Ошибка! (Строка" + LineNumberText(w.CurLine) +
                            u")\rНужно 1/0, а есть - " + std::u16string(parameter) + u"! Falied");
  }
}

// Any value other than "1" or "0" leaves the flag unchanged without a message, where DoDark prints
// one.
void DoLie(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  if (parameter == u"1") w.Rooms[w.DefIndex].Lie = kTrue;
  if (parameter == u"0") w.Rooms[w.DefIndex].Lie = kFalse;
}

void DoDone(Game& g, std::u16string_view) {
  g.world.DefMode = kDefNothing;
  g.world.DefIndex = 0;
}

void DoSetLookText(Game& g, std::u16string_view parameter) { g.world.LookWord = parameter; }

void DoExitView(Game& g, std::u16string_view parameter) {
  World& w = g.world;
  if (parameter == u"1") {
    w.ShowExits = kTrue;
  } else if (parameter == u"0") {
    w.ShowExits = kFalse;
  } else {
    // An empty parameter is spelled out in words, as the box would otherwise show nothing after
    // its label. ShowExits keeps its earlier value on this path.
    const std::u16string shown = parameter.empty() ? u" отсутствует" : std::u16string(parameter);
    ShowScriptBox(g,
                  u"Ошибочные параметры к функции ExitView.\rПараметр:" + shown +
                      u"\rТребуется: 1 или 0\rСтрока:" + LineNumberText(w.CurLine),
                  u"Ошибка!", MessageIcon::Stop);
  }
}

}  // namespace talewisp
