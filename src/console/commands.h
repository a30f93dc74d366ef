#pragma once
#include "game/game.h"

namespace talewisp {

// The command processor: answers the words of the accepted input line.
void AnswerCommand(Game& g);

}  // namespace talewisp
