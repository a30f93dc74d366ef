#pragma once
// The bounds of one run (a load or one player's command) and the stop at a bound.
#include <cstddef>
#include <string>

#include "game/game.h"

namespace talewisp {

// "Строка файла: " and the line number text of the line being run.
std::u16string LineReference(const Game& g);

enum class StopReason { TooDeep, TooManyStatements, TooManyBoxes, TooMuchText, TooMuchOutput };
// Stops the whole run (every nested sequence and run loop unwinds) after a box that says why.
void StopRun(Game& g, StopReason reason);

// Counts `n` characters about to be shown (the story area, a message box). Past the bound
// the run is stopped and false tells the caller to show nothing.
bool CountShown(Game& g, std::size_t n);

// Starts the bounds of the game layer afresh (the script layer's BeginRun calls it).
void ResetRunBounds(Game& g);

}  // namespace talewisp
