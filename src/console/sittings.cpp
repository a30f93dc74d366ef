#include "console/sittings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "console/atomic_file.h"
#include "console/script_digest.h"
#include "text/utf8.h"

namespace talewisp {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAutosaveEnd = ".autosave.json";
constexpr std::string_view kLockEnd = ".lock";
// What atomic_file gives the temporary file of a write, after the file's own name.
constexpr std::string_view kTemporaryMark = ".tmp-";

std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Eight hex digits of the script's full path: two games of one name in different folders
// keep their own sittings.
std::string PathDigest(const fs::path& script) {
  // Made absolute and normalized as text, so "a/../b.txt" and "b.txt" started from one folder
  // share a digest. Symbolic links are not resolved.
  std::error_code error;
  fs::path full = fs::absolute(script, error);
  if (error) full = script;
  const std::string digest = ScriptDigest(Utf8Of(full.lexically_normal()));
  // Skips the "fnv1a64:" label and keeps the first 8 of the 16 digits.
  return digest.substr(digest.find(':') + 1, 8);
}

std::string Stem(const fs::path& script) {
  const std::string stem = Utf8Of(script.stem());
  return stem.empty() ? "game" : stem;
}

// The moment a sitting began, which also keeps two sittings of one moment apart.
std::string StartedNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Adding 1000 and cutting the first digit pads to three places: 7 becomes "1007", then "007".
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[64];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  // Two sittings of one program begun in the same millisecond still differ.
  static std::atomic<unsigned> begun{0};
  return std::string(text) + "-" + std::to_string(1000 + millis).substr(1) + "-" +
         std::to_string(getpid()) + "-" + std::to_string(begun++);
}

// Seconds serve for display, nanoseconds for sorting. If stat fails both stay as they were, zero
// in List, which puts the entry last.
void SetWrittenAt(Sitting& sitting) {
  struct stat status {};
  if (::stat(sitting.file.c_str(), &status) != 0) return;
  sitting.written = status.st_mtim.tv_sec;
  sitting.order =
      static_cast<long long>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

fs::path LockOf(const fs::path& file) { return fs::path(file.string() + std::string(kLockEnd)); }

constexpr std::string_view kUndoEnd = ".undo";
fs::path UndoOf(const fs::path& file) { return fs::path(file.string() + std::string(kUndoEnd)); }

// An undo file: each game's saved-game text after its length in decimal and a line break, the
// length after an "r" for a game a restore or restart replaced.
std::string UndoFileText(const std::vector<UndoFileGame>& games) {
  std::string text;
  for (const UndoFileGame& game : games)
    text += (game.replaced ? "r" : "") + std::to_string(game.text.size()) + "\n" + game.text;
  return text;
}

// The games of an undo file, oldest first; none of a file that is damaged or too large.
std::vector<UndoFileGame> ReadUndoFile(const fs::path& file) {
  std::string text;
  std::vector<UndoFileGame> games;
  if (!ReadSavedGameFile(file, text).empty()) return games;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const bool replaced = rest.starts_with('r');
    const std::size_t digits = replaced ? 1 : 0;  // where the length begins
    if (end == std::string_view::npos || end == digits || end > digits + 9) return {};
    std::size_t size = 0;
    for (const char digit : rest.substr(digits, end - digits)) {
      if (digit < '0' || digit > '9') return {};
      size = size * 10 + static_cast<std::size_t>(digit - '0');
    }
    rest.remove_prefix(end + 1);
    if (size > rest.size()) return {};
    games.push_back(UndoFileGame{std::string(rest.substr(0, size)), replaced});
    rest.remove_prefix(size);
  }
  return games;
}

