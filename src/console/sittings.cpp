#include "console/sittings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "console/script_digest.h"
#include "text/utf8.h"

namespace talewisp {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAutosaveEnd = ".autosave.json";

std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Eight hex digits of the script's full path: two games of one name in different folders
// keep their own sittings.
std::string PathDigest(const fs::path& script) {
  std::error_code error;
  fs::path full = fs::absolute(script, error);
  if (error) full = script;
  const std::string digest = ScriptDigest(Utf8Of(full.lexically_normal()));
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

void SetWrittenAt(Sitting& sitting) {
  struct stat status {};
  if (::stat(sitting.file.c_str(), &status) != 0) return;
  sitting.written = status.st_mtim.tv_sec;
  sitting.order =
      static_cast<long long>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

std::u16string CommandsText(int count) {
  const int lastTwo = count % 100;
  const int last = count % 10;
  std::u16string_view word = u"ходов";
  if (lastTwo < 11 || lastTwo > 14) {
    if (last == 1) word = u"ход";
    if (last >= 2 && last <= 4) word = u"хода";
  }
  return Utf8ToUtf16(std::to_string(count)) + u" " + std::u16string(word);
}

}  // namespace

fs::path PlayerDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return fs::path(data) / "talewisp";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local/share/talewisp";
  return {};
}

Sittings::Sittings(fs::path savesFolder, const fs::path& script)
    : folder_(std::move(savesFolder)), prefix_(Stem(script) + "-" + PathDigest(script)) {
  if (Keeps()) own_ = folder_ / (prefix_ + "." + StartedNow() + std::string(kAutosaveEnd));
}

std::u16string Sittings::Autosave(GameSession& session) const {
  if (!Keeps()) return {};
  std::error_code error;
  fs::create_directories(folder_, error);
  const std::u16string reason = SaveGame(session, own_);
  if (!reason.empty()) return reason;
  const std::vector<Sitting> all = List(true);
  std::size_t kept = 0;
  for (const Sitting& sitting : all) {
    if (sitting.file == own_ || kept < kSittingsKept - 1) {
      if (sitting.file != own_) ++kept;
      continue;
    }
    fs::remove(sitting.file, error);
  }
  return {};
}

void Sittings::Forget() const {
  std::error_code error;
  if (Keeps()) fs::remove(own_, error);
}

std::vector<Sitting> Sittings::List(bool withOwn) const {
  std::vector<Sitting> found;
  if (!Keeps()) return found;
  std::error_code error;
  fs::directory_iterator entries(folder_, error);
  if (error) return found;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = Utf8Of(entry.path().filename());
    // "NAME-DIGEST." then the sitting's start, or nothing (the older single autosave).
    if (name.size() <= prefix_.size() || !name.starts_with(prefix_) ||
        name[prefix_.size()] != '.' || !name.ends_with(kAutosaveEnd))
      continue;
    if (!entry.is_regular_file(error) || (!withOwn && entry.path() == own_)) continue;
    Sitting sitting{entry.path(), 0, 0, {}};
    SetWrittenAt(sitting);
    // A damaged or foreign file is not offered (continuing it would fail), nor dropped.
    std::string text;
    if (!ReadSavedGameFile(entry.path(), text).empty() || !IsSavedGameText(text)) continue;
    if (auto summary = ReadSavedGameSummary(text)) sitting.summary = std::move(*summary);
    found.push_back(std::move(sitting));
  }
  std::sort(found.begin(), found.end(), [](const Sitting& a, const Sitting& b) {
    return a.order != b.order ? a.order > b.order : a.file > b.file;
  });
  return found;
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
