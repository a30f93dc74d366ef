#pragma once
// Integer variables and the conditional statement.
#include <optional>
#include <string_view>

#include "game/game.h"
#include "script/parsed_script.h"

namespace talewisp {

void DoSet(Game& g, std::u16string_view parameter);  // set name=number
// if condition then ... [else ...]: the `if` at `index` of `list`, split when it first runs.
void RunIf(Game& g, const StatementList& list, std::size_t index);

// The last slot whose name equals `name` (an empty name always finds a free slot).
std::optional<int> FindVariable(const World& w, std::u16string_view name);

}  // namespace talewisp