// True while a program holds the lock of the sitting whose autosave is `file`. A lock file
// that is not there, or cannot be opened, holds nothing.
bool PlayedElsewhere(const fs::path& file) {
  const int fd = ::open(LockOf(file).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

void SortNewestFirst(std::vector<Sitting>& sittings) {
  std::sort(sittings.begin(), sittings.end(), [](const Sitting& a, const Sitting& b) {
    return a.order != b.order ? a.order > b.order : a.file > b.file;
  });
}

std::u16string CommandsText(int count) {
  // Russian plural: 1 and 21 take «ход», 2 and 34 «хода», 5 and 40 «ходов». The last two digits
  // are tested first because 11 to 14, and so 112, take «ходов» too.
  const int lastTwo = count % 100;
  const int last = count % 10;
  std::u16string_view word = u"ходов";
  if (lastTwo < 11 || lastTwo > 14) {
    if (last == 1) word = u"ход";
    if (last >= 2 && last <= 4) word = u"хода";
  }
  return Utf8ToUtf16(std::to_string(count)) + u" " + std::u16string(word);
}

std::u16string Shown(const fs::path& path) { return Utf8ToUtf16(Utf8Of(path)); }

}  // namespace

FoundDataFolder PlayerDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return {fs::path(data) / "talewisp", {}};
  const char* home = std::getenv("HOME");
  if (home == nullptr) return {{}, u"переменная HOME не задана"};
  if (home[0] == '\0') return {{}, u"переменная HOME пуста"};
  // A relative home would put the player's files below whatever folder the program runs in.
  if (home[0] != '/')
    return {{}, u"в переменной HOME не полный путь («" + Utf8ToUtf16(home) + u"»)"};
  return {fs::path(home) / ".local/share/talewisp", {}};
}

Sittings::Sittings(fs::path savesFolder, const fs::path& script, std::string scriptDigest)
    : folder_(std::move(savesFolder)),
      prefix_(Stem(script) + "-" + PathDigest(script)),
      digest_(std::move(scriptDigest)) {
  if (folder_.empty()) return;
  own_ = folder_ / (prefix_ + "." + StartedNow() + std::string(kAutosaveEnd));
  std::error_code error;
  // A link would send the player's autosaves wherever it points (as root, anywhere at all).
  if (fs::is_symlink(fs::symlink_status(folder_, error))) {
    problem_ = u"папка автосохранений " + Shown(folder_) +
               u" — символическая ссылка, автосохранения туда не пишутся";
    return;
  }
  ReadFolder();
}

Sittings Sittings::None(std::u16string why) {
  Sittings none({}, {});
  none.problem_ = std::move(why);
  return none;
}

Sittings::~Sittings() {
  bool left = lock_ >= 0 && fs::exists(own_);
  for (const Continued& c : continued_) left = left || fs::exists(c.file);
  if (left) Prune();
  Release();
}

void Sittings::Release() {
  Unlock();
  for (const Continued& c : continued_) ::close(c.lock);
  continued_.clear();
}

const fs::path& Sittings::FileOf(std::uint64_t gameId) const {
  for (const Continued& c : continued_)
    if (c.gameId == gameId) return c.file;
  return own_;
}

Sittings::Sittings(Sittings&& other) noexcept
    : folder_(std::move(other.folder_)),
      prefix_(std::move(other.prefix_)),
      digest_(std::move(other.digest_)),
      own_(std::move(other.own_)),
      problem_(std::move(other.problem_)),
      known_(std::move(other.known_)),
      lock_(other.lock_),
      continued_(std::move(other.continued_)),
      running_(other.running_),
      historyOf_(std::move(other.historyOf_)),
      historyGame_(other.historyGame_),
      historyAt_(other.historyAt_),
      history_(std::move(other.history_)),
      historySteps_(other.historySteps_),
      lastText_(std::move(other.lastText_)) {
  other.lock_ = -1;
  other.continued_.clear();
}

