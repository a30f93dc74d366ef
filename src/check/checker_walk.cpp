// The checker's walk: cuts each line and body as the run does, statement by statement, and
// follows the run loops to the label lines they reach.
#include <algorithm>

#include "check/checker_parts.h"
#include "check/checker_state.h"
#include "script/statement_table.h"
#include "text/case_fold.h"

namespace talewisp::checking {
namespace {

// Statement keywords are written in Latin letters: a word without any reads as prose.
bool LooksLikeProse(std::u16string_view word) {
  return std::none_of(word.begin(), word.end(), [](char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
  });
}

}  // namespace

// The slot of the label line after which `goto label` on the line `from` goes on; none
// when no line carries the label or the goto finds the run where it already is.
std::optional<int> Checker::GotoTarget(std::u16string_view label, int from) const {
  const auto slot = LabelSlot(labels_, label);
  if (!slot || *slot + 1 == from) return std::nullopt;
  return slot;
}

// The line holds a `goto` of its own sequence that leaves it: its run goes on after the
// stop line of the section that the goto ran, not with the next line.
bool Checker::Leaves(std::size_t slot) const {
  const StatementList list = CutStatements(lines_[slot], u'&');
  return std::any_of(list.statements.begin(), list.statements.end(), [&](const ParsedStatement& s) {
    return s.code == StatementCode::Goto && GotoTarget(s.parameter, static_cast<int>(slot));
  });
}

// Label lines that a run loop reaches in sequence, found by following the runs: the load's
// starts on the first line, one that a function body's goto starts after its label. A run
// stops on a stop line; a goto on a running line starts a run one level deeper, and when
// that one stops, the line's own run goes on after the stop line. Levels beyond a few are
// taken as that many; a conditional goto may be taken or not.
void Checker::ResolveLabelLines() {
  constexpr int kLevels = 4;
  constexpr int kUnseen = -1, kFromAbove = -2;
  const int count = static_cast<int>(lines_.size());
  std::vector<std::vector<int>> jumps(lines_.size());  // label slots a line's gotos go on after
  for (const auto& [label, line] : lineGotos_)
    if (const auto target = GotoTarget(label, line)) jumps[line].push_back(*target);
  // How each (line, level) was first reached: kFromAbove, or the stop line passed.
  std::vector<std::array<int, kLevels>> how(lines_.size());
  for (auto& h : how) h.fill(kUnseen);
  std::vector<std::pair<int, int>> work;
  const auto reach = [&](int slot, int level, int way) {
    if (slot >= count || how[slot][level] != kUnseen) return;
    how[slot][level] = way;
    work.emplace_back(slot, level);
  };
  reach(0, 0, kFromAbove);
  for (const auto& [label, line] : gotos_)
    if (const auto target = GotoTarget(label, kNoLine)) reach(*target + 1, 0, kFromAbove);
  while (!work.empty()) {
    const auto [slot, level] = work.back();
    work.pop_back();
    const int way = how[slot][level];
    if (IsStopLine(lines_[slot])) {
      if (level > 0) reach(slot + 1, level - 1, slot);
      continue;
    }
    if (!Leaves(static_cast<std::size_t>(slot))) reach(slot + 1, level, way);
    for (const int target : jumps[slot]) reach(target + 1, std::min(level + 1, kLevels - 1), way);
  }
  for (int slot = 0; slot < count; ++slot) {
    if (!IsLabelLine(lines_[slot])) continue;
    int way = kUnseen;
    for (const int h : how[slot]) {
      if (h == kUnseen) continue;
      way = h;
      if (h == kFromAbove) break;
    }
    if (way == kUnseen) continue;
    line_ = slot;
    std::u16string why;
    if (slot == 0) {
      why =
          u" выполняется первой при загрузке, как неизвестная команда; поставьте перед ней "
          u"строку wait";
    } else if (way >= 0) {
      why =
          u" выполняется по порядку: раздел, который запустил goto из строки сценария, "
          u"кончается строкой wait (строка " +
          Number(way + 1) +
          u"), и после неё выполнение той строки идёт дальше, как неизвестная команда; "
          u"поставьте перед меткой ещё одну строку wait";
    } else {
      why =
          u" выполняется по порядку после предыдущей строки, как неизвестная команда; "
          u"поставьте перед ней строку wait";
    }
    Warn(FindingKind::Label, u"строка-метка " + Quote(lines_[slot]) + why);
  }
}

// The searches of the line being checked: the parts nested in a part end where it ends, so
// each level reuses what the outer level learnt and deep nesting costs linear time.
ScanMemo& Checker::SeparatorScan(char16_t separator) {
  return scans_[separator == u'&' ? kScanAmpersand : separator == u'*' ? kScanStar : kScanBar];
}

// A sequence being walked, or the branches of an if waiting to be merged into `flow`. They
// nest on the heap, so the deepest nesting costs the checker no stack.
struct Checker::Part {
  const StatementList* list = nullptr;
  std::unique_ptr<const StatementList> ownedList;  // a body's statements
  std::size_t next = 0;                            // the statement to walk next
  Flow* flow = nullptr;
  int depth = 0;
  bool started = false;
  std::unique_ptr<Flow> ownedFlow;                // a body's own flow
  std::unique_ptr<std::array<Flow, 2>> branches;  // set: merge these into `flow`
  std::unique_ptr<const ParsedIf> parsedIf;       // the if whose branches are walked

