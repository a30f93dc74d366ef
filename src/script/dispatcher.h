#pragma once
#include <string_view>

#include "game/game.h"

namespace talewisp {

// Carries out one statement: `Ком` is its lower-cased keyword, `Пар` its parameter.
void UseCom(Game& g, std::u16string_view Ком, std::u16string_view Пар);

}  // namespace talewisp
