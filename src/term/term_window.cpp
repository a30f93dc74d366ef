/*
 * Passes the game's window calls on to the Screen and keeps the command box as one string, with a
 * flag that tells whether the game filled it last. SetInputText raises the flag for a text that is
 * not empty; TypeLine and ReplaceInput lower it, so the next typed line starts afresh.
 */
#include "term/term_window.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "text/utf8.h"

namespace talewisp::term {

void TermWindow::TypeLine(std::u16string_view line) {
  // If the game put "take " there, typing "lamp" gives "take lamp"; typing "go" next gives just
  // "go".
  if (gameFilledInput_) {
    input_ += line;
  } else {
    input_ = line;
  }
  gameFilledInput_ = false;
}

void TermWindow::ReplaceInput(std::u16string_view text) {
  input_ = text;
  gameFilledInput_ = false;
}

std::u16string_view TermWindow::GameInputText() const {
  return gameFilledInput_ ? std::u16string_view(input_) : std::u16string_view();
}

void TermWindow::SetInputText(std::u16string_view text) {
  input_ = text;
  gameFilledInput_ = !text.empty();
}

void TermWindow::SetOutputLocked(bool locked) {
  screen_.Notice(locked ? "output: locked" : "output: editable");
}

void TermWindow::SetCaption(std::u16string_view caption) { screen_.Caption(caption); }

void TermWindow::SetBoxWidths(double centimetres) {
  std::array<char, 32> number{};
  std::snprintf(number.data(), number.size(), "%g", centimetres);
  screen_.Notice(std::string("boxes: ") + number.data() + " cm");
}

void TermWindow::SetBackground(Rgb colour) {
  // Seven characters such as #FFFF00 and the closing NUL.
  std::array<char, 8> hex{};
  std::snprintf(hex.data(), hex.size(), "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  screen_.Notice(std::string("background: ") + hex.data());
}

// The terminal has no window to shrink; the notice says the timer would now run.
void TermWindow::EnableShrinkTimer() { screen_.Notice("timer: on"); }

void TermWindow::PrintOnSurface(std::u16string_view text) { screen_.Surface(text); }

void TermWindow::EndProgram() {
  // Finish goes first so that held-back story text comes before "end", which then needs its own
  // flush.
  screen_.Finish();
  screen_.Notice("end");
  screen_.Flush();
  std::exit(0);
}

}  // namespace talewisp::term
