/*
 * Takes the place of the front end in tests. Calls from the game either overwrite a public field
 * with the latest value, as for the caption or the lock, or append to a list, as for boxes, widths
 * and surface text, and a test reads those fields directly. Nothing is drawn and no timer runs:
 * the caret and the shrink timer are plain flags.
 */
#pragma once
// A GameWindow that records everything the game does to it, for the tests.
#include <string>
#include <vector>

#include "game/game_window.h"

namespace talewisp::testing {

struct Box {
  std::u16string text;
  std::u16string title;
  MessageIcon icon;
  friend bool operator==(const Box&, const Box&) = default;
};

class FakeWindow : public GameWindow {
 public:
  void AppendOutput(std::u16string_view text) override {
    output += text;
    // New text leaves the caret short of the end until ScrollOutputToEnd is called, so the flag
    // tells whether a scroll came after the last append.
    caretAtEnd = false;
  }
  void ClearOutput() override { output.clear(); }
  void PutOutputCaretAtStart() override { caretAtEnd = false; }
  void ScrollOutputToEnd() override { caretAtEnd = true; }
  void SetOutputLocked(bool locked) override { outputLocked = locked; }
  void SetInputText(std::u16string_view text) override { input = text; }
  void ShowMessage(std::u16string_view text, std::u16string_view title, MessageIcon icon) override {
    boxes.push_back({std::u16string(text), std::u16string(title), icon});
  }
  void SetCaption(std::u16string_view text) override { caption = text; }
  void SetBoxWidths(double centimetres) override { boxWidthsCm.push_back(centimetres); }
  void SetBackground(Rgb colour) override { background = colour; }
  void EnableShrinkTimer() override { shrinkTimerOn = true; }
  void PrintOnSurface(std::u16string_view text) override { surface.emplace_back(text); }
  void EndProgram() override { ended = true; }
  void ResetToStart() override {
    // Taken out before the assignment below, which puts every field back to its initial value and
    // would lose them.
    const std::vector<Box> shown = std::move(boxes);
    *this = FakeWindow{};
    boxes = shown;  // boxes are history, not the window's state
    ++resets;
  }

  std::u16string output;
  bool caretAtEnd = false;
  bool outputLocked = true;
  std::u16string input;
  std::vector<Box> boxes;
  std::u16string caption = u"Игра";
  std::vector<double> boxWidthsCm;
  Rgb background{0xE0, 0xE0, 0xE0};
  bool shrinkTimerOn = false;
  std::vector<std::u16string> surface;
  bool ended = false;
  int resets = 0;
};

}  // namespace talewisp::testing
