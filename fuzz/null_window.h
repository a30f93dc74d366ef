/*
 * Stands in for the game's window: output is counted and dropped, the command box is a plain
 * string, and the end of the program is a flag that the caller's loop can test.
 */
#pragma once
// A window that forgets everything: the fuzz targets watch only for crashes and hangs.
#include "game/game_window.h"

namespace talewisp {

class NullWindow : public GameWindow {
 public:
  void AppendOutput(std::u16string_view text) override { printed += text.size(); }
  void ClearOutput() override {}
  void PutOutputCaretAtStart() override {}
  void ScrollOutputToEnd() override {}
  void SetOutputLocked(bool) override {}
  std::u16string InputText() const override { return input; }
  void SetInputText(std::u16string_view text) override { input = text; }
  void ShowMessage(std::u16string_view, std::u16string_view, MessageIcon) override {}
  void SetCaption(std::u16string_view) override {}
  void SetBoxWidths(double) override {}
  void SetBackground(Rgb) override {}
  void EnableShrinkTimer() override {}
  void PrintOnSurface(std::u16string_view) override {}
  void EndProgram() override { ended = true; }

  std::u16string input;
  // UTF-16 units appended since construction; ClearOutput leaves the count alone, so it never
  // falls back.
  std::size_t printed = 0;
  bool ended = false;
};

}  // namespace talewisp
