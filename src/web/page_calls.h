#pragma once
// What the page's script does for the game window. Each call reaches the object that the page
// hands the engine as `Module.page` (src/web/page/game_view.js documents each one).
#include <cstdint>
#include <string_view>

#include "game/game_window.h"

namespace talewisp::web {

void PageAppend(std::u16string_view text);
void PageClear();
// Where the story area's caret and view now stand: at the end, or at the start.
void PageView(bool atEnd);
void PageLock(bool locked);
void PageSetInput(std::u16string_view text);
// Shows a modal box and returns when the player has closed it; the engine's stack waits.
void PageBox(std::u16string_view text, std::u16string_view title, MessageIcon icon);
void PageCaption(std::u16string_view caption);
void PageBoxWidths(double centimetres);
void PageBackground(Rgb colour);
// Starts the shrinking timer: every `tickMs` it takes `step` off the window, down to `floor`.
void PageShrinkTimer(int tickMs, TwipSize step, TwipSize floor);
void PageSurface(std::u16string_view text);
void PageEnd();
// The window as it was created (before a saved, an earlier or a new game is shown in it).
void PageReset();

}  // namespace talewisp::web
