#pragma once
// A GameWindow that gathers the story's appends and caret moves of one run and hands them to
// the front end's window at once: before any other call (a box, a caption, a clear ...) and
// when the session's run ends (Flush). The front end then inserts a run's text in one piece,
// and only the last caret move of the gathered ones reaches it: each puts the caret at one end
// of the whole text, so the player sees the same as if each had been applied in turn.
#include <string>

#include "game/game_window.h"

namespace talewisp {

class GatheredWindow final : public GameWindow {
 public:
  explicit GatheredWindow(GameWindow& window) : window_(&window) {}

  // Hands the front end what it has not shown yet.
  void Flush();
  // Sends everything from now on to `window` instead (a line only tried, never shown); the
  // caller sends it back to the front end's window when the trial is over.
  void Redirect(GameWindow& window) { window_ = &window; }

  void AppendOutput(std::u16string_view text) override { pending_ += text; }
  void ClearOutput() override;
  void PutOutputCaretAtStart() override { caret_ = Caret::Start; }
  void ScrollOutputToEnd() override { caret_ = Caret::End; }
  void SetOutputLocked(bool locked) override;
  void SetInputText(std::u16string_view text) override;
  void ShowMessage(std::u16string_view text, std::u16string_view title, MessageIcon icon) override;
  void SetCaption(std::u16string_view caption) override;
  void SetBoxWidths(double centimetres) override;
  void SetBackground(Rgb colour) override;
  void EnableShrinkTimer() override;
  void PrintOnSurface(std::u16string_view text) override;
  void EndProgram() override;
  void ResetToStart() override;

 private:
  enum class Caret { Unmoved, Start, End };

  GameWindow* window_;
  std::u16string pending_;  // appended since the last flush
  Caret caret_ = Caret::Unmoved;
};

}  // namespace talewisp
