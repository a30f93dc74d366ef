#include "term/workbench_commands.h"

#include <spawn.h>
#include <sys/ioctl.h>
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
#include "console/script_digest.h"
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

// Renders `dot` through Graphviz's neato program as `format` ("svg", "png", "pdf"). The DOT
// text is handed over and the picture taken back through unnamed temporary files, so the
// picture reaches `path` only through the same safe write as every other output.
std::optional<std::string> RenderWithDot(const std::string& dot, const std::string& format,
                                         const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::tmpfile(), std::fclose);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
  if (!in || !out || std::fwrite(dot.data(), 1, dot.size(), in.get()) != dot.size() ||
      std::fflush(in.get()) != 0 || std::fseek(in.get(), 0, SEEK_SET) != 0) {
    Fail("не удаётся создать временный файл для картинки " + path);
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(in.get()), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), STDOUT_FILENO);
  const std::string typeArgument = "-T" + format;
  // The map places every node itself (north up): neato keeps the places and draws the arrows.
  std::vector<std::string> arguments = {"neato", "-n", typeArgument};
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, "neato", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    Fail("для картинки нужна программа neato из Graphviz (пакет graphviz)");
    return std::nullopt;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  std::string picture;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::fseek(out.get(), 0, SEEK_SET) == 0) {
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, out.get())) > 0) picture.append(chunk, got);
  }
  if (picture.empty()) {
    Fail("dot не смог нарисовать " + path);
    return std::nullopt;
  }
  return picture;
}

// The files a tool reads are never what it writes, under whatever name or link.
void KeepInputs(const WorkbenchLine& line) {
  NeverReplace(line.game);
  if (!line.walkthrough.empty()) NeverReplace(line.walkthrough, u"это файл прохождения");
}

int Map(const WorkbenchLine& line) {
  const auto script = ReadGame(line.game);
  if (!script) return 1;
  KeepInputs(line);
  ToolGame game(script);
  bool tooDeep = false;
  const std::string dot = MapDot(game.game().world, &tooDeep);
  if (tooDeep)
    Fail("в " + line.game + " условия if вложены глубже " + std::to_string(kMaxNesting) +
         " уровней: глубже их не выполняет и игра, и на карте их нет");
  if (line.output.empty()) {
    WriteOrEnd(stdout, dot);
    return 0;
  }
  const std::string format = MapFormat(line.output);
  if (format == "dot") return WriteFile(line.output, dot) ? 0 : 1;
  // Told before dot runs: a refused file gets no picture drawn for nothing.
  if (const std::u16string why = WhyNotWritable(line.output); !why.empty()) {
    Fail(line.output + ": " + Utf16ToUtf8(why));
    return 1;
  }
  const std::optional<std::string> picture = RenderWithDot(dot, format, line.output);
  return picture && WriteFile(line.output, *picture) ? 0 : 1;
}

int Coverage(const WorkbenchLine& line) {
  const auto script = ReadGame(line.game);
  if (!script) return 1;
  const auto walkthrough = ReadText(line.walkthrough);
  if (!walkthrough) return 1;
  KeepInputs(line);
  namespace fs = std::filesystem;
  const fs::path game = fs::absolute(line.game).lexically_normal();
  if (line.output.empty()) {
    const CoverageReport report = MeasureCoverage(script, *walkthrough, game.string());
    WriteOrEnd(stdout, report.tracefile);
    WriteOrEnd(stderr, CaretNotation(report.summary));
    return 0;
  }
  // genhtml reads a source as UTF-8: the tracefile names a UTF-8 copy of the game, never the
  // game itself, in a folder beside the tracefile named by the game's content
  // ("game.teg.utf8-0123456789abcdef/game.teg"): every trace of one version of the game names
  // one copy, so lcov adds them up as one file, and a changed game gets a copy of its own.
  if (const std::u16string why = WhyNotWritable(line.output); !why.empty()) {
    Fail(line.output + ": " + Utf16ToUtf8(why));
    return 1;
  }
  std::string key = ScriptDigest(*script);
  key.erase(0, key.find(':') + 1);
  const std::string name = game.filename().string();
  const fs::path folder = fs::absolute(fs::path(line.output)).lexically_normal().parent_path() /
                          (name + ".utf8-" + key);
  const fs::path copy = folder / name;
  std::error_code error;
  const bool sameFile = fs::equivalent(copy, game, error);
  const CoverageReport report =
      MeasureCoverage(script, *walkthrough, sameFile ? game.string() : copy.string());
  if (!sameFile) {
    fs::create_directory(folder, error);
    if (error) {
      Fail("не удаётся создать папку " + folder.string() + " для копии игры в UTF-8");
      return 1;
    }
    if (!WriteFile(copy.string(), report.source)) return 1;
  }
  if (!WriteFile(line.output, report.tracefile)) return 1;
  WriteOrEnd(stdout, CaretNotation(report.summary));
  return 0;
}

