#pragma once
// A window that keeps nothing but counts, for the benchmarks (which time the game alone) and the
// fuzz targets (which watch only for crashes and hangs).
#include <cstddef>
#include <string>

#include "game/game_window.h"

namespace talewisp::testing {

class NullWindow : public GameWindow {
 public:
  void AppendOutput(std::u16string_view text) override { printed += text.size(); }
  void ClearOutput() override {}
  void PutOutputCaretAtStart() override {}
  void ScrollOutputToEnd() override {}
  void SetOutputLocked(bool) override {}
  void SetInputText(std::u16string_view text) override { input = text; }
  void ShowMessage(std::u16string_view, std::u16string_view, MessageIcon) override { ++boxes; }
  void SetCaption(std::u16string_view) override {}
  void SetBoxWidths(double) override {}
  void SetBackground(Rgb) override {}
  void EnableShrinkTimer() override {}
  void PrintOnSurface(std::u16string_view) override {}
  void EndProgram() override { ended = true; }

  std::u16string input;
  std::size_t printed = 0;
  int boxes = 0;
  bool ended = false;
};

}  // namespace talewisp::testing
