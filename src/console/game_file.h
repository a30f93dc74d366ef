#pragma once
// Reading a script file as raw bytes, with a reason the player can read when it fails.
#include <filesystem>
#include <string>

namespace talewisp {

struct ScriptFile {
  bool ok = false;
  std::string bytes;      // the whole file when ok
  std::u16string reason;  // why it could not be read, in Russian, when not ok
};

ScriptFile ReadScriptFile(const std::filesystem::path& path);

// The text of the box that reports an unreadable script, naming the path and the reason.
std::u16string UnreadableFileMessage(const std::filesystem::path& path, std::u16string_view reason);
// Its title.
inline constexpr std::u16string_view kUnreadableFileTitle = u"Ошибка!";

}  // namespace talewisp
