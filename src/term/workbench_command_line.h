#pragma once
// The command line of the author's tools:
//   talewisp-term --map GAME.teg [-o FILE]
//   talewisp-term --coverage WALK.in GAME.teg [-o FILE]
//   talewisp-term --explore GAME.teg [--max-states N] [--memory SIZE] [--seconds S]
//                 [--threads N] [--win LABEL]... [--json] [--out DIR]
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace talewisp::term {

struct WorkbenchLine {
  enum class Tool { Map, Coverage, Explore, UsageError };
  Tool tool = Tool::UsageError;
  std::string game;
  std::string walkthrough;  // --coverage
  std::string output;       // -o: where the map or tracefile goes; standard output when empty
  long maxStates = 100000;
  std::size_t memory = 0;              // --memory, in bytes; 0: a quarter of the machine's memory
  std::vector<std::string> winLabels;  // --win
  double seconds = 60;
  int threads = 0;  // 0: one for each core
  bool json = false;
  std::string outDir;  // --out: a walkthrough file for each path found
  std::string error;
};

// What a map's file name asks for: "dot", "svg", "png" or "pdf" by its ending (any case);
// empty for any other name.
std::string MapFormat(std::string_view path);

// True when the arguments ask for one of the tools (--map, --coverage, --explore).
bool AsksForWorkbench(std::span<const std::string_view> arguments);
WorkbenchLine ParseWorkbenchLine(std::span<const std::string_view> arguments);

}  // namespace talewisp::term
