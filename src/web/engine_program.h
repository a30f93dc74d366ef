#pragma once
// The page's one running game, as one game a run of the desktop program, and the rule that
// the engine does one thing at a time: an entry point that finds another still at work
// (waiting for a box) or the program ended does nothing.
#include <memory>
#include <string>

#include "console/game_session.h"
#include "web/web_window.h"

namespace talewisp::web {

struct Program {
  WebWindow window;
  // The browser's storage keeps what changed from the opening.
  GameSession session{
      window, SessionOptions{.undoDepth = kUndoDepth, .keepOpening = true, .scriptName = {}}};
  std::string keepingReply;            // what the last undo, restore or restart told the player
  std::u16string undoKey = u"Ctrl+Z";  // how the page takes a change back, as replies name it
};

// Opens a new game window (its Load runs) in place of any earlier one.
Program& OpenProgram();
// The open game, or null before the first one.
Program* CurrentProgram();
// True while an entry point is at work.
bool& Running();

// Runs `action` on the open game unless nothing may run now (the session hands the page what
// it showed); false when it did not run.
template <typename Action>
bool Act(Action&& action) {
  Program* program = CurrentProgram();
  if (program == nullptr || Running() || program->window.ended()) return false;
  Running() = true;
  action(*program);
  Running() = false;
  return true;
}

// A text for the page to read (tw_reply_data, tw_reply_size) until the next reply.
void Reply(std::string text);
int ReplySize();

}  // namespace talewisp::web
