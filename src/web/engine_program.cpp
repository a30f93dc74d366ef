/*
 * Holds the open program, the at-work flag and the last reply as state that every entry point
 * shares.
 */
#include "web/engine_program.h"

#include <emscripten.h>

namespace talewisp::web {
namespace {

std::unique_ptr<Program> program;
bool running = false;
std::string reply;

}  // namespace

Program& OpenProgram() {
  // The new program is fully built before the assignment destroys the earlier one.
  program = std::make_unique<Program>();
  return *program;
}

Program* CurrentProgram() { return program.get(); }

bool& Running() { return running; }

void Reply(std::string text) { reply = std::move(text); }

int ReplySize() { return static_cast<int>(reply.size()); }

}  // namespace talewisp::web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tw_reply_data() { return talewisp::web::reply.data(); }
EMSCRIPTEN_KEEPALIVE int tw_reply_size() { return talewisp::web::ReplySize(); }

}  // extern "C"
