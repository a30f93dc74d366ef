/*
 * Sums up a world in 128 bits by adding separate hashes of its table slots and its scalars. Each
 * part seeds a Hasher with a tag of its table and, where the place matters, its slot, then feeds
 * in its fields in a fixed order; changing the tags, the order or the fields changes the results.
 * To update a sum when a slot changes, subtract the slot's hash taken before the change and add
 * the one taken after.
 */
#include "game/world_hash.h"

#include <bit>
#include <cstdio>
#include <cstring>

namespace talewisp {
namespace {

// Two 64-bit lanes fed eight bytes at a time, with different multipliers and rotations, each
// finished with a mix.
class Hasher {
 public:
  explicit Hasher(std::uint64_t tag) { Value(tag); }
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; p += 8, size -= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      Word(word);
    }
    if (size > 0) {
      std::uint64_t word = 0;
      std::memcpy(&word, p, size);
      // The count of left-over bytes is mixed in because the word is padded with zeros: a tail of
      // the byte 5 and a tail of the bytes 5, 0 would otherwise be the same word.
      Word(word ^ (std::uint64_t{size} << 59));
    }
  }
  // Hashes the raw bytes, so `T` must hold no padding and no pointers.
  template <typename T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Text(const std::u16string& s) {
    // An empty text feeds no bytes, so without the length an empty Id with the Title "x" would
    // hash like the Id "x" with an empty Title.
    Value(s.size());
    Bytes(s.data(), s.size() * sizeof(char16_t));
  }
  // A room's or an item's functions: their names, bodies and count.
  template <typename Owner>
  void Functions(const Owner& owner) {
    for (const auto& names : owner.FuncNames)
      for (const auto& name : names) Text(name);
    for (const auto& body : owner.FuncBodies) Text(body);
    Value(owner.FuncCount);
  }
  WorldHash Result() const { return {Mix(a_), Mix(b_ ^ 0x5851f42d4c957f2dULL)}; }

 private:
  static std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
  }
  void Word(std::uint64_t w) {
    a_ = std::rotl((a_ ^ w) * 0x9e3779b97f4a7c15ULL, 27);
    b_ = std::rotl((b_ + w) * 0xc2b2ae3d27d4eb4fULL, 31) ^ w;
  }
  std::uint64_t a_ = 0xcbf29ce484222325ULL;
  std::uint64_t b_ = 0x84222325cbf29ce4ULL;
};

enum Table : std::uint64_t { kRoom = 1, kItem, kVar, kGlobal, kScalars, kNamedVar };

// The slot must stay below 65536 to keep clear of the table's number: item slot 3 gives 0x20003.
std::uint64_t Tag(Table table, std::size_t slot) { return (table << 16) | slot; }

}  // namespace

WorldHash& WorldHash::operator+=(const WorldHash& other) {
  // Each half wraps modulo 2^64 on its own, with no carry between them, so -= undoes += exactly.
  high += other.high;
  low += other.low;
  return *this;
}

WorldHash& WorldHash::operator-=(const WorldHash& other) {
  high -= other.high;
  low -= other.low;
  return *this;
}

WorldHash HashRoomSlot(const Room& r, std::size_t k) {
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

WorldHash HashItemSlot(const Item& it, std::size_t k) {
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

// A named variable is found by its name alone, so its slot is left out; a slot without a
// name is found by its place (an empty name finds the last such slot), so it keeps it.
WorldHash HashVariableSlot(const Variable& v, std::size_t k) {
  Hasher h(v.Name.empty() ? Tag(kVar, k) : Tag(kNamedVar, 0));
  h.Text(v.Name);
  h.Value(v.Value);
  return h.Result();
}

WorldHash HashGlobalSlot(const World& w, std::size_t k) {
  Hasher h(Tag(kGlobal, k));
  h.Text(w.GFuncNames[k]);
  h.Text(w.GFuncBodies[k]);
  return h.Result();
}

WorldHash HashScalars(const World& w) {
  Hasher h(Tag(kScalars, 0));
  h.Bytes(w.Inventory.data(), sizeof w.Inventory);
  for (const auto v : {w.CurRoom, w.DefMode, w.DefIndex, w.RoomCount, w.ItemCount, w.GFuncCount,
                       w.VarCount, w.ShowExits, w.Dead, w.LineCount})
    h.Value(v);
  h.Text(w.LookWord);
  h.Value(w.CurLine);
  return h.Result();
}

WorldHash HashWorld(const World& w) {
  WorldHash sum = HashScalars(w);
  // Both ends count: slot 0 and slot `kMaxSlot` are hashed too, whatever the counts in the world
  // say.
  for (std::size_t k = 0; k <= kMaxSlot; ++k) {
    sum += HashRoomSlot(w.Rooms[k], k);
    sum += HashItemSlot(w.Items[k], k);
    sum += HashVariableSlot(w.Vars[k], k);
  }
  for (std::size_t k = 0; k <= kMaxGlobalSlot; ++k) sum += HashGlobalSlot(w, k);
  return sum;
}

std::string WorldHashText(const WorldHash& hash) {
  // Room for 32 digits and the closing zero; each half is padded to 16 digits, so leading zeros
  // stay.
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hash.high),
                static_cast<unsigned long long>(hash.low));
  return text;
}

}  // namespace talewisp
