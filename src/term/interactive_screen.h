#pragma once
// The terminal as the game's window in interactive mode: the story scrolls by, clearing
// clears the screen, a message box is drawn framed and waits for Enter.
#include <string>

#include "term/screen.h"
#include "term/story_encoder.h"
#include "term/word_wrap.h"

namespace talewisp::term {

// The caption as a terminal shows it: each control character (C0, DEL, C1) as "?", so no
// game text ever reaches the terminal as a sequence.
std::string PlainCaption(std::u16string_view caption);
// The sequence that makes `caption` the terminal's title (OSC 0).
std::string TitleSequence(std::u16string_view caption);

// The one line shown before the game starts; `playerPage` is where the player's commands are
// described.
std::string StartHint(std::string_view playerPage);

class InteractiveScreen final : public Screen {
 public:
  InteractiveScreen();

  // The hint line, before the game's first text.
  void Hint(std::string_view playerPage);
  // What a "~~" line did (the game saved, restored, ...), dimmed on a line of its own.
  void Tell(std::u16string_view text);

  void Story(std::u16string_view text) override;
  void ClearStory() override;
  void Box(std::u16string_view text, std::u16string_view title, MessageIcon icon) override;
  // The caption becomes a header line and the terminal's title.
  void Caption(std::u16string_view caption) override;
  // Drawn text is shown dimmed, each CR a line break.
  void Surface(std::u16string_view text) override;
  // The other window changes have nothing to show in a terminal.
  void Notice(std::string_view what) override;
  void Flush() override;
  void Finish() override;

  // Gives the prompt a line of its own when the story stopped in mid-line.
  void StartPromptLine();
  // The player has typed a line, which with the prompt took `typedColumns` columns. The
  // game's answer begins with its own echo of the line, so the first thing the game shows
  // wipes the typed line; a line the game ignores stays on screen.
  void LineTyped(int typedColumns);
  // The game took the typed line out of the command box without showing anything (a blank
  // line): it vanishes from the screen as well.
  void LineDropped() { WipeTypedLine(); }
  // Wipes the prompt left on screen when the player ended the game with Ctrl-D.
  void ErasePromptAtEnd();
  // While hushed, the story's changes are not shown (undo puts back a story already seen).
  void Hush(bool hushed) { hushed_ = hushed; }
  // What Ctrl-C (or a closed terminal) leaves on the screen as the program ends: how to go
  // on with the game. Empty: nothing.
  void SetWordsAtInterrupt(std::string_view words);

 private:
  void Write(std::FILE* stream, std::string_view bytes);
  void StartLine();
  void WipeTypedLine();
  // Writes the word the wrap still holds: before anything else is shown.
  void ReleaseStory();
  // The terminal's columns, 80 when it tells none.
  int Columns() const;
  // The columns the story wraps to: 0 (no wrapping) when standard output is no terminal.
  int StoryWidth() const;

  StoryEncoder encoder_;
  WordWrap wrap_;
  bool screenControls_;  // standard output is a terminal that takes escape sequences (TERM)
  bool hushed_ = false;
  // The screen already broke a line that the story has not broken yet: the story's next
  // line break is not shown again.
  bool owedBreak_ = false;
  int typedRows_ = 0;         // rows of the typed line still to be wiped
  int promptColumns_ = 0;     // the terminal's columns when the prompt was shown
  std::string captionShown_;  // the caption's header line shows each caption once
  bool titleSaved_ = false;   // the terminal's own title is saved, to come back at the end
};

}  // namespace talewisp::term
