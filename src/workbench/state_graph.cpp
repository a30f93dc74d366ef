/*
 * Numbers states as they are added, finds them again by key through an open-addressing table, and
 * packs the edges of all states into one byte array. Reserve must make room before Add, and
 * AddEdges must run once per state in number order, since its turn alone tells whose edges they
 * are. When every state has its edges, Reach walks them and carries marks back to the states that
 * lead to them.
 */
#include "workbench/state_graph.h"

#include <algorithm>

namespace talewisp::workbench {
namespace {

// What Reach holds a state: its number in the walk, its lowest reachable number, its place on
// the stack of the walk and on that of the states not yet in a component, and two mark bytes.
constexpr std::size_t kReachBytesPerState = 4 + 4 + 12 + 4 + 1 + 1;

// Takes the product's bits from 32 up, in which all lower key bits have a part; `mask` must be a
// power of two less one.
std::size_t Slot(std::uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ULL) >> 32) & mask;
}

}  // namespace

std::uint32_t StateGraph::Find(std::uint64_t key) const {
  if (table_.empty()) return kNone;
  const std::size_t mask = table_.size() - 1;
  for (std::size_t s = Slot(key, mask);; s = (s + 1) & mask) {
    const std::uint32_t n = table_[s];
    // TableFor leaves some slot empty, so the probe ends at the key or at a gap, whose kNone is
    // the answer.
    if (n == kNone || keys_[n] == key) return n;
  }
}

std::uint32_t StateGraph::Add(std::uint64_t key, std::uint32_t parent, std::uint32_t command) {
  // Rehash places only the states already stored; this one is placed by the loop below.
  if (TableFor(nodes_.size() + 1) > table_.size()) Rehash(TableFor(nodes_.size() + 1));
  const auto n = static_cast<std::uint32_t>(nodes_.size());
  nodes_.push_back({parent, command});
  keys_.push_back(key);
  marks_.push_back(0);
  const std::size_t mask = table_.size() - 1;
  std::size_t s = Slot(key, mask);
  while (table_[s] != kNone) s = (s + 1) & mask;
  table_[s] = n;
  return n;
}

void StateGraph::AddEdges(std::vector<std::uint32_t>& targets) {
  const auto self = static_cast<std::uint32_t>(Expanded());
  std::sort(targets.begin(), targets.end());
  targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
  std::uint32_t last = 0;
  for (const std::uint32_t t : targets) {
    if (t == self) continue;
    // Seven bits a byte, lowest first, the high bit set when more follow. Targets 5 and 300 give
    // gaps 5 and 295, stored as 05 and a7 02: 0x27 + (2 << 7) = 295.
    for (std::uint32_t gap = t - last;; gap >>= 7) {
      if (gap < 0x80) {
        edges_.push_back(static_cast<std::uint8_t>(gap));
        break;
      }
      edges_.push_back(static_cast<std::uint8_t>((gap & 0x7f) | 0x80));
    }
    last = t;
  }
  // Written even when no edge was: this end is the next state's start, and it moves Expanded on.
  edgeStart_.push_back(static_cast<std::uint32_t>(edges_.size()));
}

// A table at most 7/10 full, in powers of two.
std::size_t StateGraph::TableFor(std::size_t nodes) {
  // 16 slots serve up to 11 nodes (16 * 7 / 10 = 11); a 12th calls for 32.
  std::size_t size = 16;
  while (size * 7 / 10 < nodes) size *= 2;
  return size;
}

std::size_t StateGraph::Grown(std::size_t capacity, std::size_t needed) {
  // Growing by half keeps copies rare: at capacity 100, a need of 101 gives 150 and a need of 200
  // gives 200.
  return capacity >= needed ? capacity : std::max(needed, capacity + capacity / 2);
}

void StateGraph::Rehash(std::size_t capacity) {
  table_.assign(capacity, kNone);
  const std::size_t mask = capacity - 1;
  for (std::uint32_t n = 0; n < nodes_.size(); ++n) {
    std::size_t s = Slot(keys_[n], mask);
    while (table_[s] != kNone) s = (s + 1) & mask;
    table_[s] = n;
  }
}

std::size_t StateGraph::Bytes() const {
  return nodes_.capacity() * sizeof(Node) + keys_.capacity() * sizeof(std::uint64_t) +
         marks_.capacity() + table_.capacity() * sizeof(std::uint32_t) +
         edgeStart_.capacity() * sizeof(std::uint32_t) + edges_.capacity();
}

// Afterwards Find answers kNone for every key, and Rehash must not run, as it reads a key for each
// node.
void StateGraph::ForgetKeys() {
  keys_ = {};
  table_ = {};
}

