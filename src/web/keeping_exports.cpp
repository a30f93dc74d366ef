// The engine's entry points for keeping a game: saved games as the desktop program's JSON
// files, undo and restart. The page calls them between two commands only.
#include <emscripten.h>

#include <string_view>

#include "console/autosave_policy.h"
#include "console/keeping_replies.h"
#include "console/saved_game.h"
#include "console/script_digest.h"
#include "text/utf8.h"
#include "web/engine_program.h"

using talewisp::web::Act;
using talewisp::web::Program;
using talewisp::web::Reply;

extern "C" {

// Replies with the saved game's JSON text (UTF-8); returns its size, or -1 if none was made.
EMSCRIPTEN_KEEPALIVE int tw_save() {
  bool saved = Act([](Program& p) { Reply(talewisp::SaveGameText(p.session)); });
  return saved ? talewisp::web::ReplySize() : -1;
}

// The same holding only what changed since the script's load, for the browser's storage; it
// is made after the program's end too, so that the game can be continued or brought back.
EMSCRIPTEN_KEEPALIVE int tw_save_compact() {
  Program* p = talewisp::web::CurrentProgram();
  if (p == nullptr || talewisp::web::Running()) return -1;
  Reply(talewisp::CompactSaveGameText(p->session));
  return talewisp::web::ReplySize();
}

// Replies with the saved game `text` (compact or whole) as a whole file, which every program
// reads; returns its size, or -1 when it is no sound saved game of the running script.
EMSCRIPTEN_KEEPALIVE int tw_full_save(const char* text, int size) {
  const talewisp::web::Program* p = talewisp::web::CurrentProgram();
  std::string whole;
  if (p != nullptr)
    whole = talewisp::FullSavedGameText(p->session,
                                        std::string_view(text, static_cast<std::size_t>(size)));
  Reply(whole);
  return whole.empty() ? -1 : talewisp::web::ReplySize();
}

// Goes on from the saved game `text`. Returns 1 if it did; otherwise the running game stays
// as it was and the reply holds the reason to show the player.
EMSCRIPTEN_KEEPALIVE int tw_restore(const char* text, int size) {
  std::u16string reason = u"Игра ещё не загружена.";
  Act([&](Program& p) {
    reason = talewisp::RestoreGameText(p.session,
                                       std::string_view(text, static_cast<std::size_t>(size)));
    if (reason.empty())
      p.keepingReply =
          talewisp::Utf16ToUtf8(talewisp::RestoredReply(u"", u"", false, p.undoKey).text);
  });
  Reply(talewisp::Utf16ToUtf8(reason));
  return reason.empty() ? 1 : 0;
}

// Takes back the last command; 0 when there is none.
EMSCRIPTEN_KEEPALIVE int tw_undo() {
  bool undone = false;
  Act([&](Program& p) {
    const talewisp::KeepingReply reply = talewisp::UndoAndTell(p.session);
    undone = !reply.failed;
    p.keepingReply = talewisp::Utf16ToUtf8(reply.text);
  });
  return undone ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int tw_can_undo() {
  const Program* p = talewisp::web::CurrentProgram();
  return p != nullptr && p->session.CanUndo() ? 1 : 0;
}

// Runs the script again from the start (it can show boxes: the page awaits a promise).
EMSCRIPTEN_KEEPALIVE void tw_restart() {
  Act([](Program& p) {
    p.keepingReply = talewisp::Utf16ToUtf8(talewisp::RestartAndTell(p.session, p.undoKey).text);
  });
}

// How the page takes a change back ("Ctrl+Z", or its button on a touch screen), as the
// replies to a restore or restart name it.
EMSCRIPTEN_KEEPALIVE void tw_undo_key(const char16_t* text, int size) {
  Program* p = talewisp::web::CurrentProgram();
  if (p != nullptr) p->undoKey.assign(text, static_cast<std::size_t>(size));
}

// Replies with what the last undo, restore or restart told the player (UTF-8).
EMSCRIPTEN_KEEPALIVE int tw_keeping_reply() {
  const Program* p = talewisp::web::CurrentProgram();
  Reply(p != nullptr ? p->keepingReply : std::string());
  return talewisp::web::ReplySize();
}

// What the tab's autosave needs now (console/autosave_policy.h): 0 nothing (the game is as
// its load left it), 1 to be written, 2 to be removed (the game has ended). The page asks
// only once its game has changed; the browser's storage, shared with other tabs, may have
// given up the autosave to make room, so what was kept before counts for nothing.
EMSCRIPTEN_KEEPALIVE int tw_autosave_step() {
  const Program* p = talewisp::web::CurrentProgram();
  if (p == nullptr) return 0;
  return static_cast<int>(talewisp::AutosaveStepFor(p->session, 0));
}

// Replies with the digest by which saved games know this script.
EMSCRIPTEN_KEEPALIVE int tw_digest() {
  const Program* p = talewisp::web::CurrentProgram();
  Reply(p != nullptr ? talewisp::ScriptDigest(p->session.ScriptBytes()) : std::string());
  return talewisp::web::ReplySize();
}

}  // extern "C"
