// talewisp-term --map on scripts of many sections reached by goto and of deep `if` nesting:
// labels are found through one table and `if`s walked on an explicit stack, so the cost grows
// with the script's size.
//   map_bench [--benchmark_...]
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "workbench/map.h"
#include "workbench/tool_game.h"

namespace {

// A room whose exit starts a chain of range(0) sections, each going on to the next.
std::string Sections(int count) {
  std::string script = "room a\r\n+func go,goto s0\r\ndone\r\nsetroom a\r\nwait\r\n";
  for (int k = 0; k < count; ++k) {
    script += "s" + std::to_string(k) + ":\r\npn x\r\n";
    script += k + 1 < count ? "goto s" + std::to_string(k + 1) + "\r\n" : "die\r\n";
    script += "wait\r\n";
  }
  return script;
}

// A room whose exit is range(0) `if`s deep, the move at the bottom.
std::string Nested(int depth) {
  std::string body;
  for (int k = 0; k < depth; ++k) body += "if x=1 then ";
  return "room a\r\n+func go," + body + "setroom b\r\ndone\r\nroom b\r\ndone\r\nwait\r\n";
}

void Map(benchmark::State& state, const std::string& script, std::size_t least) {
  talewisp::workbench::ToolGame game(std::make_shared<const std::string>(script));
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string dot = talewisp::workbench::MapDot(game.world());
    size = dot.size();
    benchmark::DoNotOptimize(size);
  }
  if (size < least) state.SkipWithError("the map lacks its arrows");
  state.SetComplexityN(state.range(0));
}

void GotoSections(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Map(state, Sections(count), static_cast<std::size_t>(count) * 20);
}
void NestedIfs(benchmark::State& state) {
  Map(state, Nested(static_cast<int>(state.range(0))), 20);
}

BENCHMARK(GotoSections)
    ->RangeMultiplier(4)
    ->Range(500, 8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(NestedIfs)
    ->RangeMultiplier(4)
    ->Range(100, 6400)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
