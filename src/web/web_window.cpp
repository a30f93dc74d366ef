#include "web/web_window.h"

#include "web/page_calls.h"

namespace talewisp::web {

void WebWindow::Flush() {
  if (ended_) return;
  if (!pending_.empty()) {
    PageAppend(pending_);
    pending_.clear();
  }
  if (view_ != View::Unmoved) PageView(view_ == View::End);
  view_ = View::Unmoved;
}

void WebWindow::AppendOutput(std::u16string_view text) {
  if (!ended_) pending_ += text;
}

// The text appended before a clear still reaches the page first, so that the page's story
// goes through the same states as the core's `Output`.
void WebWindow::ClearOutput() {
  Flush();
  if (!ended_) PageClear();
}

void WebWindow::SetOutputLocked(bool locked) {
  Flush();
  if (!ended_) PageLock(locked);
}

void WebWindow::SetInputText(std::u16string_view text) {
  Flush();
  if (!ended_) PageSetInput(text);
}

void WebWindow::ShowMessage(std::u16string_view text, std::u16string_view title, MessageIcon icon) {
  Flush();
  if (!ended_) PageBox(text, title, icon);
}

void WebWindow::SetCaption(std::u16string_view caption) {
  Flush();
  if (!ended_) PageCaption(caption);
}

void WebWindow::SetBoxWidths(double centimetres) {
  Flush();
  if (!ended_) PageBoxWidths(centimetres);
}

void WebWindow::SetBackground(Rgb colour) {
  Flush();
  if (!ended_) PageBackground(colour);
}

void WebWindow::EnableShrinkTimer() {
  Flush();
  if (!ended_) PageShrinkTimer();
}

void WebWindow::PrintOnSurface(std::u16string_view text) {
  Flush();
  if (!ended_) PageSurface(text);
}

void WebWindow::EndProgram() {
  Flush();
  if (ended_) return;
  ended_ = true;
  PageEnd();
}

void WebWindow::ResetToStart() {
  Flush();
  if (ended_) return;
  PageReset();
}

}  // namespace talewisp::web
