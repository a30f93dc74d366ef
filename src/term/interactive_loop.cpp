#include "term/interactive_loop.h"

#include <histedit.h>
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "console/autosave_policy.h"
#include "term/keeping_lines.h"
#include "term/text_width.h"
#include "text/utf8.h"

namespace talewisp::term {
namespace {

constexpr std::string_view kPrompt = "> ";
constexpr std::u16string_view kGameOver =
    u"Игра окончена. Выйти: Enter на пустой строке, ~quit, ~exit или Ctrl-D.";

// After the ending the game takes no more lines: these end the program.
bool LeavesTheEndedGame(std::u16string_view line) {
  const std::size_t first = line.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return true;
  const std::u16string_view word = line.substr(first, line.find_last_not_of(u' ') - first + 1);
  return word == u"~quit" || word == u"~exit";
}

struct EditLineEnd {
  void operator()(EditLine* editor) const { el_end(editor); }
};
struct HistoryEnd {
  void operator()(History* lines) const { history_end(lines); }
};

const char* Prompt(EditLine*) { return kPrompt.data(); }

std::unique_ptr<EditLine, EditLineEnd> MakeEditor(History* lines) {
  std::unique_ptr<EditLine, EditLineEnd> editor(el_init("talewisp-term", stdin, stdout, stderr));
  if (!editor) return editor;
  el_set(editor.get(), EL_EDITOR, "emacs");
  el_set(editor.get(), EL_PROMPT, &Prompt);
  el_set(editor.get(), EL_HIST, history, lines);
  el_set(editor.get(), EL_SIGNAL, 1);
  // Ctrl-S, the desktop's key to save, would stop the terminal's output (flow control) and
  // look like a hang: while a line is typed the key reaches the editor instead.
  el_set(editor.get(), EL_SETTY, "-d", "-ixon", nullptr);
  el_source(editor.get(), nullptr);  // the player's own ~/.editrc, if any
  return editor;
}

}  // namespace

void UseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::u16string KeptGameWords(std::string_view continueCommand) {
  return u"Игра сохранена. Продолжить её: " + Utf8ToUtf16(continueCommand);
}

int RunInteractive(GameSession& session, TermWindow& window, InteractiveScreen& screen,
                   const std::filesystem::path& keepingFile, Sittings& sittings, bool offerEarlier,
                   std::string_view continueCommand) {
  const std::unique_ptr<History, HistoryEnd> lines(history_init());
  HistEvent event{};
  history(lines.get(), &event, H_SETSIZE, 1000);
  history(lines.get(), &event, H_SETUNIQUE, 1);
  const auto editor = MakeEditor(lines.get());
  if (!editor) {
    std::fputs("talewisp-term: не удалось запустить редактор строки\n", stderr);
    return 1;
  }
  AutosaveKeeper keeper(session, sittings);
  // Whether this sitting's game is kept for a later one, as the words at its end tell.
  bool kept = false;
  // After every line: a failure is told once, not after every command.
  const auto keep = [&] {
    (void)keeper.Keep();
    const std::u16string failure = keeper.TakeFailureToTell();
    if (!failure.empty()) screen.Tell(u"Автосохранение не записано: " + failure);
    std::error_code error;
    kept =
        sittings.Keeps() && !keeper.Due() && std::filesystem::exists(sittings.RunningFile(), error);
    screen.SetWordsAtInterrupt(kept ? PlainCaption(KeptGameWords(continueCommand)) : "");
  };
  if (!sittings.Problem().empty()) {
    screen.StartPromptLine();
    screen.Tell(u"Автосохранения не ведутся: " + sittings.Problem() + u".");
  }
  if (offerEarlier) {
    screen.StartPromptLine();
    for (const std::u16string& offer : EarlierSittingsLines(sittings.List())) screen.Tell(offer);
  }
  bool toldOver = false;
  for (;;) {
    screen.StartPromptLine();
    const bool over = session.IsOver();
    if (over && !toldOver) screen.Tell(kGameOver);
    toldOver = over;
    // "###" leaves its text in the command box: the edit line starts with it.
    const std::u16string_view filled = window.GameInputText();
    if (!filled.empty()) el_push(editor.get(), Utf16ToUtf8(filled).c_str());
    int count = 0;
    const char* typed = el_gets(editor.get(), &count);
    if (typed == nullptr || count <= 0) {
      screen.ErasePromptAtEnd();
      if (kept) screen.Tell(KeptGameWords(continueCommand));
      break;
    }
    std::string line(typed, static_cast<std::size_t>(count));
    if (!line.empty() && line.back() == '\n') line.pop_back();
    screen.LineTyped(DisplayWidth(kPrompt) + DisplayWidth(line));
    if (line.find_first_not_of(' ') != std::string::npos)
      history(lines.get(), &event, H_ENTER, line.c_str());
    const std::u16string typedLine = Utf8ToUtf16(line);
    if (IsKeepingLine(typedLine)) {
      // Undo puts back a story the player has seen: the reply says where the game stands. A
      // game a restore or restart replaced was cleared from the screen: it is shown again.
      const bool undo = IsUndoLine(typedLine);
      screen.Hush(undo && !session.UndoBringsBackReplacedGame());
      const KeepingReply reply = RunKeepingLine(session, typedLine, keepingFile, sittings);
      screen.Hush(false);
      // Nothing to take back is no failure to stop at: a line, as any reply.
      if (reply.failed && !undo) {
        screen.Box(reply.text, u"Talewisp", MessageIcon::Exclamation);
      } else {
        // A reply of several lines (the map) is told line by line.
        std::u16string_view rest = reply.text;
        for (std::size_t end; (end = rest.find(u'\n')) != std::u16string_view::npos;
             rest.remove_prefix(end + 1))
          screen.Tell(rest.substr(0, end));
        screen.Tell(rest);
      }
      keep();
      continue;
    }
    if (over) {
      if (LeavesTheEndedGame(typedLine)) break;
      toldOver = false;  // the game ignores the line: say again how to leave
      continue;
    }
    window.ReplaceInput(typedLine);
    session.Submit(window.BoxText());
    if (window.GameInputText().empty()) screen.LineDropped();
    keep();
  }
  screen.SetWordsAtInterrupt("");
  screen.Finish();
  return 0;
}

}  // namespace talewisp::term
