// talewisp-term --check on scripts of many definitions and uses of one name: the names are
// resolved through hashed tables, so the cost grows with definitions plus uses.
//   check_bench [--benchmark_...]
#include <benchmark/benchmark.h>

#include <string>

#include "console/script_check.h"

namespace {

// `count` statements of `first` joined by " & " on lines of at most `perLine`, then `count`
// of `second`: range(0) definitions and as many uses that none of them defines.
std::string Script(int count, std::string_view first, std::string_view second) {
  constexpr int perLine = 100;
  std::string script;
  for (const std::string_view statement : {first, second}) {
    for (int i = 0; i < count; ++i) {
      script += statement;
      script += (i + 1) % perLine == 0 || i + 1 == count ? "\r\n" : " & ";
    }
  }
  return script + "wait\r\n";
}

void Check(benchmark::State& state, std::string_view first, std::string_view second) {
  const int count = static_cast<int>(state.range(0));
  const std::string script = Script(count, first, second);
  std::size_t found = 0;
  for (auto _ : state) {
    const auto warnings = talewisp::CheckScriptBytes(script, u"игра.teg");
    found = warnings.size();
    benchmark::DoNotOptimize(found);
  }
  if (found != static_cast<std::size_t>(count)) state.SkipWithError("a use was not told");
  state.SetComplexityN(count);
}

void RoomsAndMissingRoom(benchmark::State& state) { Check(state, "room a", "setroom b"); }
void LabelsAndMissingLabel(benchmark::State& state) { Check(state, "pn a", "goto b"); }

BENCHMARK(RoomsAndMissingRoom)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(LabelsAndMissingLabel)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
