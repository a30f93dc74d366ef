// The explorer's graph of states: found by key, edges kept whatever their gaps, and what each
// state can reach, through cycles too.
#include "workbench/state_graph.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace talewisp::testing {
namespace {

using workbench::StateGraph;

// A graph of `count` states, each with the edges given, state 0 the start and every other
// reached from the one before it.
StateGraph Graph(const std::vector<std::vector<std::uint32_t>>& edges) {
  StateGraph g;
  EXPECT_TRUE(g.Reserve(edges.size(), edges.size() * 25, 1 << 20));
  for (std::uint32_t n = 0; n < edges.size(); ++n)
    g.Add(0x1234567890abcdefULL * (n + 1), n == 0 ? StateGraph::kNone : n - 1, n);
  for (auto targets : edges) g.AddEdges(targets);
  return g;
}

TEST(StateGraph, FindsWhatWasAddedAndNothingElse) {
  StateGraph g;
  ASSERT_TRUE(g.Reserve(3000, 0, 1 << 20));
  for (std::uint32_t n = 0; n < 3000; ++n) EXPECT_EQ(g.Add(n * 977 + 5, n / 2, n % 7), n);
  for (std::uint32_t n = 0; n < 3000; ++n) {
    EXPECT_EQ(g.Find(n * 977 + 5), n);
    EXPECT_EQ(g.node(n).parent, n / 2);
    EXPECT_EQ(g.node(n).command, n % 7);
  }
  EXPECT_EQ(g.Find(6), StateGraph::kNone);
  EXPECT_EQ(g.Find(3000 * 977 + 5), StateGraph::kNone);
}

TEST(StateGraph, EdgesComeBackSortedWithoutRepeatsOrTheStateItself) {
  // Gaps of one byte, two, three and five.
  const StateGraph g = Graph({{5, 3, 0, 3, 200, 70000, 4000000000U - 1}, {1, 0}, {}});
  std::vector<std::uint32_t> seen;
  g.ForEachEdge(0, [&](std::uint32_t t) { seen.push_back(t); });
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{3, 5, 200, 70000, 4000000000U - 1}));
  seen.clear();
  g.ForEachEdge(1, [&](std::uint32_t t) { seen.push_back(t); });
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{0}));
  EXPECT_EQ(g.Expanded(), 3U);
}

TEST(StateGraph, ReachFollowsEveryPathThroughCycles) {
  // 0 -> 1 <-> 2 -> 3 (ends), 0 -> 4 <-> 5 (a cycle that ends nowhere), 6 -> 6 -> 2, and 7
  // wins and ends.
  StateGraph g = Graph({{1, 4}, {2}, {1, 3}, {}, {5}, {4}, {6, 2}, {}});
  g.marks(3) = 1;
  g.marks(7) = 3;
  const std::vector<std::uint8_t> reach = g.Reach();
  EXPECT_EQ(reach, (std::vector<std::uint8_t>{1, 1, 1, 1, 0, 0, 1, 3}));
  g.ForgetKeys();  // what Reach needs stays
  EXPECT_EQ(g.Reach(), reach);
}

TEST(StateGraph, ReachWalksALongChainWithoutRecursion) {
  std::vector<std::vector<std::uint32_t>> chain(200000);
  for (std::uint32_t n = 0; n + 1 < chain.size(); ++n) chain[n] = {n + 1};
  chain.back() = {0};  // one cycle through all
  StateGraph g;
  ASSERT_TRUE(g.Reserve(chain.size(), chain.size() * 5, 64 << 20));
  for (std::uint32_t n = 0; n < chain.size(); ++n) g.Add(n + 1, n - 1, 0);
  for (auto targets : chain) g.AddEdges(targets);
  g.marks(12345) = 2;
  const std::vector<std::uint8_t> reach = g.Reach();
  for (const std::uint8_t r : reach) ASSERT_EQ(r, 2);
}

TEST(StateGraph, RoomBeyondTheBoundIsRefused) {
  StateGraph g;
  EXPECT_FALSE(g.Reserve(100000, 1000000, 1 << 20));
  EXPECT_TRUE(g.Reserve(1000, 10000, 1 << 20));
  EXPECT_LE(g.Bytes(), std::size_t{1} << 20);
  EXPECT_GE(g.Bytes(), 1000U * 17);  // the room is really made
}

}  // namespace
}  // namespace talewisp::testing
