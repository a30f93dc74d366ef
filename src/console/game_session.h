#pragma once
// The one object a front end needs: it owns a running game and takes the window's events.
#include <memory>
#include <string_view>

#include "game/game.h"

namespace talewisp {

class GameSession {
 public:
  explicit GameSession(GameWindow& window);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The game window's Load: sets the look word. Call once, before LoadScript.
  void OnWindowLoad();
  // The game's LoadFile once the file is read (ReadScriptFile in console/game_file.h reads it
  // once, so a piped game plays): fills the line table from the bytes and runs the top part.
  // Every program and test loads a game through here.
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
