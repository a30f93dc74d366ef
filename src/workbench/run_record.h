#pragma once
// Counts what ran: each script line handed to be run, each function whose body started.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/run_observer.h"

namespace talewisp::workbench {

// A function by where the world keeps it.
struct FunctionKey {
  enum class Owner { Global, Room, Item };
  Owner owner = Owner::Global;
  int ownerSlot = 0;  // the room's or item's slot; 0 for a global function
  int slot = 0;       // the function's slot
  friend auto operator<=>(const FunctionKey&, const FunctionKey&) = default;
};

// Where an `if` ran, as far as the run tells: in the line a run loop handed over last, or in
// the body of the function that started last, whichever came later. A body that goes to a
// section or runs another function leaves the later `if`s of its own body with the place of
// what it called: they are told by their text (IfRuns).
struct IfPlace {
  int line = -1;                        // a line's slot; -1 for a function
  std::optional<FunctionKey> function;  // none for a line, or for a body no function holds
  friend auto operator<=>(const IfPlace&, const IfPlace&) = default;
};

// An `if` told by its parameter: the text's length and hash. A nested `if`'s parameter is
// the tail of its outer one, so keeping the texts themselves would cost the depth times the
// line.
struct IfText {
  std::size_t size = 0;
  std::size_t hash = 0;
  explicit IfText(std::u16string_view text);
  friend auto operator<=>(const IfText&, const IfText&) = default;
};

// How often an `if` took each branch.
struct BranchRuns {
  long then = 0;
  long otherwise = 0;
};

class RunRecord final : public RunObserver {
 public:
  // With `branches`, the record also counts the branches each `if` took (coverage needs
  // them; the explorer, which plays far more commands, does not).
  explicit RunRecord(bool branches = false) : branches_(branches) {}

  void LineStarted(int slot) override;
  void BodyStarted(const World& w, const FunctionPlace& place, std::u16string_view body) override;
  void IfDecided(std::u16string_view parameter, bool holds) override;

  // Adds the counts of `other`.
  void Add(const RunRecord& other);

  long LineRuns(int slot) const;
  long FunctionRuns(const FunctionKey& key) const;
  // The branches taken by each `if`, by where it ran and its parameter as written.
  using IfRunsByText = std::map<IfText, BranchRuns>;
  const std::map<IfPlace, IfRunsByText>& IfRuns() const { return ifs_; }

 private:
  std::vector<long> lines_;  // by slot
  std::map<FunctionKey, long> functions_;
  bool branches_ = false;
  IfPlace running_;
  std::map<IfPlace, IfRunsByText> ifs_;
};

}  // namespace talewisp::workbench
