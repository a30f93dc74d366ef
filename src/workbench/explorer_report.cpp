/*
 * Turns a finished ExploreReport into its three outputs: Russian text for reading, one JSON
 * object, and a folder of walkthrough files. Text in the report is UTF-16; it is converted to
 * UTF-8 first and then made fit for its output, by OneLine for the text and by JsonString for the
 * JSON, while walkthroughs keep the commands as they are. A report with an error is cut down to
 * that error in both the text and the JSON. The small helpers build strings and keep nothing
 * between calls; only WriteWalkthroughs touches the disk, clearing old paths before it writes new
 * ones.
 */
#include "workbench/explorer_report.h"

#include <cstdio>
#include <sstream>
#include <string_view>
#include <system_error>

#include "console/atomic_file.h"
#include "text/utf8.h"

namespace talewisp::workbench {
namespace {

std::string U8(std::u16string_view text) { return Utf16ToUtf8(text); }

// A box's text keeps its CR line breaks; the report shows them as " / ".
std::string OneLine(std::u16string_view text) {
  std::string out;
  for (const char c : U8(text)) {
    // The test runs on UTF-8 bytes, which is sound because every byte of a multi-byte character is
    // 0x80 or above and so never equals a control character. The cast to unsigned below matters
    // for the same bytes: where char is signed they are negative, and Cyrillic text would turn
    // into question marks.
    if (c == '\r' || c == '\n')
      out += " / ";
    else if (static_cast<unsigned char>(c) < 0x20)
      out += '?';
    else
      out += c;
  }
  return out;
}

std::string Commands(const std::vector<std::u16string>& commands) {
  // A path with no commands belongs to something that happened before the player could type.
  if (commands.empty()) return "(при загрузке)";
  std::string out;
  for (const auto& c : commands) {
    if (!out.empty()) out += " → ";
    out += OneLine(c);
  }
  return out;
}

// Rounds to a whole number, so 1500 states in 0.4 seconds shows as 3750. With no decimals the
// locale's decimal sign cannot get into the JSON.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

std::string JsonString(std::u16string_view text) {
  std::string out = "\"";
  for (const char c : U8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      // An escape is six characters and the closing zero, so eight bytes are enough.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonCommands(const std::vector<std::u16string>& commands) {
  std::string out = "[";
  for (std::size_t k = 0; k < commands.size(); ++k)
    out += (k > 0 ? "," : "") + JsonString(commands[k]);
  return out + "]";
}

std::string JsonBoxes(const std::vector<FoundPath>& paths) {
  std::string out = "[";
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (i > 0) out += ",";
    out += "{\"text\":" + JsonString(paths[i].what) +
           ",\"commands\":" + JsonCommands(paths[i].commands) + "}";
  }
  return out + "]";
}

std::string JsonEndings(const std::vector<Ending>& endings) {
  std::string out = "[";
  for (std::size_t i = 0; i < endings.size(); ++i) {
    const Ending& e = endings[i];
    if (i > 0) out += ",";
    out += "{\"kind\":" + JsonString(e.kind) + ",\"commands\":" + JsonCommands(e.commands) +
           ",\"line\":" + std::to_string(e.line) +
           ",\"label\":" + (e.label.empty() ? std::string("null") : JsonString(e.label)) +
           ",\"text\":" + JsonString(e.text) + ",\"states\":" + std::to_string(e.states) +
           ",\"win\":" + (e.win ? "true" : "false") + "}";
  }
  return out + "]";
}

// `lastCommand`: the dead ends' older name of the command, kept beside it.
std::string JsonLosses(const std::vector<LossGroup>& groups, bool lastCommand) {
  std::string out = "[";
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const LossGroup& g = groups[i];
    if (i > 0) out += ",";
    out += "{\"command\":" + JsonString(g.command);
    if (lastCommand) out += ",\"last_command\":" + JsonString(g.command);
    out += ",\"commands\":" + JsonCommands(g.commands) + ",\"room\":" + JsonString(g.room) +
           ",\"text\":" + JsonString(g.text) + ",\"states\":" + std::to_string(g.states) + "}";
  }
  return out + "]";
}

std::string JsonList(const std::vector<std::u16string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? "," : "") + JsonString(items[i]);
  return out + "]";
}

void Section(std::ostringstream& out, const char* title, const std::vector<std::u16string>& items) {
  // An empty list prints nothing, not even its title.
  if (items.empty()) return;
  out << title << ":\n";
  for (const auto& item : items) out << "  " << OneLine(item) << "\n";
}

// "команда", "команды" or "команд", as Russian counts `n` of them.
const char* CommandsWord(std::size_t n) {
  // The teens must be tested first: 12 ends in 2 and would otherwise take "команды". So 12 and 112
  // give "команд", 21 gives "команда", 22 gives "команды" and 0 falls through to "команд".
  if (n % 100 >= 11 && n % 100 <= 14) return "команд";
  if (n % 10 == 1) return "команда";
  if (n % 10 >= 2 && n % 10 <= 4) return "команды";
  return "команд";
}

