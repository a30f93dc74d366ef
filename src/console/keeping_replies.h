#pragma once
// What the player is told when undo, a restore or a restart changes the game, in the same
// words in every front end. `undoKey` names how this front end takes a change back
// ("~~отменить" in the terminal, "Ctrl+Z" in a window).
#include <filesystem>
#include <string>
#include <string_view>

#include "console/game_session.h"

namespace talewisp {

struct KeepingReply {
  std::u16string text;   // what to tell the player, in Russian
  bool failed = false;   // the game is as it was and `text` says why
  bool changed = false;  // another state of the game is running (restored, undone, ...)
};

// Takes back the last command, or the restore or restart before it, and says which, and
// where the player is again (the room, when it is lit and has a title).
KeepingReply UndoAndTell(GameSession& session);
// Runs the game again from the start.
KeepingReply RestartAndTell(GameSession& session, std::u16string_view undoKey);
// The reply to a restore that failed for `error` (empty: it succeeded). `what` is what was
// restored, as the player knows it (a file's name, a sitting's line), or empty; `continued`
// tells a sitting continued from a saved game restored.
KeepingReply RestoredReply(std::u16string_view error, std::u16string_view what, bool continued,
                           std::u16string_view undoKey);
// Restores the saved game in `file` (shown to the player as `shown`).
KeepingReply RestoreAndTell(GameSession& session, const std::filesystem::path& file,
                            std::u16string_view shown, std::u16string_view undoKey);

}  // namespace talewisp