Sittings& Sittings::operator=(Sittings&& other) noexcept {
  if (this == &other) return *this;
  Release();
  folder_ = std::move(other.folder_);
  prefix_ = std::move(other.prefix_);
  digest_ = std::move(other.digest_);
  own_ = std::move(other.own_);
  problem_ = std::move(other.problem_);
  known_ = std::move(other.known_);
  lock_ = other.lock_;
  other.lock_ = -1;
  continued_ = std::move(other.continued_);
  other.continued_.clear();
  running_ = other.running_;
  historyOf_ = std::move(other.historyOf_);
  historyGame_ = other.historyGame_;
  historyAt_ = other.historyAt_;
  history_ = std::move(other.history_);
  historySteps_ = other.historySteps_;
  lastText_ = std::move(other.lastText_);
  return *this;
}

// Once, at the start: each autosave of the game is read for its summary and its script; the
// temporary file of a write that a killed program left is removed.
void Sittings::ReadFolder() {
  std::error_code error;
  fs::directory_iterator entries(folder_, error);
  if (error) return;
  std::vector<fs::path> leftovers;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = Utf8Of(entry.path().filename());
    // "NAME-DIGEST." then the sitting's start, or nothing (the older single autosave).
    if (name.size() <= prefix_.size() || !name.starts_with(prefix_) || name[prefix_.size()] != '.')
      continue;
    const std::size_t mark = name.rfind(kTemporaryMark);
    std::string_view written = std::string_view(name).substr(0, mark);
    if (written.ends_with(kUndoEnd)) written.remove_suffix(kUndoEnd.size());
    if (mark != std::string::npos && written.ends_with(kAutosaveEnd)) {
      leftovers.push_back(entry.path());
      continue;
    }
    if (!name.ends_with(kAutosaveEnd)) continue;
    // Only a file of its own: a link could name any file at all.
    if (!entry.is_regular_file(error) || entry.is_symlink(error)) continue;
    // A damaged or foreign file is not offered (continuing it would fail), nor dropped.
    std::string text;
    if (!ReadSavedGameFile(entry.path(), text).empty()) continue;
    const std::optional<SavedGameLabel> label = ReadSavedGameLabel(text);
    if (!label) continue;
    Sitting sitting{entry.path(), 0, 0, label->summary, label->digest};
    SetWrittenAt(sitting);
    known_.push_back(std::move(sitting));
  }
  SortNewestFirst(known_);
  // A write still going on in a running program is its own; any other was cut short.
  for (const fs::path& leftover : leftovers) {
    std::string name = leftover.string();
    name.erase(name.rfind(kTemporaryMark));
    if (name.ends_with(kUndoEnd)) name.erase(name.size() - kUndoEnd.size());
    if (!PlayedElsewhere(fs::path(name))) fs::remove(leftover, error);
  }
}

int Sittings::Lock(const fs::path& file) {
  const int fd =
      ::open(LockOf(file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void Sittings::Unlock() {
  if (lock_ < 0) return;
  ::close(lock_);
  lock_ = -1;
}

void Sittings::Remove(const fs::path& file) {
  std::error_code error;
  fs::remove(file, error);
  fs::remove(UndoOf(file), error);
  fs::remove(LockOf(file), error);
  std::erase_if(known_, [&](const Sitting& s) { return s.file == file; });
}

std::u16string Sittings::Autosave(GameSession& session) {
  if (!Keeps()) return {};
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) {
    // A file where the folder should be is told as such, not as a folder that is missing.
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(folder_, ignored)) && !fs::is_directory(folder_, ignored))
      return u"Игра не сохранена: на месте папки " + Shown(folder_) + u" файл.";
    return u"Игра не сохранена: папку " + Shown(folder_) + u" не создать: " +
           WriteErrorText(error.value()) + u".";
  }
  if (fs::is_symlink(fs::symlink_status(folder_, error)))
    return u"Игра не сохранена: папка автосохранений — символическая ссылка.";
  running_ = session.GameId();
  const fs::path& file = FileOf(running_);
  // Held before the file is there: no other program may take it for a sitting left behind.
  if (file == own_ && lock_ < 0) {
    lock_ = Lock(own_);
    if (lock_ < 0) return u"Игра не сохранена: автосохранение занято другой программой.";
  }
  std::string text = SaveGameText(session);
  const std::u16string reason = WriteSavedGame(text, file);
  if (!reason.empty()) return reason;
  FollowChange(file, session, std::move(text));
  WriteHistory(file);
  auto own =
      std::find_if(known_.begin(), known_.end(), [&](const Sitting& s) { return s.file == file; });
  if (own == known_.end()) own = known_.insert(known_.begin(), Sitting{file, 0, 0, {}, {}});
  own->summary = SummaryOf(session);
  own->digest = OwnerOf(session).digest;
  SetWrittenAt(*own);
  SortNewestFirst(known_);
  return {};
}

