// One typed command on the largest world the tables allow, and the load of a script at the
// line limit. The window only counts what is printed, so these time the game alone.
//   command_bench [--benchmark_...]
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/game_file.h"
#include "console/game_session.h"
#include "game_scripts.h"
#include "null_window.h"
#include "text/utf8.h"

namespace {

using talewisp::GameSession;
using talewisp::testing::NullWindow;

// Types `line` into a fresh game of the largest world, once an iteration; with `undo`, as the
// desktop window plays, each command keeps its undo step.
void Command(benchmark::State& state, std::u16string_view line, bool undo = false) {
  static const std::string script = talewisp::bench::LargestWorldScript();
  NullWindow window;
  GameSession session(window);
  session.LoadScript(script);
  if (undo) session.KeepUndo();
  const std::size_t before = window.printed;
  for (auto _ : state) {
    session.Submit(line);
  }
  state.counters["printed"] = benchmark::Counter(static_cast<double>(window.printed - before) /
                                                 static_cast<double>(state.iterations()));
  if (window.boxes != 0) state.SkipWithError("the world raised a message box");
}

void ItemVerb(benchmark::State& state) { Command(state, u"трогать1 предмет1"); }
void UnknownWord(benchmark::State& state) { Command(state, u"прыгать высоко"); }
void Look(benchmark::State& state) { Command(state, u"осм"); }
void Movement(benchmark::State& state) { Command(state, u"с"); }
void GlobalFunction(benchmark::State& state) { Command(state, u"помощь7"); }
void ItemVerbKeepingUndo(benchmark::State& state) { Command(state, u"трогать1 предмет1", true); }

BENCHMARK(ItemVerb)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnknownWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(Look)->Unit(benchmark::kMicrosecond);
BENCHMARK(Movement)->Unit(benchmark::kMicrosecond);
BENCHMARK(GlobalFunction)->Unit(benchmark::kMicrosecond);
BENCHMARK(ItemVerbKeepingUndo)->Unit(benchmark::kMicrosecond);

// The heap in use: glibc's count of bytes handed out and not yet freed, large blocks (mapped
// on their own) included.
std::size_t HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

// A walk of 100 commands on the largest world with undo kept: what undo holds after it (the
// heap in use after the walk less before undo was switched on), as the counter held_bytes.
void UndoMemory(benchmark::State& state) {
  static const std::string script = talewisp::bench::LargestWorldScript();
  const std::string walk = talewisp::bench::LargestWorldWalk(1, 100);
  double held = 0;
  for (auto _ : state) {
    NullWindow window;
    GameSession session(window);
    session.LoadScript(script);
    const std::size_t before = HeapInUse();
    session.KeepUndo();
    for (std::string_view rest = walk; !rest.empty();) {
      const std::size_t end = rest.find('\n');
      session.Submit(talewisp::Utf8ToUtf16(rest.substr(0, end)));
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    held = static_cast<double>(HeapInUse() - before);
    if (!session.CanUndo()) state.SkipWithError("the walk kept no undo step");
  }
  state.counters["held_bytes"] = held;
}
BENCHMARK(UndoMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// One command whose body nests `if` range(0) deep: the cost grows linearly with the depth.
void NestedIf(benchmark::State& state) {
  const std::string script = talewisp::bench::NestedIfScript(static_cast<int>(state.range(0)));
  NullWindow window;
  GameSession session(window);
  session.LoadScript(script);
  const std::size_t before = window.printed;
  for (auto _ : state) {
    session.Submit(u"глубже");
  }
  state.counters["printed"] = benchmark::Counter(static_cast<double>(window.printed - before) /
                                                 static_cast<double>(state.iterations()));
  if (window.boxes != 0) state.SkipWithError("the nesting raised a message box");
}
BENCHMARK(NestedIf)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

// Splitting the bytes into lines and running the top part (the largest world).
void LoadLineLimitScript(benchmark::State& state) {
  static const std::string script = talewisp::bench::LineLimitScript();
  for (auto _ : state) {
    NullWindow window;
    GameSession session(window);
    session.LoadScript(script);
    benchmark::DoNotOptimize(session.world().LineCount);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}
BENCHMARK(LoadLineLimitScript)->Unit(benchmark::kMillisecond);

// The same from a file: reading it as well.
void ReadAndLoadLineLimitScript(benchmark::State& state) {
  const std::string script = talewisp::bench::LineLimitScript();
  const auto path = std::filesystem::temp_directory_path() / "talewisp-line-limit.teg";
  std::ofstream(path, std::ios::binary) << script;
  for (auto _ : state) {
    NullWindow window;
    GameSession session(window);
    const talewisp::ScriptFile file = talewisp::ReadScriptFile(path);
    session.LoadScript(file.bytes);
    benchmark::DoNotOptimize(session.world().LineCount);
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}
BENCHMARK(ReadAndLoadLineLimitScript)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
