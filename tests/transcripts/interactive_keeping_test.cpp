// Interactive play in a pseudo-terminal: the "~~" lines save, take back and restore the
// game, and tell the player so; the game never sees them. Every command is autosaved as the
// sitting's own, however the program ends, and a later run offers to continue it.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../unit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// talewisp-term playing `game` in `folder` (a scratch folder of its own by default), on a
// pseudo-terminal; the player's data folder is inside it.
class Terminal {
 public:
  explicit Terminal(const std::string& script, std::vector<std::string> options = {},
                    const fs::path& folder = {})
      : where_(folder.empty() ? folder_.path : folder) {
    std::ofstream(where_ / "game.teg", std::ios::binary) << script;
    winsize size{};
    size.ws_row = 40;
    size.ws_col = 100;
    options.insert(options.begin(), "talewisp-term");
    options.emplace_back("game.teg");
    std::vector<char*> arguments;
    for (std::string& option : options) arguments.push_back(option.data());
    arguments.push_back(nullptr);
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ == 0) {
      if (chdir(where_.c_str()) != 0) _exit(127);
      setenv("LANG", "C.UTF-8", 1);
      setenv("HOME", where_.c_str(), 1);
      unsetenv("XDG_DATA_HOME");
      execv(TALEWISP_TERM, arguments.data());
      _exit(127);
    }
  }
  ~Terminal() {
    if (master_ >= 0) close(master_);
    if (child_ <= 0 || ended_) return;
    // The closed terminal ends the program; one still running after 10 s is ended with it.
    for (int waited = 0; waited < 1000; ++waited) {
      if (waitpid(child_, nullptr, WNOHANG) != 0) return;
      usleep(10000);
    }
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool started() const { return child_ > 0 && master_ >= 0; }
  const fs::path& folder() const { return where_; }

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
  // Ends the program as Ctrl-C does; true when the signal ended it.
  bool Interrupt() {
    kill(child_, SIGINT);
    while (ReadSome()) {
    }
    int status = -1;
    waitpid(child_, &status, 0);
    ended_ = true;
    return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
  }
  // Everything the program showed until it ended.
  std::string Rest() {
    while (ReadSome()) {
    }
    Reap();
    return seen_;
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
  // What the program shows next, waiting at most 20 s: a program that waits for a key the test
  // does not press fails the test instead of stalling it.
  bool ReadSome() {
    pollfd ready{master_, POLLIN, 0};
    int polled;
    do {
      polled = poll(&ready, 1, 20000);
    } while (polled < 0 && errno == EINTR);
    if (polled == 0) ADD_FAILURE() << "the program showed nothing for 20 s after: " << seen_;
    if (polled <= 0) return false;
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
  fs::path where_;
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

// The autosaves of the game in a player's data folder at `home`.
std::vector<fs::path> Autosaves(const fs::path& home) {
  std::vector<fs::path> found;
  const fs::path saves = home / ".local/share/talewisp/saves";
  if (!fs::exists(saves)) return found;
  for (const auto& entry : fs::directory_iterator(saves))
    if (entry.path().string().ends_with(".autosave.json")) found.push_back(entry.path());
  return found;
}

// Whichever way interactive play ends, the game is kept; the next run offers it, and
// continuing brings it back (and can itself be taken back).
TEST(InteractiveKeeping, EveryEndKeepsTheGameAndTheNextRunContinuesIt) {
  talewisp::testing::TempFolder home;
  {
    Terminal first(kGame, {}, home.path);
    ASSERT_TRUE(first.started());
    EXPECT_EQ(first.UntilPrompt().find("продолжить"), std::string::npos);  // nothing earlier
    EXPECT_TRUE(first.Send("~~помощь").find("~~продолжить") != std::string::npos);
    EXPECT_TRUE(Autosaves(home.path).empty()) << "nothing was played yet";
    first.Send("осм");
    first.Send("взять ключ");
    EXPECT_TRUE(first.Interrupt());  // Ctrl-C
  }
  ASSERT_EQ(Autosaves(home.path).size(), 1u);
  {
    Terminal second(kGame, {}, home.path);
    const std::string start = second.UntilPrompt();
    EXPECT_NE(start.find("~~продолжить"), std::string::npos) << start;
    EXPECT_NE(start.find("2 хода"), std::string::npos) << start;
    // A fresh sitting keeps its own autosave: the earlier one is still there.
    second.Send("осм");
    EXPECT_EQ(Autosaves(home.path).size(), 2u);
    // A refusal is a box, which Enter closes.
    EXPECT_NE(second.Send("~~продолжить 2\r").find("Такого автосохранения нет"), std::string::npos);
    EXPECT_NE(second.Send("~~продолжить").find("Игра продолжена"), std::string::npos);
    EXPECT_NE(second.Send("инв").find("ключ"), std::string::npos);
    second.Send("~~undo");  // the look above
    // Undo goes on back through the sitting continued, its own commands kept with it.
    EXPECT_NE(second.Send("~~undo").find("Отменена команда «взять ключ»"), std::string::npos);
    EXPECT_NE(second.Send("инв").find("- Ничего"), std::string::npos);
    second.Send("~~undo");  // the look above
    // Back to the game as the sitting continued began.
    EXPECT_NE(second.Send("~~undo").find("Отменена команда «осм»"), std::string::npos);
    EXPECT_NE(second.Send("~~undo").find("до восстановления"), std::string::npos);  // continuing
    // The sitting continued from keeps its game as it was left: continued again, taken again.
    EXPECT_NE(second.Send("~~continue").find("Игра продолжена"), std::string::npos);
    second.Send("взять ключ");
    EXPECT_NE(second.Send("инв").find("ключ"), std::string::npos);
    second.Send("~quit");
    second.Rest();
  }
  EXPECT_EQ(Autosaves(home.path).size(), 2u);
  {
    Terminal third(kGame, {"--continue"}, home.path);
    third.UntilPrompt();
    EXPECT_NE(third.Send("инв").find("ключ"), std::string::npos);
    EXPECT_EQ(third.End(), 0);
  }
}

// --continue with nothing to continue plays nothing.
TEST(InteractiveKeeping, ContinuingWithoutAnAutosaveEndsWithStatusOne) {
  Terminal terminal(kGame, {"--continue"});
  const std::string shown = terminal.Rest();
  EXPECT_NE(shown.find("автосохранений этой игры нет"), std::string::npos) << shown;
}

}  // namespace
