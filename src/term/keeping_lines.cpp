#include "term/keeping_lines.h"

#include <array>

#include "console/saved_game.h"
#include "text/utf8.h"

namespace talewisp::term {
namespace {

enum class Keeping { Save, Restore, Undo, Restart, Help };

struct KeepingWord {
  std::u16string_view english;
  std::u16string_view russian;
  Keeping what;
};

constexpr std::array kWords = {
    KeepingWord{u"save", u"сохранить", Keeping::Save},
    KeepingWord{u"restore", u"загрузить", Keeping::Restore},
    KeepingWord{u"undo", u"отменить", Keeping::Undo},
    KeepingWord{u"restart", u"заново", Keeping::Restart},
};

constexpr std::u16string_view kHelp =
    u"Команды хранения игры: ~~сохранить [файл] (~~save), ~~загрузить [файл] (~~restore), "
    u"~~отменить (~~undo), ~~заново (~~restart).";

std::u16string_view Trimmed(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

std::filesystem::path PathOf(std::u16string_view name) {
  const std::string utf8 = Utf16ToUtf8(name);
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::u16string Shown(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return Utf8ToUtf16(std::string(utf8.begin(), utf8.end()));
}

struct KeepingAsked {
  Keeping what = Keeping::Help;
  std::u16string_view argument;
};

KeepingAsked Asked(std::u16string_view line) {
  const std::u16string_view rest = line.substr(kKeepingPrefix.size());
  const std::size_t blank = rest.find(u' ');
  const std::u16string_view word = rest.substr(0, blank);
  KeepingAsked asked;
  if (blank != std::u16string_view::npos) asked.argument = Trimmed(rest.substr(blank));
  for (const KeepingWord& known : kWords)
    if (word == known.english || word == known.russian) asked.what = known.what;
  return asked;
}

// What undo tells: the command taken back, and the room the player is in again, when it is
// lit and has a title.
std::u16string Undone(const World& world, std::u16string_view command) {
  std::u16string text = u"Отменена команда «" + std::u16string(command) + u"».";
  if (world.CurRoom < 0 || static_cast<std::size_t>(world.CurRoom) >= world.Rooms.size())
    return text;
  const Room& room = world.Rooms[static_cast<std::size_t>(world.CurRoom)];
  if (room.Dark != kTrue && !room.Title.empty()) text += u" Вы снова здесь: " + room.Title + u".";
  return text;
}

}  // namespace

bool IsKeepingLine(std::u16string_view line) { return line.starts_with(kKeepingPrefix); }

bool IsUndoLine(std::u16string_view line) {
  return IsKeepingLine(line) && Asked(line).what == Keeping::Undo;
}

KeepingReply RunKeepingLine(GameSession& session, std::u16string_view line,
                            const std::filesystem::path& defaultFile) {
  const KeepingAsked asked = Asked(line);
  const Keeping what = asked.what;
  const std::filesystem::path file = asked.argument.empty() ? defaultFile : PathOf(asked.argument);
  switch (what) {
    case Keeping::Save: {
      const std::u16string error = SaveGame(session, file);
      if (!error.empty()) return {error, true};
      return {u"Игра сохранена: " + Shown(file), false};
    }
    case Keeping::Restore: {
      const std::u16string error = RestoreGame(session, file);
      if (!error.empty()) return {error + u" Игра идёт дальше как была.", true};
      return {u"Игра восстановлена: " + Shown(file), false};
    }
    case Keeping::Undo: {
      const std::u16string command = session.world().InputLine;  // the last one answered
      if (!session.Undo()) return {u"Отменять нечего.", true};
      return {Undone(session.world(), command), false};
    }
    case Keeping::Restart: session.Restart(); return {u"Игра начата заново.", false};
    case Keeping::Help: break;
  }
  return {std::u16string(kHelp), false};
}

}  // namespace talewisp::term
