#pragma once
#include "game/game.h"

namespace talewisp {

// The command processor: answers the words of the accepted input line.
void ОбработкаСлов(Game& g);

}  // namespace talewisp
