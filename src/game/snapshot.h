#pragma once
// A snapshot of a game between two commands: the whole world state, the story text and
// the window's state that the game set. Restoring one gives a game that answers every
// following command exactly as the game it was taken from would have. Saved games, undo
// and restart are built on these (the session keeps them; the console writes them as files).
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/seen_map.h"
#include "game/window_recorder.h"
#include "world/world.h"

namespace talewisp {

// The script as loaded. `Lines` never changes after the load, so every snapshot of one game
// shares one copy.
struct LoadedScript {
  ScriptLines lines;
};

struct Snapshot {
  World world;  // every field but `Lines`, which `script` holds
  std::shared_ptr<const LoadedScript> script;
  WindowState window;  // the story text and the settings the game changed
  SeenMap seen;        // the player's map, which the game never reads
};

// Copies the script of a game just loaded, for its snapshots to share.
std::shared_ptr<const LoadedScript> KeepLoadedScript(const Game& g);

// The game's state now. `script` is the game's own (from KeepLoadedScript). `g` is left as it
// was: its lines are only moved aside while the rest of the world is copied.
Snapshot TakeSnapshot(Game& g, const WindowRecorder& window,
                      std::shared_ptr<const LoadedScript> script);

// Puts `snapshot` into `g` and shows its window state through `window` (the recorder that
// `g` plays in), which is first put back to how it was created unless nothing was shown yet.
void RestoreSnapshot(Game& g, WindowRecorder& window, const Snapshot& snapshot);
// The window's part of that: shows `state` through `window` as RestoreSnapshot does.
void RestoreWindowState(Game& g, WindowRecorder& window, const WindowState& state);

}  // namespace talewisp
