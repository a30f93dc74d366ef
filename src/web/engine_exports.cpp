// The engine's entry points for playing. Each entry point that can show a box returns a
// promise to the page (Asyncify), and the page calls the next one only once it has settled.
#include <emscripten.h>

#include <string_view>

#include "web/engine_program.h"

using talewisp::web::Act;
using talewisp::web::Program;

extern "C" {

// Opens the game window and runs the top part of the script `bytes`, whose file is `name`.
EMSCRIPTEN_KEEPALIVE void tw_load(const char* bytes, int size, const char16_t* name, int nameSize) {
  if (talewisp::web::Running()) return;
  Program& opened = talewisp::web::OpenProgram();
  opened.session.SetScriptName(std::u16string(name, static_cast<std::size_t>(nameSize)));
  Act([&](Program& p) {
    p.session.LoadScript(std::string_view(bytes, static_cast<std::size_t>(size)));
  });
}

// The player pressed Enter with `line` in the command box.
EMSCRIPTEN_KEEPALIVE void tw_submit(const char16_t* line, int size) {
  Act([&](Program& p) {
    p.session.Submit(std::u16string_view(line, static_cast<std::size_t>(size)));
  });
}

// 1 once the game has reached its ending (`die`): typed lines are ignored from then on.
EMSCRIPTEN_KEEPALIVE int tw_dead() {
  const Program* p = talewisp::web::CurrentProgram();
  return p != nullptr && p->session.IsOver() ? 1 : 0;
}

}  // extern "C"
