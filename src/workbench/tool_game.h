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
  void AppendOutput(std::u16string_view text) override;
  // The last line of text printed since Forget, without its line break.
  const std::u16string& LastLine() const { return lastLine_; }
  // Forgets the boxes, the ending, the last line and the command box's text.
  void Forget();

  std::vector<ShownBox> boxes;  // since the tool last cleared them
  bool ended = false;           // the game ended the program (~quit, ~exit)

 private:
  std::u16string lastLine_;
  bool lineEnded_ = false;  // the last text printed ended its line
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
  WindowRecorder& recorder() { return recorder_; }

 private:
  ProbeWindow window_;
  WindowRecorder recorder_{window_};
  Game game_{recorder_};
  std::shared_ptr<const LoadedScript> script_;
};

}  // namespace talewisp::workbench
