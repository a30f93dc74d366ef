#pragma once
// The one object a front end needs: it owns a running game and takes the window's events.
#include <filesystem>
#include <memory>

#include "game/game.h"

namespace talewisp {

class GameSession {
 public:
  explicit GameSession(GameWindow& window);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The game window's Load: sets the look word. Call once, before LoadFile.
  void OnWindowLoad();
  // Reads the script and runs its top part. A file that cannot be read is reported in a
  // message box that names it; the world then stays empty and false is returned.
  bool LoadFile(const std::filesystem::path& path);
  // Runs a script given as the bytes of a file (what LoadFile does after reading).
  void LoadScript(std::string_view bytes);
  // The click of `BtnOk`: takes the command box's text and answers it.
  void ClickOk();
  // The game window's Unload: clears `Dead` and ends the program.
  void OnWindowUnload();

  const World& world() const { return game_->world; }
  World& world() { return game_->world; }

 private:
  std::unique_ptr<Game> game_;
};

}  // namespace talewisp
