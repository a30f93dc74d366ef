/*
 * Tallies script lines, functions and `if` branches as the game reports them. LineStarted and
 * BodyStarted set running_, and IfDecided files its count under that place, so a start must come
 * before the `if`s it contains. Add merges another record's tallies into this one.
 */
#include "workbench/run_record.h"

#include <functional>

namespace talewisp::workbench {

IfText::IfText(std::u16string_view text)
    : size(text.size()), hash(std::hash<std::u16string_view>{}(text)) {}

void RunRecord::LineStarted(int slot) {
  running_ = {slot, std::nullopt};
  // A negative slot has already replaced running_, so later `if`s are not credited to the previous
  // line.
  if (slot < 0) return;
  const auto k = static_cast<std::size_t>(slot);
  // Slot 5 on an empty vector grows it to six zeros.
  if (lines_.size() <= k) lines_.resize(k + 1, 0);
  ++lines_[k];
}

// Credited by the function's place, never by its body: functions often share a body (a
// catch-all's names, two rooms' "Ой."). An empty body runs nothing.
void RunRecord::BodyStarted(const World&, const FunctionPlace& place, std::u16string_view body) {
  using Level = FunctionPlace::Level;
  using Owner = FunctionKey::Owner;
  // Reset before the early return, or an empty body would leave the caller's place standing.
  running_ = {};
  if (body.empty() || place.level == Level::None) return;
  const Owner owner = place.level == Level::Global ? Owner::Global
                      : place.level == Level::Room ? Owner::Room
                                                   : Owner::Item;
  // Globals get owner slot 0 whatever place.owner holds, matching the keys FunctionsOf builds.
  const FunctionKey key{owner, place.level == Level::Global ? 0 : place.owner, place.function};
  running_.function = key;
  ++functions_[key];
}

void RunRecord::IfDecided(std::u16string_view parameter, bool holds) {
  if (!branches_) return;
  // Equal parameters in one place share a count.
  BranchRuns& runs = ifs_[running_][IfText(parameter)];
  ++(holds ? runs.then : runs.otherwise);
}

void RunRecord::Add(const RunRecord& other) {
  if (lines_.size() < other.lines_.size()) lines_.resize(other.lines_.size(), 0);
  for (std::size_t k = 0; k < other.lines_.size(); ++k) lines_[k] += other.lines_[k];
  for (const auto& [key, runs] : other.functions_) functions_[key] += runs;
  for (const auto& [place, texts] : other.ifs_) {
    for (const auto& [text, runs] : texts) {
      BranchRuns& mine = ifs_[place][text];
      mine.then += runs.then;
      mine.otherwise += runs.otherwise;
    }
  }
}

long RunRecord::LineRuns(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= lines_.size()) return 0;
  return lines_[static_cast<std::size_t>(slot)];
}

long RunRecord::FunctionRuns(const FunctionKey& key) const {
  // A lookup by find adds no zero entry.
  const auto found = functions_.find(key);
  return found == functions_.end() ? 0 : found->second;
}

}  // namespace talewisp::workbench
