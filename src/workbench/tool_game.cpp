/*
 * Plays a script without a player: each typed line goes through the window's command box, so text
 * the game left there becomes its beginning, and the window gathers boxes and the last line until
 * Forget.
 */
#include "workbench/tool_game.h"

#include <utility>

#include "console/input_line.h"
#include "game/run_bounds.h"
#include "script/run_loop.h"

namespace talewisp::workbench {

void ProbeWindow::TypeLine(std::u16string_view line) {
  if (gameFilledInput_)
    input_ += line;
  else
    input_ = line;
  // Cleared once used, so the next typed line replaces this one unless the game fills the box
  // again.
  gameFilledInput_ = false;
}

void ProbeWindow::SetInputText(std::u16string_view text) {
  input_ = text;
  gameFilledInput_ = !text.empty();
}

void ProbeWindow::AppendOutput(std::u16string_view text) {
  for (const char16_t c : text) {
    if (c == u'\r' || c == u'\n') {
      lineEnded_ = true;
      continue;
    }
    // The old line goes only when new text comes, so a closing break keeps it: "A\r\nB\r\n" leaves
    // "B".
    if (lineEnded_) lastLine_.clear();
    lineEnded_ = false;
    lastLine_ += c;
  }
}

void ProbeWindow::Forget() {
  boxes.clear();
  ended = false;
  lastLine_.clear();
  lineEnded_ = false;
  input_.clear();
  gameFilledInput_ = false;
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

}  // namespace talewisp::workbench
