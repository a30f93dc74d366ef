/*
 * Looks up the package's files relative to the program's own folder and reports only what exists
 * on disk at the time of the call.
 */
#include "console/installed_paths.h"

#include <system_error>

namespace talewisp {
namespace {

// PREFIX/share/`relative` for a program in PREFIX/bin, when it exists; empty otherwise.
std::filesystem::path Shared(const std::filesystem::path& programFolder,
                             const std::filesystem::path& relative, bool folder) {
  // Without this an empty folder would give "../share/...", which is resolved against the current
  // directory.
  if (programFolder.empty()) return {};
  std::error_code error;
  // The target need not exist for this call; "/usr/bin" with "talewisp/games" gives
  // "/usr/share/talewisp/games".
  const std::filesystem::path path =
      std::filesystem::weakly_canonical(programFolder / ".." / "share" / relative, error);
  if (error) return {};
  const bool there = folder ? std::filesystem::is_directory(path, error)
                            : std::filesystem::is_regular_file(path, error);
  return there && !error ? path : std::filesystem::path();
}

}  // namespace

std::string PlayerPage(const std::filesystem::path& programFolder) {
  const std::filesystem::path page = Shared(programFolder, "doc/talewisp/player.md", false);
  return page.empty() ? "docs/player.md" : page.string();
}

std::filesystem::path InstalledGamesFolder(const std::filesystem::path& programFolder) {
  return Shared(programFolder, "talewisp/games", true);
}

}  // namespace talewisp
