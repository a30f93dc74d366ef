/*
 * Changes the running game through the session and words the outcome in Russian. Undo and restart
 * act on the session directly, while a file restore passes its error text to the shared reply
 * builder, where empty means success.
 */
#include "console/keeping_replies.h"

#include "console/saved_game.h"

namespace talewisp {
namespace {

std::u16string TakeBack(std::u16string_view undoKey) {
  return u" Вернуть как было: " + std::u16string(undoKey) + u".";
}

}  // namespace

KeepingReply UndoAndTell(GameSession& session) {
  // Worded before Undo runs, since Undo alters both the session's undo state and the world holding
  // InputLine. If nothing can be undone, this text is discarded.
  std::u16string text = session.UndoBringsBackReplacedGame()
                            ? u"Игра снова такая, какой была до восстановления или начала заново."
                            : u"Отменена команда «" + session.world().InputLine + u"».";
  if (!session.Undo()) return {u"Отменять нечего.", true};
  const World& world = session.world();
  // CurRoom is signed, so negatives are ruled out before the cast to an index.
  if (world.CurRoom >= 0 && static_cast<std::size_t>(world.CurRoom) < world.Rooms.size()) {
    const Room& room = world.Rooms[static_cast<std::size_t>(world.CurRoom)];
    if (room.Dark != kTrue && !room.Title.empty()) text += u" Вы снова здесь: " + room.Title + u".";
  }
  return {std::move(text), false, true};
}

KeepingReply RestartAndTell(GameSession& session, std::u16string_view undoKey) {
  session.Restart();
  return {u"Игра начата заново." + TakeBack(undoKey), false, true};
}

KeepingReply RestoredReply(std::u16string_view error, std::u16string_view what, bool continued,
                           std::u16string_view undoKey) {
  if (!error.empty()) return {std::u16string(error) + u" Игра идёт дальше как была.", true};
  std::u16string text = continued ? u"Игра продолжена" : u"Игра восстановлена";
  // With `what` "a.sav", `continued` false and key "Ctrl+Z": «Игра восстановлена: a.sav. Вернуть
  // как было: Ctrl+Z.»
  if (!what.empty()) text += u": " + std::u16string(what);
  return {text + u"." + TakeBack(undoKey), false, true};
}

KeepingReply RestoreAndTell(GameSession& session, const std::filesystem::path& file,
                            std::u16string_view shown, std::u16string_view undoKey) {
  return RestoredReply(RestoreGame(session, file), shown, false, undoKey);
}

}  // namespace talewisp
