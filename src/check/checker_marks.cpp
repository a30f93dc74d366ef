/*
 * Turns the `rem проверка:` lines of a script into marks and uses them to thin out a list of
 * findings. ReadMarks gives each mark the lines it covers and the kinds it names; ApplyMarks
 * removes the findings that match both, then adds findings about the marks themselves. ApplyMarks
 * judges a mark idle by the findings it is handed, so it needs the complete list in one call. One
 * table, kMarkable, serves both to read a kind's word and to show it.
 */
#include "check/checker_marks.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "check/checker_parts.h"
#include "script/language_rules.h"
#include "script/parsed_script.h"
#include "script/sequences.h"
#include "text/case_fold.h"
#include "text/numbers.h"

namespace talewisp {
namespace {

// The script's text is lowered before it is compared, so this word and the ones below must stay in
// lower case to match.
constexpr std::u16string_view kMarkWord = u"проверка:";
// Not a finding's kind: it names a winning ending for the explorer, and quiets nothing.
constexpr std::u16string_view kWinWord = u"победа";

// The kinds a mark may name, with their words; the file's form and the marks themselves are
// not among them.
constexpr std::array<std::pair<FindingKind, std::u16string_view>, 16> kMarkable = {{
    {FindingKind::Statement, u"команда"},
    {FindingKind::Separator, u"разделитель"},
    {FindingKind::Label, u"метка"},
    {FindingKind::Nesting, u"вложенность"},
    {FindingKind::Limit, u"предел"},
    {FindingKind::Placement, u"описание"},
    {FindingKind::OneLetter, u"буква"},
    {FindingKind::Duplicate, u"повтор"},
    {FindingKind::Unreachable, u"заслонена"},
    {FindingKind::Capital, u"заглавные"},
    {FindingKind::Yo, u"ё"},
    {FindingKind::Parameter, u"параметр"},
    {FindingKind::Condition, u"условие"},
    {FindingKind::Reference, u"ссылка"},
    {FindingKind::Variable, u"переменная"},
    {FindingKind::Wait, u"wait"},
}};

std::u16string KindList() {
  std::u16string list;
  for (const auto& [kind, word] : kMarkable) {
    if (!list.empty()) list += u", ";
    list += word;
  }
  return list;
}

std::u16string Keyword(std::u16string_view statement) {
  return ToLower(StatementKeyword(statement));
}

// The mark's text after "проверка:", when the line is a mark.
std::optional<std::u16string_view> MarkText(std::u16string_view line) {
  if (Keyword(line) != u"rem") return std::nullopt;
  std::u16string_view rest = StatementParameter(line);
  while (rest.starts_with(u' ')) rest.remove_prefix(1);
  // The colon is part of the word, so `rem проверка буква` stays an ordinary comment.
  if (rest.size() < kMarkWord.size() || ToLower(rest.substr(0, kMarkWord.size())) != kMarkWord)
    return std::nullopt;
  return rest.substr(kMarkWord.size());
}

// The line holds a `done` statement among those the game cuts it into ("pn x &done" holds
// "one", not `done`).
bool HoldsDone(std::u16string_view line) {
  const StatementList list = CutStatements(line, u'&');
  return std::any_of(list.statements.begin(), list.statements.end(),
                     [](const ParsedStatement& s) { return s.code == StatementCode::Done; });
}

}  // namespace

// A kind without a row in the table still gets a word: Format has its own, and whatever else
// remains shares «отметка».
std::u16string_view FindingKindWord(FindingKind kind) {
  for (const auto& [k, word] : kMarkable)
    if (k == kind) return word;
  return kind == FindingKind::Format ? u"формат" : u"отметка";
}

std::vector<Mark> ReadMarks(const std::vector<std::u16string>& lines) {
  std::vector<Mark> marks;
  const int count = static_cast<int>(lines.size());
  int blockEnd = -1;  // the last slot of the block found for the marks above it
  for (int slot = 0; slot < count; ++slot) {
    const auto text = MarkText(lines[slot]);
    if (!text) continue;
    Mark mark;
    mark.line = slot + 1;
    int target = slot + 1;
    while (target < count && MarkText(lines[target])) ++target;
    int last = target;
    const std::u16string first = target < count ? Keyword(lines[target]) : u"";
    // A definition with its `done` on the same line keeps a range of one line.
    if ((first == u"room" || first == u"item") && !HoldsDone(lines[target])) {
      // An end already found at or past the target is reused. No `done` or stop line lies between,
      // so a new scan would halt at the same slot, and stacked marks do not walk a long block
      // again.
      if (blockEnd < target) {
        blockEnd = target;
        // The block includes the line with its `done`; without one it ends just before a stop line
        // or at the script's last line.
        while (blockEnd + 1 < count && !HoldsDone(lines[blockEnd]) &&
               !IsStopLine(lines[blockEnd + 1]))
          ++blockEnd;
      }
      last = blockEnd;
    }
    // A mark with nothing but empty lines after it has no line to quiet: 0 says so.
    const bool follows = std::any_of(lines.begin() + target, lines.end(),
                                     [](const std::u16string& l) { return !l.empty(); });
    mark.first = follows ? target + 1 : 0;
    mark.last = follows ? last + 1 : 0;
    for (std::u16string_view rest = *text; !rest.empty();) {
      // The cut falls at a comma or a blank, whichever comes first, so "буква, повтор" gives
      // "буква", an empty word and "повтор"; the empty one is skipped below.
      const std::size_t end = rest.find_first_of(u", ");
      const std::u16string word = ToLower(rest.substr(0, end));
      rest = end == std::u16string_view::npos ? std::u16string_view{} : rest.substr(end + 1);
      if (word == kWinWord) mark.win = true;
      if (word.empty() || word == kWinWord) continue;
      const auto known = std::find_if(kMarkable.begin(), kMarkable.end(),
                                      [&](const auto& k) { return k.second == word; });
      if (known == kMarkable.end()) {
        mark.unknown.push_back(word);
      } else {
        mark.kinds.push_back(known->first);
      }
    }
    marks.push_back(std::move(mark));
  }
  return marks;
}

std::vector<Finding> ApplyMarks(std::vector<Finding> findings, const std::vector<Mark>& marks) {
  // The binary search below needs line order; a stable sort keeps findings of one line in the
  // order they came.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  // Findings are only flagged during the pass, not erased, so two marks that cover the same
  // finding both count as used.
  std::vector<bool> quiet(findings.size(), false);
  std::vector<std::vector<bool>> used;
  for (const Mark& mark : marks) {
    used.emplace_back(mark.kinds.size(), false);
    // Each mark looks only at the findings of its own lines.
    auto f = std::lower_bound(findings.begin(), findings.end(), mark.first,
                              [](const Finding& a, int line) { return a.line < line; });
    for (; f != findings.end() && f->line <= mark.last; ++f) {
      for (std::size_t k = 0; k < mark.kinds.size(); ++k) {
        if (mark.kinds[k] != f->kind) continue;
        used.back()[k] = true;
        quiet[static_cast<std::size_t>(f - findings.begin())] = true;
      }
    }
  }
  std::vector<Finding> kept;
  for (std::size_t i = 0; i < findings.size(); ++i)
    if (!quiet[i]) kept.push_back(std::move(findings[i]));
  for (std::size_t m = 0; m < marks.size(); ++m) {
    const Mark& mark = marks[m];
    const std::u16string where =
        mark.first == 0 ? u"после неё в файле больше нет команд"
        : mark.first == mark.last
            ? u"в строке " + PlainNumberText(mark.first) + u" нет замечаний этого вида"
            : u"в строках " + PlainNumberText(mark.first) + u"–" + PlainNumberText(mark.last) +
                  u" нет замечаний этого вида";
    // Findings about marks are added after the quieting pass, so no mark can silence them.
    for (const std::u16string& word : mark.unknown) {
      kept.push_back(
          {mark.line,
           u"в отметке неизвестный вид замечаний «" + Shown(word) + u"»; виды: " + KindList(),
           FindingKind::Mark});
    }
    for (std::size_t k = 0; k < mark.kinds.size(); ++k) {
      if (used[m][k]) continue;
      kept.push_back({mark.line,
                      u"отметка «" + std::u16string(FindingKindWord(mark.kinds[k])) +
                          u"» ничего не заглушает: " + where + u"; уберите её",
                      FindingKind::Mark});
    }
    // A mark whose only word is unknown was told above and is not told again here; a mark with
    // just `победа` is complete without a kind.
    if (mark.kinds.empty() && mark.unknown.empty() && !mark.win) {
      kept.push_back({mark.line, u"в отметке не назван вид замечаний; виды: " + KindList(),
                      FindingKind::Mark});
    }
  }
  // The findings about marks were appended at the end. Sorting again moves them to their lines,
  // behind the other findings kept there.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return kept;
}

}  // namespace talewisp
