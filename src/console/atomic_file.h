#pragma once
// Writing a whole file so that a failed write keeps the earlier file: the bytes go to a
// temporary file beside it, which is synced and then renamed over it. Only a regular file or
// a path where nothing is yet is ever replaced: a device, a pipe, a folder, a file that is
// read-only or the game's own script stays as it was.
#include <filesystem>
#include <string>
#include <string_view>

namespace talewisp {

// Why a write failed with `error` (an errno value), in Russian, as the reasons below say it.
std::u16string WriteErrorText(int error);

// Empty on success, otherwise the reason in Russian; the file at `path` is then as before.
// A symbolic link to a regular file stays: the file it points to is replaced, and keeps its
// permissions as every file replaced does.
std::u16string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Why WriteFileAtomically would refuse `path` now (its folder included), or empty: for a
// file given at start that is only written at the end.
std::u16string WhyNotWritable(const std::filesystem::path& path);

// The file at `path` (the game's script, or a file the program reads, such as a
// walkthrough) is never replaced by a write of this program, under whatever name or link it
// is reached; a write there is refused with `refusal`. Does nothing for a path that names no
// file.
void NeverReplace(const std::filesystem::path& path,
                  std::u16string_view refusal = u"это файл самой игры");

}  // namespace talewisp
