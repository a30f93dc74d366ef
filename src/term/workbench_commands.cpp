/*
 * Runs the tool that a parsed line names and turns the outcome into an exit status: 0 when done, 1
 * when a file or a rendering failed or the explorer has findings, 2 for a wrong command line. Each
 * tool reads the whole game into a shared string first, gives it to the workbench code, and writes
 * the result to standard output or to the file asked for. File errors are told by Fail and
 * returned as a status, whereas a failed write to a standard stream ends the program inside
 * WriteOrEnd.
 */
#include "term/workbench_commands.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/atomic_file.h"
#include "console/game_file.h"
#include "term/output_streams.h"
#include "text/utf8.h"
#include "workbench/coverage.h"
#include "workbench/explorer.h"
#include "workbench/explorer_report.h"
#include "workbench/map.h"
#include "workbench/tool_game.h"

// POSIX leaves this declaration to the program; dot is started with our environment.
extern char** environ;

namespace talewisp::term {
namespace {

using namespace talewisp::workbench;

// Only tells the error; the caller still has to return its status. Paths are quoted in the text,
// so it is escaped whole, before the final line feed is added.
void Fail(const std::string& text) {
  WriteOrEnd(stderr, CaretNotation("talewisp-term: " + text) + "\n");
}

// Null means that the error has already been told.
std::shared_ptr<const std::string> ReadGame(const std::string& path) {
  ScriptFile file = ReadScriptFile(path);
  if (!file.ok) {
    Fail("не удаётся прочитать файл игры " + path + ": " + Utf16ToUtf8(file.reason));
    return nullptr;
  }
  return std::make_shared<const std::string>(std::move(file.bytes));
}

// A walkthrough is read as a game file is: once, bounded, from a file, a pipe or a FIFO.
std::optional<std::string> ReadText(const std::string& path) {
  ScriptFile file = ReadScriptFile(path);
  if (!file.ok) {
    Fail("не удаётся прочитать файл " + path + ": " + Utf16ToUtf8(file.reason));
    // A missing value, not an empty string, marks the failure.
    return std::nullopt;
  }
  return std::move(file.bytes);
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  const std::u16string error = WriteFileAtomically(path, bytes);
  if (error.empty()) return true;
  Fail(path + ": " + Utf16ToUtf8(error));
  return false;
}

// The picture format a map's file name asks for ("svg", "png"); empty for DOT.
std::string PictureFormat(const std::string& path) {
  // The comparison minds case, and a name that is only ".svg" has no extension: "map.SVG" and
  // ".svg" both get DOT text.
  const std::string ext = std::filesystem::path(path).extension().string();
  if (ext == ".svg") return "svg";
  if (ext == ".png") return "png";
  return {};
}

// Renders `dot` through Graphviz's dot program into `path`.
bool RenderWithDot(const std::string& dot, const std::string& format, const std::string& path) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  // The child must not keep the writing end, or dot would wait forever for an end of input that
  // its own copy holds off.
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  const std::string typeArgument = "-T" + format;
  std::vector<std::string> arguments = {"dot", typeArgument, "-o", path};
  std::vector<char*> argv;
  // These pointers lead into the strings of `arguments`, which must stay unchanged until the spawn
  // is done.
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, "dot", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With our reading end closed, a dot that quits early makes the write below fail instead of
  // blocking on a full pipe.
  close(pipeEnds[0]);
  if (spawned != 0) {
    close(pipeEnds[1]);
    Fail("для картинки нужна программа dot из Graphviz (пакет graphviz)");
    return false;
  }
  std::string_view rest = dot;
  while (!rest.empty()) {
    const ssize_t wrote = write(pipeEnds[1], rest.data(), rest.size());
    if (wrote < 0 && errno == EINTR) continue;
    // This is reached on EPIPE only because main ignores SIGPIPE; otherwise the signal would end
    // the program here.
    if (wrote <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(wrote));
  }
  // This is dot's end of input. It must come before the wait, or each process would wait for the
  // other.
  close(pipeEnds[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Text left over means dot stopped reading early, which is a failure even if it exited with 0.
  if (!rest.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Fail("dot не смог нарисовать " + path);
    return false;
  }
  return true;
}

int Map(const WorkbenchLine& line) {
  const auto script = ReadGame(line.game);
  if (!script) return 1;
  ToolGame game(script);
  const std::string dot = MapDot(game.game().world);
  if (line.output.empty()) {
    WriteOrEnd(stdout, dot);
    return 0;
  }
  const std::string format = PictureFormat(line.output);
  // DOT text goes through WriteFileAtomically, while a picture is written into the path by dot
  // itself.
  if (format.empty()) return WriteFile(line.output, dot) ? 0 : 1;
  return RenderWithDot(dot, format, line.output) ? 0 : 1;
}

int Coverage(const WorkbenchLine& line) {
  const auto script = ReadGame(line.game);
  if (!script) return 1;
  const auto walkthrough = ReadText(line.walkthrough);
  if (!walkthrough) return 1;
  namespace fs = std::filesystem;
  const fs::path game = fs::absolute(line.game).lexically_normal();
  if (line.output.empty()) {
    // Here the tracefile names the game itself and takes standard output, so the summary moves to
    // standard error.
    const CoverageReport report = MeasureCoverage(script, *walkthrough, game.string());
    WriteOrEnd(stdout, report.tracefile);
    WriteOrEnd(stderr, report.summary);
    return 0;
  }
  // genhtml reads a source as UTF-8: the tracefile names a UTF-8 copy of the game, in a
  // folder beside it ("walk.info.source/game.teg"), never the game itself.
  const fs::path folder = fs::absolute(line.output + ".source").lexically_normal();
  const fs::path copy = folder / game.filename();
  std::error_code error;
  // True when the game given is itself the copy, as with "-o walk.info" and the game
  // "walk.info.source/game.teg"; it is then neither renamed in the tracefile nor overwritten. A
  // copy that does not exist yet sets `error` and gives false, which is the answer wanted.
  const bool sameFile = fs::equivalent(copy, game, error);
  const CoverageReport report =
      MeasureCoverage(script, *walkthrough, sameFile ? game.string() : copy.string());
  if (!WriteFile(line.output, report.tracefile)) return 1;
  if (!sameFile) {
    // A folder left by an earlier run is no error. Its parent exists, since the tracefile was just
    // written there.
    fs::create_directory(folder, error);
    if (error) {
      Fail("не удаётся создать папку " + folder.string() + " для копии игры в UTF-8");
      return 1;
    }
    if (!WriteFile(copy.string(), report.source)) return 1;
  }
  WriteOrEnd(stdout, report.summary);
  return 0;
}

// A progress line, on a terminal only: it is rewritten in place and cleared at the end.
void ShowProgress(const ExploreProgress& p) {
  const std::string line = "\rсостояний: " + std::to_string(p.states) +
                           ", команд: " + std::to_string(p.commandsTried) + ", " +
                           std::to_string(static_cast<long>(p.seconds)) + " с";
  // The escape sequence erases to the end of the row, so a shorter line leaves no tail of a longer
  // one.
  WriteOrEnd(stderr, line + "\033[K");
  std::fflush(stderr);
}

int ExploreGame(const WorkbenchLine& line) {
  const auto script = ReadGame(line.game);
  if (!script) return 1;
  ExploreOptions options;
  options.maxStates = line.maxStates;
  options.seconds = line.seconds;
  options.threads = line.threads;
  // Standard error is what counts: progress still shows when the report is redirected to a file.
  const bool terminal = isatty(STDERR_FILENO) != 0;
  if (terminal) options.progress = ShowProgress;
  const ExploreReport report = Explore(script, options);
  // The progress row is cleared before the report, which may go to the same terminal.
  if (terminal) WriteOrEnd(stderr, "\r\033[K");
  WriteOrEnd(stdout, line.json ? ReportJson(report) : ReportText(report));
  // The report is already out by now, so a folder that cannot be written does not cost the user
  // the results.
  if (!line.outDir.empty()) {
    const std::u16string why = WriteWalkthroughs(report, line.outDir);
    if (!why.empty()) {
      Fail(line.outDir + ": " + Utf16ToUtf8(why));
      return 1;
    }
  }
  // Findings give 1 although the run itself succeeded, so a script can test for them.
  return report.Findings() ? 1 : 0;
}

}  // namespace

int RunWorkbench(const WorkbenchLine& line) {
  switch (line.tool) {
    case WorkbenchLine::Tool::Map: return Map(line);
    case WorkbenchLine::Tool::Coverage: return Coverage(line);
    case WorkbenchLine::Tool::Explore: return ExploreGame(line);
    case WorkbenchLine::Tool::UsageError: break;
  }
  WriteOrEnd(stderr, "talewisp-term: " + line.error + "\n");
  WriteOrEnd(stderr,
             "Использование: talewisp-term --map ИГРА.teg [-o ФАЙЛ]\n"
             "               talewisp-term --coverage ПРОХОЖДЕНИЕ.in ИГРА.teg [-o ФАЙЛ]\n"
             "               talewisp-term --explore ИГРА.teg [--max-states N] [--seconds С]\n"
             "                             [--threads N] [--json] [--out ПАПКА]\n");
  return 2;
}

}  // namespace talewisp::term
