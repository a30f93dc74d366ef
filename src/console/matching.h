#pragma once
#include "game/game.h"

namespace talewisp {

// Runs the global, room or item function whose name the input line begins with, or
// prints the fitting refusal. `knownVerb`: the first word is one of the console's verbs.
void MatchFunctions(Game& g, bool knownVerb);

}  // namespace talewisp
