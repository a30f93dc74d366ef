// One command of the terminal player's kind (answered, then kept as the sitting's autosave)
// while other sittings of the game are kept in the saves folder, each a saved game of 26 MB
// (a long story): the list of sittings is read once, when the sitting begins, so the command
// costs the same with 4 of them as with none; the start reads them once (SittingsReadAtStart).
//   sittings_bench [--benchmark_...]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/autosave_policy.h"
#include "console/game_session.h"
#include "console/saved_game.h"
#include "console/script_digest.h"
#include "console/sittings.h"
#include "null_window.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using talewisp::testing::NullWindow;
using talewisp::testing::TempFolder;

const std::string kScript =
    "room hut\r\n+text Hut.\r\ndone\r\nglobalfunc wait,pn Waiting.\r\nsetroom hut\r\nwait\r\n";
constexpr std::size_t kOtherStoryBytes = 26u << 20;

// `count` earlier sittings of the game beside `saves`, each 26 MB: a saved game of it with its
// story grown so.
void LeaveSittings(const fs::path& saves, int count) {
  NullWindow window;
  talewisp::GameSession session(window);
  session.SetScriptName(u"hut.teg");
  session.LoadScript(kScript);
  std::string text = talewisp::SaveGameText(session);
  const std::string story = "\"story\": \"";
  const std::size_t at = text.find(story);
  if (at == std::string::npos) return;
  text.insert(at + story.size(), std::string(kOtherStoryBytes, 'a'));
  fs::path name;
  {
    talewisp::Sittings sitting(saves, "/games/hut.teg");
    name = sitting.Own().filename();
  }
  const std::string own = name.string();
  const std::string prefix = own.substr(0, own.find('.'));
  for (int i = 0; i < count; ++i) {
    std::ofstream(
        saves / (prefix + ".20260101-00000" + std::to_string(i) + "-000-1-0.autosave.json"),
        std::ios::binary)
        << text;
  }
}

void CommandKeptBesideSittings(benchmark::State& state) {
  TempFolder folder;
  const fs::path saves = folder.path / "saves";
  fs::create_directories(saves);
  LeaveSittings(saves, static_cast<int>(state.range(0)));
  NullWindow window;
  talewisp::GameSession session(window);
  session.SetScriptName(u"hut.teg");
  session.LoadScript(kScript);
  talewisp::Sittings sittings(saves, "/games/hut.teg", talewisp::ScriptDigest(kScript));
  if (sittings.List().size() != static_cast<std::size_t>(state.range(0)))
    state.SkipWithError("the earlier sittings are not all there");
  talewisp::AutosaveKeeper keeper(session, sittings);
  for (auto _ : state) {
    session.Submit(u"wait");
    if (!keeper.Keep().empty()) state.SkipWithError("not kept");
  }
}
BENCHMARK(CommandKeptBesideSittings)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

// What the start pays instead, once: each earlier sitting read for its label.
void SittingsReadAtStart(benchmark::State& state) {
  TempFolder folder;
  const fs::path saves = folder.path / "saves";
  fs::create_directories(saves);
  LeaveSittings(saves, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    talewisp::Sittings sittings(saves, "/games/hut.teg", talewisp::ScriptDigest(kScript));
    benchmark::DoNotOptimize(sittings.List().size());
  }
}
BENCHMARK(SittingsReadAtStart)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
