#pragma once
// The script checker as the front ends reach it: `talewisp-term --check`.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talewisp {

struct ScriptWarning {
  int line = 0;  // 1-based line of the file
  std::u16string text;
  std::u16string kind;  // the word a mark names to quiet it
};

struct ScriptCheck {
  bool readable = false;
  std::u16string reason;                // why the file could not be read, when not readable
  std::vector<ScriptWarning> warnings;  // in line order; empty when the script is clean
};

// Reads the file and checks it without playing it.
ScriptCheck CheckScriptFile(const std::filesystem::path& path);

// Checks a script given as the bytes of its file; `fileName` appears in the suggested fixes.
std::vector<ScriptWarning> CheckScriptBytes(std::string_view bytes, std::u16string_view fileName);

}  // namespace talewisp
