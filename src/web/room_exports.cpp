// The engine's entry point for the page's live region: where the player is, as the look word
// describes the room, read from the running game without anything shown in its window.
#include <emscripten.h>

#include <string>

#include "text/utf8.h"
#include "web/engine_program.h"

extern "C" {

// Replies with the player's room described as the look word describes it (UTF-8, line breaks
// CR LF), so the game and its story stay as they are; empty while the engine is at work or
// before a game. Returns the reply's size.
EMSCRIPTEN_KEEPALIVE int tw_room_description() {
  const talewisp::web::Program* p = talewisp::web::CurrentProgram();
  if (p == nullptr || talewisp::web::Running() || p->window.ended()) {
    talewisp::web::Reply(std::string());
    return 0;
  }
  talewisp::web::Reply(talewisp::Utf16ToUtf8(p->session.DescribeRoom()));
  return talewisp::web::ReplySize();
}

}  // extern "C"
