#include "game/output.h"

#include "game/run_bounds.h"

namespace talewisp {

// Every change of the story leaves the caret at the start and the view at the beginning, so
// that a game's opening is read from its first line (each command's answer then shows the
// end). The window appends, so a change costs only the text it adds.
void AddText(Game& g, std::u16string_view text) {
  if (!CountShown(g, text.size())) return;  // a run past its bound appends nothing more
  if (!text.empty()) g.window.AppendOutput(text);
  g.window.PutOutputCaretAtStart();
}

void Enter(Game& g) { AddText(g, u"\r\n"); }

void AddLine(Game& g, std::u16string_view text) {
  AddText(g, text);
  Enter(g);
}

void ClearText(Game& g) {
  g.window.ClearOutput();
  g.window.PutOutputCaretAtStart();
}

void ScrollToEnd(Game& g) { g.window.ScrollOutputToEnd(); }

std::u16string AtSignsAsLineBreaks(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (const char16_t c : text) {
    if (c == u'@')
      result += u"\r\n";
    else
      result += c;
  }
  return result;
}

}  // namespace talewisp
