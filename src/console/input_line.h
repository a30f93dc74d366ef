#pragma once
#include <string_view>

#include "game/game.h"

namespace talewisp {

// The click of `BtnOk` with `line` in the command box: empties the box, echoes the line,
// splits it into `Words` and hands it to the command processor.
void AnswerTypedLine(Game& g, std::u16string_view line);

}  // namespace talewisp
