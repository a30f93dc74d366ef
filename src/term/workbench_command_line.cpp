/*
 * Turns the arguments of the author's tools into one WorkbenchLine, or into one that holds only an
 * error text for the user. ParseWorkbenchLine walks the arguments once, left to right, and hands
 * option values to the number readers. Rules that join several arguments are checked after the
 * walk, because an option may stand before the tool it belongs to. The first fault ends the parse,
 * and no file is opened here.
 */
#include "term/workbench_command_line.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace talewisp::term {
namespace {

// Starts from a fresh line, so whatever was parsed before the fault is dropped and `tool` keeps
// its default, UsageError.
WorkbenchLine Usage(std::string error) {
  WorkbenchLine line;
  line.error = std::move(error);
  return line;
}

template <typename Number>
bool ReadNumber(std::string_view text, Number& value) {
  // from_chars skips no blanks and takes no plus sign, and `end` must reach the end of the text:
  // "10x" fails, and "1.5" is read for a double but not for an integer.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value > 0;
}

// A size in bytes, or with K, M, G or T (powers of 1024) after the number.
bool ReadSize(std::string_view text, std::size_t& bytes) {
  std::size_t unit = 1;
  if (!text.empty()) {
    const char last = text.back();
    const std::string_view units = "KMGT";
    const std::size_t at = units.find(last == 'k' || last == 'm' || last == 'g' || last == 't'
                                          ? static_cast<char>(last - 'a' + 'A')
                                          : last);
    if (at != std::string_view::npos) {
      // The letter's place in "KMGT" gives the shift: for "2M" `at` is 1, the unit is 1 << 20 and
      // the result 2097152. A lone "K" leaves an empty text, which ReadNumber refuses.
      unit = std::size_t{1} << (10 * (at + 1));
      text.remove_suffix(1);
    }
  }
  std::size_t number = 0;
  // Compared by division before multiplying, since the unsigned product would wrap silently to a
  // small size.
  if (!ReadNumber(text, number) || number > SIZE_MAX / unit) return false;
  bytes = number * unit;
  return true;
}

}  // namespace

std::string MapFormat(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // A dot followed by a slash belongs to a folder: "maps.v2/out" has no ending.
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return {};
  std::string ending(path.substr(dot + 1));
  for (char& c : ending)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const char* known : {"dot", "svg", "png", "pdf"})
    if (ending == known) return ending;
  return {};
}

bool AsksForWorkbench(std::span<const std::string_view> arguments) {
  for (const std::string_view a : arguments) {
    // What follows "--" is a file name, even if it is spelled like a tool.
    if (a == "--") return false;
    if (a == "--map" || a == "--coverage" || a == "--explore") return true;
  }
  return false;
}

WorkbenchLine ParseWorkbenchLine(std::span<const std::string_view> arguments) {
  WorkbenchLine line;
  int tools = 0;
  bool optionsOver = false;
  bool exploreOnly = false;  // an option that only --explore takes was given
  std::vector<std::string> files;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view a = arguments[i];
    // Takes the next argument and moves `i` past it, so the loop never reads a value as an option
    // or file. An empty value counts as missing; one that begins with a dash is accepted.
    const auto value = [&](std::string& into) {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) return false;
      into = arguments[++i];
      return true;
    };
    std::string text;
    // A lone "-" counts as a file name, as does everything after "--".
    if (optionsOver || a.empty() || a.front() != '-' || a == "-") {
      if (a.empty()) return Usage("имя файла пустое");
      files.emplace_back(a);
    } else if (a == "--") {
      optionsOver = true;
    } else if (a == "--map" || a == "--coverage" || a == "--explore") {
      // Counts occurrences, so a tool given twice is refused too.
      ++tools;
      line.tool = a == "--map"        ? WorkbenchLine::Tool::Map
                  : a == "--coverage" ? WorkbenchLine::Tool::Coverage
                                      : WorkbenchLine::Tool::Explore;
    } else if (a == "-o") {
      if (!value(line.output)) return Usage("параметру «-o» нужно имя файла");
    } else if (a == "--out") {
      if (!value(line.outDir)) return Usage("параметру «--out» нужно имя папки");
      exploreOnly = true;
    } else if (a == "--json") {
      line.json = true;
      exploreOnly = true;
    } else if (a == "--max-states") {
      if (!value(text) || !ReadNumber(text, line.maxStates))
        return Usage("параметру «--max-states» нужно целое число больше нуля");
      exploreOnly = true;
    } else if (a == "--memory") {
      if (!value(text) || !ReadSize(text, line.memory))
        return Usage("параметру «--memory» нужен размер больше нуля: байты или число с K, M, G");
      exploreOnly = true;
    } else if (a == "--win") {
      if (!value(text)) return Usage("параметру «--win» нужна метка");
      // Labels add up over repeated options; for the other options with a value the last one wins.
      line.winLabels.push_back(text);
      exploreOnly = true;
    } else if (a == "--seconds") {
      if (!value(text) || !ReadNumber(text, line.seconds))
        return Usage("параметру «--seconds» нужно число секунд больше нуля");
      exploreOnly = true;
    } else if (a == "--threads") {
      if (!value(text) || !ReadNumber(text, line.threads))
        return Usage("параметру «--threads» нужно целое число больше нуля");
      exploreOnly = true;
    } else {
      return Usage("неизвестный параметр «" + std::string(a) + "»");
    }
  }
  if (tools != 1) return Usage("--map, --coverage и --explore нельзя сочетать");
  const WorkbenchLine::Tool tool = line.tool;
  line.tool = WorkbenchLine::Tool::UsageError;
  if (exploreOnly && tool != WorkbenchLine::Tool::Explore)
    return Usage(
        "--max-states, --memory, --seconds, --threads, --win, --json и --out бывают только с "
        "--explore");
  // Checked before any work starts: Map later passes this format to the renderer and relies on it
  // not being empty.
  if (tool == WorkbenchLine::Tool::Map && !line.output.empty() && MapFormat(line.output).empty())
    return Usage("«-o» для --map: имя файла должно кончаться на .dot, .svg, .png или .pdf");
  if (tool == WorkbenchLine::Tool::Explore && !line.output.empty())
    return Usage("--explore пишет отчёт в стандартный вывод: «-o» с ним не бывает");
  const std::size_t wanted = tool == WorkbenchLine::Tool::Coverage ? 2 : 1;
  if (files.size() != wanted)
    return Usage(tool == WorkbenchLine::Tool::Coverage
                     ? "--coverage нужны два файла: прохождение и игра"
                     : "нужен один файл игры");
  // The walkthrough comes first and the game last, so back() finds the game for one file or two;
  // the count check above makes both accesses valid.
  if (tool == WorkbenchLine::Tool::Coverage) line.walkthrough = files[0];
  line.game = files.back();
  line.tool = tool;
  return line;
}

}  // namespace talewisp::term