std::size_t StateGraph::BytesFor(std::size_t nodes, std::size_t edges) const {
  const std::size_t n = Grown(nodes_.capacity(), nodes);
  const std::size_t table = std::max(table_.size(), TableFor(nodes));
  // A growing table is built while the old one still stands.
  const std::size_t rehash = table > table_.size() ? table_.size() : 0;
  return n * (sizeof(Node) + sizeof(std::uint64_t) + 1) + (table + rehash) * sizeof(std::uint32_t) +
         Grown(edgeStart_.capacity(), nodes + 1) * sizeof(std::uint32_t) +
         Grown(edges_.capacity(), edges) + nodes * kReachBytesPerState;
}

bool StateGraph::Reserve(std::size_t nodes, std::size_t edges, std::size_t bound) {
  // kNone marks an empty slot, so it can't be a state's number, and edge offsets are kept in 32
  // bits.
  if (nodes >= kNone || edges >= kNone) return false;
  if (BytesFor(nodes, edges) > bound) {
    // Without the growth's margin: exactly the room asked for.
    const std::size_t exact = nodes * (sizeof(Node) + sizeof(std::uint64_t) + 1) +
                              (TableFor(nodes) + table_.size()) * sizeof(std::uint32_t) +
                              (nodes + 1) * sizeof(std::uint32_t) + edges +
                              nodes * kReachBytesPerState;
    // Refused before anything is reserved, so the graph stays as it was.
    if (exact > bound) return false;
    nodes_.reserve(nodes);
    keys_.reserve(nodes);
    marks_.reserve(nodes);
    edgeStart_.reserve(nodes + 1);
    edges_.reserve(edges);
  } else {
    nodes_.reserve(Grown(nodes_.capacity(), nodes));
    keys_.reserve(Grown(keys_.capacity(), nodes));
    marks_.reserve(Grown(marks_.capacity(), nodes));
    edgeStart_.reserve(Grown(edgeStart_.capacity(), nodes + 1));
    edges_.reserve(Grown(edges_.capacity(), edges));
  }
  if (TableFor(nodes) > table_.size()) Rehash(TableFor(nodes));
  return true;
}

// Tarjan's strongly connected components, walked without recursion: a component is done only
// after every component it reaches, so its marks are its own and those of the done components
// its edges lead to.
std::vector<std::uint8_t> StateGraph::Reach() const {
  const std::size_t count = nodes_.size();
  std::vector<std::uint8_t> reach(count, 0);
  std::vector<std::uint32_t> number(count, kNone);
  std::vector<std::uint32_t> low(count, 0);
  std::vector<std::uint32_t> open;  // states not yet in a component, in walk order
  std::vector<std::uint8_t> isOpen(count, 0);
  struct Frame {
    std::uint32_t state;
    std::uint32_t edge;    // the byte of the next edge
    std::uint32_t target;  // the last edge's target
  };
  std::vector<Frame> walk;
  std::uint32_t next = 0;
  const auto enter = [&](std::uint32_t s) {
    number[s] = low[s] = next++;
    open.push_back(s);
    isOpen[s] = 1;
    walk.push_back({s, edgeStart_[s], 0});
  };
  for (std::uint32_t root = 0; root < count; ++root) {
    if (number[root] != kNone) continue;
    enter(root);
    while (!walk.empty()) {
      Frame& top = walk.back();
      const std::uint32_t v = top.state;
      if (top.edge < edgeStart_[v + 1]) {
        std::size_t at = top.edge;
        top.target += ReadNumber(at);
        top.edge = static_cast<std::uint32_t>(at);
        // The place in the edges is stored and the target copied before `enter`, whose push_back
        // may move the frames and leave `top` dangling.
        const std::uint32_t w = top.target;
        // A new state is walked first and hands its low number back when popped. An open one may
        // share v's component, so its number counts; a done one can't lead back to v and is passed
        // over.
        if (number[w] == kNone)
          enter(w);
        else if (isOpen[w] != 0)
          low[v] = std::min(low[v], number[w]);
        continue;
      }
      walk.pop_back();
      if (!walk.empty()) {
        const std::uint32_t u = walk.back().state;
        low[u] = std::min(low[u], low[v]);
      }
      // A lower number means v reaches a state entered earlier that is still open, so v waits for
      // that state's component. Otherwise v and all above it on `open` are one component.
      if (low[v] != number[v]) continue;
      std::size_t first = open.size();
      while (open[first - 1] != v) --first;
      --first;
      // With edges 0 to 1, 1 to 2 and 2 to 1 and marks 1, 2 and 4, states 1 and 2 close first with
      // 2 | 4 = 6, then state 0 gets 1 | 6 = 7.
      std::uint8_t marks = 0;
      for (std::size_t k = first; k < open.size(); ++k) {
        const std::uint32_t m = open[k];
        marks |= marks_[m];
        ForEachEdge(m, [&](std::uint32_t w) {
          if (isOpen[w] == 0) marks |= reach[w];
        });
      }
      for (std::size_t k = first; k < open.size(); ++k) {
        reach[open[k]] = marks;
        isOpen[open[k]] = 0;
      }
      open.resize(first);
    }
  }
  return reach;
}

}  // namespace talewisp::workbench
