#pragma once
// A C library locale whose decimal mark is a comma: Russian, built with `localedef` into a
// temporary folder that LOCPATH names, as a desktop under LANG=ru_RU.UTF-8 would have it.
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace talewisp::testing {

// The folder that holds ru_RU.UTF-8, built once per test program; empty when it cannot be
// built (no localedef or no locale sources).
inline std::string CommaLocaleFolder() {
  static const std::string folder = [] {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("talewisp-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string command =
        "localedef -i ru_RU -f UTF-8 '" + (dir / "ru_RU.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(dir / "ru_RU.UTF-8"))
      return std::string{};
    return dir.string();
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
