#pragma once
// Interactive mode: the player types with line editing and history (libedit).
#include <filesystem>

#include "console/game_session.h"
#include "console/sittings.h"
#include "term/interactive_screen.h"
#include "term/term_window.h"

namespace talewisp::term {

// Makes the locale's character type UTF-8, which the line editor and the column count
// need. Call before anything is read or measured.
void UseUtf8Locale();

// Plays until the player presses Ctrl-D on an empty line; returns the exit status (0).
// Lines that begin with "~~" keep the game instead (term/keeping_lines.h); save and
// restore without a file name use `keepingFile`. Each change of the game is autosaved at
// once as this sitting's, so that nothing is lost whichever way the program ends (Ctrl-C
// too); the earlier sittings are offered at the start when `offerEarlier`. When Ctrl-C or
// Ctrl-D ends a game that is kept, the player is told so and given `continueCommand`, the
// command line that continues it.
int RunInteractive(GameSession& session, TermWindow& window, InteractiveScreen& screen,
                   const std::filesystem::path& keepingFile, Sittings& sittings, bool offerEarlier,
                   std::string_view continueCommand);

// The words that tell a player leaving that the game is kept: "Игра сохранена. Продолжить:
// COMMAND".
std::u16string KeptGameWords(std::string_view continueCommand);

}  // namespace talewisp::term
