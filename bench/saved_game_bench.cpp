// Hostile saved games near the size bound, each refused: the time it takes and the peak
// memory of the process after it (run one case at a time, with --benchmark_filter, for the
// peak of that case alone).
// - ManyEmptyObjects: 32 MB of "{}," (11 million objects), refused before it is built.
// - JunkMember: a sound save of the running game with a 30 MB member the reader does not know.
//   saved_game_bench [--benchmark_...]
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "console/game_session.h"
#include "console/saved_game.h"
#include "null_window.h"

namespace {

using talewisp::GameSession;
using talewisp::testing::NullWindow;

void Refuse(benchmark::State& state, const std::string& (*file)(const std::string& sound)) {
  NullWindow window;
  GameSession session(window);
  session.SetScriptName(u"hall.teg");
  session.LoadScript(std::string("room hall\r\n+text Hall.\r\ndone\r\nsetroom hall\r\nwait\r\n"));
  const std::string& text = file(talewisp::SaveGameText(session));
  for (auto _ : state) {
    if (talewisp::RestoreGameText(session, text).empty()) state.SkipWithError("restored");
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["file_MB"] = static_cast<double>(text.size()) / (1 << 20);
}

const std::string& ManyEmptyObjectsFile(const std::string&) {
  static const std::string text = [] {
    std::string s = "[";
    while (s.size() + 4 < talewisp::kMaxSavedGameBytes) s += "{},";
    return s + "{}]";
  }();
  return text;
}

const std::string& JunkMemberFile(const std::string& sound) {
  static const std::string text =
      "{\"junk\": \"" + std::string(30u << 20, 'x') + "\", " + sound.substr(sound.find('{') + 1);
  return text;
}

void ManyEmptyObjects(benchmark::State& state) { Refuse(state, ManyEmptyObjectsFile); }
void JunkMember(benchmark::State& state) { Refuse(state, JunkMemberFile); }
BENCHMARK(ManyEmptyObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(JunkMember)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
