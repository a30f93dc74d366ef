#include "workbench/world_state.h"

#include <algorithm>
#include <string>

namespace talewisp::workbench {
namespace {

// Two 64-bit FNV-1a hashes with different seeds: a 128-bit key.
class Hasher {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      a_ = (a_ ^ p[i]) * 0x100000001b3ULL;
      b_ = (b_ ^ p[i]) * 0x100000001b3ULL;
    }
    b_ ^= b_ >> 29;
  }
  template <typename T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Text(const std::u16string& s) {
    Value(s.size());
    Bytes(s.data(), s.size() * sizeof(char16_t));
  }
  template <typename Table>
  void Names(const Table& t) {
    for (const auto& names : t)
      for (const auto& name : names) Text(name);
  }
  StateHash Result() const { return {a_, b_}; }

 private:
  std::uint64_t a_ = 0xcbf29ce484222325ULL;
  std::uint64_t b_ = 0x84222325cbf29ce4ULL;
};

int UsedSlots(const World& w) {
  return std::min<int>(kMaxSlot,
                       std::max({static_cast<int>(w.RoomCount), static_cast<int>(w.ItemCount),
                                 static_cast<int>(w.VarCount), static_cast<int>(w.DefIndex), 0}));
}

}  // namespace

StateHash HashState(const World& w) {
  Hasher h;
  const int used = UsedSlots(w);
  for (int i = 0; i <= used; ++i) {
    const Room& r = w.Rooms[i];
    h.Value(r.Dark);
    h.Value(r.Lie);
    h.Text(r.Id);
    h.Text(r.Title);
    h.Bytes(r.ItemHere.data(), sizeof r.ItemHere);
    h.Text(r.Text);
    h.Names(r.FuncNames);
    for (const auto& body : r.FuncTargets) h.Text(body);
    h.Value(r.FuncCount);
    const Item& it = w.Items[i];
    h.Value(it.Pickable);
    h.Text(it.Id);
    h.Text(it.Name);
    h.Bytes(it.FuncType.data(), sizeof it.FuncType);
    h.Text(it.Text);
    h.Text(it.DownText);
    h.Names(it.FuncNames);
    for (const auto& body : it.FuncTargets) h.Text(body);
    h.Value(it.FuncCount);
    h.Text(w.Vars[i].Name);
    h.Value(w.Vars[i].Value);
  }
  h.Bytes(w.Inventory.data(), sizeof w.Inventory);
  for (int i = 0; i <= kMaxGlobalSlot; ++i) {
    h.Text(w.GFuncNames[i]);
    h.Text(w.GFuncBodies[i]);
  }
  for (const auto v : {w.CurRoom, w.DefMode, w.DefIndex, w.RoomCount, w.ItemCount, w.GFuncCount,
                       w.VarCount, w.ShowExits, w.Dead, w.LineCount})
    h.Value(v);
  h.Text(w.LookWord);
  h.Value(w.CurLine);
  return h.Result();
}

KeptState KeepState(const World& w) {
  KeptState s;
  const auto used = static_cast<std::size_t>(UsedSlots(w)) + 1;
  s.rooms.assign(w.Rooms.begin(), w.Rooms.begin() + static_cast<std::ptrdiff_t>(used));
  s.items.assign(w.Items.begin(), w.Items.begin() + static_cast<std::ptrdiff_t>(used));
  s.vars.assign(w.Vars.begin(), w.Vars.begin() + static_cast<std::ptrdiff_t>(used));
  s.inventory = w.Inventory;
  std::copy(w.GFuncNames.begin(), w.GFuncNames.end(), s.globalNames.begin());
  std::copy(w.GFuncBodies.begin(), w.GFuncBodies.end(), s.globalBodies.begin());
  s.curRoom = w.CurRoom;
  s.defMode = w.DefMode;
  s.defIndex = w.DefIndex;
  s.roomCount = w.RoomCount;
  s.itemCount = w.ItemCount;
  s.globalCount = w.GFuncCount;
  s.varCount = w.VarCount;
  s.showExits = w.ShowExits;
  s.dead = w.Dead;
  s.lookWord = w.LookWord;
  s.curLine = w.CurLine;
  return s;
}

void RestoreState(World& to, const KeptState& s) {
  const std::size_t used = std::max(static_cast<std::size_t>(UsedSlots(to)) + 1, s.rooms.size());
  for (std::size_t i = 0; i < used; ++i) {
    to.Rooms[i] = i < s.rooms.size() ? s.rooms[i] : Room{};
    to.Items[i] = i < s.items.size() ? s.items[i] : Item{};
    to.Vars[i] = i < s.vars.size() ? s.vars[i] : Variable{};
  }
  to.Inventory = s.inventory;
  for (std::size_t i = 0; i <= kMaxGlobalSlot; ++i) {
    to.GFuncNames[i] = s.globalNames[i];
    to.GFuncBodies[i] = s.globalBodies[i];
  }
  to.CurRoom = s.curRoom;
  to.DefMode = s.defMode;
  to.DefIndex = s.defIndex;
  to.RoomCount = s.roomCount;
  to.ItemCount = s.itemCount;
  to.GFuncCount = s.globalCount;
  to.VarCount = s.varCount;
  to.ShowExits = s.showExits;
  to.Dead = s.dead;
  to.LookWord = s.lookWord;
  to.CurLine = s.curLine;
}

}  // namespace talewisp::workbench
