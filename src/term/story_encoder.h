#pragma once
// Turns the story area's appends into the bytes a terminal or a transcript shows.
#include <string>
#include <string_view>

namespace talewisp::term {

// UTF-16 appends to UTF-8 bytes, each CR LF pair written as one LF. A CR at the end of an
// append is held back until the next append shows whether an LF follows it; a CR that no
// LF follows is written as it is.
class StoryEncoder {
 public:
  std::string Encode(std::u16string_view text);
  // The held-back CR, if any, as bytes to write now (before a clear, or at the end).
  std::string TakeHeld();

 private:
  bool heldCr_ = false;
};

}  // namespace talewisp::term
