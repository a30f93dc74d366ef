#include "term/interactive_screen.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "term/output_streams.h"
#include "term/text_width.h"
#include "text/utf8.h"

namespace talewisp::term {
namespace {

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

std::string_view IconMark(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Stop: return "(x) ";
    case MessageIcon::Exclamation: return "(!) ";
    case MessageIcon::None: break;
  }
  return "";
}

constexpr char kTitleBack[] = "\x1b[23;0t";  // xterm's title stack: the saved title comes back

// What the terminal is owed when a signal (Ctrl-C, a closed terminal) ends the program: its own
// title, and the modes that a waiting box changed. Kept where the signal handler reaches it.
volatile std::sig_atomic_t titleOwed = 0;
volatile std::sig_atomic_t modesOwed = 0;
termios ownModes{};
// The words left on the screen when a signal ends the program, ready before it comes.
char wordsAtInterrupt[2048];
volatile std::sig_atomic_t wordsAtInterruptLength = 0;

void GiveTheTerminalBack(int signal) {
  if (modesOwed != 0) tcsetattr(STDIN_FILENO, TCSANOW, &ownModes);
  if (titleOwed != 0) {
    const ssize_t written = write(STDOUT_FILENO, kTitleBack, sizeof kTitleBack - 1);
    static_cast<void>(written);
  }
  if (wordsAtInterruptLength > 0) {
    const ssize_t written =
        write(STDERR_FILENO, wordsAtInterrupt, static_cast<std::size_t>(wordsAtInterruptLength));
    static_cast<void>(written);
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);  // the program still ends as the signal ends it
}

void GiveTheTerminalBackOnSignals() {
  for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    std::signal(signal, GiveTheTerminalBack);
  }
}

// The terminal's width, read again after it changed size (SIGWINCH): no call per append.
volatile std::sig_atomic_t widthChanged = 1;
int terminalWidth = 0;  // 0: standard output tells no width

void NoteResize(int) { widthChanged = 1; }

int TerminalWidth() {
  if (widthChanged != 0) {
    widthChanged = 0;
    winsize size{};
    terminalWidth =
        ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 0;
  }
  return terminalWidth;
}

// Standard output is a terminal that takes escape sequences: not a file or pipe, and not one
// that says it is "dumb" (an editor's shell buffer, say), which would show them as text.
bool TakesEscapes() {
  if (isatty(STDOUT_FILENO) == 0) return false;
  const char* kind = std::getenv("TERM");
  return kind != nullptr && *kind != '\0' && std::string_view(kind) != "dumb";
}

