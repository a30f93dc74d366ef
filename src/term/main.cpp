// talewisp-term: plays a game in the terminal, or replays typed lines as a transcript.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/atomic_file.h"
#include "console/game_file.h"
#include "console/game_session.h"
#include "console/installed_paths.h"
#include "console/saved_game.h"
#include "console/script_check.h"
#include "console/script_digest.h"
#include "console/sittings.h"
#include "lsp/server.h"
#include "term/batch_loop.h"
#include "term/batch_screen.h"
#include "term/command_line.h"
#include "term/convert_command.h"
#include "term/interactive_loop.h"
#include "term/interactive_screen.h"
#include "term/json_protocol.h"
#include "term/output_streams.h"
#include "term/term_window.h"
#include "term/workbench_commands.h"
#include "text/utf8.h"

namespace {

using namespace talewisp;
using namespace talewisp::term;

void Print(std::FILE* stream, std::string_view text) { WriteOrEnd(stream, text); }

std::u16string PathText(std::string_view path) { return Utf8ToUtf16(path); }

// A saved file refused, named with its path. Both come from outside (the file's game name
// and script name are quoted in the reason): no control character of theirs reaches a terminal.
std::string Refusal(const std::string& path, std::u16string_view reason) {
  return CaretNotation("talewisp-term: " + path + ": " + Utf16ToUtf8(reason)) + "\n";
}

// Where the player's page is for this program, as its help texts name it.
std::string ThePlayerPage() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return PlayerPage(error ? std::filesystem::path() : program.parent_path());
}

// The autosaves of this game's sittings, beside the desktop program's.
Sittings SittingsOf(const CommandLine& line, const std::string& script) {
  const FoundDataFolder data = PlayerDataFolder();
  if (data.path.empty()) return Sittings::None(data.problem);
  return Sittings(data.path / "saves", line.game, ScriptDigest(script));
}

// Loads the game, or restores it from the saved file or the last sitting's autosave; plays
// it; saves it if asked.
template <typename Play>
int PlayIn(Screen& screen, const CommandLine& line,
           const std::shared_ptr<const std::string>& script, Sittings& sittings,
           std::size_t undoDepth, Play&& play) {
  TermWindow window(screen);
  GameSession session(
      window,
      SessionOptions{.undoDepth = undoDepth,
                     .keepOpening = false,
                     .scriptName = PathText(std::filesystem::path(line.game).filename().string())});
  std::string from = line.restore;
  std::optional<Sitting> continued;
  if (line.continued) {
    const std::vector<Sitting> earlier = sittings.List();
    if (earlier.empty()) {
      Print(stderr, "talewisp-term: " + line.game + ": автосохранений этой игры нет\n");
      return 1;
    }
    continued = earlier.front();
    from = continued->file.string();
  }
  if (from.empty()) {
    session.LoadScript(script);
  } else {
    session.PrepareScript(script);
    // On a terminal the restored game's caption heads its story, as it does when it is played.
    auto* interactive = dynamic_cast<InteractiveScreen*>(&screen);
    if (interactive != nullptr) interactive->Hush(true);
    const std::u16string error = RestoreGame(session, from);
    if (interactive != nullptr) {
      interactive->Hush(false);
      if (error.empty()) interactive->Story(session.WindowShown().story.view());
    }
    if (!error.empty()) {
      Print(stderr, Refusal(from, error));
      return 1;
    }
    if (continued) (void)sittings.ContinueIn(*continued, session);  // one game, one file
  }
  int status = play(session, window);
  if (!line.save.empty()) {
    const std::u16string error = SaveGame(session, line.save);
    if (!error.empty()) {
      Print(stderr, Refusal(line.save, error));
      status = 1;
    }
  }
  return status;
}

// A word of a command line as a shell reads it back: as it is when it holds nothing the shell
// would take apart, else in single quotes.
std::string ShellWord(std::string_view word) {
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || std::isalnum(byte) != 0 ||
           std::string_view("_-./+=:,@%").find(c) != std::string_view::npos;
  });
  if (plain) return std::string(word);
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The command that continues this game in a later run: the program as it was started, so the
// same one is found again from the same folder.
std::string ContinueCommand(std::string_view program, const CommandLine& line) {
  return ShellWord(program.empty() ? std::string_view("talewisp-term") : program) + " --continue " +
         ShellWord(line.game);
}

// Where "~~save" and "~~restore" go without a file name.
std::filesystem::path KeepingFile(const CommandLine& line) {
  if (!line.save.empty()) return line.save;
  if (!line.restore.empty()) return line.restore;
  return std::filesystem::path(line.game).stem().string() + ".save.json";
}

