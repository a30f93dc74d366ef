#pragma once
// A game run by a tool rather than played: its window keeps the boxes shown and whether the
// game ended the program, and the typed line goes in as the terminal's batch mode types it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/quiet_window.h"
#include "game/snapshot.h"
#include "game/window_recorder.h"
#include "workbench/world_state.h"

namespace talewisp::workbench {

struct ShownBox {
  std::u16string text;
  std::u16string title;
  MessageIcon icon = MessageIcon::None;
};

// Keeps what a tool needs to know of the window and nothing else (the story is not kept).
class ProbeWindow final : public QuietWindow {
 public:
  // The line the player types: appended to what the game put into the command box, if it
  // put anything there ("###"), as in batch mode.
  void TypeLine(std::u16string_view line);

  // What the command box holds: the line to answer.
  const std::u16string& BoxText() const { return input_; }
  void SetInputText(std::u16string_view text) override;
  void ShowMessage(std::u16string_view text, std::u16string_view title, MessageIcon icon) override;
  void EndProgram() override { ended = true; }

  std::vector<ShownBox> boxes;  // since the tool last cleared them
  bool ended = false;           // the game ended the program (~quit, ~exit)

 private:
  std::u16string input_;
  bool gameFilledInput_ = false;
};

class ToolGame {
 public:
  // Loads the script (runs its top part) with `observer` watching, if any.
  explicit ToolGame(std::shared_ptr<const std::string> script, RunObserver* observer = nullptr);
  ToolGame(const ToolGame&) = delete;
  ToolGame& operator=(const ToolGame&) = delete;

  // Types a line and presses Enter, with fresh bounds for the command.
  void Type(std::u16string_view line);

  Game& game() { return game_; }
  const World& world() const { return game_.world; }
  ProbeWindow& window() { return window_; }
  const std::shared_ptr<const LoadedScript>& script() const { return script_; }

  // Makes `state` (kept from this game) the running game.
  void Start(const KeptState& state);
  // Puts the started state back after a command, at the cost of what the command touched.
  void Return(const KeptState& state);
  // The hash of the game's state now, and of the state started.
  StateHash HashNow() const { return states_.HashNow(game_.world); }
  StateHash StartHash() const { return states_.StartHash(); }

 private:
  ProbeWindow window_;
  WindowRecorder recorder_{window_};
  Game game_{recorder_};
  std::shared_ptr<const LoadedScript> script_;
  StatePlayer states_;
};

}  // namespace talewisp::workbench
