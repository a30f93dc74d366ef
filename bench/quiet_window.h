#pragma once
// A window that keeps nothing but a count of what was printed, so that a benchmark times the
// game alone.
#include "game/game_window.h"

namespace talewisp::bench {

class QuietWindow : public GameWindow {
 public:
  void AppendOutput(std::u16string_view text) override { printed += text.size(); }
  void ClearOutput() override {}
  void PutOutputCaretAtStart() override {}
  void ScrollOutputToEnd() override {}
  void SetOutputLocked(bool) override {}
  std::u16string InputText() const override { return input; }
  void SetInputText(std::u16string_view text) override { input = text; }
  void ShowMessage(std::u16string_view, std::u16string_view, MessageIcon) override { ++boxes; }
  void SetCaption(std::u16string_view) override {}
  void SetBoxWidths(double) override {}
  void SetBackground(Rgb) override {}
  void EnableShrinkTimer() override {}
  void PrintOnSurface(std::u16string_view) override {}
  void EndProgram() override {}

  std::u16string input;
  std::size_t printed = 0;
  int boxes = 0;
};

}  // namespace talewisp::bench
