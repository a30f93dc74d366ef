#pragma once
// Interactive play: a line that begins with "~~" keeps the game (save, restore, undo,
// restart) and never reaches it. No game can need such a line: no command of the console
// begins so, and for the function matching it would be a word of no script.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/game_session.h"
#include "console/keeping_replies.h"
#include "console/sittings.h"

namespace talewisp::term {

inline constexpr std::u16string_view kKeepingPrefix = u"~~";

bool IsKeepingLine(std::u16string_view line);
// A "~~" line that takes back the last command.
bool IsUndoLine(std::u16string_view line);

// How the terminal takes a change back, as the replies name it.
inline constexpr std::u16string_view kUndoLine = u"~~отменить";

// Carries out a "~~" line; `defaultFile` is where save and restore go without a file name,
// `sittings` what "~~continue [N]" continues (the Nth newest earlier sitting, 1 if none given).
KeepingReply RunKeepingLine(GameSession& session, std::u16string_view line,
                            const std::filesystem::path& defaultFile, Sittings& sittings);

// The lines the start tells of the earlier sittings that can be continued; none for none.
std::vector<std::u16string> EarlierSittingsLines(const std::vector<Sitting>& earlier);

}  // namespace talewisp::term
