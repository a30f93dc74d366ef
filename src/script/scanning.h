#pragma once
// Searches of script text that count the characters they read against the run's bounds.
#include <cstddef>
#include <string_view>

#include "game/game.h"
#include "script/interpreter.h"

namespace talewisp {

// The 0-based position of the first `what` in `text`, npos when absent. With a memo, a
// search of a text that lies inside the last one searched (an `if` nested in an `if`
// branch, which ends where its outer branch ends) answers without reading it again, so
// nesting costs time linear in its depth.
std::size_t CountedFind(Game& g, std::u16string_view text, std::u16string_view what,
                        ScanMemo* memo = nullptr);

// Counts a search of `text` for a needle of `length` characters whose answer the caller
// already knows (`answer`, npos when absent) exactly as CountedFind counts it, memo included,
// without reading the text.
void CountKnownFind(Game& g, std::u16string_view text, std::size_t length, std::size_t answer,
                    ScanMemo* memo = nullptr);

// The same search, uncounted, for readers of a script that do not run it (the checker).
std::size_t MemoFind(std::u16string_view text, std::u16string_view what, ScanMemo& memo);

// Forgets every memo: the text they describe is about to be freed.
void ForgetScans(Game& g);

}  // namespace talewisp
