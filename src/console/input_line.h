#pragma once
#include "game/game.h"

namespace talewisp {

// The click of `BtnOk`: takes the command box's line, echoes it, splits it into
// `Words` and hands it to the command processor.
void ClickOk(Game& g);

}  // namespace talewisp
