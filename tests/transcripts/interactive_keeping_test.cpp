// Interactive play in a pseudo-terminal: the "~~" lines save, take back and restore the
// game, and tell the player so; the game never sees them.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "../unit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// talewisp-term playing `game` in a folder of its own, on a pseudo-terminal.
class Terminal {
 public:
  explicit Terminal(const std::string& script) {
    std::ofstream(folder_.path / "game.teg", std::ios::binary) << script;
    winsize size{};
    size.ws_row = 40;
    size.ws_col = 100;
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ == 0) {
      if (chdir(folder_.path.c_str()) != 0) _exit(127);
      setenv("LANG", "C.UTF-8", 1);
      execl(TALEWISP_TERM, "talewisp-term", "game.teg", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Terminal() {
    if (master_ >= 0) close(master_);
    if (child_ > 0 && !ended_) waitpid(child_, nullptr, 0);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool started() const { return child_ > 0 && master_ >= 0; }
  const fs::path& folder() const { return folder_.path; }

  // Reads until the prompt comes back (or the program ends); returns what came since the
  // last line was sent.
  std::string UntilPrompt() {
    const std::size_t from = seen_.size();
    while (seen_.find("> ", from) == std::string::npos && ReadSome()) {
    }
    const std::string shown = seen_.substr(from);
    seen_.clear();
    return shown;
  }
  std::string Send(const std::string& line) {
    Write(line + "\r");
    return UntilPrompt();
  }
  // Ends the game with Ctrl-D; the program's exit status. A Ctrl-D that arrives while the
  // line editor is between two lines (the terminal still in its cooked mode) can be taken as
  // a character of the next line, so the line is emptied (Ctrl-U) and Ctrl-D pressed again
  // until the program ends.
  int End() {
    for (int tries = 0; tries < 30; ++tries) {
      Write(tries == 0 ? "\x04" : "\x15\x04");
      pollfd wait{master_, POLLIN, 0};
      while (poll(&wait, 1, 2000) > 0) {
        if (!ReadSome()) return Reap();
      }
    }
    return Reap();
  }

 private:
  int Reap() {
    int status = -1;
    waitpid(child_, &status, 0);
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Write(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  bool ReadSome() {
    char buffer[4096];
    ssize_t got;
    do {
      got = read(master_, buffer, sizeof buffer);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return false;  // EIO once the program has ended
    seen_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  talewisp::testing::TempFolder folder_;
  int master_ = -1;
  pid_t child_ = -1;
  bool ended_ = false;
  std::string seen_;
};

const std::string kGame =
    "item \xCA\xEB\xFE\xF7\r\n"  // item Ключ (Windows-1251)
    "+func \xE2\xE7\xFF\xF2\xFC #,pickup \xCA\xEB\xFE\xF7 | pn OK\r\n"  // +func взять #,...
    "room hall\r\n+item \xCA\xEB\xFE\xF7\r\ndone\r\nsetroom hall\r\nwait\r\n";

TEST(InteractiveKeeping, TwoTildeLinesSaveUndoAndRestore) {
  Terminal terminal(kGame);
  ASSERT_TRUE(terminal.started());
  terminal.UntilPrompt();
  EXPECT_NE(terminal.Send("взять ключ").find("OK"), std::string::npos);
  EXPECT_NE(terminal.Send("~~save").find("Игра сохранена: game.save.json"), std::string::npos);
  EXPECT_TRUE(fs::exists(terminal.folder() / "game.save.json"));
  EXPECT_NE(terminal.Send("~~undo").find("Отменена команда «взять ключ»."), std::string::npos);
  EXPECT_NE(terminal.Send("инв").find("- Ничего"), std::string::npos);
  EXPECT_NE(terminal.Send("~~restore").find("Игра восстановлена"), std::string::npos);
  const std::string carried = terminal.Send("инв");
  EXPECT_NE(carried.find("ключ"), std::string::npos) << carried;
  // The game never saw a "~~" line: none was echoed as a command.
  EXPECT_EQ(terminal.Send("~~помощь").find(">~~"), std::string::npos);
  EXPECT_EQ(terminal.End(), 0);
}

}  // namespace
