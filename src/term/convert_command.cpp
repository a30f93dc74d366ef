/*
 * Carries out --convert: reads one file, recodes it in memory and writes the other. The default
 * direction makes Windows-1251 with CR LF; with --utf8 it goes the other way. ConvertFile runs the
 * steps, and a failure it detects ends it with status 1 after a message on stderr. Writing starts
 * only when the conversion has succeeded in full, so a refused text leaves the target as it was.
 * File names pass through caret notation before they reach a stream.
 */
#include "term/convert_command.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "console/atomic_file.h"
#include "console/game_file.h"
#include "term/output_streams.h"
#include "text/game_file_form.h"
#include "text/utf8.h"

namespace talewisp::term {
namespace {

// Past this many places a refusal says only how many more there are.
constexpr std::size_t kProblemsShown = 100;

// File names reach the terminal in caret notation, as every text of a refusal.
void Tell(std::string_view text) {
  WriteOrEnd(stderr, CaretNotation("talewisp-term: " + std::string(text)) + "\n");
}

// At least four digits, more when needed: U+0416, U+1F600. Even eight digits with the prefix and
// the final zero fill 11 of the 16 bytes.
std::string CodeOf(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return code;
}

// A character that a terminal shows as itself: no control, no invisible mark, no turn of the
// writing direction.
bool Visible(char32_t c) {
  if (c < 0xA0 || c == 0xAD || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
      (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xD800 && c <= 0xDFFF))
    return false;
  return c < 0xE000 || c > 0xF8FF;  // private use has no common face
}

std::string CharacterText(char32_t c) {
  std::u16string one;
  // Past U+FFFF one UTF-16 unit is not enough: U+1F600 less 0x10000 is 0xF600, whose upper ten
  // bits give D83D and lower ten DE00.
  if (c >= 0x10000) {
    one += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    one += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    one += static_cast<char16_t>(c);
  }
  // A visible character is shown with its code, such as «中» (U+4E2D); U+200B, which shows nothing,
  // gives its code alone.
  return Visible(c) ? "«" + Utf16ToUtf8(one) + "» (" + CodeOf(c) + ")" : CodeOf(c);
}

std::string ProblemText(const ConversionProblem& problem, TextForm form) {
  switch (problem.kind) {
    case ConversionProblem::Kind::Unmappable:
      return "символ " + CharacterText(problem.character) +
             " нельзя записать в Windows-1251: замените его";
    case ConversionProblem::Kind::IllFormed:
      if (form == TextForm::Utf8Damaged) {
        char byte[8];
        // For this form `character` is printed as a raw byte, such as 0xD0, not as a code point.
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(problem.character));
        return std::string("байт ") + byte +
               " не складывается в букву UTF-8, хотя остальной файл в UTF-8: исправьте это "
               "место в редакторе";
      }
      return form == TextForm::Utf8WithMark
                 ? "байты, которые не складываются в букву UTF-8, хотя файл начинается с "
                   "метки UTF-8"
                 : "половина знака UTF-16: файл обрезан или испорчен";
    case ConversionProblem::Kind::ZeroByte:
      return "нулевой байт, какого не пишет редактор; если это UTF-16, сохраните файл с "
             "меткой порядка байтов";
  }
  return {};
}

std::string_view FormName(TextForm form) {
  switch (form) {
    case TextForm::Utf8: return "UTF-8";
    case TextForm::Utf8WithMark: return "UTF-8 с меткой порядка байтов";
    case TextForm::Utf8Damaged: return "UTF-8 с испорченными байтами";
    case TextForm::Utf16Le: return "UTF-16 LE";
    case TextForm::Utf16Be: return "UTF-16 BE";
    case TextForm::Cp1251: return "Windows-1251";
  }
  return {};
}

// Each place that cannot be converted, as LINE:COLUMN, the first kProblemsShown of them.
void TellProblems(const CommandLine& line, const GameFileConversion& converted) {
  const std::string from = CaretNotation(line.convertFrom);
  std::size_t shown = 0;
  for (const ConversionProblem& problem : converted.problems) {
    // Compares before counting, so exactly 100 places are printed: with 103 problems the loop
    // stops at the 101st and the line after it reports 3 more.
    if (shown++ == kProblemsShown) break;
    WriteOrEnd(stderr, from + ":" + std::to_string(problem.line) + ":" +
                           std::to_string(problem.column) +
                           ": error: " + ProblemText(problem, converted.form) + "\n");
  }
  if (converted.problems.size() > kProblemsShown)
    WriteOrEnd(stderr, from + ": и ещё " +
                           std::to_string(converted.problems.size() - kProblemsShown) +
                           " таких мест\n");
  Tell(line.convertFrom + " (" + std::string(FormName(converted.form)) + ") не перекодирован, " +
       line.convertTo + " не записан");
}

// The bytes to write, or nothing after the refusal has been told.
bool Converted(const CommandLine& line, std::string_view text, std::string& bytes,
               std::string& note) {
  if (line.toUtf8) {
    // The byte order marks of UTF-8, UTF-16 little-endian and UTF-16 big-endian, in that order.
    const bool marked = text.starts_with("\xEF\xBB\xBF") || text.starts_with("\xFF\xFE") ||
                        text.starts_with("\xFE\xFF");
    // Windows-1251 text beyond ASCII is almost never well-formed UTF-8.
    bool beyondAscii = false;
    // Pure ASCII reads the same in both encodings, so being well-formed UTF-8 proves nothing then
    // and the file goes on to be converted.
    for (const char c : text) beyondAscii = beyondAscii || static_cast<unsigned char>(c) >= 0x80;
    if (marked || (beyondAscii && FirstIllFormedUtf8(text) == std::string_view::npos)) {
      Tell(line.convertFrom +
           ": файл уже в UTF-8 или UTF-16, а не в Windows-1251; в форму "
           "файла игры его переводит --convert без --utf8");
      return false;
    }
    // UTF-8 damaged in a few places is no Windows-1251 either: taken so, it would come out as
    // letters of nonsense.
    if (const GameFileConversion asText = ToGameFile(text); asText.form == TextForm::Utf8Damaged) {
      TellProblems(line, asText);
      return false;
    }
    bytes = GameFileToUtf8(text);
    note = line.convertFrom + " (Windows-1251) -> " + line.convertTo + " (UTF-8, LF)\n";
    return true;
  }
  const GameFileConversion converted = ToGameFile(text);
  if (!converted.problems.empty()) {
    TellProblems(line, converted);
    return false;
  }
  // Measured after the conversion, as a bare LF grows to CR LF: a text within the bound may come
  // out beyond it.
  if (converted.bytes.size() > kMaxScriptBytes) {
    Tell(line.convertFrom + ": получилось бы " + std::to_string(converted.bytes.size()) +
         " байт, а игра может занимать не больше " + std::to_string(kMaxScriptBytes) +
         " байт (32 МиБ); " + line.convertTo + " не записан");
    return false;
  }
  bytes = converted.bytes;
  note = line.convertFrom + " (" + std::string(FormName(converted.form)) + ") -> " +
         line.convertTo + " (Windows-1251, CR LF)\n";
  return true;
}

}  // namespace

