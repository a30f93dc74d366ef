#include "workbench/run_record.h"

#include <optional>

namespace talewisp::workbench {
namespace {

// The highest slot with the body; of several, the highest whose name the typed line begins
// with, as matching and movement choose (functions often share a body: a catch-all's names).
template <typename Owner>
std::optional<int> SlotWithBody(const Owner& owner, std::u16string_view body,
                                std::u16string_view line) {
  std::optional<int> found;
  std::optional<int> named;
  for (int f = 0; f <= kMaxFuncSlot; ++f) {
    if (owner.FuncTargets[f] != body) continue;
    found = f;
    for (const auto& name : owner.FuncNames[f])
      if (!name.empty() && line.starts_with(name)) named = f;
  }
  return named ? named : found;
}

std::optional<FunctionKey> Resolve(const World& w, std::u16string_view body) {
  using Owner = FunctionKey::Owner;
  std::optional<FunctionKey> key;
  for (int i = 0; i <= kMaxGlobalSlot; ++i)
    if (!w.GFuncNames[i].empty() && w.GFuncBodies[i] == body)
      key = FunctionKey{Owner::Global, 0, i};
  if (key) return key;
  if (const auto f = SlotWithBody(w.Rooms[w.CurRoom], body, w.InputLine))
    return FunctionKey{Owner::Room, w.CurRoom, *f};
  const Room& room = w.Rooms[w.CurRoom];
  for (int i = 0; i <= kMaxSlot; ++i) {
    if (room.ItemHere[i] != kTrue && w.Inventory[i] != kTrue) continue;
    if (const auto f = SlotWithBody(w.Items[i], body, w.InputLine))
      key = FunctionKey{Owner::Item, i, *f};
  }
  return key;
}

}  // namespace

void RunRecord::LineStarted(int slot) {
  if (slot < 0) return;
  const auto k = static_cast<std::size_t>(slot);
  if (lines_.size() <= k) lines_.resize(k + 1, 0);
  ++lines_[k];
}

// An empty body runs nothing (a `run` of a name no function has).
void RunRecord::BodyStarted(const World& w, std::u16string_view body) {
  if (body.empty()) return;
  if (const auto key = Resolve(w, body)) ++functions_[*key];
}

void RunRecord::Add(const RunRecord& other) {
  if (lines_.size() < other.lines_.size()) lines_.resize(other.lines_.size(), 0);
  for (std::size_t k = 0; k < other.lines_.size(); ++k) lines_[k] += other.lines_[k];
  for (const auto& [key, runs] : other.functions_) functions_[key] += runs;
}

long RunRecord::LineRuns(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= lines_.size()) return 0;
  return lines_[static_cast<std::size_t>(slot)];
}

long RunRecord::FunctionRuns(const FunctionKey& key) const {
  const auto found = functions_.find(key);
  return found == functions_.end() ? 0 : found->second;
}

}  // namespace talewisp::workbench
