#include "console/input_line.h"

#include <string>
#include <utility>

#include "console/commands.h"
#include "game/output.h"
#include "text/case_fold.h"

namespace talewisp {
namespace {

// Empty, or 1 to 255 blanks and nothing else.
bool IsDropped(std::u16string_view line) {
  return line.size() <= 255 && line.find_first_not_of(u' ') == std::u16string_view::npos;
}

// Every blank separates, so k blanks make k + 1 words, some empty. Words past the
// 255th find no slot in `Words` and are dropped.
void SplitWords(World& w, std::u16string_view line) {
  int count = 1;
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = line.find(u' ', start);
    const std::u16string_view word = line.substr(
        start, blank == std::u16string_view::npos ? std::u16string_view::npos : blank - start);
    w.Words[count] = ToLower(word);
    if (blank == std::u16string_view::npos || count == kMaxWordSlot) break;
    start = blank + 1;
    ++count;
  }
  w.WordCount = static_cast<std::int16_t>(count);
}

}  // namespace

// After the game's end the box keeps the line and nothing else changes.
void AnswerTypedLine(Game& g, std::u16string_view line) {
  World& w = g.world;
  if (w.Dead == kTrue) return;
  w.InputLine = line;  // first: `line` may be the window's own box, which is emptied below
  // Only the words in use are reached for change: undo then compares those alone.
  for (std::size_t k = 0; k < w.Words.size(); ++k)
    if (!std::as_const(w.Words)[k].empty()) w.Words[k].clear();
  ScrollToEnd(g);
  g.window.SetInputText(u"");
  if (IsDropped(w.InputLine)) return;
  Enter(g);
  AddLine(g, u">" + w.InputLine);
  SplitWords(w, w.InputLine);
  AnswerCommand(g);
}

}  // namespace talewisp
