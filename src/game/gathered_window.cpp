#include "game/gathered_window.h"

namespace talewisp {

void GatheredWindow::Flush() {
  if (!pending_.empty()) {
    window_->AppendOutput(pending_);
    pending_.clear();
  }
  if (caret_ == Caret::Start) window_->PutOutputCaretAtStart();
  if (caret_ == Caret::End) window_->ScrollOutputToEnd();
  caret_ = Caret::Unmoved;
}

// The text appended before a clear still reaches the window first, so that the front end's
// story goes through the same states as the game's (and a transcript keeps it).
void GatheredWindow::ClearOutput() {
  if (!pending_.empty()) {
    window_->AppendClearedOutput(pending_);
    pending_.clear();
  }
  Flush();
  window_->ClearOutput();
}

void GatheredWindow::SetOutputLocked(bool locked) {
  Flush();
  window_->SetOutputLocked(locked);
}

void GatheredWindow::SetInputText(std::u16string_view text) {
  Flush();
  window_->SetInputText(text);
}

void GatheredWindow::ShowMessage(std::u16string_view text, std::u16string_view title,
                                 MessageIcon icon) {
  Flush();  // the text printed before the box shows behind it
  window_->ShowMessage(text, title, icon);
}

void GatheredWindow::SetCaption(std::u16string_view caption) {
  Flush();
  window_->SetCaption(caption);
}

void GatheredWindow::SetBoxWidths(double centimetres) {
  Flush();
  window_->SetBoxWidths(centimetres);
}

void GatheredWindow::SetBackground(Rgb colour) {
  Flush();
  window_->SetBackground(colour);
}

void GatheredWindow::EnableShrinkTimer() {
  Flush();
  window_->EnableShrinkTimer();
}

void GatheredWindow::PrintOnSurface(std::u16string_view text) {
  Flush();
  window_->PrintOnSurface(text);
}

void GatheredWindow::EndProgram() {
  Flush();
  window_->EndProgram();
}

void GatheredWindow::ResetToStart() {
  Flush();
  window_->ResetToStart();
}

}  // namespace talewisp