int Play(const CommandLine& line, std::string_view program) {
  // Read once: the game may come from a pipe, which a second read would find empty.
  ScriptFile file = ReadScriptFile(line.game);
  if (!file.ok) {
    Print(stderr, "talewisp-term: не удаётся прочитать файл игры " + line.game + ": " +
                      Utf16ToUtf8(file.reason) + "\n");
    return 1;
  }
  const auto script = std::make_shared<const std::string>(std::move(file.bytes));  // kept, uncopied
  NeverReplace(line.game);
  // A file to save into that cannot be written is told now, not after the whole game.
  if (!line.save.empty()) {
    const std::u16string reason = WhyNotWritable(line.save);
    if (!reason.empty()) {
      Print(stderr, Refusal(line.save, u"Игру сюда не сохранить: " + reason + u"."));
      return 1;
    }
  }
  Sittings sittings = SittingsOf(line, *script);
  if (line.batch || isatty(STDIN_FILENO) == 0) {
    BatchScreen screen(stdout, stderr);
    return PlayIn(screen, line, script, sittings, 0, [&](GameSession& session, TermWindow& window) {
      return RunBatch(session, window, screen, STDIN_FILENO);
    });
  }
  UseUtf8Locale();
  InteractiveScreen screen;
  screen.Hint(ThePlayerPage());
  const bool fresh = line.restore.empty() && !line.continued;
  return PlayIn(screen, line, script, sittings, kUndoDepth,
                [&](GameSession& session, TermWindow& window) {
                  return RunInteractive(session, window, screen, KeepingFile(line), sittings, fresh,
                                        ContinueCommand(program, line));
                });
}

// A finding quotes script text: control characters are shown in caret notation, never raw.
std::u16string Harmless(std::u16string_view text) {
  std::u16string shown;
  for (const char16_t c : text) {
    if (c < 0x20 || c == 0x7F) {
      shown += u'^';
      shown += static_cast<char16_t>(c == 0x7F ? u'?' : c + 0x40);
    } else if (c >= 0x80 && c < 0xA0) {
      shown += u'?';
    } else {
      shown += c;
    }
  }
  return shown;
}

// Checks each script; 0 when every one is clean.
int Check(const CommandLine& line) {
  int status = 0;
  for (const std::string& path : line.checked) {
    const ScriptCheck check = CheckScriptFile(path);
    if (!check.readable) {
      Print(stderr, CaretNotation("talewisp-term: не удаётся прочитать файл игры " + path + ": " +
                                  Utf16ToUtf8(check.reason)) +
                        "\n");
      status = 1;
      continue;
    }
    for (const ScriptWarning& w : check.warnings) {
      Print(stdout, CaretNotation(path) + ":" + std::to_string(w.line) + ": warning: " +
                        Utf16ToUtf8(Harmless(w.text)) + " [" + Utf16ToUtf8(w.kind) + "]\n");
      status = 1;
    }
  }
  return status;
}

}  // namespace

static int Run(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // The language server talks the protocol on standard input and output, and nothing else.
  if (arguments.size() == 1 && arguments[0] == "--lsp")
    return talewisp::lsp::RunLanguageServer(TALEWISP_VERSION);
  // So does the JSON protocol for tools, one object a line.
  if (arguments.size() == 2 && arguments[0] == "--json")
    return RunJsonProtocol(std::string(arguments[1]), std::cin, std::cout);
  if (AsksForWorkbench(arguments)) return RunWorkbench(ParseWorkbenchLine(arguments));
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::Help: Print(stdout, HelpText(ThePlayerPage())); return 0;
    case CommandLine::Action::Version:
      Print(stdout, "talewisp-term " TALEWISP_VERSION "\n");
      return 0;
    case CommandLine::Action::UsageError:
      Print(stderr, "talewisp-term: " + line.error + "\n");
      Print(stderr, UsageLine());
      Print(stderr, "Подробнее: talewisp-term --help\n");
      return 2;
    case CommandLine::Action::Check: return Check(line);
    case CommandLine::Action::Convert: return ConvertFile(line);
    case CommandLine::Action::Play: break;
  }
  return Play(line, argc > 0 && argv[0] != nullptr ? argv[0] : "");
}

int main(int argc, char** argv) {
  // A closed pipe is a failed write like any other: told, with its own exit status.
  std::signal(SIGPIPE, SIG_IGN);
  const int status = Run(argc, argv);
  FlushOrEnd(stdout);
  FlushOrEnd(stderr);
  return status;
}
