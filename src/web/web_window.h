#pragma once
// The game window of the browser page. The session hands it a run's text at once (before a
// box, a caption, ... and when the engine returns to the page), so each call goes straight to
// the page.
#include <string>

#include "game/game_window.h"

namespace talewisp::web {

class WebWindow final : public GameWindow {
 public:
  // The program has ended: the page said so, and every later call does nothing.
  bool ended() const { return ended_; }

  void AppendOutput(std::u16string_view text) override;
  void ClearOutput() override;
  void PutOutputCaretAtStart() override;
  void ScrollOutputToEnd() override;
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
  bool ended_ = false;
};

}  // namespace talewisp::web
