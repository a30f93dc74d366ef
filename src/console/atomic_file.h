#pragma once
// Writing a whole file so that a failed write keeps the earlier file: the bytes go to a
// temporary file beside it, which is synced and then renamed over it.
#include <filesystem>
#include <string>
#include <string_view>

namespace talewisp {

// Empty on success, otherwise the reason in Russian; the file at `path` is then as before.
// A symbolic link at `path` stays: the file it points to is replaced.
std::u16string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace talewisp
