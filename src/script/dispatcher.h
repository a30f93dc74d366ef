#pragma once
#include <string_view>

#include "game/game.h"

namespace talewisp {

// Carries out one statement: `Ком` is its lower-cased keyword, `Пар` its parameter.
void UseCom(Game& g, std::u16string_view Ком, std::u16string_view Пар);

// Whether `Ком` (lower-cased) is one of the statements that UseCom carries out.
bool IsStatementKeyword(std::u16string_view Ком);

// The first half of `UseCom`: counts the statement against the run's bounds and finds its
// action, to be called with `Пар`. None for an empty keyword, an unknown one (after its
// warning) or a stopping run.
using Action = void (*)(Game&, std::u16string_view);
Action FindAction(Game& g, std::u16string_view Ком, std::u16string_view Пар);

}  // namespace talewisp
