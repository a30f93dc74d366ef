#pragma once
// file: URIs as editors send them, to the paths they name.
#include <filesystem>
#include <optional>
#include <string_view>

namespace talewisp::lsp {

// The path of a "file://" URI on this machine (its "%xx" escapes decoded); none for another
// scheme, a remote host or a broken escape.
std::optional<std::filesystem::path> PathOfUri(std::string_view uri);

}  // namespace talewisp::lsp
