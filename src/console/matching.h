#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"

namespace talewisp {

// Runs the global, room or item function whose name the input line begins with, or
// prints the fitting refusal. `knownVerb`: the first word is one of the console's verbs.
void MatchFunctions(Game& g, bool knownVerb);

// The function whose body answers the input line, as MatchFunctions chooses it, without
// running it: none when the line gets a refusal.
using FunctionChoice = FunctionPlace;
FunctionChoice ChooseFunction(Game& g);

// Every typed line that reaches a function of the script in `w` as it stands, by the rules
// MatchFunctions follows: the global functions' names, the current room's (the one-letter
// directions excepted), and the names of the functions of the items here or carried where
// the function's kind allows it, each "#" standing for the item's name. A line may still
// run another function than the one it was made from (a higher slot wins); names the
// console takes as its own words are left out. In the order of the tables, without repeats.
std::vector<std::u16string> FunctionLines(const World& w);
// The names of those functions that are one word the console takes as its own ("вниз", the
// look word): a line of that word is the console's, but the word with a "." after it is
// another word and reaches the function. Each as that line and the name it was made from.
std::vector<std::pair<std::u16string, std::u16string>> ShadowedFunctionLines(const World& w);

}  // namespace talewisp
