#pragma once
// The autosaves of a game's sittings: each time a game is played (a window, a run of the
// terminal player) keeps its own autosave beside the others in the player's saves folder,
// so that starting the game again never replaces what an earlier sitting left. The newest
// kSittingsKept of a game stay; the saves the player made himself are never touched.
//
//   saves/NAME-DIGEST.STARTED.autosave.json
//
// DIGEST tells two games of one name in different folders apart; STARTED is the moment the
// sitting began. A sitting that continues another's game saves into its own file all the
// same, so no choice of the player ever overwrites a sitting. The desktop window and the terminal
// player share these files, so either continues the other's game.
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "console/saved_game.h"

namespace talewisp {

inline constexpr std::size_t kSittingsKept = 5;

// The player's data folder: $XDG_DATA_HOME/talewisp, else ~/.local/share/talewisp; empty
// when neither variable is set.
std::filesystem::path PlayerDataFolder();

struct Sitting {
  std::filesystem::path file;
  std::time_t written = 0;   // when the autosave was last written
  long long order = 0;       // the same to the nanosecond, which sorts the list
  SavedGameSummary summary;  // empty for a file without one
};

class Sittings {
 public:
  // `savesFolder` empty keeps nothing; `script` is the game file as the player named it.
  Sittings(std::filesystem::path savesFolder, const std::filesystem::path& script);

  bool Keeps() const { return !folder_.empty(); }
  // Where this sitting's game is autosaved.
  const std::filesystem::path& Own() const { return own_; }
  // Writes the game as this sitting's autosave, then drops the oldest sittings beyond
  // kSittingsKept; the reason when it fails.
  std::u16string Autosave(GameSession& session) const;
  // Removes this sitting's autosave (its game has ended).
  void Forget() const;
  // The autosaves of this game's sittings, newest first; `Own()` only when `withOwn`.
  std::vector<Sitting> List(bool withOwn = false) const;

 private:
  std::filesystem::path folder_;
  std::string prefix_;  // "NAME-DIGEST", which every file of this game begins with
  std::filesystem::path own_;
};

// One line of a list of sittings: "Берег моря у маяка…, 12 ходов, 25.12.2026 16:40".
std::u16string SittingLine(const Sitting& sitting);

}  // namespace talewisp
