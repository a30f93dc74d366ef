#pragma once
// A C library locale whose decimal mark is a comma: Russian, built with `localedef` into a
// temporary folder that LOCPATH names, as a desktop under LANG=ru_RU.UTF-8 would have it.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace talewisp::testing {

// The folder that holds ru_RU.UTF-8, built once per test program and removed when it ends;
// empty when it cannot be built (no localedef or no locale sources).
inline std::string CommaLocaleFolder() {
  static const TempFolder dir;
  static const std::string folder = [] {
    const std::string command =
        "localedef -i ru_RU -f UTF-8 '" + (dir.path / "ru_RU.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(dir.path / "ru_RU.UTF-8"))
      return std::string{};
    return dir.path.string();
  }();
  return folder;
}

// Makes ru_RU.UTF-8 the global C locale for its lifetime; `active()` is false when that
// locale is not to be had.
class CommaLocale {
 public:
  CommaLocale() {
    const std::string folder = CommaLocaleFolder();
    if (folder.empty()) return;
    ::setenv("LOCPATH", folder.c_str(), 1);
    active_ = std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr &&
              std::string(std::localeconv()->decimal_point) == ",";
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace talewisp::testing
