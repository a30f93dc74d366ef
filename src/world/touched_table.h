#pragma once
// A fixed table of slots that remembers which slots were handed out for change since it was
// last told to forget. Undo compares only those with the game as it was before a command, so
// a step costs what the command changed, not the size of the world.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace talewisp {

template <typename T, std::size_t N>
class TouchedTable {
 public:
  using value_type = T;

  TouchedTable() = default;
  // A table given a new content wholesale counts every slot as touched.
  TouchedTable(const TouchedTable& other) : slots_(other.slots_) { TouchAll(); }
  TouchedTable(TouchedTable&& other) noexcept : slots_(std::move(other.slots_)) { TouchAll(); }
  TouchedTable& operator=(const TouchedTable& other) {
    slots_ = other.slots_;
    TouchAll();
    return *this;
  }
  TouchedTable& operator=(TouchedTable&& other) noexcept {
    slots_ = std::move(other.slots_);
    TouchAll();
    return *this;
  }
  ~TouchedTable() = default;

  static constexpr std::size_t size() { return N; }

  const T& operator[](std::size_t k) const { return slots_[k]; }
  // Any slot reached through a non-const path may change: it counts as touched.
  T& operator[](std::size_t k) {
    touched_[k / 64] |= std::uint64_t{1} << (k % 64);
    return slots_[k];
  }
  const T* begin() const { return slots_.data(); }
  const T* end() const { return slots_.data() + N; }
  T* begin() {
    TouchAll();
    return slots_.data();
  }
  T* end() { return slots_.data() + N; }

  friend bool operator==(const TouchedTable& a, const TouchedTable& b) {
    return a.slots_ == b.slots_;
  }

  // Calls `visit(k)` for each slot touched since the last ForgetTouches, in rising order.
  template <typename Visit>
  void ForEachTouched(Visit&& visit) const {
    for (std::size_t word = 0; word < kWords; ++word) {
      for (std::uint64_t bits = touched_[word]; bits != 0; bits &= bits - 1) {
        const std::size_t k = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        if (k < N) visit(k);
      }
    }
  }
  void ForgetTouches() { touched_.fill(0); }

 private:
  static constexpr std::size_t kWords = (N + 63) / 64;
  void TouchAll() { touched_.fill(~std::uint64_t{0}); }

  std::array<T, N> slots_{};
  std::array<std::uint64_t, kWords> touched_{};
};

}  // namespace talewisp
