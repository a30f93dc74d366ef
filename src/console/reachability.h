#pragma once
// Functions that the line a player would type for them does not reach, because another
// function answers it first. Decided by the game's own matching, on the world its load built.
#include <vector>

#include "check/checker.h"
#include "game/game.h"

namespace talewisp {

// For every name of every function the load defined, types the name (with "#", the item's
// name it stands for) where the function's owner is present, and tells each function that
// another one answers instead. Changes where the player and the items are in `g`.
std::vector<Finding> HiddenFunctions(Game& g, const std::vector<DefinedName>& names);

}  // namespace talewisp
