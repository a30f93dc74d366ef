#pragma once
// Integer variables and the conditional statement.
#include <optional>
#include <string_view>

#include "game/game.h"

namespace talewisp {

void DoSet(Game& g, std::u16string_view Пар);  // set name=number
void DoIf(Game& g, std::u16string_view Пар);   // if condition then ... [else ...]

// The last slot whose name equals `name` (an empty name always finds a free slot).
std::optional<int> FindVariable(const World& w, std::u16string_view name);

}  // namespace talewisp
