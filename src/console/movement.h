#pragma once
#include <string>

#include "game/game.h"

namespace talewisp {

// Runs the current room's function named after the direction; false when the player
// lies and must stand up first.
bool TryToMove(Game& g, std::u16string direction);

}  // namespace talewisp
