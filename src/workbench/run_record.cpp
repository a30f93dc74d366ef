#include "workbench/run_record.h"

namespace talewisp::workbench {

void RunRecord::LineStarted(int slot) {
  if (slot < 0) return;
  const auto k = static_cast<std::size_t>(slot);
  if (lines_.size() <= k) lines_.resize(k + 1, 0);
  ++lines_[k];
}

// An empty body runs nothing (a `run` of a name no function has).
void RunRecord::BodyStarted(std::u16string_view body) {
  if (!body.empty()) ++bodies_[std::u16string(body)];
}

void RunRecord::Add(const RunRecord& other) {
  if (lines_.size() < other.lines_.size()) lines_.resize(other.lines_.size(), 0);
  for (std::size_t k = 0; k < other.lines_.size(); ++k) lines_[k] += other.lines_[k];
  for (const auto& [body, runs] : other.bodies_) bodies_[body] += runs;
}

long RunRecord::LineRuns(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= lines_.size()) return 0;
  return lines_[static_cast<std::size_t>(slot)];
}

long RunRecord::BodyRuns(const std::u16string& body) const {
  const auto found = bodies_.find(body);
  return found == bodies_.end() ? 0 : found->second;
}

}  // namespace talewisp::workbench
