#pragma once
// Message boxes that the engine shows for faults of a script.
#include <string_view>

#include "game/game.h"
#include "game/run_bounds.h"

namespace talewisp {

// A definition or variable refused because its table is full: `limit` says which limit,
// `label` and `value` name what was refused. The run goes on.
void ReportTableFull(Game& g, std::u16string_view limit, std::u16string_view label,
                     std::u16string_view value);

// A statement whose parameter cannot be carried out; nothing was changed. The run goes on.
void ReportMalformed(Game& g, std::u16string_view problem, std::u16string_view keyword,
                     std::u16string_view parameter);

// Shows a modal box for a fault of the script. A script that keeps raising faults (a loop
// through a bad line) is stopped after a bound, so the player is never buried in boxes.
void ShowScriptBox(Game& g, std::u16string_view text, std::u16string_view title, MessageIcon icon);

}  // namespace talewisp
