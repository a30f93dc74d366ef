/*
 * Turns the file URI an editor sends into a local path. It strips the scheme and an optional
 * localhost, then copies characters up to a query or fragment, decoding percent escapes on the
 * way.
 */
#include "lsp/uris.h"

#include <string>

namespace talewisp::lsp {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::filesystem::path> PathOfUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (!uri.starts_with(kScheme)) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  // "file:///path" has an empty host; "file://localhost/path" names this machine.
  if (uri.starts_with("localhost/")) uri.remove_prefix(9);
  if (!uri.starts_with('/')) return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] == '?' || uri[i] == '#') break;
    if (uri[i] != '%') {
      path += uri[i];
      continue;
    }
    // Both digits must exist: in a text of 5 characters, a '%' at index 3 is refused.
    if (i + 2 >= uri.size()) return std::nullopt;
    const int high = HexDigit(uri[i + 1]), low = HexDigit(uri[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const char c = static_cast<char>(high * 16 + low);
    // A zero byte would cut the path short wherever it is read as a C string.
    if (c == '\0') return std::nullopt;
    path += c;
    i += 2;
  }
  return std::filesystem::path(path);
}

}  // namespace talewisp::lsp
