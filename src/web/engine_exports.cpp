// The engine's entry points for the page: one game a page, as one game a run of the program.
// Each entry point that can show a box returns a promise to the page (Asyncify), and the page
// calls the next one only once that promise has settled.
#include <emscripten.h>

#include <memory>
#include <string_view>

#include "console/game_session.h"
#include "web/web_window.h"

namespace {

using talewisp::GameSession;
using talewisp::web::WebWindow;

struct Program {
  WebWindow window;
  GameSession session{window};
};

std::unique_ptr<Program> program;
bool running = false;  // an entry point is at work (perhaps waiting for a box)

// Runs `action` on the game unless the game has ended or another action is still at work,
// then shows the page what it left.
template <typename Action>
void Act(Action&& action) {
  if (!program || running || program->window.ended()) return;
  running = true;
  action(*program);
  program->window.Flush();
  running = false;
}

}  // namespace

extern "C" {

// Opens the game window (its Load runs first) and runs the top part of the script `bytes`.
EMSCRIPTEN_KEEPALIVE void tw_load(const char* bytes, int size) {
  if (running) return;
  program = std::make_unique<Program>();
  program->session.OnWindowLoad();
  Act([&](Program& p) {
    p.session.LoadScript(std::string_view(bytes, static_cast<std::size_t>(size)));
  });
}

// The player pressed Enter with `line` in the command box.
EMSCRIPTEN_KEEPALIVE void tw_submit(const char16_t* line, int size) {
  Act([&](Program& p) {
    p.window.TakeTypedLine(std::u16string_view(line, static_cast<std::size_t>(size)));
    p.session.ClickOk();
  });
}

// 1 once the game has reached its ending (`die`): typed lines are ignored from then on.
EMSCRIPTEN_KEEPALIVE int tw_dead() {
  return program && program->session.world().Dead != talewisp::kFalse ? 1 : 0;
}

}  // extern "C"
