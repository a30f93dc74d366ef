#pragma once
// The command line: talewisp-term [--batch] [--restore FILE | --continue] [--save FILE] GAME.teg,
// --check GAME.teg..., --convert [--utf8] [--overwrite] IN OUT, --help, --version.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace talewisp::term {

struct CommandLine {
  enum class Action { Play, Check, Convert, Help, Version, UsageError };
  Action action = Action::UsageError;
  bool batch = false;
  std::string game;                    // the game file's path as given
  std::string restore;                 // the saved game to start from, if any
  bool continued = false;              // start from the last sitting's autosave instead
  std::string save;                    // where to save the game when the input ends, if anywhere
  std::vector<std::string> checked;    // the scripts to check, for --check
  std::string convertFrom, convertTo;  // the text and the file to write, for --convert
  bool toUtf8 = false;                 // --convert a game file into UTF-8 instead
  bool overwrite = false;              // --convert may write over the file it reads
  std::string error;                   // what is wrong, for a usage error
};

CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

std::string_view UsageLine();
// `playerPage`: where the player's page is (PlayerPage in console/installed_paths.h).
std::string HelpText(std::string_view playerPage);

}  // namespace talewisp::term
