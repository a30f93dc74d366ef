#pragma once
// Undo's memory: for each of the last commands, what that command changed (the old content of
// each slot it changed, the world's scalars and the window's state before it). One copy of the
// world as the last command left it is the reference a command's changes are found against;
// only the slots a command touched are compared, so keeping a step costs what it changed.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/seen_map.h"
#include "game/window_recorder.h"
#include "world/world.h"

namespace talewisp {

// Every field of the world outside its touched tables, `Lines` aside (it never changes).
template <typename W>
auto ScalarFields(W& w) {
  return std::tie(w.Inventory, w.CurRoom, w.DefMode, w.DefIndex, w.RoomCount, w.ItemCount,
                  w.GFuncCount, w.VarCount, w.ShowExits, w.LookWord, w.Dead, w.CurLine, w.LineCount,
                  w.InputLine, w.WordCount);
}

class UndoHistory {
 public:
  UndoHistory();
  ~UndoHistory();
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  // Keeps at most `depth` steps (0: none, and no copy of the world).
  void SetDepth(std::size_t depth);
  std::size_t depth() const { return depth_; }
  bool empty() const { return steps_.empty(); }
  // The world was replaced as a whole (a load, a restore, a restart): no step is kept.
  void Forget();

  // Call before and after each command while the depth is not 0. A command that `counts`
  // keeps a step, with what it added to the player's map; any other change is only taken
  // into the reference.
  void BeforeCommand(World& world, WindowState window);
  void AfterCommand(World& world, bool counts, SeenMapChange seen = {});

  // What a step gives back besides the world.
  struct TakenBack {
    WindowState window;  // the window's state before the command
    SeenMapChange seen;  // what the command added to the player's map
  };
  // Whether the last kept command changed the world as a player can tell it: a slot of a
  // table, or a scalar other than the typed line and its word count.
  bool LastStepChangedTheWorld(const World& world) const;

  // Puts the world back as it was before the last kept command; nothing when no step is kept.
  std::optional<TakenBack> TakeBack(World& world);

 private:
  // Their values at one moment.
  using Scalars =
      decltype(std::apply([](const auto&... field) { return std::make_tuple(field...); },
                          ScalarFields(std::declval<const World&>())));

  template <typename T>
  using Changes = std::vector<std::pair<std::uint16_t, T>>;
  struct Step {
    Scalars scalars;
    Changes<Room> rooms;
    Changes<Item> items;
    Changes<Variable> vars;
    Changes<std::u16string> globalNames;
    Changes<std::u16string> globalBodies;
    Changes<std::u16string> words;
    WindowState window;
    SeenMapChange seen;
  };
  // Takes the touched slots of `world` into the reference; into `step` the old content of
  // those that changed, when given.
  void TakeChanges(World& world, Step* step);
  // What changes between two kept commands belongs to the earlier: undoing it undoes them too.
  Step* LastStep() { return steps_.empty() ? nullptr : &steps_.back(); }

  std::size_t depth_ = 0;
  std::deque<Step> steps_;
  std::unique_ptr<World> reference_;  // the world as the last command (or load) left it
  std::optional<Step> pending_;       // the scalars and window before the running command
};

}  // namespace talewisp