void Sittings::Begin(GameSession& session) {
  if (!Keeps()) return;
  // Just continued: ContinueIn took the game's history from its file.
  if (session.GameId() == historyGame_ && session.Changes() == historyAt_) return;
  historyOf_ = FileOf(session.GameId());
  historyGame_ = session.GameId();
  historyAt_ = session.Changes();
  history_.clear();
  historySteps_ = 0;
  lastText_ = SaveGameText(session);
}

void Sittings::Forget(GameSession& session) {
  if (!Keeps()) return;
  running_ = session.GameId();
  const fs::path file = FileOf(running_);
  FollowChange(file, session, SaveGameText(session));
  Remove(file);
  if (file == own_) {
    Unlock();
    return;
  }
  for (const Continued& c : continued_)
    if (c.file == file) ::close(c.lock);
  std::erase_if(continued_, [&](const Continued& c) { return c.file == file; });
}

// Undo pops what a command, restore or restart pushed. A restore or restart leaves the
// commands of the game it replaces out of undo's reach: undo brings back that game whole.
void Sittings::FollowChange(const fs::path& file, const GameSession& session, std::string text) {
  const std::uint64_t game = session.GameId();
  const bool undo = session.LastChange() == GameSession::Change::Undo;
  if (file == historyOf_ && game == historyGame_ && session.Changes() == historyAt_) {
    // The game as it was kept (just continued): nothing to take back.
  } else if (game == historyGame_ || file == historyOf_) {
    // The same game (in another file only once its own went at its ending), or another game
    // of this file: a restart, a restore, an undo that brings back the game one replaced.
    if (undo) {
      if (!history_.empty()) history_.pop_back();
      if (historySteps_ > 0) --historySteps_;
    } else if (session.LastChange() == GameSession::Change::Replaced) {
      history_.resize(history_.size() - std::min(historySteps_, history_.size()));
      if (!lastText_.empty()) history_.push_back(UndoFileGame{std::move(lastText_), true});
      historySteps_ = 0;
    } else if (!lastText_.empty()) {
      history_.push_back(UndoFileGame{std::move(lastText_), false});
      ++historySteps_;
    }
  } else if (undo) {
    // A game that undo brings back to the file it came from: that file's history goes on.
    history_ = ReadUndoFile(UndoOf(file));
    historySteps_ = 0;
  } else {
    history_.clear();  // a game new to its file begins a history of its own there
    historySteps_ = 0;
  }
  historyOf_ = file;
  historyGame_ = game;
  historyAt_ = session.Changes();
  lastText_ = std::move(text);
  // A game too large to keep a few of is kept without.
  std::size_t bytes = 0;
  for (const UndoFileGame& earlier : history_) bytes += earlier.text.size();
  while (!history_.empty() && (history_.size() > kUndoKeptInFile || bytes > kUndoFileBytes)) {
    bytes -= history_.front().text.size();
    history_.erase(history_.begin());
  }
  historySteps_ = std::min(historySteps_, history_.size());
}

