#pragma once
// Loading a script into `Lines` and running it line by line.
#include <memory>
#include <string>
#include <string_view>

#include "game/game.h"

namespace talewisp {

// Splits the bytes of a script into `Lines` (CR ends a line, LF is dropped) and indexes
// its label lines, without running anything. The line table keeps `file` itself.
void SplitScriptLines(Game& g, std::shared_ptr<const std::string> file);
void SplitScriptLines(Game& g, std::string_view bytes);

// Splits the bytes of a script into `Lines` (CR ends a line, LF is dropped), sets
// `CurLine` to 0 and runs the run loop.
void LoadScriptBytes(Game& g, std::shared_ptr<const std::string> file);
void LoadScriptBytes(Game& g, std::string_view bytes);

void ОбработкаФайла(Game& g);  // the run loop, from CurLine on
// Runs one line, decoded into `text` (the caller's, so that a run loop reuses its room).
void ОбработкаСтроки(Game& g, int НомерСтроки, std::u16string& text);

// goto label: continue the run after the label line "label:" (case ignored).
void DoGoto(Game& g, std::u16string_view Пар);

}  // namespace talewisp
