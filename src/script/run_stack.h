#pragma once
// The nesting of statement sequences and run loops, kept on the heap (Game::frames). A
// sequence or run loop started from outside runs to its end before the call returns; one
// started by a statement (an `if` branch, `run`, `goto`) runs after that statement returns,
// before the next statement of the outer sequence, which is the same order of effects.
#include <memory>
#include <string>
#include <string_view>

#include "game/game.h"

namespace talewisp {

// Runs the statements of `text` cut at `separator`. `text` must stay alive and unchanged
// until the sequence ends; `body`, when given, is the copy that `text` views.
void StartSequence(Game& g, std::u16string_view text, char16_t separator, ScanNeedle needle,
                   std::unique_ptr<const std::u16string> body = nullptr);

// Runs the script's lines from CurLine up to a stop line; ends with one line break.
void StartRunLoop(Game& g);

}  // namespace talewisp
