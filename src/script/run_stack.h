#pragma once
// The nesting of statement sequences and run loops, kept on the heap (Interpreter::frames). A
// sequence or run loop started from outside runs to its end before the call returns; one
// started by a statement (an `if` branch, `run`, `goto`) runs after that statement returns,
// before the next statement of the outer sequence, which is the same order of effects.
#include <memory>

#include "game/game.h"
#include "script/interpreter.h"
#include "script/parsed_script.h"

namespace talewisp {

// Runs the statements of `list`, searched for their separator through the memo of `needle`.
// `keeps` owns `list` and its text until the sequence ends; `endsText`: the text is the
// sequence's own (a function body), which the memos forget when it starts and ends.
void StartSequence(Game& g, const StatementList& list, ScanNeedle needle,
                   std::shared_ptr<const void> keeps, bool endsText = false);
// The same for a list cut for this run only; its text must outlive the sequence.
void StartSequence(Game& g, std::unique_ptr<StatementList> list, ScanNeedle needle);

// Runs a line cut for this run only; `line` goes back to the spares when it ends.
void StartLineOnce(Game& g, std::shared_ptr<OwnedStatements> line);

// Runs the script's lines from CurLine up to a stop line; ends with one line break.
void StartRunLoop(Game& g);

}  // namespace talewisp