const char* Bool(bool value) { return value ? "true" : "false"; }

// Each text starts with a space because ReportText puts it straight after the word "предел"; with
// no bound it is empty and the sentence ends there.
std::string BoundText(const ExploreReport& r) {
  switch (r.bound) {
    case ExploreBound::States: return " числа состояний";
    case ExploreBound::Memory: return " памяти";
    case ExploreBound::Seconds: return " времени";
    case ExploreBound::None: break;
  }
  return "";
}

// "состояние", "состояния" or "состояний", as Russian counts `n` of them.
const char* StatesWord(long n) {
  // Same order of tests as in CommandsWord: 111 gives "состояний", 121 gives "состояние".
  if (n % 100 >= 11 && n % 100 <= 14) return "состояний";
  if (n % 10 == 1) return "состояние";
  if (n % 10 >= 2 && n % 10 <= 4) return "состояния";
  return "состояний";
}

// After "из": "из 1 состояния", "из 3 состояний".
const char* FromStatesWord(long n) {
  // Only numbers ending in 1 but not in 11 take the singular: 21 gives "состояния", 11 gives
  // "состояний".
  return n % 10 == 1 && n % 100 != 11 ? "состояния" : "состояний";
}

void Losses(std::ostringstream& out, const std::vector<LossGroup>& groups, const char* path) {
  for (const LossGroup& g : groups) {
    // An empty command means the loss was there from the start, so there is no room, answer or
    // path to print.
    if (g.command.empty()) {
      out << "  с самого начала: " << g.states << " " << StatesWord(g.states) << "\n";
      continue;
    }
    out << "  после «" << OneLine(g.command) << "» в комнате «" << OneLine(g.room) << "»";
    if (!g.text.empty()) out << " (ответ: " << OneLine(g.text) << ")";
    out << ": " << g.states << " " << StatesWord(g.states) << "\n";
    out << "    " << path << ": " << Commands(g.commands) << "\n";
  }
}

// "ending-1.in", "box-12.in", "dead-end-3.in": a name WriteWalkthroughs gives.
bool IsWalkthroughName(std::string_view name) {
  for (const std::string_view stem : {"ending-", "box-", "dead-end-", "unwinnable-"}) {
    if (!name.starts_with(stem) || !name.ends_with(".in")) continue;
    // The 3 is the length of ".in". For "box-12.in" the length is 9 - 4 - 3 = 2, which leaves
    // "12". A stem ends in "-" and the suffix begins with ".", so they cannot overlap and the
    // subtraction cannot go below zero.
    const std::string_view number = name.substr(stem.size(), name.size() - stem.size() - 3);
    // Only digits may stand between stem and suffix, so a file such as "ending-final.in" or
    // "box-.in" is not taken for an old path and survives the clearing.
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos)
      return true;
  }
  return false;
}

}  // namespace

std::string ReportText(const ExploreReport& r) {
  std::ostringstream out;
  if (!r.error.empty()) return U8(r.error) + "\n";
  out << "Состояний: " << r.states << ", команд испробовано: " << r.commandsTried << ", "
      << Number(r.StatesPerSecond()) << " состояний в секунду ("
      << (r.complete ? "пройдено всё" : "не всё: исследование упёрлось в предел") << BoundText(r)
      << ").\n";
  if (r.endings.empty()) out << "Концовок не найдено.\n";
  for (const Ending& e : r.endings) {
    out << "Концовка (" << U8(e.kind) << (r.winMarked && e.win ? ", победа" : "") << "), "
        << e.commands.size() << " " << CommandsWord(e.commands.size()) << ": "
        << Commands(e.commands) << "\n";
    out << "  ";
    if (e.line > 0) out << "строка " << e.line << ", ";
    if (!e.label.empty()) out << "метка «" << OneLine(e.label) << "», ";
    out << "из " << e.states << " " << FromStatesWord(e.states);
    if (!e.text.empty()) out << "; последняя строка: " << OneLine(e.text);
    out << "\n";
  }
  for (const FoundPath& p : r.boxes)
    out << "Окно: " << OneLine(p.what) << "\n  путь: " << Commands(p.commands) << "\n";
  if (r.deadEndsJudged && r.deadEndStates > 0) {
    out << "Тупиков (состояний, откуда концовки не достичь): " << r.deadEndStates << "\n";
    Losses(out, r.deadEnds, "путь в тупик");
  }
  // Said only when the game has a marked win; otherwise the question does not arise and the report
  // stays silent.
  if (r.winMarked && !r.unwinnableJudged)
    out << "Можно ли ещё победить, не судим: исследование не прошло всего.\n";
  if (r.unwinnableJudged && r.unwinnableStates > 0) {
    out << "Состояний, откуда победы не достичь: " << r.unwinnableStates << "\n";
    Losses(out, r.unwinnable, "путь");
  }
  // The lists are the same in both branches, but only a complete search proves that something
  // cannot be reached. A search cut short may claim no more than that it did not get there.
  if (r.complete) {
    Section(out, "Комнаты, куда не попасть", r.roomsNeverEntered);
    Section(out, "Функции, которые не выполнились", r.functionsNeverRun);
    Section(out, "Метки, до которых не дойти", r.labelsNeverReached);
  } else {
    Section(out, "Комнаты, куда не попали в пределах исследования", r.roomsNeverEntered);
    Section(out, "Функции, которые не выполнились в пределах исследования", r.functionsNeverRun);
    Section(out, "Метки, до которых не дошли в пределах исследования", r.labelsNeverReached);
  }
  return out.str();
}

