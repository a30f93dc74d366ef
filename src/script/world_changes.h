#pragma once
// Statements that change the world during play: moving the player and the items,
// withdrawing function names, running a room function, ending the game.
#include <string_view>

#include "game/game.h"

namespace talewisp {

void Do_ChRoom(Game& g, std::u16string_view Пар);         // changeroom id
void Do_SetRoom(Game& g, std::u16string_view Пар);        // setroom id
void Do_DeleteItem(Game& g, std::u16string_view Пар);     // deleteitem roomId,itemId
void DoPlusPlusItem(Game& g, std::u16string_view Пар);    // ++item id
void DoMinusMinusItem(Game& g, std::u16string_view Пар);  // --item id
void DoMinusItem(Game& g, std::u16string_view Пар);       // -item id
void DoPickup(Game& g, std::u16string_view Пар);          // pickup id
void DoMinusFunc(Game& g, std::u16string_view Пар);       // -func name
void DoRun(Game& g, std::u16string_view Пар);             // run name
void DoDie(Game& g, std::u16string_view Пар);             // die

}  // namespace talewisp
