#pragma once
// A window that shows nothing: every call does nothing. The base of the windows of tools and
// tests that watch a game rather than show it; each overrides only what it keeps.
#include "game/game_window.h"

namespace talewisp {

class QuietWindow : public GameWindow {
 public:
  void AppendOutput(std::u16string_view) override {}
  void ClearOutput() override {}
  void PutOutputCaretAtStart() override {}
  void ScrollOutputToEnd() override {}
  void SetOutputLocked(bool) override {}
  void SetInputText(std::u16string_view) override {}
  void ShowMessage(std::u16string_view, std::u16string_view, MessageIcon) override {}
  void SetCaption(std::u16string_view) override {}
  void SetBoxWidths(double) override {}
  void SetBackground(Rgb) override {}
  void EnableShrinkTimer() override {}
  void PrintOnSurface(std::u16string_view) override {}
  void EndProgram() override {}
};

}  // namespace talewisp
