/*
 * Copies a game's state out and puts it back. The script's lines stay out of the copied world and
 * come from the shared script on restoring. The window is rebuilt by replaying its recorded state.
 */
#include "game/snapshot.h"

#include <utility>

namespace talewisp {
namespace {

// Every field of the world except `Lines`, without copying the lines.
World CopyWithoutLines(World& source) {
  ScriptLines lines = std::move(source.Lines);
  struct PutBack {
    World& world;
    ScriptLines& lines;
    ~PutBack() { world.Lines = std::move(lines); }
  } putBack{source, lines};
  // The result is copied before `putBack` is destroyed, so while the lines are still moved aside;
  // the destructor returns them even if the copying throws.
  return source;
}

}  // namespace

std::shared_ptr<const LoadedScript> KeepLoadedScript(const Game& g) {
  return std::make_shared<const LoadedScript>(LoadedScript{g.world.Lines});
}

Snapshot TakeSnapshot(Game& g, const WindowRecorder& window,
                      std::shared_ptr<const LoadedScript> script) {
  return Snapshot{CopyWithoutLines(g.world), std::move(script), window.State(), {}};
}

void RestoreSnapshot(Game& g, WindowRecorder& window, const Snapshot& snapshot) {
  g.world = snapshot.world;
  g.itemNames.reset();
  if (snapshot.script) {
    g.world.Lines = snapshot.script->lines;
  } else {
    g.world.Lines.clear();
  }
  RestoreWindowState(g, window, snapshot.window);
}

void RestoreWindowState(Game& g, WindowRecorder& window, const WindowState& state) {
  g.outputLocked = state.outputLocked;
  window.Replay(state);
}

}  // namespace talewisp
