#pragma once
#include <string_view>

#include "game/game.h"

namespace talewisp {

// Describes the player's room (empty `Пар`) or the items named by Words(2..WordCount).
void LookCom(Game& g, std::u16string_view Пар);

}  // namespace talewisp
