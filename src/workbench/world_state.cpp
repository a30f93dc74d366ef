/*
 * Keeps, restores and hashes a game world between commands, using the tables' touch marks to limit
 * the work to slots a command reached. KeepState copies a world into a KeptState;
 * StatePlayer::Start writes the kept rooms, items and variables into a world and stores a hash for
 * each table slot. HashNow swaps the stored hashes of touched slots for fresh ones, and Return
 * writes touched slots back and clears the marks. Start comes first, and HashNow must run before
 * Return erases the touches it reads. The stored hashes belong to the state given to Start, so
 * Return needs that same state.
 */
#include "workbench/world_state.h"

#include <algorithm>
#include <string>

namespace talewisp::workbench {
namespace {

// Two 64-bit FNV-1a lanes with different seeds, each finished with a mix.
class Hasher {
 public:
  explicit Hasher(std::uint64_t tag) { Value(tag); }
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      a_ = (a_ ^ p[i]) * 0x100000001b3ULL;
      b_ = (b_ ^ p[i]) * 0x1000193ULL + 0x9e3779b97f4a7c15ULL;
    }
  }
  // Hashes the object's raw bytes, so T must be a plain number or enum without padding; a string
  // has to go through Text.
  template <typename T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  // The length goes in first, so "ab" followed by "c" and "a" followed by "bc" feed different
  // bytes.
  void Text(const std::u16string& s) {
    Value(s.size());
    Bytes(s.data(), s.size() * sizeof(char16_t));
  }
  // A room's or an item's functions: their names, bodies and count.
  template <typename Owner>
  void Functions(const Owner& owner) {
    for (const auto& names : owner.FuncNames)
      for (const auto& name : names) Text(name);
    for (const auto& body : owner.FuncTargets) Text(body);
    Value(owner.FuncCount);
  }
  StateHash Result() const { return {Mix(a_), Mix(b_ ^ 0x5851f42d4c957f2dULL)}; }

 private:
  static std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
  }
  std::uint64_t a_ = 0xcbf29ce484222325ULL;
  std::uint64_t b_ = 0x84222325cbf29ce4ULL;
};

enum Table : std::uint64_t { kRoom = 1, kItem, kVar, kGlobal, kScalars };

// The slot stays below 1 << 16, so no two tables share a tag: item slot 5 gives (2 << 16) | 5 =
// 131077. Equal contents in two slots thus start from different tags.
std::uint64_t Tag(Table table, std::size_t slot) { return (table << 16) | slot; }

StateHash HashRoom(const Room& r, std::size_t k) {
  Hasher h(Tag(kRoom, k));
  h.Value(r.Dark);
  h.Value(r.Lie);
  h.Text(r.Id);
  h.Text(r.Title);
  h.Bytes(r.ItemHere.data(), sizeof r.ItemHere);
  h.Text(r.Text);
  h.Functions(r);
  return h.Result();
}

StateHash HashItem(const Item& it, std::size_t k) {
  Hasher h(Tag(kItem, k));
  h.Value(it.Pickable);
  h.Text(it.Id);
  h.Text(it.Name);
  h.Bytes(it.FuncType.data(), sizeof it.FuncType);
  h.Text(it.Text);
  h.Text(it.DownText);
  h.Functions(it);
  return h.Result();
}

StateHash HashVar(const Variable& v, std::size_t k) {
  Hasher h(Tag(kVar, k));
  h.Text(v.Name);
  h.Value(v.Value);
  return h.Result();
}

StateHash HashGlobal(const World& w, std::size_t k) {
  Hasher h(Tag(kGlobal, k));
  h.Text(w.GFuncNames[k]);
  h.Text(w.GFuncBodies[k]);
  return h.Result();
}

StateHash HashScalars(const World& w) {
  Hasher h(Tag(kScalars, 0));
  h.Bytes(w.Inventory.data(), sizeof w.Inventory);
  // The braced list needs one common type, here std::int16_t; CurLine is a double and is hashed on
  // its own below.
  for (const auto v : {w.CurRoom, w.DefMode, w.DefIndex, w.RoomCount, w.ItemCount, w.GFuncCount,
                       w.VarCount, w.ShowExits, w.Dead, w.LineCount})
    h.Value(v);
  h.Text(w.LookWord);
  h.Value(w.CurLine);
  return h.Result();
}

// Unsigned arithmetic wraps, so subtracting a slot's old hash removes exactly what was added, in
// any order.
StateHash operator+(StateHash a, StateHash b) { return {a.first + b.first, a.second + b.second}; }
StateHash operator-(StateHash a, StateHash b) { return {a.first - b.first, a.second - b.second}; }

// Gives the highest slot in use, not a count. With RoomCount 3, ItemCount 7, VarCount 2 and
// DefIndex 8 it is 8, and KeepState copies nine slots, 0 to 8.
int UsedSlots(const World& w) {
  return std::min<int>(kMaxSlot,
                       std::max({static_cast<int>(w.RoomCount), static_cast<int>(w.ItemCount),
                                 static_cast<int>(w.VarCount), static_cast<int>(w.DefIndex), 0}));
}

