#pragma once
// Where the terminal player shows what the game does: the transcript streams in batch
// mode, the terminal itself in interactive mode.
#include <string_view>

#include "game/game_window.h"

namespace talewisp::term {

class Screen {
 public:
  virtual ~Screen() = default;
  // Text appended to the story area (line breaks are CR LF).
  virtual void Story(std::u16string_view text) = 0;
  // The story area was emptied.
  virtual void ClearStory() = 0;
  // A modal message box; returns when it is closed. An empty title is the default one.
  virtual void Box(std::u16string_view text, std::u16string_view title, MessageIcon icon) = 0;
  // The window's caption became `caption`.
  virtual void Caption(std::u16string_view caption) = 0;
  // `text` was drawn on the window's surface; a CR in it breaks the line.
  virtual void Surface(std::u16string_view text) = 0;
  // One other window change, as a short UTF-8 phrase such as "background: #FFFF00".
  virtual void Notice(std::string_view what) = 0;
  // Makes everything written so far visible (before waiting for input).
  virtual void Flush() = 0;
  // Writes whatever is still held back and flushes: the program ends after this.
  virtual void Finish() = 0;
};

// The application's title, used for boxes that bring no title of their own.
inline constexpr std::u16string_view kDefaultTitle = u"Talewisp";

}  // namespace talewisp::term
