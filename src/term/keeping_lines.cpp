/*
 * Reads a line that begins with "~~", finds the keeping word in it and carries it out on the game
 * session. The line is split into a word and an argument, the word is looked up in a table of
 * English and Russian spellings, and one switch hands the work to the saving, restoring, undoing
 * or map code. The outcome comes back as a reply for the caller to show. The numbered list of
 * earlier sittings told at the start is built here too, and its numbers are the ones the continue
 * word accepts.
 */
#include "term/keeping_lines.h"

#include <array>

#include "console/saved_game.h"
#include "term/map_lines.h"
#include "text/utf8.h"

namespace talewisp::term {
namespace {

enum class Keeping { Save, Restore, Undo, Restart, Continue, Map, Help };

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
    KeepingWord{u"continue", u"продолжить", Keeping::Continue},
    KeepingWord{u"map", u"карта", Keeping::Map},
};

constexpr std::u16string_view kHelp =
    u"Команды хранения игры: ~~сохранить [файл] (~~save), ~~загрузить [файл] (~~restore), "
    u"~~отменить (~~undo), ~~заново (~~restart), ~~продолжить [номер] (~~continue): "
    u"продолжить игру прошлого раза с автосохранения; ~~карта (~~map): где вы были.";

// Strips spaces only, so a tab stays part of the argument. Text that is empty or all spaces gives
// an empty view.
std::u16string_view Trimmed(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// Goes through a char8_t string so that the path reads the bytes as UTF-8 whatever the locale is.
std::filesystem::path PathOf(std::u16string_view name) {
  const std::string utf8 = Utf16ToUtf8(name);
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::u16string Shown(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return Utf8ToUtf16(std::string(utf8.begin(), utf8.end()));
}

// `argument` points into the line that was parsed, so it must not outlive that line.
struct KeepingAsked {
  Keeping what = Keeping::Help;
  std::u16string_view argument;
};

// The line must already have passed IsKeepingLine. Only the first space splits: "~~save my
// game.json" gives the word "save" and the argument "my game.json". A word not in the table, or
// none at all, leaves the default, Help.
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

// The earlier sitting that "~~continue N" names, counted from 1 as the start line lists them.
KeepingReply Continue(GameSession& session, std::u16string_view number, Sittings& sittings) {
  const std::vector<Sitting> earlier = sittings.List();
  if (earlier.empty()) return {u"Автосохранений этой игры нет.", true};
  std::size_t chosen = 1;
  if (!number.empty()) {
    chosen = 0;
    for (const char16_t c : number) {
      // The size test comes before the next digit is added, so a long number stops early and
      // cannot overflow. With 3 sittings, "12" goes 0, 1, 12 and is refused below; "0" stays 0 and
      // is refused as well.
      if (c < u'0' || c > u'9' || chosen > earlier.size()) {
        chosen = 0;
        break;
      }
      chosen = chosen * 10 + static_cast<std::size_t>(c - u'0');
    }
    if (chosen == 0 || chosen > earlier.size()) {
      return {u"Такого автосохранения нет: их " + Utf8ToUtf16(std::to_string(earlier.size())) +
                  u", номера от 1.",
              true};
    }
  }
  const Sitting& sitting = earlier[chosen - 1];
  const std::u16string error = RestoreGame(session, sitting.file);
  if (error.empty()) (void)sittings.ContinueIn(sitting, session);  // one game, one file
  return RestoredReply(error, SittingLine(sitting), true, kUndoLine);
}

}  // namespace

bool IsKeepingLine(std::u16string_view line) { return line.starts_with(kKeepingPrefix); }

bool IsUndoLine(std::u16string_view line) {
  return IsKeepingLine(line) && Asked(line).what == Keeping::Undo;
}

std::vector<std::u16string> EarlierSittingsLines(const std::vector<Sitting>& earlier) {
  if (earlier.empty()) return {};
  std::vector<std::u16string> lines{
      earlier.size() == 1 ? u"Эту игру можно продолжить с прошлого раза: ~~продолжить "
                            u"(~~continue)."
                          : u"Эту игру можно продолжить с прошлого раза: ~~продолжить [номер] "
                            u"(~~continue), без номера — последнюю."};
  for (std::size_t i = 0; i < earlier.size(); ++i)
    lines.push_back(Utf8ToUtf16(std::to_string(i + 1)) + u". " + SittingLine(earlier[i]));
  return lines;
}

KeepingReply RunKeepingLine(GameSession& session, std::u16string_view line,
                            const std::filesystem::path& defaultFile, Sittings& sittings) {
  const KeepingAsked asked = Asked(line);
  const Keeping what = asked.what;
  // For continue the argument is a number, and the path made from it here goes unused.
  const std::filesystem::path file = asked.argument.empty() ? defaultFile : PathOf(asked.argument);
  switch (what) {
    case Keeping::Save: {
      const std::u16string error = SaveGame(session, file);
      if (!error.empty()) return {error, true};
      return {u"Игра сохранена: " + Shown(file), false};
    }
    case Keeping::Restore: return RestoreAndTell(session, file, Shown(file), kUndoLine);
    case Keeping::Undo: return UndoAndTell(session);
    case Keeping::Restart: return RestartAndTell(session, kUndoLine);
    case Keeping::Continue: return Continue(session, asked.argument, sittings);
    case Keeping::Map: return {SeenMapLines(session.Seen(), session.world().CurRoom), false};
    case Keeping::Help: break;
  }
  return {std::u16string(kHelp), false};
}

}  // namespace talewisp::term