std::string ReportJson(const ExploreReport& r) {
  std::ostringstream out;
  if (!r.error.empty()) return "{\"error\":" + JsonString(r.error) + "}\n";
  // The quotes are part of each value, so that null can go into the output bare.
  const char* bound = r.bound == ExploreBound::States    ? "\"states\""
                      : r.bound == ExploreBound::Memory  ? "\"memory\""
                      : r.bound == ExploreBound::Seconds ? "\"seconds\""
                                                         : "null";
  // Counts and lists are written whether or not they were judged. A reader must look at the
  // matching "judged" key first: zero dead ends mean there are none only when dead_ends_judged is
  // true.
  out << "{\"complete\":" << Bool(r.complete) << ",\"bound\":" << bound
      << ",\"states\":" << r.states << ",\"commands_tried\":" << r.commandsTried
      << ",\"seconds\":" << r.seconds << ",\"states_per_second\":" << Number(r.StatesPerSecond())
      << ",\"memory_bytes\":" << r.memoryBytes << ",\"memory_bound\":" << r.memoryBound
      << ",\"endings\":" << JsonEndings(r.endings) << ",\"boxes\":" << JsonBoxes(r.boxes)
      << ",\"dead_ends_judged\":" << Bool(r.deadEndsJudged)
      << ",\"dead_end_states\":" << r.deadEndStates
      << ",\"dead_ends\":" << JsonLosses(r.deadEnds, true)
      << ",\"win_marked\":" << Bool(r.winMarked)
      << ",\"unwinnable_judged\":" << Bool(r.unwinnableJudged)
      << ",\"unwinnable_states\":" << r.unwinnableStates
      << ",\"unwinnable\":" << JsonLosses(r.unwinnable, false)
      << ",\"lists_judged\":" << Bool(r.complete)
      << ",\"rooms_never_entered\":" << JsonList(r.roomsNeverEntered)
      << ",\"functions_never_run\":" << JsonList(r.functionsNeverRun)
      << ",\"labels_never_reached\":" << JsonList(r.labelsNeverReached) << "}\n";
  return out.str();
}

std::string WalkthroughText(const std::vector<std::u16string>& commands) {
  std::string out;
  // Every command ends with a line break, the last one too; an empty path gives an empty text.
  for (const auto& c : commands) out += U8(c) + "\n";
  return out;
}

std::u16string WriteWalkthroughs(const ExploreReport& r, const std::filesystem::path& dir,
                                 std::filesystem::path& refused) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // Set before the first check so that a folder failure names the folder. It keeps this value on
  // success as well, so it means something only when the returned text is not empty.
  refused = dir;
  if (error || !std::filesystem::is_directory(dir, error))
    return u"не удаётся создать папку для путей";
  // The paths of an earlier exploration go first: a folder holds one report's paths only.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    // A file no write may replace (the game itself under such a name) is no old path either.
    if (IsWalkthroughName(entry.path().filename().string()) && entry.is_regular_file(error) &&
        WhyNotWritable(entry.path()).empty())
      std::filesystem::remove(entry.path(), error);
  }
  // Serves endings, boxes and loss groups alike, since it needs only their `commands`. It stops at
  // the first file that fails, and files written before that stay in the folder.
  const auto write = [&](const auto& paths, const std::string& stem) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      // Numbers start at 1 and follow the order of the report's list. The stems passed in must
      // match those in IsWalkthroughName, or the next run would not clear these files.
      const auto file = dir / (stem + "-" + std::to_string(i + 1) + ".in");
      const std::u16string why = WriteFileAtomically(file, WalkthroughText(paths[i].commands));
      if (!why.empty()) {
        refused = file;
        return why;
      }
    }
    return std::u16string();
  };
  std::u16string why = write(r.endings, "ending");
  // Each list is written only if the ones before it succeeded, so `why` and `refused` describe the
  // same first failure.
  if (why.empty()) why = write(r.boxes, "box");
  if (why.empty()) why = write(r.deadEnds, "dead-end");
  if (why.empty()) why = write(r.unwinnable, "unwinnable");
  return why;
}

}  // namespace talewisp::workbench