  static Part Of(const StatementList* list, Flow* flow, int depth) {
    Part part;
    part.list = list;
    part.flow = flow;
    part.depth = depth;
    return part;
  }
};

// Cuts a sequence as the game does. A text nested in the last one cut ends where it ends, so
// the search for its separator reuses what the outer level learnt, and a text known to hold
// none is not searched again: deep nesting costs linear time.
std::unique_ptr<const StatementList> Checker::CutSequence(std::u16string_view text,
                                                          char16_t separator) {
  const bool none = MemoFind(text, std::u16string_view(&separator, 1), SeparatorScan(separator)) ==
                    std::u16string_view::npos;
  return std::make_unique<const StatementList>(CutStatements(text, separator, none));
}

// Adds the insides of a statement, to be walked before the statement after it.
void Checker::Descend(Descent inner, Flow& flow, int depth, std::vector<Part>& parts) {
  if (!inner.branches) {
    auto body = std::make_unique<Flow>();
    body->inBody = true;
    Flow* bodyFlow = body.get();
    auto list = CutSequence(inner.body, u'|');
    parts.push_back(Part::Of(list.get(), bodyFlow, depth + 1));
    parts.back().ownedList = std::move(list);
    parts.back().ownedFlow = std::move(body);
    return;
  }
  Flow branch = flow;
  branch.conditional = true;
  auto both = std::make_unique<std::array<Flow, 2>>(std::array<Flow, 2>{branch, branch});
  std::array<Flow, 2>* branchFlows = both.get();
  const ParsedIf* parsed = inner.branches.get();
  parts.push_back(Part::Of(nullptr, &flow, depth));
  parts.back().branches = std::move(both);
  parts.back().parsedIf = std::move(inner.branches);
  if (!parsed->parts.elseBranch.empty())
    parts.push_back(Part::Of(&parsed->elseBranch, &(*branchFlows)[1], depth + 1));
  if (!parsed->parts.thenBranch.empty())
    parts.push_back(Part::Of(&parsed->thenBranch, &(*branchFlows)[0], depth + 1));
}

// Walks a statement sequence in the order the run takes it, and each statement's insides
// before the next statement.
void Checker::Sequence(const StatementList& list, Flow& flow, int depth) {
  std::vector<Part> parts;
  parts.push_back(Part::Of(&list, &flow, depth));
  while (!parts.empty()) {
    Part& part = parts.back();
    if (part.branches) {
      // An if walked here runs one of its branches: what both leave.
      const auto& [then, otherwise] = *part.branches;
      part.flow->def = then.def;
      part.flow->owner = then.owner;
      part.flow->Merge(otherwise);
      parts.pop_back();
      continue;
    }
    if (!part.started && part.depth > kMaxNesting) {
      if (!nestingReported_) {
        Warn(FindingKind::Nesting, u"команды вложены глубже " + Number(kMaxNesting) +
                                       u" уровней: игра остановит выполнение");
      }
      nestingReported_ = true;
      parts.pop_back();
      continue;
    }
    part.started = true;
    if (part.next == part.list->statements.size()) {
      parts.pop_back();
      continue;
    }
    const StatementList& sequence = *part.list;
    const std::size_t index = part.next++;
    Flow& current = *part.flow;
    const int level = part.depth;
    // `part` may move from here on: Descend adds parts.
    if (auto inner = Statement(sequence, index, current))
      Descend(std::move(*inner), current, level, parts);
  }
}

Cut::Cut(const StatementList& sequence, std::size_t at)
    : parsed(sequence.statements[at]),
      list(sequence),
      index(at),
      statement(parsed.text),
      before(sequence.text.substr(0, parsed.at)),
      separator(sequence.separator),
      last(parsed.separatorAt == kNoSeparator) {
  if (last) return;
  const std::u16string_view text = sequence.text;
  const std::size_t p = parsed.separatorAt;
  after = p + 2 < text.size() ? text.substr(p + 2) : std::u16string_view{};
  written = p + 1 < text.size() ? text.substr(p + 1) : std::u16string_view{};
  blanked = p > 0 && text[p - 1] == u' ' && (p + 1 >= text.size() || text[p + 1] == u' ');
}

std::optional<Descent> Checker::Statement(const StatementList& list, std::size_t index,
                                          Flow& flow) {
  const Cut cut(list, index);
  const std::u16string keyword = ToLower(cut.parsed.keyword);
  const std::u16string_view parameter = cut.parsed.parameter;
  if (!cut.last && !cut.blanked && cut.separator == u'&' && HasFlag(cut.parsed.code, kPrintsText) &&
      CodeOf(cut.written) <= StatementCode::Unknown &&
      LooksLikeProse(StatementKeyword(cut.written))) {
    // "&" between words of a text: the author meant the sign, which no text can hold.
    Warn(FindingKind::Separator,
         u"«&» режет строку и без пробелов вокруг: игра отрезает по букве с каждой стороны, и "
         u"текст портится; знак «&» в тексте не напечатать, пишите «и»");
  } else if (!cut.last && !cut.blanked) {
    const std::u16string_view shown(&cut.separator, 1);
    Warn(FindingKind::Separator,
         u"вокруг " + Quote(shown) + u" нет пробела: игра всё равно отрезает по знаку с каждой " +
             u"стороны, и соседние команды портятся; пишите « " + std::u16string(shown) + u" »");
  }
  if (cut.parsed.code > StatementCode::Unknown) {
    if (flow.topPart) ++position_;
    CheckText(cut.parsed.code, parameter, cut.separator);
  }
  // The handlers see what the statement leaves; none reads what it found before.
  Advance(cut.parsed, flow);
  return CheckHandlerOf(cut.parsed.code)(*this, cut, keyword, flow);
}

// A separator of a deeper level written where it separates nothing: "|" in a script
// line, "*" in a body outside an `if`.
void Checker::CheckText(StatementCode code, std::u16string_view parameter, char16_t separator) {
  if (code != StatementCode::P && code != StatementCode::Pn && code != StatementCode::Intro) return;
  const std::u16string_view deeper = separator == u'&' ? u" | " : separator == u'|' ? u" * " : u"";
  if (deeper.empty()) return;
  for (std::size_t at = parameter.find(deeper); at != std::u16string_view::npos;
       at = parameter.find(deeper, at + 1)) {
    const std::u16string_view after = parameter.substr(at + 3);
    if (CodeOf(after) > StatementCode::Unknown) {
      Warn(FindingKind::Separator,
           Quote(deeper.substr(1, 1)) + (separator == u'&'
                                             ? u" разделяет команды только в теле функции; "
                                               u"в строке сценария команды разделяет « & »"
                                             : u" разделяет команды только в ветвях if; в теле "
                                               u"функции команды разделяет « | »"));
      return;
    }
  }
}

void Checker::Unknown(const Cut& cut, std::u16string_view keyword) {
  // A separator without blanks is told where it stands; what it spoilt says nothing more.
  if (!cut.before.empty() && !cut.before.ends_with(u' ')) return;
  // Text cut by " & ": the rest of the text became a statement.
  if (cut.separator == u'&' && cut.index > 0 && LooksLikeProse(keyword) &&
      HasFlag(cut.list.statements[cut.index - 1].code, kPrintsText)) {
    Warn(FindingKind::Separator,
         u"« & » разделяет команды всегда, и в тексте тоже: " + Quote(cut.statement) +
             u" стало отдельной командой, неизвестной игре; знак «&» в тексте не напечатать "
             u"(он режет строку и без пробелов вокруг), пишите «и»");
    return;
  }
  // A label line with blanks after its colon is no label.
  if (cut.separator == u'&' && cut.index == 0 && cut.last && !cut.statement.ends_with(u':') &&
      Trim(cut.statement).ends_with(u':')) {
    Warn(FindingKind::Label, u"строка " + Quote(cut.statement) +
                                 u" — не метка: метка кончается двоеточием, а здесь после него "
                                 u"пробел; уберите пробелы в конце строки");
    return;
  }
  std::u16string text = u"неизвестная команда " + Quote(keyword);
  const std::size_t tab = keyword.find(u'\t');
  if (tab != std::u16string_view::npos &&
      CodeOfKeyword(keyword.substr(0, tab)) > StatementCode::Unknown)
    text += u" (после команды нужен пробел, а не табуляция)";
  Warn(FindingKind::Statement, std::move(text));
}

}  // namespace talewisp::checking
