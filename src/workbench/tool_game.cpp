#include "workbench/tool_game.h"

#include <utility>

#include "console/input_line.h"
#include "game/run_bounds.h"
#include "script/run_loop.h"
#include "workbench/world_state.h"

namespace talewisp::workbench {

void ProbeWindow::TypeLine(std::u16string_view line) {
  if (gameFilledInput_)
    input_ += line;
  else
    input_ = line;
  gameFilledInput_ = false;
}

void ProbeWindow::SetInputText(std::u16string_view text) {
  input_ = text;
  gameFilledInput_ = !text.empty();
}

void ProbeWindow::ShowMessage(std::u16string_view text, std::u16string_view title,
                              MessageIcon icon) {
  boxes.push_back({std::u16string(text), std::u16string(title), icon});
}

ToolGame::ToolGame(std::shared_ptr<const std::string> script, RunObserver* observer) {
  game_.observer = observer;
  game_.world.LookWord = u"осм";  // as the game window's Load sets it
  BeginRun(game_);
  LoadScriptBytes(game_, std::move(script));
  script_ = KeepLoadedScript(game_);
}

void ToolGame::Type(std::u16string_view line) {
  window_.TypeLine(line);
  BeginRun(game_);
  AnswerTypedLine(game_, window_.BoxText());
}

// The lines and labels stay the game's own: they never change after the load.
void ToolGame::Start(const KeptState& state) {
  states_.Start(game_.world, state);
  game_.itemNames.reset();
  recorder_.Replay(WindowState{});  // the story is not kept from one command to the next
}

void ToolGame::Return(const KeptState& state) {
  // The index of the items' function names stays right unless an item changed.
  if (states_.Return(game_.world, state)) game_.itemNames.reset();
  recorder_.Replay(WindowState{});
}

}  // namespace talewisp::workbench
