#pragma once
// The terminal as the game's window in interactive mode: the story scrolls by, clearing
// clears the screen, a message box is drawn framed and waits for Enter.
#include <string>

#include "term/screen.h"
#include "term/story_encoder.h"

namespace talewisp::term {

class InteractiveScreen final : public Screen {
 public:
  InteractiveScreen();

  void Story(std::u16string_view text) override;
  void ClearStory() override;
  void Box(std::u16string_view text, std::u16string_view title, MessageIcon icon) override;
  void Notice(std::string_view what) override;
  void Flush() override;
  void Finish() override;

  // Gives the prompt a line of its own when the story stopped in mid-line.
  void StartPromptLine();
  // Wipes the prompt and the typed line, which the game's echo replaces; `typedColumns`
  // is the width of prompt and line together.
  void ErasePromptLine(int typedColumns);
  // Wipes the prompt left on screen when the player ended the game with Ctrl-D.
  void ErasePromptAtEnd();

 private:
  void Write(std::FILE* stream, std::string_view bytes);
  void StartLine();
  int Columns() const;

  StoryEncoder encoder_;
  bool screenControls_;  // standard output is a terminal that takes escape sequences
  bool atLineStart_ = true;
  // The screen already broke a line that the story has not broken yet: the story's next
  // line break is not shown again.
  bool owedBreak_ = false;
};

}  // namespace talewisp::term
