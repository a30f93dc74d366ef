#pragma once
// The command line: talewisp-term [--batch] GAME.teg, --check GAME.teg..., --help, --version.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace talewisp::term {

struct CommandLine {
  enum class Action { Play, Check, Help, Version, UsageError };
  Action action = Action::UsageError;
  bool batch = false;
  std::string game;                  // the game file's path as given
  std::vector<std::string> checked;  // the scripts to check, for --check
  std::string error;                 // what is wrong, for a usage error
};

CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

std::string_view UsageLine();
std::string_view HelpText();

}  // namespace talewisp::term
