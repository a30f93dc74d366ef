/*
 * Passes the session's window calls on to the page for as long as the program runs. Every method
 * tests ended_, which EndProgram sets and nothing here clears, so after the end even a reset does
 * not reach the page.
 */
#include "web/web_window.h"

#include "web/page_calls.h"

namespace talewisp::web {

void WebWindow::AppendOutput(std::u16string_view text) {
  // An empty text would change nothing in the story, so it costs no call.
  if (!ended_ && !text.empty()) PageAppend(text);
}

void WebWindow::ClearOutput() {
  if (!ended_) PageClear();
}

void WebWindow::PutOutputCaretAtStart() {
  if (!ended_) PageView(false);
}

void WebWindow::ScrollOutputToEnd() {
  if (!ended_) PageView(true);
}

void WebWindow::SetOutputLocked(bool locked) {
  if (!ended_) PageLock(locked);
}

void WebWindow::SetInputText(std::u16string_view text) {
  if (!ended_) PageSetInput(text);
}

void WebWindow::ShowMessage(std::u16string_view text, std::u16string_view title, MessageIcon icon) {
  if (!ended_) PageBox(text, title, icon);
}

void WebWindow::SetCaption(std::u16string_view caption) {
  if (!ended_) PageCaption(caption);
}

void WebWindow::SetBoxWidths(double centimetres) {
  if (!ended_) PageBoxWidths(centimetres);
}

void WebWindow::SetBackground(Rgb colour) {
  if (!ended_) PageBackground(colour);
}

void WebWindow::EnableShrinkTimer() {
  if (!ended_) PageShrinkTimer(kShrinkTickMs, kShrinkStep, kShrinkFloor);
}

void WebWindow::PrintOnSurface(std::u16string_view text) {
  if (!ended_) PageSurface(text);
}

void WebWindow::EndProgram() {
  if (ended_) return;
  // Set before the page is told, so a second EndProgram returns early and the page hears of the
  // end once.
  ended_ = true;
  PageEnd();
}

void WebWindow::ResetToStart() {
  if (!ended_) PageReset();
}

}  // namespace talewisp::web
