#pragma once
// The autosaves of a game's sittings: each time a game is played (a window, a run of the
// terminal player) is a sitting, which keeps one autosave in the player's saves folder, so
// that starting the game again never replaces what an earlier sitting left. The saves the
// player made himself are never touched.
//
//   saves/NAME-DIGEST.STARTED.autosave.json        the sitting's game
//   saves/NAME-DIGEST.STARTED.autosave.json.lock   held (flock) while its program runs
//   saves/NAME-DIGEST.STARTED.autosave.json.undo   the game before its last few commands
//
// DIGEST tells two games of one name in different folders apart; STARTED is the moment the
// sitting began. A sitting that continues an earlier one goes on in that one's file, so one
// game is one file however often it is continued. A sitting whose game ends removes its file
// and pushes no other out; one that ends with its game kept leaves the newest kSittingsKept
// of the game's autosaves, never one whose program still runs (its lock is held; the system
// lets go of it when the program dies, however it dies). The desktop window and the terminal
// player share these files, so either continues the other's game.
//
// The undo file keeps the game as it stood before each of its last kUndoKeptInFile commands
// (restores and restarts too), within kUndoFileBytes, back to the game as it stood when the
// sitting began: continuing the sitting, undo steps back through them as the sitting's own
// program did, as far as it could.
//
// The folder is read once, when the sitting begins; from then on the list follows what this
// sitting does, so a command costs the same however many sittings are kept.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "console/saved_game.h"

namespace talewisp {

inline constexpr std::size_t kSittingsKept = 5;
inline constexpr std::size_t kUndoKeptInFile = 8;
inline constexpr std::size_t kUndoFileBytes = 4u << 20;

// The player's data folder: $XDG_DATA_HOME/talewisp, else $HOME/.local/share/talewisp (both
// only when absolute). Without one, `path` is empty and `problem` says why, in Russian.
struct FoundDataFolder {
  std::filesystem::path path;
  std::u16string problem;
};
FoundDataFolder PlayerDataFolder();

// A game of an undo file: its saved-game text, and whether a restore or restart replaced it
// (undo then brings it back whole) rather than a command changed it.
struct UndoFileGame {
  std::string text;
  bool replaced = false;
};

struct Sitting {
  std::filesystem::path file;
  std::time_t written = 0;   // when the autosave was last written
  long long order = 0;       // the same to the nanosecond, which sorts the list
  SavedGameSummary summary;  // empty for a file without one
  std::string digest;        // the script's digest the game was saved for
};

class Sittings {
 public:
  // `savesFolder` empty keeps nothing; `script` is the game file as the player named it;
  // `scriptDigest` (ScriptDigest of its bytes) keeps the sittings of another version of the
  // script, which could not be continued, out of the list (empty: any version).
  Sittings(std::filesystem::path savesFolder, const std::filesystem::path& script,
           std::string scriptDigest = {});
  // At the end of a sitting whose autosave stays, the oldest beyond kSittingsKept go.
  ~Sittings();
  Sittings(Sittings&& other) noexcept;
  Sittings& operator=(Sittings&& other) noexcept;
  Sittings(const Sittings&) = delete;
  Sittings& operator=(const Sittings&) = delete;

  // Keeps nothing because of `why` (the player has no data folder), which Problem tells.
  static Sittings None(std::u16string why);

  bool Keeps() const { return !folder_.empty() && problem_.empty(); }
  // Why nothing is kept (no data folder, a saves folder that is a link), in Russian, for the
  // front end to tell once at the start; empty when all is well.
  const std::u16string& Problem() const { return problem_; }
  // Where this sitting's game is autosaved.
  const std::filesystem::path& Own() const { return own_; }
  // Where the game last kept is autosaved: Own, or the file of the earlier sitting it continues.
  const std::filesystem::path& RunningFile() const { return FileOf(running_); }
  // Writes the session's game into its autosave; the reason when it fails (nothing when the
  // sitting keeps nothing: Problem says why once).
  std::u16string Autosave(GameSession& session);
  // The session's game as it stands when this sitting's play begins (opened, restored or
  // continued), which its first change keeps in the undo file. AutosaveKeeper calls it.
  void Begin(GameSession& session);
  // Removes the autosave of the session's game (it has ended); no other goes. Undo may bring
  // the game back: its undo history is kept for the file written then.
  void Forget(GameSession& session);
  // The game `gameId` (GameSession::GameId, just restored from `earlier`) goes on in the
  // file of `earlier`, so that one game keeps one file; false when another program plays it
  // now (the game then goes to this sitting's own file). Any other game of this sitting (a
  // restart, an undo that brings back the game before) goes to the sitting's own file.
  // The games of the undo file of `earlier` are handed to `session` (KeepEarlierGames), so
  // that undo steps back through the sitting continued.
  bool ContinueIn(const Sitting& earlier, GameSession& session);
  // The earlier sittings of this game that can be continued, newest first: not the file of
  // the game running here (as the last Autosave, Forget or ContinueIn saw it), nor one
  // another program plays now, nor one of another version of the script. With
  // `all`, every autosave of the game, as the folder held it at start and as this sitting
  // changed it since.
  std::vector<Sitting> List(bool all = false) const;

 private:
  std::filesystem::path folder_;
  std::string prefix_;  // "NAME-DIGEST", which every file of this game begins with
  std::string digest_;
  std::filesystem::path own_;
  std::u16string problem_;
  std::vector<Sitting> known_;  // every autosave of the game, newest first
  int lock_ = -1;               // the lock file of `own_`, held from its first write
  struct Continued {
    std::uint64_t gameId;
    std::filesystem::path file;
    int lock;
  };
  std::vector<Continued> continued_;  // games that go on in an earlier sitting's file
  std::uint64_t running_ = 0;         // the game last kept (GameSession::GameId)
  // What undo can bring back of the game last kept (its undo file's games, oldest first; the
  // last `historySteps_` of them each taken back by undoing a command of that game, which a
  // restore or restart leaves out of reach), and that game's own text.
  std::filesystem::path historyOf_;  // the game's file
  std::uint64_t historyGame_ = 0;    // its GameSession::GameId
  std::uint64_t historyAt_ = 0;      // GameSession::Changes when it stood as `lastText_`
  std::vector<UndoFileGame> history_;
  std::size_t historySteps_ = 0;
  std::string lastText_;

  // Follows the change that made the session's game `text`, kept in `file`.
  void FollowChange(const std::filesystem::path& file, const GameSession& session,
                    std::string text);
  void WriteHistory(const std::filesystem::path& file) const;

  const std::filesystem::path& FileOf(std::uint64_t gameId) const;
  void Release();

  void ReadFolder();
  // The lock of `file`'s sitting taken (its descriptor), or -1 when another program holds it.
  int Lock(const std::filesystem::path& file);
  void Unlock();
  void Remove(const std::filesystem::path& file);
  void Prune();
};

// One line of a list of sittings: "Берег моря у маяка…, 12 ходов, 25.12.2026 16:40".
std::u16string SittingLine(const Sitting& sitting);

}  // namespace talewisp
