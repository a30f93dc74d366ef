#pragma once
// What the tools read in a loaded game: its functions, where each was defined, its labels,
// and where a statement list can take the player. Read from the world the load built and
// from the parsed form of the script's lines and bodies, as the engine itself reads them.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "script/parsed_script.h"
#include "workbench/run_record.h"
#include "world/world.h"

namespace talewisp::workbench {

struct FunctionInfo {
  using Owner = FunctionKey::Owner;
  FunctionKey key;
  Owner owner = Owner::Global;
  std::u16string ownerId;  // the room's or item's Id; empty for a global function
  std::vector<std::u16string> names;
  std::u16string body;
  int line = -1;  // the 0-based slot of the line that defined it; -1 when not found

  // "домик/встать", "Лампа/взять лампу" or "подсказка": owner and first name.
  std::u16string Title() const;
};

// Every function of the world as it stands, globals first, then rooms' and items' in slot
// order; each with the first line whose +func, +func_inv, +func_loc or globalfunc gives it
// its body within the definition of its owner.
std::vector<FunctionInfo> FunctionsOf(const World& w);

struct Label {
  std::u16string name;  // as written, without the colon
  int slot = 0;         // of the label line
};
std::vector<Label> LabelsOf(const World& w);

// A statement list walked for what it does to where the player is.
struct Move {
  enum class Kind { Room, Section };  // setroom or changeroom; goto
  Kind kind = Kind::Room;
  std::u16string target;     // the room's Id or the label, as written
  bool conditional = false;  // inside an `if` branch
};
struct RunCall {
  std::u16string name;  // a function of the room the player is in, as `run` names it
  bool conditional = false;
};
struct Walk {
  std::vector<Move> moves;
  std::vector<RunCall> runs;
  bool dies = false;
  // Names that `-func` takes away from rooms, wherever it stands.
  std::unordered_set<std::u16string> removedRoomFunctions;
  // Where statements put items and lay the player down: `+item` and `lie 1` address the room
  // that `room`, `setroom` or `changeroom` named last; an empty room Id is one the walk
  // cannot tell (the list starts with it unknown).
  struct Placed {
    std::u16string room;
    std::u16string item;
  };
  std::vector<Placed> placedItems;
  std::vector<std::u16string> lyingRooms;
  std::vector<std::u16string> carriedItems;  // by `++item`, as written
  std::vector<std::u16string> pickedItems;   // by `pickup`, lower-cased as it compares
  // An `if` nested deeper than the game runs: its branches were not walked.
  bool tooDeep = false;
};
// Walks `list` and the branches of its `if`s (their statements count as conditional), to the
// depth the game itself runs, without recursion, as it runs after the load of `w`.
void WalkStatements(const World& w, const StatementList& list, bool conditional, Walk& walk);
// Walks a section: the lines after the label line at `labelSlot`, up to a stop line.
void WalkSection(const World& w, int labelSlot, Walk& walk);
// Walks a function body.
void WalkBody(const World& w, std::u16string_view body, Walk& walk);

}  // namespace talewisp::workbench
