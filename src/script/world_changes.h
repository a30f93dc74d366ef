#pragma once
// Statements that change the world during play: moving the player and the items,
// withdrawing function names, running a room function, ending the game.
#include <string_view>

#include "game/game.h"

namespace talewisp {

void DoChangeRoom(Game& g, std::u16string_view parameter);      // changeroom id
void DoSetRoom(Game& g, std::u16string_view parameter);         // setroom id
void DoDeleteItem(Game& g, std::u16string_view parameter);      // deleteitem roomId,itemId
void DoPlusPlusItem(Game& g, std::u16string_view parameter);    // ++item id
void DoMinusMinusItem(Game& g, std::u16string_view parameter);  // --item id
void DoMinusItem(Game& g, std::u16string_view parameter);       // -item id
void DoPickup(Game& g, std::u16string_view parameter);          // pickup id
void DoMinusFunc(Game& g, std::u16string_view parameter);       // -func name
void DoRun(Game& g, std::u16string_view parameter);             // run name
void DoDie(Game& g, std::u16string_view parameter);             // die

}  // namespace talewisp
