#pragma once
#include <string_view>

#include "game/game.h"

namespace talewisp {

// Carries out one statement: `keyword` is its lower-cased keyword, `parameter` its parameter.
void RunStatement(Game& g, std::u16string_view keyword, std::u16string_view parameter);

// Whether `keyword` (lower-cased) is one of the statements that RunStatement carries out.
bool IsStatementKeyword(std::u16string_view keyword);

// The first half of `RunStatement`: counts the statement against the run's bounds and finds its
// action, to be called with `parameter`. None for an empty keyword, an unknown one (after its
// warning) or a stopping run.
using Action = void (*)(Game&, std::u16string_view);
Action FindAction(Game& g, std::u16string_view keyword, std::u16string_view parameter);

}  // namespace talewisp
