#pragma once
// Statements that build the world: rooms, items, their texts, flags and functions,
// global functions and the console's settings.
#include <string_view>

#include "game/game.h"

namespace talewisp {

void DoRoom(Game& g, std::u16string_view parameter);          // room id
void DoItem(Game& g, std::u16string_view parameter);          // item id
void DoPlusTitle(Game& g, std::u16string_view parameter);     // +title text
void DoPlusText(Game& g, std::u16string_view parameter);      // +text text
void DoPlusItem(Game& g, std::u16string_view parameter);      // +item id
void DoPlusFunc(Game& g, std::u16string_view parameter);      // +func names,body
void DoPlusFuncInv(Game& g, std::u16string_view parameter);   // +func_inv names,body
void DoPlusFuncLoc(Game& g, std::u16string_view parameter);   // +func_loc names,body
void DoGlobalFunc(Game& g, std::u16string_view parameter);    // globalfunc name,body
void DoPlusDownText(Game& g, std::u16string_view parameter);  // +downtext text
void DoPickable(Game& g, std::u16string_view parameter);      // pickable
void DoDark(Game& g, std::u16string_view parameter);          // dark 1|0
void DoLie(Game& g, std::u16string_view parameter);           // lie 1|0
void DoDone(Game& g, std::u16string_view parameter);          // done
void DoSetLookText(Game& g, std::u16string_view parameter);   // setlooktext word
void DoExitView(Game& g, std::u16string_view parameter);      // exitview 1|0

}  // namespace talewisp
