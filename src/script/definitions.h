#pragma once
// Statements that build the world: rooms, items, their texts, flags and functions,
// global functions and the console's settings.
#include <string_view>

#include "game/game.h"

namespace talewisp {

void Do_NewRoom(Game& g, std::u16string_view Пар);     // room id
void Do_NewItem(Game& g, std::u16string_view Пар);     // item id
void Do_PlusTitle(Game& g, std::u16string_view Пар);   // +title text
void Do_PlusText(Game& g, std::u16string_view Пар);    // +text text
void Do_PlusItem(Game& g, std::u16string_view Пар);    // +item id
void Do_PlusFunc(Game& g, std::u16string_view Пар);    // +func names,body
void DoPlusFuncInv(Game& g, std::u16string_view Пар);  // +func_inv names,body
void DoPlusFuncLoc(Game& g, std::u16string_view Пар);  // +func_loc names,body
void Do_PlusGFunc(Game& g, std::u16string_view Пар);   // globalfunc name,body
void DoDownText(Game& g, std::u16string_view Пар);     // +downtext text
void DoPickable(Game& g, std::u16string_view Пар);     // pickable
void DoDark(Game& g, std::u16string_view Пар);         // dark 1|0
void DoLie(Game& g, std::u16string_view Пар);          // lie 1|0
void DoDone(Game& g, std::u16string_view Пар);         // done
void DoSetLookText(Game& g, std::u16string_view Пар);  // setlooktext word
void DoExitView(Game& g, std::u16string_view Пар);     // exitview 1|0

}  // namespace talewisp
