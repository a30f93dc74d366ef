// Any bytes as a saved game of one fixed game. Each file is either refused, the game left
// exactly as it was, or restored into a game that plays on and saves a file that restores
// again: the writer never writes what the reader refuses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/game_session.h"
#include "console/saved_game.h"
#include "null_window.h"
#include "text/cp1251.h"

namespace {

using namespace talewisp;

// The game of the seeds in corpus_saved_game: its opening runs past the last line, so a
// sound save holds the run position one beyond it.
std::string Script() {
  const std::u16string lines[] = {
      u"gamename Сад",
      u"item Ключ",
      u"+func взять #,pickup Ключ | pn Взяли.",
      u"done",
      u"room hall",
      u"+text Зал.",
      u"+item Ключ",
      u"+func n,setroom yard",
      u"done",
      u"room yard",
      u"+text Двор.",
      u"+func s,setroom hall",
      u"done",
      u"set шаги=1",
      u"picture",
      u"setroom hall",
      u"goto end",
      u"wait",
      u"end:",
      u"pn Дальше некуда.",
  };
  std::string bytes;
  for (const std::u16string& line : lines) bytes += *EncodeCp1251(line) + "\r\n";
  return bytes;
}

struct Played {
  Played() : session(window) {
    session.SetScriptName(u"garden.teg");
    session.LoadScript(Script());
  }
  void Type(std::u16string_view line) { session.Submit(line); }
  testing::NullWindow window;
  GameSession session;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  // One game for every run, put back to its start after each restore: a fresh one each time
  // would cost more than the file.
  static Played game;
  static Played again;
  static const std::string start = SaveGameText(game.session);
  static const World startWorld = game.session.world();
  if (!RestoreGameText(game.session, file).empty()) {
    if (!(game.session.world() == startWorld)) std::abort();  // a refusal changed the game
    return 0;
  }
  game.session.KeepUndo(2);
  game.Type(u"взять ключ");
  game.Type(u"n");
  if (game.session.CanUndo() && !game.session.Undo()) std::abort();
  const std::string saved = SaveGameText(game.session);
  if (!RestoreGameText(again.session, saved).empty()) std::abort();  // written, then refused
  if (SaveGameText(again.session) != saved) std::abort();
  game.session.KeepUndo(0);
  if (!RestoreGameText(game.session, start).empty()) std::abort();
  return 0;
}