// "12.3 МиБ": a size for the progress line.
std::string SizeText(std::size_t bytes) {
  char text[32];
  const double mib = static_cast<double>(bytes) / (1024.0 * 1024.0);
  if (mib >= 1024)
    std::snprintf(text, sizeof text, "%.1f ГиБ", mib / 1024);
  else
    std::snprintf(text, sizeof text, "%.1f МиБ", mib);
  return text;
}

// The text cut to at most `columns` characters (UTF-8: a character is one lead byte).
std::string FirstCharacters(const std::string& text, std::size_t columns) {
  std::size_t characters = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if ((static_cast<unsigned char>(text[k]) & 0xC0) == 0x80) continue;
    if (characters++ == columns) return text.substr(0, k);
  }
  return text;
}

// A progress line, on a terminal only: it is rewritten in place and cleared at the end. It is
// cut to the terminal's width, short of the last column: a line that wrapped would leave its
// first row behind at every redraw.
void ShowProgress(const ExploreProgress& p) {
  const long perSecond =
      p.seconds > 0 ? static_cast<long>(static_cast<double>(p.states) / p.seconds) : 0;
  std::string line = "состояний: " + std::to_string(p.states) +
                     ", впереди: " + std::to_string(p.frontier) + ", " + std::to_string(perSecond) +
                     " в секунду, память: " + SizeText(p.memoryBytes) + ", " +
                     std::to_string(static_cast<long>(p.seconds)) + " с";
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1)
    line = FirstCharacters(line, size.ws_col - 1u);
  WriteOrEnd(stderr, "\r" + line + "\033[K");
  std::fflush(stderr);
}

int ExploreGame(const WorkbenchLine& line) {
  const auto script = ReadGame(line.game);
  if (!script) return 1;
  KeepInputs(line);
  ExploreOptions options;
  options.maxStates = line.maxStates;
  options.memoryBytes = line.memory;
  options.seconds = line.seconds;
  options.threads = line.threads;
  for (const std::string& label : line.winLabels) options.winLabels.push_back(Utf8ToUtf16(label));
  const bool terminal = isatty(STDERR_FILENO) != 0;
  if (terminal) options.progress = ShowProgress;
  const ExploreReport report = Explore(script, options);
  if (terminal) WriteOrEnd(stderr, "\r\033[K");
  if (!report.error.empty()) {
    Fail(line.game + ": " + Utf16ToUtf8(report.error));
    return 2;
  }
  WriteOrEnd(stdout, line.json ? ReportJson(report) : ReportText(report));
  if (!line.outDir.empty()) {
    std::filesystem::path refused;
    const std::u16string why = WriteWalkthroughs(report, line.outDir, refused);
    if (!why.empty()) {
      Fail(refused.string() + ": " + Utf16ToUtf8(why));
      return 1;
    }
  }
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
             "               talewisp-term --explore ИГРА.teg [--max-states N] [--memory РАЗМЕР]\n"
             "                             [--seconds С] [--threads N] [--win МЕТКА]... [--json]\n"
             "                             [--out ПАПКА]\n");
  return 2;
}

}  // namespace talewisp::term
