#pragma once
// Cuts the bytes of standard input into the lines a player types.
#include <string>
#include <string_view>

namespace talewisp::term {

// A line ends at LF; a CR just before the LF is dropped; the last line needs no LF. Each
// finished line is decoded from UTF-8 (invalid bytes become U+FFFD).
class InputLines {
 public:
  // Adds bytes; calls onLine(std::u16string_view) for every line they finish.
  template <typename OnLine>
  void Feed(std::string_view bytes, OnLine&& onLine) {
    for (;;) {
      const std::size_t lf = bytes.find('\n');
      if (lf == std::string_view::npos) break;
      pending_ += bytes.substr(0, lf);
      onLine(TakeLine(true));
      bytes.remove_prefix(lf + 1);
    }
    pending_ += bytes;
  }
  // At the end of input: calls onLine for a last line that had no LF.
  template <typename OnLine>
  void Finish(OnLine&& onLine) {
    if (!pending_.empty()) onLine(TakeLine(false));
  }

 private:
  std::u16string TakeLine(bool endedByLf);

  std::string pending_;
};

}  // namespace talewisp::term
