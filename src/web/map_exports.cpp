// The engine's entry point for the page's map: the rooms the player has seen, laid out.
#include <emscripten.h>

#include "console/map_picture.h"
#include "web/engine_program.h"

extern "C" {

// Replies with the player's map as JSON (MapPictureJson); empty while the engine is at work or
// before a game. Returns the reply's size.
EMSCRIPTEN_KEEPALIVE int tw_seen_map() {
  const talewisp::web::Program* p = talewisp::web::CurrentProgram();
  if (p == nullptr || talewisp::web::Running()) {
    talewisp::web::Reply(std::string());
    return 0;
  }
  const talewisp::GameSession& session = p->session;
  talewisp::web::Reply(talewisp::MapPictureJson(
      talewisp::PictureOfSeenMap(session.Seen(), session.world().CurRoom)));
  return talewisp::web::ReplySize();
}

}  // extern "C"
