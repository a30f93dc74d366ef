#pragma once
// Saved games: a snapshot written as a versioned JSON file (UTF-8), with the name and the
// digest of the script it belongs to. The script's lines are not written: a saved game
// restores only into the same script, which brings them.
//
//   {"format": "talewisp-saved-game", "version": 1,
//    "game": {"name", "script", "digest", "lineCount"},
//    "world": {...every field of the world state but Lines...},
//    "window": {"story", "caretAtEnd", "outputLocked", "caption", "boxWidthsCm",
//               "background", "shrinkTimer", "surface", "inputText"},
//    "summary": {"room", "commands"}}
//
// "summary" names the save in lists (a file without it, written before it was, is read all
// the same); the game never sees it.
//
// Reading checks everything (the format, the version, the script, every type, slot and
// size, and that no member is there that the reader does not know) before anything changes:
// a file that fails gives the player's reason in Russian. The writer refuses a file that the
// reader would refuse for its size; undo steps are read back by the same code. The world and
// window members are coded in world_json.cpp; this part keeps the file, its owner and summary.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "console/game_session.h"
#include "game/snapshot.h"

namespace talewisp {

inline constexpr std::string_view kSavedGameFormat = "talewisp-saved-game";
inline constexpr int kSavedGameVersion = 1;
// No game comes near this: a file beyond it is refused unread.
inline constexpr std::size_t kMaxSavedGameBytes = 32u << 20;
// Lines drawn on the window's surface that a saved game may hold.
inline constexpr std::size_t kMaxSurfaceLines = 100000;

// The game a saved file belongs to.
struct SavedGameOwner {
  std::u16string name;    // what the player knows the game by (its caption, or its file)
  std::u16string script;  // the script's file name
  std::string digest;     // ScriptDigest of the script's bytes
  int lineCount = 0;
};

// The running game as its saved files name it.
SavedGameOwner OwnerOf(const GameSession& session);

// What a list of saves shows of one: where the player stands and how far the game went.
struct SavedGameSummary {
  std::u16string room;  // the start of the room's description (its title if it has none)
  int commands = 0;     // GameSession::CommandsAnswered
};

SavedGameSummary SummaryOf(const GameSession& session);

// The JSON text of a saved game.
// With `opening` (GameSession::Opening), the world holds only what differs from the world as
// the script's load left it ("world": {"base": "opening", ...}, the global functions as
// "GFuncChanges"): the script's own texts stay out, so the save of a big game stays small. Such
// a text restores only into a session that keeps that opening, as the page's does; files for
// other programs are always written whole.
std::string SavedGameText(const Snapshot& snapshot, const SavedGameOwner& owner,
                          const SavedGameSummary& summary = {}, const World* opening = nullptr);

struct SavedGameRead {
  std::optional<Snapshot> snapshot;  // set when the file is sound and belongs to `running`
  SavedGameSummary summary;
  std::u16string error;  // otherwise why not, in Russian
};

// The summary of a saved game's text, for a list of saves; nothing for a text that is no
// saved game or has no summary. Checks no more than it reads.
std::optional<SavedGameSummary> ReadSavedGameSummary(std::string_view text);
// What a list of saved games needs of one, read in one pass: the digest of the script it was
// saved for and its summary; nothing for a text that is no saved game's file at all.
struct SavedGameLabel {
  std::string digest;
  SavedGameSummary summary;
};
std::optional<SavedGameLabel> ReadSavedGameLabel(std::string_view text);
// Whether the text is a saved game's file at all: a damaged or foreign file is not.
bool IsSavedGameText(std::string_view text);

// Reads a saved game for the running game `running`, whose snapshots share `script`.
// `opening`: the running game's opening, for a text written against it.
SavedGameRead ReadSavedGame(std::string_view text, const SavedGameOwner& running,
                            std::shared_ptr<const LoadedScript> script,
                            const World* opening = nullptr);

// The world alone as compact text, and back: an undo step keeps this instead of a copy of
// the world's fixed tables (over half a megabyte whatever the game). WorldFromText gives
// nothing for a text that WorldText did not write for a script of `lineCount`.
std::string WorldText(const World& world);
std::optional<World> WorldFromText(std::string_view text, int lineCount);

// --- The whole round, for the front ends ---
// Each returns an empty text on success, otherwise the reason, in Russian, to show the
// player; a failed restore leaves the running game exactly as it was.
std::u16string SaveGame(GameSession& session, const std::filesystem::path& path);
std::u16string RestoreGame(GameSession& session, const std::filesystem::path& path);
// Writes a saved game's text (SaveGameText) as SaveGame does.
std::u16string WriteSavedGame(const std::string& text, const std::filesystem::path& path);
// Reads at most kMaxSavedGameBytes of the file at `path` into `text`; the reason when it fails.
std::u16string ReadSavedGameFile(const std::filesystem::path& path, std::string& text);
// The same with the file's text in memory (a browser's storage).
std::string SaveGameText(GameSession& session);
std::u16string RestoreGameText(GameSession& session, std::string_view text);
// The running game written against its opening (the whole game when the session keeps none).
std::string CompactSaveGameText(GameSession& session);
// A saved game's text (compact or whole) of the running script as a whole file, for another
// program; empty when it is no sound saved game of it.
std::string FullSavedGameText(const GameSession& session, std::string_view text);

}  // namespace talewisp
