// The package's files beside an installed program: the player's page that the help texts name
// (else the source tree's docs/player.md), and the games folder the launcher's dialog opens.
#include "console/installed_paths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using talewisp::InstalledGamesFolder;
using talewisp::PlayerPage;

TEST(PlayerPage, TheInstalledPageBesideThePrefixElseTheSourceTreesPage) {
  const talewisp::testing::TempFolder prefix;
  fs::create_directories(prefix.path / "bin");
  EXPECT_EQ(PlayerPage(prefix.path / "bin"), "docs/player.md");  // not installed
  fs::create_directories(prefix.path / "share/doc/talewisp");
  EXPECT_EQ(PlayerPage(prefix.path / "bin"), "docs/player.md");  // a folder, no page
  std::ofstream(prefix.path / "share/doc/talewisp/player.md") << "# Игроку\n";
  const fs::path page = fs::canonical(prefix.path / "share/doc/talewisp/player.md");
  EXPECT_EQ(PlayerPage(prefix.path / "bin"), page.string());
  EXPECT_EQ(PlayerPage(prefix.path / "bin/"), page.string());
  EXPECT_EQ(PlayerPage(fs::path()), "docs/player.md");  // the program's folder is unknown
}

TEST(InstalledGamesFolder, ThereOnlyWhenInstalled) {
  const talewisp::testing::TempFolder prefix;
  fs::create_directories(prefix.path / "bin");
  EXPECT_EQ(InstalledGamesFolder(prefix.path / "bin"), fs::path());
  fs::create_directories(prefix.path / "share/talewisp/games");
  EXPECT_EQ(InstalledGamesFolder(prefix.path / "bin"),
            fs::canonical(prefix.path / "share/talewisp/games"));
  EXPECT_EQ(InstalledGamesFolder(fs::path()), fs::path());
}

}  // namespace
