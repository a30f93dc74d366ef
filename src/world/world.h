#pragma once
// The world state: everything a running game knows. One plain record of tables and
// scalars; the engine's operations read and write its fields directly.
#include <array>
#include <cstdint>
#include <string>

#include "world/script_lines.h"
#include "world/touched_table.h"

namespace talewisp {

using Flag = std::int16_t;  // -1 true, 0 false
constexpr Flag kTrue = -1;
constexpr Flag kFalse = 0;

constexpr int kMaxSlot = 100;         // rooms, items, inventory, variables: slots 0..100
constexpr int kMaxFuncSlot = 10;      // functions of one room or item: slots 0..10
constexpr int kFuncNameSlots = 6;     // names of one function: 0..5
constexpr int kMaxGlobalSlot = 20;    // global functions: slots 0..20
constexpr int kMaxWordSlot = 255;     // words of an input line: slots 0..255
constexpr int kMaxLineCount = 32767;  // LineCount is a 16-bit count

// Who may use an item function: the statement that defined it.
enum class FuncKind : std::int16_t {
  Plain = 0,    // +func: while the item lies here or is carried
  Here = 1,     // +func_loc: only while it lies here
  Carried = 2,  // +func_inv: only while it is carried
};

using FuncNameTable = std::array<std::array<std::u16string, kFuncNameSlots>, kMaxFuncSlot + 1>;
using FuncBodyTable = std::array<std::u16string, kMaxFuncSlot + 1>;

struct Room {
  Flag Dark = kFalse;
  Flag Lie = kFalse;
  std::u16string Id;
  std::u16string Title;
  std::array<Flag, kMaxSlot + 1> ItemHere{};
  std::u16string Text;
  FuncNameTable FuncNames;
  FuncBodyTable FuncBodies;
  std::int16_t FuncCount = 0;
  friend bool operator==(const Room&, const Room&) = default;
};

struct Item {
  Flag Pickable = kFalse;
  std::u16string Id;
  std::u16string Name;
  std::array<FuncKind, kMaxFuncSlot + 1> FuncType{};
  std::u16string Text;
  std::u16string DownText;
  FuncNameTable FuncNames;
  FuncBodyTable FuncBodies;
  std::int16_t FuncCount = 0;
  friend bool operator==(const Item&, const Item&) = default;
};

struct Variable {
  std::u16string Name;
  std::int16_t Value = 0;
  friend bool operator==(const Variable&, const Variable&) = default;
};

enum DefModeValue : std::int16_t { kDefNothing = 0, kDefRoom = 10, kDefItem = 20 };

struct World {
  TouchedTable<Room, kMaxSlot + 1> Rooms;
  TouchedTable<Item, kMaxSlot + 1> Items;
  std::array<Flag, kMaxSlot + 1> Inventory{};
  TouchedTable<Variable, kMaxSlot + 1> Vars;
  TouchedTable<std::u16string, kMaxGlobalSlot + 1> GFuncNames;
  TouchedTable<std::u16string, kMaxGlobalSlot + 1> GFuncBodies;
  ScriptLines Lines;  // slots 0..LineCount once a script is loaded
  TouchedTable<std::u16string, kMaxWordSlot + 1> Words;

  std::int16_t CurRoom = 0;
  std::int16_t DefMode = kDefNothing;
  std::int16_t DefIndex = 0;
  std::int16_t RoomCount = 0;
  std::int16_t ItemCount = 0;
  std::int16_t GFuncCount = 0;
  std::int16_t VarCount = 0;
  Flag ShowExits = kFalse;
  std::u16string LookWord;
  Flag Dead = kFalse;
  double CurLine = 0;  // whole values only
  std::int16_t LineCount = 0;
  std::u16string InputLine;
  std::int16_t WordCount = 0;
  friend bool operator==(const World&, const World&) = default;
};

}  // namespace talewisp
