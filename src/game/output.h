#pragma once
// The output operations: everything the game prints goes through these.
#include <string>
#include <string_view>

#include "game/game.h"

namespace talewisp {

void AddText(Game& g, std::u16string_view text);
void Enter(Game& g);
// The text and a line break after it (AddText, then Enter).
void AddLine(Game& g, std::u16string_view text);
void ClearText(Game& g);
void ScrollToEnd(Game& g);

// An author's "@" in the intro and in a room's text: each one stands for a line break.
std::u16string AtSignsAsLineBreaks(std::u16string_view text);

}  // namespace talewisp
