#pragma once
#include <string_view>

#include "game/game.h"

namespace talewisp {

// Describes the player's room (empty `parameter`) or the items named by Words(2..WordCount).
void DescribeRoomOrItems(Game& g, std::u16string_view parameter);

}  // namespace talewisp
