#pragma once
// The game window of the terminal player: every window call becomes something shown on a
// Screen, and the command box is a string that the input loops fill.
#include <string>

#include "game/game_window.h"
#include "term/screen.h"

namespace talewisp::term {

class TermWindow final : public GameWindow {
 public:
  explicit TermWindow(Screen& screen) : screen_(screen) {}

  // Types a line into the command box: after the text the game put there ("###"), or in
  // place of whatever the box held otherwise.
  void TypeLine(std::u16string_view line);
  // Replaces the whole text of the box (an edited line that began with the game's text).
  void ReplaceInput(std::u16string_view text);
  // What the box holds: the line to hand to GameSession::Submit.
  const std::u16string& BoxText() const { return input_; }
  // The text the game has put into the box since the last line was typed; empty if none.
  std::u16string_view GameInputText() const;

  void AppendOutput(std::u16string_view text) override { screen_.Story(text); }
  void ClearOutput() override { screen_.ClearStory(); }
  // The terminal always shows the end of the story: caret moves show nothing.
  void PutOutputCaretAtStart() override {}
  void ScrollOutputToEnd() override {}
  void SetOutputLocked(bool locked) override;
  void SetInputText(std::u16string_view text) override;
  void ShowMessage(std::u16string_view text, std::u16string_view title, MessageIcon icon) override {
    screen_.Box(text, title, icon);
  }
  void SetCaption(std::u16string_view caption) override;
  void SetBoxWidths(double centimetres) override;
  void SetBackground(Rgb colour) override;
  void EnableShrinkTimer() override;
  void PrintOnSurface(std::u16string_view text) override;
  // Writes "end", flushes and exits with status 0: no game code runs after it.
  [[noreturn]] void EndProgram() override;

 private:
  Screen& screen_;
  std::u16string input_;
  bool gameFilledInput_ = false;
};

}  // namespace talewisp::term
