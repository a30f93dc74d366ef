#pragma once
// Batch mode: every line of the input is typed into the command box and submitted.
#include "console/game_session.h"
#include "term/screen.h"
#include "term/term_window.h"

namespace talewisp::term {

// Plays the file descriptor `input` to its end; returns the exit status (0).
int RunBatch(GameSession& session, TermWindow& window, Screen& screen, int input);

}  // namespace talewisp::term
