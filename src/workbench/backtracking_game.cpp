/*
 * Walks play as a stack of steps: the undo history, the hash tracker and itemSteps_ grow together
 * in Keep and shrink together in Up. Each Play must be closed by Back or Keep before the next one.
 * Back leaves the tracker alone, since only Keep commits to it.
 */
#include "workbench/backtracking_game.h"

#include <limits>
#include <utility>

namespace talewisp::workbench {

BacktrackingGame::BacktrackingGame(std::shared_ptr<const std::string> script, RunObserver* observer)
    : game_(std::move(script), observer) {
  undo_.SetDepth(std::numeric_limits<std::size_t>::max());
  tracker_.Reset(game_.world());
  Settle(true);
}

void BacktrackingGame::Play(std::u16string_view line) {
  World& w = game_.game().world;
  undo_.BeforeCommand(w, WindowState{});
  game_.window().Forget();
  game_.Type(line);
  // Found afresh for each line, so that Back and Keep know whether this one touched an item.
  itemsTouched_ = false;
  w.Items.ForEachTouched([&](std::size_t) { itemsTouched_ = true; });
}

void BacktrackingGame::Back() {
  World& w = game_.game().world;
  undo_.AfterCommand(w, true);
  undo_.TakeBack(w);
  Settle(itemsTouched_);
}

void BacktrackingGame::Keep() {
  World& w = game_.game().world;
  tracker_.Commit(w);
  undo_.AfterCommand(w, true);
  itemSteps_.push_back(itemsTouched_);
  Settle(false);
}

void BacktrackingGame::Up() {
  if (itemSteps_.empty()) return;
  undo_.TakeBack(game_.game().world);
  tracker_.Undo();
  // Copied out before pop_back removes the element.
  const bool items = itemSteps_.back();
  itemSteps_.pop_back();
  Settle(items);
}

// The window starts each command empty, and the index of the items' function names is
// rebuilt when an item changed under it.
void BacktrackingGame::Settle(bool itemsChanged) {
  if (itemsChanged) game_.game().itemNames.reset();
  game_.recorder().Replay(WindowState{});
  game_.window().Forget();
}

}  // namespace talewisp::workbench
