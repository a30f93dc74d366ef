#pragma once
// Loading a script into `Lines` and running it line by line.
#include <string_view>

#include "game/game.h"

namespace talewisp {

// Splits the bytes of a script into `Lines` (CR ends a line, LF is dropped) and indexes
// its label lines, without running anything.
void SplitScriptLines(Game& g, std::string_view bytes);

// Splits the bytes of a script into `Lines` (CR ends a line, LF is dropped), sets
// `CurLine` to 0 and runs the run loop.
void LoadScriptBytes(Game& g, std::string_view bytes);

void ОбработкаФайла(Game& g);                    // the run loop, from CurLine on
void ОбработкаСтроки(Game& g, int НомерСтроки);  // runs one line

// goto label: continue the run after the label line "label:" (case ignored).
void DoGoto(Game& g, std::u16string_view Пар);

}  // namespace talewisp
