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
    if (c == '\r' || c == '\n')
      out += " / ";
    else if (static_cast<unsigned char>(c) < 0x20)
      out += '?';
    else
      out += c;
  }
  return out;
}

std::string Commands(const FoundPath& path) {
  if (path.commands.empty()) return "(при загрузке)";
  std::string out;
  for (const auto& c : path.commands) {
    if (!out.empty()) out += " → ";
    out += OneLine(c);
  }
  return out;
}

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
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonPaths(const std::vector<FoundPath>& paths, const char* what) {
  std::string out = "[";
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (i > 0) out += ",";
    out += "{\"" + std::string(what) + "\":" + JsonString(paths[i].what) + ",\"commands\":[";
    for (std::size_t k = 0; k < paths[i].commands.size(); ++k)
      out += (k > 0 ? "," : "") + JsonString(paths[i].commands[k]);
    out += "]}";
  }
  return out + "]";
}

std::string JsonList(const std::vector<std::u16string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? "," : "") + JsonString(items[i]);
  return out + "]";
}

void Section(std::ostringstream& out, const char* title, const std::vector<std::u16string>& items) {
  if (items.empty()) return;
  out << title << ":\n";
  for (const auto& item : items) out << "  " << OneLine(item) << "\n";
}

// "команда", "команды" or "команд", as Russian counts `n` of them.
const char* CommandsWord(std::size_t n) {
  if (n % 100 >= 11 && n % 100 <= 14) return "команд";
  if (n % 10 == 1) return "команда";
  if (n % 10 >= 2 && n % 10 <= 4) return "команды";
  return "команд";
}

// "ending-1.in", "box-12.in", "dead-end-3.in": a name WriteWalkthroughs gives.
bool IsWalkthroughName(std::string_view name) {
  for (const std::string_view stem : {"ending-", "box-", "dead-end-"}) {
    if (!name.starts_with(stem) || !name.ends_with(".in")) continue;
    const std::string_view number = name.substr(stem.size(), name.size() - stem.size() - 3);
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos)
      return true;
  }
  return false;
}

}  // namespace

std::string ReportText(const ExploreReport& r) {
  std::ostringstream out;
  out << "Состояний: " << r.states << ", команд испробовано: " << r.commandsTried << ", "
      << Number(r.StatesPerSecond()) << " состояний в секунду ("
      << (r.complete ? "пройдено всё" : "не всё: исследование упёрлось в предел") << ").\n";
  if (r.endings.empty()) out << "Концовок не найдено.\n";
  for (const FoundPath& p : r.endings)
    out << "Концовка (" << U8(p.what) << "), " << p.commands.size() << " "
        << CommandsWord(p.commands.size()) << ": " << Commands(p) << "\n";
  for (const FoundPath& p : r.boxes)
    out << "Окно: " << OneLine(p.what) << "\n  путь: " << Commands(p) << "\n";
  if (r.deadEndsJudged && r.deadEndStates > 0) {
    out << "Тупиков (состояний, откуда концовки не достичь): " << r.deadEndStates << "\n";
    for (const FoundPath& p : r.deadEnds) out << "  путь в тупик: " << Commands(p) << "\n";
  }
  Section(out, "Комнаты, куда не попасть", r.roomsNeverEntered);
  Section(out, "Функции, которые не выполнились", r.functionsNeverRun);
  Section(out, "Метки, до которых не дойти", r.labelsNeverReached);
  return out.str();
}

std::string ReportJson(const ExploreReport& r) {
  std::ostringstream out;
  out << "{\"complete\":" << (r.complete ? "true" : "false") << ",\"states\":" << r.states
      << ",\"commands_tried\":" << r.commandsTried << ",\"seconds\":" << r.seconds
      << ",\"states_per_second\":" << Number(r.StatesPerSecond())
      << ",\"endings\":" << JsonPaths(r.endings, "kind")
      << ",\"boxes\":" << JsonPaths(r.boxes, "text")
      << ",\"dead_ends_judged\":" << (r.deadEndsJudged ? "true" : "false")
      << ",\"dead_end_states\":" << r.deadEndStates
      << ",\"dead_ends\":" << JsonPaths(r.deadEnds, "last_command")
      << ",\"rooms_never_entered\":" << JsonList(r.roomsNeverEntered)
      << ",\"functions_never_run\":" << JsonList(r.functionsNeverRun)
      << ",\"labels_never_reached\":" << JsonList(r.labelsNeverReached) << "}\n";
  return out.str();
}

std::string WalkthroughText(const FoundPath& path) {
  std::string out;
  for (const auto& c : path.commands) out += U8(c) + "\n";
  return out;
}

std::u16string WriteWalkthroughs(const ExploreReport& r, const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir, error))
    return u"не удаётся создать папку для путей";
  // The paths of an earlier exploration go first: a folder holds one report's paths only.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    // A file no write may replace (the game itself under such a name) is no old path either.
    if (IsWalkthroughName(entry.path().filename().string()) && entry.is_regular_file(error) &&
        WhyNotWritable(entry.path()).empty())
      std::filesystem::remove(entry.path(), error);
  }
  const auto write = [&](const std::vector<FoundPath>& paths, const std::string& stem) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      const auto file = dir / (stem + "-" + std::to_string(i + 1) + ".in");
      const std::u16string why = WriteFileAtomically(file, WalkthroughText(paths[i]));
      if (!why.empty()) return why;
    }
    return std::u16string();
  };
  std::u16string why = write(r.endings, "ending");
  if (why.empty()) why = write(r.boxes, "box");
  if (why.empty()) why = write(r.deadEnds, "dead-end");
  return why;
}

}  // namespace talewisp::workbench
