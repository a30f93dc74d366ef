#pragma once
#include <string_view>

#include "game/game.h"

namespace talewisp {

// Carries out one statement: `Ком` is its lower-cased keyword, `Пар` its parameter.
void UseCom(Game& g, std::u16string_view Ком, std::u16string_view Пар);

// Whether `Ком` (lower-cased) is one of the statements that UseCom carries out.
bool IsStatementKeyword(std::u16string_view Ком);

}  // namespace talewisp
