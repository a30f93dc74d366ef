/*
 * Each undo step is a set of differences against `reference_`, a second copy of the world's
 * tables. BeforeCommand makes that copy the first time, or brings it up to date, and puts the
 * scalars and window aside in `pending_`; AfterCommand turns them into a step holding the old
 * content of the changed slots; TakeBack writes a step back. Each of these leaves the reference's
 * tables equal to the world's with no touches marked, and the next comparison relies on it.
 */
#include "console/undo_history.h"

#include <algorithm>

namespace talewisp {
namespace {

// Say slot 5 goes from "a" to "b" in a command: the step gets (5, "a") and the reference "b". If
// it becomes "c" before the next command, the step already holds slot 5, so only the reference
// moves on, and undo still gives "a". Without `changes` nothing is recorded.
template <typename T, std::size_t N>
void TakeTable(TouchedTable<T, N>& now, TouchedTable<T, N>& reference,
               std::vector<std::pair<std::uint16_t, T>>* changes) {
  const TouchedTable<T, N>& seen = now;
  now.ForEachTouched([&](std::size_t k) {
    const TouchedTable<T, N>& kept = reference;
    if (seen[k] == kept[k]) return;
    // A slot the step holds already keeps its older content.
    const bool held =
        changes == nullptr ||
        std::any_of(changes->begin(), changes->end(), [&](const auto& c) { return c.first == k; });
    if (!held) changes->emplace_back(static_cast<std::uint16_t>(k), std::move(reference[k]));
    reference[k] = seen[k];
  });
  now.ForgetTouches();
}

// Puts each old content back into `world` and the reference alike.
template <typename T, std::size_t N>
void PutBack(std::vector<std::pair<std::uint16_t, T>>& changes, TouchedTable<T, N>& now,
             TouchedTable<T, N>& reference) {
  for (auto& [k, old] : changes) {
    // The copy comes first, because the move on the next line empties `old`.
    reference[k] = old;
    now[k] = std::move(old);
  }
  now.ForgetTouches();
}

}  // namespace

UndoHistory::UndoHistory() = default;
UndoHistory::~UndoHistory() = default;

void UndoHistory::SetDepth(std::size_t depth) {
  depth_ = depth;
  while (steps_.size() > depth_) steps_.pop_front();
  if (depth_ == 0) Forget();
}

void UndoHistory::Forget() {
  steps_.clear();
  reference_.reset();
  pending_.reset();
}

void UndoHistory::TakeChanges(World& world, Step* step) {
  World& ref = *reference_;
  TakeTable(world.Rooms, ref.Rooms, step ? &step->rooms : nullptr);
  TakeTable(world.Items, ref.Items, step ? &step->items : nullptr);
  TakeTable(world.Vars, ref.Vars, step ? &step->vars : nullptr);
  TakeTable(world.GFuncNames, ref.GFuncNames, step ? &step->globalNames : nullptr);
  TakeTable(world.GFuncBodies, ref.GFuncBodies, step ? &step->globalBodies : nullptr);
  TakeTable(world.Words, ref.Words, step ? &step->words : nullptr);
}

void UndoHistory::BeforeCommand(World& world, WindowState window) {
  if (depth_ == 0) return;
  if (!reference_) {
    reference_ = std::make_unique<World>(world);
    reference_->Lines.clear();  // the game keeps the lines; the reference needs none
    // The fresh copy already contains whatever was touched so far, so those marks would only cause
    // needless comparisons.
    world.Rooms.ForgetTouches();
    world.Items.ForgetTouches();
    world.Vars.ForgetTouches();
    world.GFuncNames.ForgetTouches();
    world.GFuncBodies.ForgetTouches();
    world.Words.ForgetTouches();
  } else {
    TakeChanges(world, LastStep());  // changed since the last command: undone with it
  }
  pending_ = Step{};
  pending_->scalars = ScalarFields(std::as_const(world));
  pending_->window = std::move(window);
}

void UndoHistory::AfterCommand(World& world, bool counts, SeenMapChange seen) {
  if (!pending_ || !reference_) return;
  Step step = std::move(*pending_);
  pending_.reset();
  step.seen = seen;
  TakeChanges(world, counts ? &step : LastStep());
  if (!counts) return;
  // `depth_` is at least 1 here: SetDepth(0) drops `pending_` through Forget, and the method has
  // then returned above.
  if (steps_.size() == depth_) steps_.pop_front();
  steps_.push_back(std::move(step));
}

bool UndoHistory::LastStepChangedTheWorld(const World& world) const {
  if (steps_.empty()) return false;
  const Step& step = steps_.back();
  // `step.words` is not consulted: a command that changed only the split words does not count.
  if (!step.rooms.empty() || !step.items.empty() || !step.vars.empty() ||
      !step.globalNames.empty() || !step.globalBodies.empty())
    return true;
  // The scalars but the typed line and its word count, which the next command replaces.
  Scalars now = ScalarFields(world);
  // 13 and 14 are positions in ScalarFields; a field added before InputLine there shifts them.
  std::get<13>(now) = std::get<13>(step.scalars);  // InputLine
  std::get<14>(now) = std::get<14>(step.scalars);  // WordCount
  return now != step.scalars;
}

std::optional<UndoHistory::TakenBack> UndoHistory::TakeBack(World& world) {
  if (steps_.empty() || !reference_) return std::nullopt;
  // Changes made since the last command join its step first, so they are undone too.
  TakeChanges(world, LastStep());
  Step step = std::move(steps_.back());
  steps_.pop_back();
  World& ref = *reference_;
  PutBack(step.rooms, world.Rooms, ref.Rooms);
  PutBack(step.items, world.Items, ref.Items);
  PutBack(step.vars, world.Vars, ref.Vars);
  PutBack(step.globalNames, world.GFuncNames, ref.GFuncNames);
  PutBack(step.globalBodies, world.GFuncBodies, ref.GFuncBodies);
  PutBack(step.words, world.Words, ref.Words);
  ScalarFields(world) = step.scalars;
  return TakenBack{std::move(step.window), step.seen};
}

}  // namespace talewisp
