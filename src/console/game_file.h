#pragma once
// Reading a script file as raw bytes, with a reason the player can read when it fails.
#include <cstddef>
#include <filesystem>
#include <string>

namespace talewisp {

// The most a game file may hold: far above any script (one at the line limit, 32,767 lines,
// is about 2.4 MB), and low enough that an endless source such as /dev/zero is refused soon.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{32} << 20;  // 32 MiB

struct ScriptFile {
  bool ok = false;
  std::string bytes;      // the whole file when ok
  std::u16string reason;  // why it could not be read, in Russian, when not ok
};

// Reads a regular file, a pipe or a FIFO once, up to kMaxScriptBytes.
ScriptFile ReadScriptFile(const std::filesystem::path& path);

// The text of the box that reports an unreadable script, naming the path and the reason.
std::u16string UnreadableFileMessage(const std::filesystem::path& path, std::u16string_view reason);
// Its title.
inline constexpr std::u16string_view kUnreadableFileTitle = u"Ошибка!";

}  // namespace talewisp
