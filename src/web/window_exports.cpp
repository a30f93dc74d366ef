// The engine's entry point for the page's game window as it is created, before the game
// changes it: the page shows the window with this caption, and puts it back on a reset.
#include <emscripten.h>

#include <string>

#include "game/game_window.h"
#include "text/utf8.h"
#include "web/engine_program.h"

extern "C" {

// Replies with the caption of a new window (UTF-8). Returns the reply's size.
EMSCRIPTEN_KEEPALIVE int tw_start_caption() {
  talewisp::web::Reply(talewisp::Utf16ToUtf8(talewisp::kStartCaption));
  return talewisp::web::ReplySize();
}

}  // extern "C"
