#pragma once
// Counts what ran: each script line handed to be run, each function body started.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/run_observer.h"

namespace talewisp::workbench {

class RunRecord final : public RunObserver {
 public:
  void LineStarted(int slot) override;
  void BodyStarted(std::u16string_view body) override;

  // Adds the counts of `other`.
  void Add(const RunRecord& other);

  long LineRuns(int slot) const;
  long BodyRuns(const std::u16string& body) const;

 private:
  std::vector<long> lines_;  // by slot
  std::unordered_map<std::u16string, long> bodies_;
};

}  // namespace talewisp::workbench
