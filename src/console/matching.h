#pragma once
#include "game/game.h"

namespace talewisp {

// Runs the global, room or item function whose name the input line begins with, or
// prints the fitting refusal. `knownVerb`: the first word is one of the console's verbs.
void MatchFunctions(Game& g, bool knownVerb);

// The function whose body answers the input line, as MatchFunctions chooses it, without
// running it: none when the line gets a refusal.
struct FunctionChoice {
  enum class Level { None, Global, Room, Item } level = Level::None;
  int owner = 0;     // the room's or the item's slot
  int function = 0;  // the function's slot (of a global function: its slot)
};
FunctionChoice ChooseFunction(Game& g);

}  // namespace talewisp
