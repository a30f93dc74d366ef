#pragma once
// The dispatcher: runs a parsed statement by its code, through the statement table's handlers
// (script/statement_table.h; they sit in definitions.cpp, world_changes.cpp and conditions.cpp).
#include <cstddef>

#include "game/game.h"
#include "script/parsed_script.h"

namespace talewisp {

// Carries out the statement at `index` of `list` (UseCom): counts it against the run's
// bounds, then runs it by its code. An unknown keyword warns; an empty one does nothing.
void RunStatement(Game& g, const StatementList& list, std::size_t index);

// Whether `keyword` (lower-cased) is one of the statements that RunStatement carries out.
bool IsStatementKeyword(std::u16string_view keyword);

}  // namespace talewisp