void Sittings::WriteHistory(const fs::path& file) const {
  std::error_code error;
  if (history_.empty()) {
    fs::remove(UndoOf(file), error);
  } else {
    (void)WriteFileAtomically(UndoOf(file),
                              UndoFileText(history_));  // undo is a help, not the game
  }
}

bool Sittings::ContinueIn(const Sitting& earlier, GameSession& session) {
  const std::uint64_t gameId = session.GameId();
  if (!Keeps() || earlier.file == own_) return false;
  running_ = gameId;
  const auto again = std::find_if(continued_.begin(), continued_.end(),
                                  [&](const Continued& c) { return c.file == earlier.file; });
  if (again != continued_.end()) {
    again->gameId = gameId;  // continued again: the game restored now is the one it holds
  } else {
    const int lock = Lock(earlier.file);
    if (lock < 0) return false;
    continued_.push_back(Continued{gameId, earlier.file, lock});
  }
  // The sitting's history goes on with it, and undo steps back through it.
  historyOf_ = earlier.file;
  historyGame_ = gameId;
  historyAt_ = session.Changes();
  history_ = ReadUndoFile(UndoOf(earlier.file));
  historySteps_ = 0;
  lastText_.clear();
  (void)ReadSavedGameFile(earlier.file, lastText_);
  std::vector<GameSession::EarlierGame> games;
  for (const UndoFileGame& kept : history_) {
    SavedGameRead read =
        ReadSavedGame(kept.text, OwnerOf(session), session.Script(), session.Opening());
    if (!read.snapshot) {
      games.clear();  // a gap would make undo skip commands: none then
      history_.clear();
      break;
    }
    games.push_back(
        GameSession::EarlierGame{std::move(*read.snapshot), read.summary.commands, kept.replaced});
  }
  session.KeepEarlierGames(std::move(games));
  return true;
}

// The newest kSittingsKept stay, this one's among them; so does every one whose program runs
// (this sitting's continued ones too: their locks are held).
void Sittings::Prune() {
  std::size_t kept = 1;
  const std::vector<Sitting> all = known_;
  for (const Sitting& sitting : all) {
    if (sitting.file == own_ || PlayedElsewhere(sitting.file)) continue;
    if (kept < kSittingsKept) {
      ++kept;
      continue;
    }
    Remove(sitting.file);
  }
}

std::vector<Sitting> Sittings::List(bool all) const {
  std::vector<Sitting> listed;
  const fs::path& running = FileOf(running_);
  const auto held = [&](const fs::path& file) {
    if (file == own_) return true;
    return std::any_of(continued_.begin(), continued_.end(),
                       [&](const Continued& c) { return c.file == file; });
  };
  for (const Sitting& sitting : known_) {
    if (!all && (sitting.file == running || (!digest_.empty() && sitting.digest != digest_) ||
                 (!held(sitting.file) && PlayedElsewhere(sitting.file))))
      continue;
    listed.push_back(sitting);
  }
  return listed;
}

namespace {

// The room's words as a label's first part: what ends them (a full stop, or a cut's "…"
// after one) is said once, and a comma follows, not a second mark.
std::u16string RoomLabel(std::u16string room) {
  const bool cut = room.ends_with(u'…');
  while (!room.empty() &&
         std::u16string_view(u" .,;:!?…").find(room.back()) != std::u16string_view::npos)
    room.pop_back();
  if (cut && !room.empty()) room += u'…';
  return room;
}

}  // namespace

std::u16string SittingLine(const Sitting& sitting) {
  std::u16string line = RoomLabel(sitting.summary.room);
  if (!line.empty()) line += u", ";
  line += CommandsText(sitting.summary.commands);
  std::tm local{};
  localtime_r(&sitting.written, &local);
  char when[32];
  std::strftime(when, sizeof when, "%d.%m.%Y %H:%M", &local);
  return line + u", " + Utf8ToUtf16(when);
}

}  // namespace talewisp
