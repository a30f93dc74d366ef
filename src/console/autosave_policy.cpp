/*
 * Compares the session's change count with the count last kept to decide whether the autosave is
 * due, and moves that mark only after a write or removal has gone through.
 */
#include "console/autosave_policy.h"

namespace talewisp {

AutosaveStep AutosaveStepFor(const GameSession& session, std::uint64_t kept) {
  if (session.Changes() == kept) return AutosaveStep::None;
  return session.IsOver() ? AutosaveStep::Remove : AutosaveStep::Write;
}

AutosaveKeeper::AutosaveKeeper(GameSession& session, Sittings& sittings)
    : session_(session), sittings_(sittings), kept_(session.Changes()) {
  sittings_.Begin(session_);
}

std::u16string AutosaveKeeper::Keep() {
  switch (AutosaveStepFor(session_, kept_)) {
    case AutosaveStep::None: return {};
    case AutosaveStep::Remove: sittings_.Forget(session_); break;
    case AutosaveStep::Write: {
      std::u16string error = sittings_.Autosave(session_);
      if (!error.empty()) {
        // A new reason is told even within a run of failures: after a full disk, a missing
        // permission is news, while the same reason again stays silent.
        if (error != failure_) told_ = false;
        failure_ = std::move(error);
        return failure_;
      }
      break;
    }
  }
  kept_ = session_.Changes();
  failure_.clear();
  told_ = false;
  return {};
}

std::u16string AutosaveKeeper::TakeFailureToTell() {
  if (failure_.empty() || told_) return {};
  told_ = true;
  return failure_;
}

}  // namespace talewisp
