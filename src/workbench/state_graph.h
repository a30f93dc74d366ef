#pragma once
// The states an exploration found, in a few bytes each: a 64-bit key of the state's hash, the
// state it was first reached from and the command that reached it (so a shortest path is
// rebuilt by walking the parents), a byte of marks, and the distinct states each command from
// it led to, in rising order, each as its distance from the last in as few bytes as it takes.
// No world is kept: a state is played again from its path when it is needed.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace talewisp::workbench {

class StateGraph {
 public:
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  struct Node {
    std::uint32_t parent = kNone;
    std::uint32_t command = 0;  // in the exploration's table of typed lines
  };

  std::uint32_t Find(std::uint64_t key) const;
  // Adds a state not yet found; Reserve must have made room for it.
  std::uint32_t Add(std::uint64_t key, std::uint32_t parent, std::uint32_t command);
  std::size_t size() const { return nodes_.size(); }
  const Node& node(std::uint32_t n) const { return nodes_[n]; }
  std::uint8_t& marks(std::uint32_t n) { return marks_[n]; }

  // The states the commands from the next state in order lead to (repeats and the state itself
  // left out). States take their turn in the order they were added.
  void AddEdges(std::vector<std::uint32_t>& targets);
  std::size_t Expanded() const { return edgeStart_.size() - 1; }
  // The bytes the edges take (at most five an edge).
  std::size_t EdgeBytes() const { return edges_.size(); }

  // The bytes held now, and the bytes held once room is made for `nodes` states and `edges`
  // bytes of edges, with what Reach needs for that many states.
  std::size_t Bytes() const;
  std::size_t BytesFor(std::size_t nodes, std::size_t edges) const;
  // Makes room for that many, unless that would hold more than `bound` bytes.
  bool Reserve(std::size_t nodes, std::size_t edges, std::size_t bound);

  // Lets go of what finds a state by its key: Find and Add are no longer called.
  void ForgetKeys();

  // For each state, the marks of the states a path from it reaches (itself included), OR'ed.
  // Every state must have its edges.
  std::vector<std::uint8_t> Reach() const;

  // Calls `visit(target)` for each edge of state `n`.
  template <typename Visit>
  void ForEachEdge(std::uint32_t n, Visit&& visit) const {
    std::uint32_t target = 0;
    for (std::size_t at = edgeStart_[n]; at < edgeStart_[n + 1];) {
      target += ReadNumber(at);
      visit(target);
    }
  }

 private:
  static std::size_t TableFor(std::size_t nodes);
  static std::size_t Grown(std::size_t capacity, std::size_t needed);
  void Rehash(std::size_t capacity);
  std::uint32_t ReadNumber(std::size_t& at) const {
    std::uint32_t value = 0;
    for (int shift = 0;; shift += 7) {
      const std::uint8_t byte = edges_[at++];
      value |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
      if (byte < 0x80) return value;
    }
  }

  std::vector<Node> nodes_;
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint8_t> marks_;
  std::vector<std::uint32_t> table_;  // node numbers by key, open addressing; kNone is empty
  std::vector<std::uint32_t> edgeStart_ = {0};
  std::vector<std::uint8_t> edges_;
};

}  // namespace talewisp::workbench
