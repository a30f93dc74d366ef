#pragma once
// The command line: talewisp-term [--batch] GAME.teg, --help, --version.
#include <span>
#include <string>
#include <string_view>

namespace talewisp::term {

struct CommandLine {
  enum class Action { Play, Help, Version, UsageError };
  Action action = Action::UsageError;
  bool batch = false;
  std::string game;   // the game file's path as given
  std::string error;  // what is wrong, for a usage error
};

CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

std::string_view UsageLine();
std::string_view HelpText();

}  // namespace talewisp::term
