#pragma once
// The game window of the browser page. The story's appends and caret moves of one load or
// command are gathered and handed to the page at once, before anything else the page shows
// (a box, a caption, ...) and when the engine returns to the page: nothing is drawn while the
// engine runs, so the player sees the same text, in the same order, as appended one by one.
#include <optional>
#include <string>

#include "game/game_window.h"

namespace talewisp::web {

class WebWindow final : public GameWindow {
 public:
  // Hands the page what it has not shown yet.
  void Flush();
  // The program has ended: the page said so, and every later call does nothing.
  bool ended() const { return ended_; }

  void AppendOutput(std::u16string_view text) override;
  void ClearOutput() override;
  void PutOutputCaretAtStart() override { view_ = View::Start; }
  void ScrollOutputToEnd() override { view_ = View::End; }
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
  enum class View { Unmoved, Start, End };

  std::u16string pending_;  // appended since the last flush
  View view_ = View::Unmoved;
  bool ended_ = false;
};

}  // namespace talewisp::web
