#pragma once
// When a sitting's autosave is written, the same in every front end: at once after each
// change of the game (a command answered, an undo, a restore, a restart), so that a program
// killed or a window lost at a logout loses nothing; a game that has ended keeps none (what
// is left of it could only be continued to its ending); and a sitting whose game has not
// changed writes nothing, so a game opened and left again keeps the last sitting's autosave
// as it was.
#include <cstdint>
#include <string>

#include "console/game_session.h"
#include "console/sittings.h"

namespace talewisp {

// The numbers are what the browser page reads (tw_autosave_step).
enum class AutosaveStep { None = 0, Write = 1, Remove = 2 };

// What the autosave needs once the game has been kept at `kept` (a GameSession::Changes count).
AutosaveStep AutosaveStepFor(const GameSession& session, std::uint64_t kept);

// That policy carried out on a sitting's autosave file.
class AutosaveKeeper {
 public:
  // Nothing is due until the game changes from how it stands now, which is where the
  // sitting's undo file begins (Sittings::Begin).
  AutosaveKeeper(GameSession& session, Sittings& sittings);

  // Call after every action of the player: writes or removes the autosave as the game needs.
  // Empty when the autosave is as the game needs it; otherwise why it was not written (it
  // stays due, and the next call tries again).
  std::u16string Keep();
  // True while the game has changed since it was last kept.
  bool Due() const { return AutosaveStepFor(session_, kept_) != AutosaveStep::None; }
  // The reason of the last failure when the player has not been told of it yet, once: a run
  // of failures is told at its first, and again only after a write that succeeded.
  std::u16string TakeFailureToTell();

 private:
  GameSession& session_;
  Sittings& sittings_;
  std::uint64_t kept_;
  std::u16string failure_;
  bool told_ = false;
};

}  // namespace talewisp
