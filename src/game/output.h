#pragma once
// The output operations: every Part prints through these.
#include <string_view>

#include "game/game.h"

namespace talewisp {

void AddText(Game& g, std::u16string_view text);
void Enter(Game& g);
void ClearText(Game& g);
void ScrollToEnd(Game& g);

}  // namespace talewisp