// Waits until the player presses Enter (or Ctrl-D), without echoing what is typed.
void WaitForEnter() {
  termios saved{};
  const bool isTerminal = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (isTerminal) {
    ownModes = saved;
    modesOwed = 1;
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    quiet.c_cc[VMIN] = 1;
    quiet.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  for (;;) {
    char key = 0;
    const ssize_t got = read(STDIN_FILENO, &key, 1);
    if (got <= 0 || key == '\n' || key == '\r' || key == 4) break;
  }
  if (isTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  modesOwed = 0;
}

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

std::string Dim(bool controls, std::string_view text) {
  std::string line = controls ? "\x1b[2m" : "";
  line += text;
  line += controls ? "\x1b[0m\n" : "\n";
  return line;
}

}  // namespace

std::string PlainCaption(std::u16string_view caption) {
  std::u16string plain(caption);
  for (char16_t& c : plain)
    if (IsControl(c)) c = u'?';
  return Utf16ToUtf8(plain);
}

std::string TitleSequence(std::u16string_view caption) {
  return "\x1b]0;" + PlainCaption(caption) + "\x07";
}

InteractiveScreen::InteractiveScreen() : screenControls_(TakesEscapes()) {
  GiveTheTerminalBackOnSignals();
  // The line editor, while it reads, takes the signal for itself and passes it on.
  std::signal(SIGWINCH, NoteResize);
}

void InteractiveScreen::Write(std::FILE* stream, std::string_view bytes) {
  if (bytes.empty()) return;
  FlushOrEnd(stream == stdout ? stderr : stdout);
  WriteOrEnd(stream, bytes);
  if (stream != stdout) FlushOrEnd(stream);
}

int InteractiveScreen::Columns() const {
  const int width = TerminalWidth();
  return width > 0 ? width : 80;
}

int InteractiveScreen::StoryWidth() const {
  return isatty(STDOUT_FILENO) != 0 ? TerminalWidth() : 0;
}

void InteractiveScreen::ReleaseStory() { Write(stdout, wrap_.Release(StoryWidth())); }

void InteractiveScreen::WipeTypedLine() {
  if (typedRows_ == 0) return;
  const int rows = typedRows_;
  typedRows_ = 0;
  Write(stdout, "\x1b[" + std::to_string(rows) + "A\r\x1b[J");
}

void InteractiveScreen::StartLine() {
  WipeTypedLine();
  ReleaseStory();
  if (wrap_.column() == 0) return;
  Write(stdout, "\n");
  wrap_.RowStarted();
  owedBreak_ = true;
}

// Game text is shown in caret notation: its control characters never reach the terminal. On
// a terminal it wraps between words.
void InteractiveScreen::Story(std::u16string_view text) {
  if (hushed_) return;
  std::string bytes = CaretNotation(encoder_.Encode(text));
  if (bytes.empty()) return;
  WipeTypedLine();
  if (owedBreak_ && bytes.front() == '\n') bytes.erase(0, 1);
  owedBreak_ = false;
  Write(stdout, wrap_.Add(bytes, StoryWidth()));
}

void InteractiveScreen::ClearStory() {
  if (hushed_) return;
  WipeTypedLine();
  ReleaseStory();
  Write(stdout, wrap_.Add(CaretNotation(encoder_.TakeHeld()), StoryWidth()));
  ReleaseStory();
  Write(stdout, screenControls_ ? "\x1b[H\x1b[2J" : "\f");
  wrap_.RowStarted();
  owedBreak_ = false;
}

void InteractiveScreen::Box(std::u16string_view text, std::u16string_view title, MessageIcon icon) {
  StartLine();
  const int limit = std::max(20, Columns() - 4);
  std::vector<std::string> lines;
  std::string rest = Utf16ToUtf8(text);
  std::replace(rest.begin(), rest.end(), '\n', '\r');
  std::string_view all = rest;
  for (;;) {
    const std::size_t cr = all.find('\r');
    for (auto& piece : WrapToWidth(CaretNotation(all.substr(0, cr)), limit))
      lines.push_back(std::move(piece));
    if (cr == std::string_view::npos) break;
    all.remove_prefix(cr + 1);
  }
  const std::string head = std::string(IconMark(icon)) +
                           CaretNotation(Utf16ToUtf8(title.empty() ? kDefaultTitle : title));
  int inner = std::max(9, DisplayWidth(head) + 2);
  for (const auto& line : lines) inner = std::max(inner, DisplayWidth(line));

  std::string frame = "┌─ " + head + " " + Repeat("─", inner - 1 - DisplayWidth(head)) + "┐\n";
  for (const auto& line : lines)
    frame += "│ " + line + std::string(inner - DisplayWidth(line), ' ') + " │\n";
  frame += "└" + Repeat("─", inner - 6) + " Enter ─┘\n";
  Write(stderr, frame);
  WaitForEnter();
}

std::string StartHint(std::string_view playerPage) {
  return "Подсказка: ~quit или Ctrl-D — выйти; команды игрока описаны в " + std::string(playerPage);
}

void InteractiveScreen::Hint(std::string_view playerPage) {
  for (const std::string& row : WrapToWidth(StartHint(playerPage), Columns()))
    Write(stderr, Dim(screenControls_, row));
}

void InteractiveScreen::Tell(std::u16string_view text) {
  StartLine();
  for (const std::string& row : WrapToWidth(PlainCaption(text), Columns()))
    Write(stderr, Dim(screenControls_, row));
}

// A caption put back as it was (by an undo, a restore, continuing) is no news: its line is
// shown when the caption changes.
void InteractiveScreen::Caption(std::u16string_view caption) {
  const std::string plain = PlainCaption(caption);
  if (plain == captionShown_) return;
  captionShown_ = plain;
  StartLine();
  if (screenControls_) {
    if (!titleSaved_) Write(stdout, "\x1b[22;0t");  // xterm's title stack; others ignore it
    titleSaved_ = true;
    titleOwed = 1;
    Write(stdout, TitleSequence(caption));
    Write(stderr, "\x1b[1m" + plain + "\x1b[0m\n");
  } else {
    Write(stderr, "== " + plain + " ==\n");
  }
}

void InteractiveScreen::Surface(std::u16string_view text) {
  StartLine();
  std::u16string rest(text);
  std::size_t start = 0;
  for (;;) {
    const std::size_t cr = rest.find(u'\r', start);
    Write(stderr,
          Dim(screenControls_, PlainCaption(std::u16string_view(rest).substr(start, cr - start))));
    if (cr == std::u16string::npos) break;
    start = cr + 1;
  }
}

void InteractiveScreen::Notice(std::string_view) {}

void InteractiveScreen::Flush() {
  ReleaseStory();
  FlushOrEnd(stdout);
  FlushOrEnd(stderr);
}

void InteractiveScreen::Finish() {
  Write(stdout, wrap_.Add(CaretNotation(encoder_.TakeHeld()), StoryWidth()));
  ReleaseStory();
  if (titleSaved_) Write(stdout, kTitleBack);
  titleSaved_ = false;
  titleOwed = 0;
  Flush();
}

void InteractiveScreen::StartPromptLine() {
  typedRows_ = 0;  // the game ignored the last line: it stays, the prompt goes below it
  StartLine();
  Flush();
  promptColumns_ = Columns();
}

void InteractiveScreen::LineTyped(int typedColumns) {
  // The editor has moved to the line below what it showed; a full last row wraps too. After
  // a resize some terminals rewrap their rows and others keep them: the fewer rows of the two
  // widths go, so the typed line is wiped without a row of the story above it. On a terminal
  // narrower than two columns (the line editor takes it for one of 80) the line stays.
  const int columns = Columns();
  if (!screenControls_ || columns < 2 || promptColumns_ < 2) return;
  typedRows_ = std::min(typedColumns / columns, typedColumns / promptColumns_) + 1;
}

void InteractiveScreen::SetWordsAtInterrupt(std::string_view words) {
  wordsAtInterruptLength = 0;  // the handler never reads a half-written text
  if (words.empty()) return;
  const std::string line = "\r\n" + std::string(words) + "\r\n";
  const std::size_t length = std::min(line.size(), sizeof wordsAtInterrupt);
  line.copy(wordsAtInterrupt, length);
  wordsAtInterruptLength = static_cast<std::sig_atomic_t>(length);
}

void InteractiveScreen::ErasePromptAtEnd() {
  if (screenControls_) Write(stdout, "\r\x1b[K");
  Flush();
}

}  // namespace talewisp::term
