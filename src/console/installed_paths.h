#pragma once
// Where the package's files lie for a program in `programFolder`: installed, they are beside the
// program's prefix (PREFIX/bin/talewisp: PREFIX/share/...). A program run from its build tree
// has none of them.
#include <filesystem>
#include <string>

namespace talewisp {

// The player's page (player.md, the commands a player can type), as the help texts name it:
// the installed page when it is there, else the source tree's "docs/player.md".
std::string PlayerPage(const std::filesystem::path& programFolder);

// The folder of the installed games (PREFIX/share/talewisp/games); empty when it is not there.
std::filesystem::path InstalledGamesFolder(const std::filesystem::path& programFolder);

}  // namespace talewisp