template <typename T, std::size_t N>
void Put(TouchedTable<T, N>& to, std::size_t k, const std::vector<T>& from) {
  // Slots past the end of the kept vector become default values. The non-const index also marks
  // the slot touched.
  to[k] = k < from.size() ? from[k] : T{};
}

void Forget(World& w) {
  w.Rooms.ForgetTouches();
  w.Items.ForgetTouches();
  w.Vars.ForgetTouches();
  w.GFuncNames.ForgetTouches();
  w.GFuncBodies.ForgetTouches();
}

// The script's lines and LineCount are not part of a KeptState, so `to` must already hold the
// right script.
void PutScalars(World& to, const KeptState& s) {
  to.Inventory = s.inventory;
  to.CurRoom = s.curRoom;
  to.DefMode = s.defMode;
  to.DefIndex = s.defIndex;
  to.RoomCount = s.roomCount;
  to.ItemCount = s.itemCount;
  to.GFuncCount = s.globalCount;
  to.VarCount = s.varCount;
  to.ShowExits = s.showExits;
  to.Dead = s.dead;
  if (to.LookWord != s.lookWord) to.LookWord = s.lookWord;
  to.CurLine = s.curLine;
}

}  // namespace

KeptState KeepState(const World& w) {
  KeptState s;
  const auto used = static_cast<std::ptrdiff_t>(UsedSlots(w)) + 1;
  s.rooms.assign(w.Rooms.begin(), w.Rooms.begin() + used);
  s.items.assign(w.Items.begin(), w.Items.begin() + used);
  s.vars.assign(w.Vars.begin(), w.Vars.begin() + used);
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

void StatePlayer::Start(World& w, const KeptState& s) {
  // Covers the larger of the two extents: if the world uses slots up to 12 and the state holds 9,
  // slots 9 to 12 are reset.
  const auto used = std::max(static_cast<std::size_t>(UsedSlots(w)) + 1, s.rooms.size());
  for (std::size_t k = 0; k < used; ++k) {
    Put(w.Rooms, k, s.rooms);
    Put(w.Items, k, s.items);
    Put(w.Vars, k, s.vars);
  }
  Return(w, s);  // and whatever the last command touched beyond
  // Reading through a const reference keeps the marks clear; the non-const index would mark each
  // slot touched and HashNow would hash them all again.
  const World& seen = w;
  tables_ = {};
  // Unused slots are hashed too, because HashNow subtracts the stored hash of whichever slot was
  // touched.
  for (std::size_t k = 0; k <= kMaxSlot; ++k) {
    rooms_[k] = HashRoom(seen.Rooms[k], k);
    items_[k] = HashItem(seen.Items[k], k);
    vars_[k] = HashVar(seen.Vars[k], k);
    tables_ = tables_ + rooms_[k] + items_[k] + vars_[k];
  }
  for (std::size_t k = 0; k <= kMaxGlobalSlot; ++k) {
    globals_[k] = HashGlobal(seen, k);
    tables_ = tables_ + globals_[k];
  }
  total_ = tables_ + HashScalars(seen);
}

bool StatePlayer::Return(World& w, const KeptState& s) {
  const World& seen = w;
  bool items = false;
  // A touch is enough: the result is true even if the item's content ended up unchanged.
  seen.Items.ForEachTouched([&](std::size_t) { items = true; });
  seen.Rooms.ForEachTouched([&](std::size_t k) { Put(w.Rooms, k, s.rooms); });
  seen.Items.ForEachTouched([&](std::size_t k) { Put(w.Items, k, s.items); });
  seen.Vars.ForEachTouched([&](std::size_t k) { Put(w.Vars, k, s.vars); });
  const auto global = [&](std::size_t k) {
    w.GFuncNames[k] = s.globalNames[k];
    w.GFuncBodies[k] = s.globalBodies[k];
  };
  seen.GFuncNames.ForEachTouched(global);
  seen.GFuncBodies.ForEachTouched(global);
  PutScalars(w, s);
  // Must come last, since the writes above mark their slots touched again.
  Forget(w);
  return items;
}

StateHash StatePlayer::HashNow(const World& w) const {
  // Starts from the tables' sum without scalars, which have no touch marks and are hashed afresh
  // at the end. A slot touched but left equal cancels out.
  StateHash sum = tables_;
  w.Rooms.ForEachTouched([&](std::size_t k) { sum = sum - rooms_[k] + HashRoom(w.Rooms[k], k); });
  w.Items.ForEachTouched([&](std::size_t k) { sum = sum - items_[k] + HashItem(w.Items[k], k); });
  w.Vars.ForEachTouched([&](std::size_t k) { sum = sum - vars_[k] + HashVar(w.Vars[k], k); });
  // A global slot touched in either table is hashed again once.
  std::array<bool, kMaxGlobalSlot + 1> again{};
  w.GFuncNames.ForEachTouched([&](std::size_t k) { again[k] = true; });
  w.GFuncBodies.ForEachTouched([&](std::size_t k) { again[k] = true; });
  for (std::size_t k = 0; k <= kMaxGlobalSlot; ++k)
    if (again[k]) sum = sum - globals_[k] + HashGlobal(w, k);
  return sum + HashScalars(w);
}

}  // namespace talewisp::workbench