int ConvertFile(const CommandLine& line) {
  const std::filesystem::path from(line.convertFrom), to(line.convertTo);
  std::error_code error;
  // Compares the files themselves, not the spelling, so "a.teg" and "./a.teg" count as one. With
  // an error code passed in, a target that doesn't exist yet gives false instead of an exception.
  if (!line.overwrite && std::filesystem::equivalent(from, to, error)) {
    Tell("--convert: " + line.convertTo + " - это тот же файл, что " + line.convertFrom +
         "; чтобы записать поверх него, добавьте --overwrite");
    return 1;
  }
  const ScriptFile file = ReadScriptFile(from);
  if (!file.ok) {
    Tell("не удаётся прочитать файл " + line.convertFrom + ": " + Utf16ToUtf8(file.reason));
    return 1;
  }
  std::string bytes, note;
  // The whole source is already in memory, which is what lets --overwrite name the same file
  // twice.
  if (!Converted(line, file.bytes, bytes, note)) return 1;
  // An empty reason means success; the note on stdout is therefore printed only once the file has
  // been written.
  if (const std::u16string reason = WriteFileAtomically(to, bytes); !reason.empty()) {
    Tell("не удаётся записать файл " + line.convertTo + ": " + Utf16ToUtf8(reason));
    return 1;
  }
  WriteOrEnd(stdout, CaretNotation(note));
  return 0;
}

}  // namespace talewisp::term
