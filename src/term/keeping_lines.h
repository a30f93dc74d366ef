#pragma once
// Interactive play: a line that begins with "~~" keeps the game (save, restore, undo,
// restart) and never reaches it. No game can need such a line: no command of the console
// begins so, and for the function matching it would be a word of no script.
#include <filesystem>
#include <string>
#include <string_view>

#include "console/game_session.h"

namespace talewisp::term {

inline constexpr std::u16string_view kKeepingPrefix = u"~~";

bool IsKeepingLine(std::u16string_view line);
// A "~~" line that takes back the last command.
bool IsUndoLine(std::u16string_view line);

struct KeepingReply {
  std::u16string text;  // what to tell the player, in Russian
  bool failed = false;  // the game is as it was and `text` says why
};

// Carries out a "~~" line; `defaultFile` is where save and restore go without a file name.
KeepingReply RunKeepingLine(GameSession& session, std::u16string_view line,
                            const std::filesystem::path& defaultFile);

}  // namespace talewisp::term
