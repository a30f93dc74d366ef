// Writes a generated game to standard output, for bench/compare.sh:
//   make_game largest-world | line-limit | paragraph-top N | paragraph-body N
//   make_game switches N | switches-made N (at most 20 switches) | rooms-switches ROOMS N
//   make_game random SEED | random-flow SEED | random-walk SEED N | largest-walk SEED N
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game_scripts.h"

int main(int argc, char** argv) {
  using namespace talewisp::bench;
  const std::string_view kind = argc > 1 ? argv[1] : "";
  const int count = argc > 2 ? std::atoi(argv[2]) : 0;
  const int walk = argc > 3 ? std::atoi(argv[3]) : 0;
  const auto seed = static_cast<unsigned>(count);
  std::string script;
  if (kind == "largest-world") {
    script = LargestWorldScript();
  } else if (kind == "line-limit") {
    script = LineLimitScript();
  } else if (kind == "paragraph-top" && count > 0) {
    script = ParagraphTopScript(count);
  } else if (kind == "paragraph-body" && count > 0) {
    script = ParagraphBodyScript(count);
  } else if ((kind == "switches" || kind == "switches-made") && count > 0 && count <= 20) {
    script = SwitchesScript(count, kind == "switches");
  } else if (kind == "rooms-switches" && count > 0 && count <= 100 && walk >= 0 && walk <= 20) {
    script = RoomsAndSwitchesScript(count, walk);
  } else if (kind == "random") {
    script = RandomWorldScript(seed);
  } else if (kind == "random-flow") {
    script = RandomFlowScript(seed);
  } else if (kind == "random-walk" && walk > 0) {
    script = RandomWalk(seed, walk);
  } else if (kind == "largest-walk" && walk > 0) {
    script = LargestWorldWalk(seed, walk);
  } else {
    std::fputs(
        "usage: make_game largest-world | line-limit | paragraph-top N | paragraph-body N\n"
        "       make_game switches N | switches-made N | rooms-switches ROOMS N\n"
        "       make_game random SEED | random-flow SEED | random-walk SEED N | largest-walk SEED "
        "N\n",
        stderr);
    return 2;
  }
  return std::fwrite(script.data(), 1, script.size(), stdout) == script.size() ? 0 : 1;
}
