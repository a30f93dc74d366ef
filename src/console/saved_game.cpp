/*
 * Writes a game session as JSON text and brings such text back into a session. Saving gathers a
 * snapshot, its owner and a summary, which SavedGameText joins and WriteSavedGame puts on disk.
 * Restoring goes through ReadSavedGame, which checks size, syntax, format, version and script
 * digest before it builds a snapshot; RestoreGameText changes the session only after that has
 * succeeded. The functions that save to or restore from a file return a message for the player,
 * empty on success, while the quick readers of a label or summary just give no value.
 */
#include "console/saved_game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "console/atomic_file.h"
#include "console/bounded_json.h"
#include "console/script_digest.h"
#include "console/world_json.h"
#include "game/look.h"
#include "text/utf8.h"

namespace talewisp {
namespace {

using nlohmann::json;
using namespace world_json;

std::u16string Quoted(std::u16string_view name) { return u"«" + std::u16string(name) + u"»"; }

// Called once the digests are known to differ. Equal file names then mean the same game file with
// other contents; different names mean another game.
std::u16string OtherGameMessage(const SavedGameOwner& saved, const SavedGameOwner& running) {
  // The same file name: the game's caption is not known before its script has run.
  if (saved.script == running.script) {
    return u"Это сохранение другой версии игры " + Quoted(saved.name) +
           u": файл игры с тех пор изменился.";
  }
  return u"Это сохранение другой игры: " + Quoted(saved.name) + u" (файл " + Quoted(saved.script) +
         u"), а сейчас идёт " + Quoted(running.name) + u" (файл " + Quoted(running.script) + u").";
}

constexpr std::u16string_view kNotSavedGame = u"Это не сохранённая игра Talewisp.";

SavedGameRead Refuse(std::u16string reason) {
  // The missing snapshot is what marks a refusal: RestoreGameText and FullSavedGameText test for
  // it, not for the error text.
  return SavedGameRead{std::nullopt, {}, std::move(reason)};
}

// Whole megabytes, rounded down.
std::u16string BytesText(std::size_t bytes) {
  // A shift by 20 divides by 1048576, so 3145727 bytes, one short of 3 MB, are shown as 2.
  return Utf8ToUtf16(std::to_string(bytes >> 20)) + u" МБ";
}

}  // namespace

// Reads at most one byte beyond kMaxSavedGameBytes (so that a longer file is told). Opened without
// waiting: a FIFO that nobody writes to reads as empty instead of holding the window forever; a
// pipe with a writer (a shell's <(...)) is read to its end.
std::u16string ReadSavedGameFile(const std::filesystem::path& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR means that something in the middle of the path is not a folder, so the file cannot
    // exist either.
    if (errno == ENOENT || errno == ENOTDIR) return u"Файла сохранения нет.";
    if (errno == EACCES || errno == EPERM) return u"Нет прав на чтение файла сохранения.";
    return u"Файл сохранения не удалось открыть.";
  }
  struct stat status {};
  std::u16string reason;
  if (::fstat(fd, &status) != 0) {
    reason = u"Файл сохранения не удалось прочитать.";
  } else if (S_ISDIR(status.st_mode)) {
    reason = u"Это папка, а не файл сохранения.";
  } else {
    // Not waiting was needed for the open alone. Left on, it would make a read fail with EAGAIN
    // when a pipe's writer has not written yet, and that would be told as an unreadable file.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::array<char, 65536> piece{};
    // A file over the bound leaves the loop with `text` longer than kMaxSavedGameBytes, which
    // ReadSavedGame then refuses. Pieces are appended to what `text` already holds, so the caller
    // passes an empty string.
    while (text.size() <= kMaxSavedGameBytes) {
      const ssize_t got = ::read(fd, piece.data(), piece.size());
      // A signal interrupted the read before any data came; it is simply repeated.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        reason = u"Файл сохранения не удалось прочитать.";
        break;
      }
      if (got == 0) break;
      text.append(piece.data(), static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return reason;
}

namespace {

// The first words of a room's description on one line, cut at a word.
std::u16string DescriptionStart(std::u16string_view text) {
  constexpr std::size_t kShown = 48;
  std::u16string words;
  // Runs of blanks become one space, leading blanks and other control characters are dropped.
  // Reading stops one unit past kShown, which is enough to know that the text has to be cut.
  for (const char16_t c : text) {
    const bool blank = c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    if (blank && (words.empty() || words.back() == u' ')) continue;
    if (!blank && c < 0x20) continue;
    words += blank ? u' ' : c;
    if (words.size() > kShown) break;
  }
  if (words.size() <= kShown) {
    while (!words.empty() && words.back() == u' ') words.pop_back();
    return words;
  }
  // Looks for the last space at index 48 or before. If it stands at 45, the first 45 units and the
  // ellipsis remain; a single word without spaces is cut at 48.
  std::size_t cut = words.rfind(u' ', kShown);
  if (cut == std::u16string::npos || cut == 0) cut = kShown;
  return words.substr(0, cut) + u"…";
}

// Reports bad input by throwing Bad or json::exception, so each caller keeps it inside a try
// block.
SavedGameSummary ReadSummary(const json& value) {
  Record record(value, "summary");
  SavedGameSummary summary;
  summary.room = record.Text("room");
  // The upper limit is what lets the value fit an int in the cast.
  summary.commands =
      static_cast<int>(Integer(record["commands"], record.At("commands"), 0, INT32_MAX));
  record.Finish();
  return summary;
}

}  // namespace

SavedGameOwner OwnerOf(const GameSession& session) {
  SavedGameOwner owner;
  const WindowState shown = session.WindowShown();
  owner.script = session.ScriptName();
  // A game without a caption, or with an empty one, goes by its script's name. The name serves
  // messages only; the digest decides whether a save belongs to the game.
  owner.name = shown.caption && !shown.caption->empty() ? *shown.caption : owner.script;
  owner.digest = ScriptDigest(session.ScriptBytes());
  owner.lineCount = session.world().LineCount;
  return owner;
}

SavedGameSummary SummaryOf(const GameSession& session) {
  SavedGameSummary summary;
  // Set before the early returns, so the count is kept even when the current room is out of range
  // or dark.
  summary.commands = session.CommandsAnswered();
  const World& world = session.world();
  if (world.CurRoom < 0 || static_cast<std::size_t>(world.CurRoom) >= world.Rooms.size())
    return summary;
  const Room& room = world.Rooms[static_cast<std::size_t>(world.CurRoom)];
  // What the player saw of the room: nothing of a dark one's description.
  if (room.Dark == kTrue) {
    summary.room = std::u16string(kDarkRoomText);
    return summary;
  }
  summary.room = DescriptionStart(room.Text);
  // A description of nothing but blanks and control characters comes out empty, and the title
  // takes its place.
  if (summary.room.empty()) summary.room = DescriptionStart(room.Title);
  return summary;
}

// Looks at the summary alone. Format, version and digest are not compared, so a result does not
// mean that the game can be restored.
std::optional<SavedGameSummary> ReadSavedGameSummary(std::string_view text) {
  if (text.size() > kMaxSavedGameBytes) return std::nullopt;
  const BoundedJson parsed = ParseBoundedJson(text, kSavedGameBounds);
  if (parsed.fault != BoundedJson::Fault::None || !parsed.value.is_object() ||
      !parsed.value.contains("summary"))
    return std::nullopt;
  try {
    return ReadSummary(parsed.value["summary"]);
  } catch (const json::exception&) {
  } catch (const Bad&) {
  }
  return std::nullopt;
}

// Tells only that the text names the right format; ReadSavedGame may still refuse it for its
// version, its digest or its contents.
bool IsSavedGameText(std::string_view text) {
  if (text.size() > kMaxSavedGameBytes) return false;
  const BoundedJson parsed = ParseBoundedJson(text, kSavedGameBounds);
  if (parsed.fault != BoundedJson::Fault::None || !parsed.value.is_object()) return false;
  const auto format = parsed.value.find("format");
  return format != parsed.value.end() && format->is_string() &&
         format->get_ref<const std::string&>() == kSavedGameFormat;
}

std::optional<SavedGameLabel> ReadSavedGameLabel(std::string_view text) {
  if (text.size() > kMaxSavedGameBytes) return std::nullopt;
  const BoundedJson parsed = ParseBoundedJson(text, kSavedGameBounds);
  if (parsed.fault != BoundedJson::Fault::None || !parsed.value.is_object()) return std::nullopt;
  const json& file = parsed.value;
  const auto format = file.find("format");
  if (format == file.end() || !format->is_string() ||
      format->get_ref<const std::string&>() != kSavedGameFormat)
    return std::nullopt;
  SavedGameLabel label;
  const auto game = file.find("game");
  if (game != file.end() && game->is_object()) {
    const auto digest = game->find("digest");
    // A missing digest, or one that is not a string, does not spoil the label: the field keeps its
    // initial value.
    if (digest != game->end() && digest->is_string()) label.digest = digest->get<std::string>();
  }
  // A summary that cannot be read is left out in the same way, and the label is still returned.
  try {
    if (file.contains("summary")) label.summary = ReadSummary(file["summary"]);
  } catch (const json::exception&) {
  } catch (const Bad&) {
  }
  return label;
}

// `opening` is null for a full text and the session's opening world for a compact one; only the
// "world" part depends on it.
std::string SavedGameText(const Snapshot& snapshot, const SavedGameOwner& owner,
                          const SavedGameSummary& summary, const World* opening) {
  const json file = {{"format", kSavedGameFormat},
                     {"version", kSavedGameVersion},
                     {"game",
                      {{"name", U8(owner.name)},
                       {"script", U8(owner.script)},
                       {"digest", owner.digest},
                       {"lineCount", owner.lineCount}}},
                     {"world", WorldJson(snapshot.world, opening)},
                     {"window", WindowJson(snapshot.window)},
                     {"seen", SeenMapJson(snapshot.seen)},
                     {"summary", {{"room", U8(summary.room)}, {"commands", summary.commands}}}};
  // dump throws on a string that is not valid UTF-8, which is why the UTF-16 texts pass through U8
  // first. Each level is indented by one tab.
  return file.dump(1, '\t') + "\n";
}

SavedGameRead ReadSavedGame(std::string_view text, const SavedGameOwner& running,
                            std::shared_ptr<const LoadedScript> script, const World* opening) {
  if (text.empty()) return Refuse(u"Файл сохранения пуст.");
  // Checked before parsing, so that an oversized text costs no parsing work. A text of exactly the
  // bound is accepted.
  if (text.size() > kMaxSavedGameBytes) {
    return Refuse(u"Файл слишком большой для сохранённой игры (больше " +
                  BytesText(kMaxSavedGameBytes) + u").");
  }
  BoundedJson parsed = ParseBoundedJson(text, kSavedGameBounds);
  switch (parsed.fault) {
    case BoundedJson::Fault::None: break;
    case BoundedJson::Fault::BeyondBounds: return Refuse(std::u16string(kNotSavedGame));
    case BoundedJson::Fault::Truncated:
      return Refuse(u"Файл сохранения обрезан: он кончается посреди записи.");
    case BoundedJson::Fault::Broken:
      return Refuse(u"Файл сохранения повреждён: ошибка разбора в байте " +
                    Utf8ToUtf16(std::to_string(parsed.byte)) + u".");
  }
  const json& file = parsed.value;
  // For a value that is not an object, end() stands for a missing field, and the test below
  // refuses both cases alike.
  const auto format = file.is_object() ? file.find("format") : file.end();
  const auto version = file.is_object() ? file.find("version") : file.end();
  if (format == file.end() || !format->is_string() ||
      format->get_ref<const std::string&>() != kSavedGameFormat || version == file.end() ||
      !version->is_number_integer()) {
    return Refuse(std::u16string(kNotSavedGame));
  }
  // A negative number is an integer to the library but not an unsigned one. It has to be caught
  // before the conversion, which would turn -1 into a huge value; the message shows the number as
  // the file has it.
  if (!version->is_number_unsigned() || version->get<std::uint64_t>() != kSavedGameVersion) {
    return Refuse(u"Эта игра сохранена в формате версии " + Utf8ToUtf16(version->dump()) +
                  u", а эта программа читает только версию " +
                  Utf8ToUtf16(std::to_string(kSavedGameVersion)) + u".");
  }
  try {
    Record top(file, "");
    top["format"];
    top["version"];
    Record game(top["game"], "game");
    SavedGameOwner saved;
    saved.name = game.Text("name");
    saved.script = game.Text("script");
    saved.digest = U8(game.Text("digest"));
    // Compared before the line count and the world are read. A save of a changed script would
    // otherwise be refused as damaged, instead of being named as a save of another version.
    if (saved.digest != running.digest) return Refuse(OtherGameMessage(saved, running));
    // Both limits are the running count, so only an equal number passes: with 1200 lines running,
    // 1200 and nothing else.
    saved.lineCount = game.Int16("lineCount", running.lineCount, running.lineCount);
    game.Finish();
    // Values in braces are evaluated from left to right, so of several faults the one in the world
    // is told first, then the window's, then the map's.
    Snapshot snapshot{ReadWorld(top["world"], running.lineCount, opening), std::move(script),
                      ReadWindow(top["window"]),
                      // Games saved before the map was kept restore with an empty one.
                      top.Has("seen") ? ReadSeenMap(top["seen"]) : SeenMap{}};
    const SavedGameSummary summary =
        top.Has("summary") ? ReadSummary(top["summary"]) : SavedGameSummary{};
    top.Finish();
    return SavedGameRead{std::move(snapshot), summary, {}};
  } catch (const Bad& bad) {
    // The top record has an empty name, so a path may begin with a dot; ".world" is shown to the
    // player as "world".
    std::string field = bad.field;
    if (!field.empty() && field.front() == '.') field.erase(0, 1);
    return Refuse(u"Файл сохранения повреждён: " + Utf8ToUtf16(field) + u": " + bad.what + u".");
  } catch (const json::exception&) {
    // Every value is checked for its type before it is read: a refusal all the same.
    return Refuse(std::u16string(kNotSavedGame));
  }
}

std::string SaveGameText(GameSession& session) {
  return SavedGameText(session.TakeSnapshot(), OwnerOf(session), SummaryOf(session));
}

std::string CompactSaveGameText(GameSession& session) {
  // Without an opening world there is nothing to write against, and the full text is the result.
  if (session.Opening() == nullptr) return SaveGameText(session);
  return SavedGameText(session.TakeSnapshot(), OwnerOf(session), SummaryOf(session),
                       session.Opening());
}

// Turns a saved text, compact or full, into a full one without touching the session: it is read
// with the session's opening world and written with none. The owner is taken from the session and
// the summary from the text. An empty string means that the text was refused.
std::string FullSavedGameText(const GameSession& session, std::string_view text) {
  const SavedGameRead read =
      ReadSavedGame(text, OwnerOf(session), session.Script(), session.Opening());
  if (!read.snapshot) return {};
  SavedGameOwner owner = OwnerOf(session);
  return SavedGameText(*read.snapshot, owner, read.summary);
}

std::u16string RestoreGameText(GameSession& session, std::string_view text) {
  if (!session.HasScript()) return u"Игра ещё не загружена.";
  SavedGameRead read = ReadSavedGame(text, OwnerOf(session), session.Script(), session.Opening());
  if (!read.snapshot) return read.error;
  // Reached only after the whole text has been read, so a refused save leaves the running game as
  // it was. The count of commands travels in the summary, not in the snapshot, and is set
  // separately.
  session.Restore(*read.snapshot);
  session.SetCommandsAnswered(read.summary.commands);
  return {};
}

std::u16string SaveGame(GameSession& session, const std::filesystem::path& path) {
  return WriteSavedGame(SaveGameText(session), path);
}

std::u16string WriteSavedGame(const std::string& text, const std::filesystem::path& path) {
  // A file the reader would refuse is never written: a long story can outgrow the bound.
  if (text.size() > kMaxSavedGameBytes) {
    // Rounded up here, unlike the bound itself: 5 MB and one byte is told as 6. Rounded down, a
    // save just over the bound would seem to be of the permitted size.
    return u"Игра не сохранена: сохранение заняло бы " +
           BytesText(text.size() + (std::size_t{1} << 20) - 1) +
           u", а сохранённая игра может занимать не больше " + BytesText(kMaxSavedGameBytes) + u".";
  }
  const std::u16string reason = WriteFileAtomically(path, text);
  if (reason.empty()) return {};
  return u"Игра не сохранена: " + reason + u".";
}

std::u16string RestoreGame(GameSession& session, const std::filesystem::path& path) {
  std::string text;
  const std::u16string reason = ReadSavedGameFile(path, text);
  // A file that could not be read ends the matter before the session is touched. An empty file
  // gives no reason here and is refused by ReadSavedGame instead.
  if (!reason.empty()) return reason;
  return RestoreGameText(session, text);
}

}  // namespace talewisp
