#pragma once
// A game as a function, for tools and agents: a line in; the story it added, the boxes it
// showed, the state and the commands that would change the world out. The lines are played
// exactly as the terminal's batch mode plays them; every other request (save, restore, undo,
// restart) is the session's own.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/game_session.h"
#include "game/world_hash.h"

namespace talewisp {

struct AgentBox {
  std::u16string title;
  std::u16string text;  // line breaks as "\n"
};

struct AgentThing {
  std::u16string id;
  std::u16string title;  // as the player sees it: a room's +title, an item's name
};

// What one request did.
struct AgentReply {
  std::u16string text;   // the story it added, line breaks as "\n", a clear as "\f"
  bool cleared = false;  // the story was cleared (the window shows what follows the last "\f")
  std::vector<AgentBox> boxes;
  bool changed = false;  // the world changed (the typed line aside)
};

// Why `line` cannot be typed into the command box, which holds one line (a line break in
// it), in Russian; empty when it can.
std::u16string WhyLineCannotBeTyped(std::u16string_view line);

class AgentGame {
 public:
  // Loads the game (`script`, the file's bytes; `name`, its file name) and runs its opening,
  // which Opening() holds.
  AgentGame(std::shared_ptr<const std::string> script, std::u16string name);
  ~AgentGame();
  AgentGame(const AgentGame&) = delete;
  AgentGame& operator=(const AgentGame&) = delete;

  const AgentReply& Opening() const { return opening_; }

  // Types `line` into the command box (after any text the game put there) and presses Enter.
  AgentReply Step(std::u16string_view line);
  // The game as a saved game's text (UTF-8 JSON, the desktop program's file).
  std::string Save();
  // Goes on from a saved game's text; the reason in Russian when it is refused, and the game
  // goes on as it was.
  std::optional<std::u16string> Restore(std::string_view text, AgentReply& reply);
  // Takes back the last command (or the restore or restart before it); false when there is
  // nothing to take back.
  bool Undo(AgentReply& reply);
  // Starts the game again; undo takes it back.
  AgentReply Restart();

  // Every line that would change the world if typed now, each once, in the order found: the
  // movement words, the names of the functions the matching can reach now (an item's with its
  // name in place of "#"), the console's own words, and for a function whose one-word name the
  // console takes first, that name with a "." (only when the word itself changes nothing), each
  // tried on the game and taken back.
  std::vector<std::u16string> ValidLines();
  // The lines ValidLines may try now, each once.
  std::vector<std::u16string> CandidateLines() const;

  std::u16string Caption() const;
  AgentThing Room() const;
  std::vector<AgentThing> Inventory() const;
  int Moves() const { return session_->CommandsAnswered(); }
  bool Over() const { return session_->IsOver(); }
  WorldHash Hash() const { return HashWorld(session_->world()); }
  const GameSession& session() const { return *session_; }

 private:
  class Window;
  std::unique_ptr<Window> window_;
  std::unique_ptr<GameSession> session_;
  AgentReply opening_;
};

}  // namespace talewisp
