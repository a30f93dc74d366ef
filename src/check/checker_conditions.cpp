// The checker's reading of `if`: the condition as the game parses it, and branches that run
// otherwise than their text suggests.
#include "check/checker_parts.h"
#include "check/checker_state.h"

namespace talewisp::checking {

std::optional<Descent> Checker::If(const Cut& cut, const Flow& flow) {
  const std::u16string_view parameter = cut.parsed.parameter;
  // The words found as the game finds them; the search for "else" reuses what the outer
  // levels of the line learnt, so deep nesting costs linear time.
  const IfWords words = FindIfWordsWith(
      parameter, [&](std::u16string_view text, std::u16string_view word, IfWord which) {
        return which == IfWord::Then ? text.find(word) : MemoFind(text, word, scans_[kScanElse]);
      });
  auto parsed = std::make_unique<const ParsedIf>(MakeParsedIf(cut.list, cut.index, words));
  if (parsed->parts.fault == IfParts::Fault::NoThen) {
    Warn(FindingKind::Condition, u"в if нет слова then: команда ничего не выполнит");
    return std::nullopt;
  }
  if (!StandsAlone(parameter, words.then, 4)) {
    Warn(FindingKind::Condition, u"первое «then» стоит внутри слова " +
                                     Quote(WordAround(parameter, words.then)) +
                                     u": условие и ветви разрежутся по нему");
  }
  if (words.otherwise != std::u16string_view::npos && !StandsAlone(parameter, words.otherwise, 4)) {
    Warn(FindingKind::Condition, u"первое «else» стоит внутри слова " +
                                     Quote(WordAround(parameter, words.otherwise)) +
                                     u": ветви разрежутся по нему");
  }
  if (parsed->parts.fault == IfParts::Fault::ElseBeforeThen) {
    Warn(FindingKind::Condition, u"в if слово else стоит раньше then: команда ничего не выполнит");
    return std::nullopt;
  }
  const std::u16string_view condition = parsed->parts.condition;
  if (words.otherwise != std::u16string_view::npos &&
      parsed->thenBranch.statements.front().code == StatementCode::If) {
    Warn(FindingKind::Condition,
         u"else относится к первому if строки, а не к вложенному: первое «else» делит ветви "
         u"внешнего if; для вложенного выбора сделайте goto на сцену со своим if");
  }
  if (!parsed->condition) {
    Warn(FindingKind::Condition, u"в условии " + Quote(Trim(condition)) +
                                     u" нет знака сравнения (=, <>, >, <): if ничего не выполнит");
    return std::nullopt;
  }
  const Condition& c = *parsed->condition;
  const bool item = c.kind == ConditionKind::Item;
  const bool room = c.kind == ConditionKind::Room;
  const std::u16string right = Trim(c.right);
  if (c.op == Op::Equals && (c.left.ends_with(u'>') || c.left.ends_with(u'<') ||
                             right.starts_with(u'>') || right.starts_with(u'<'))) {
    Warn(FindingKind::Condition,
         u"в условии " + Quote(Trim(condition)) +
             u" нет сравнения «больше или равно»: знак = сравнивает на равенство, а лишний знак "
             u"становится частью имени или числа");
  } else if (item) {
    UseItem(c.left, flow);
  } else if (room && c.op == Op::Equals) {
    UseConditionRoom(c.right, flow);
    CountVariable(c.left);  // the game creates the variable all the same
  } else if (room) {
    Warn(FindingKind::Condition,
         u"условие комнаты " + Quote(Trim(condition)) +
             u" понимает только знак =: с другим знаком игра сравнивает переменную " +
             Quote(c.left) + u" с числом, а не комнату; пишите if $" + std::u16string(c.left) +
             u"=" + right + u" then … else …");
    CountVariable(c.left);
    return Descent{{}, std::move(parsed)};
  } else {
    Variable(c.left, false);
  }
  if (!(room && c.op == Op::Equals)) {
    if (const auto problem = NumberProblem(c.right))
      Warn(FindingKind::Condition, u"if: справа в условии " + *problem);
  }
  return Descent{{}, std::move(parsed)};
}

// An `if` inside a branch keeps only the text up to the branch's next " * ": its own
// branches get one statement each, and the statements after it run whatever it tests. Told
// once a line: a chain of them is one mistake.
void Checker::NestedIf(const Cut& cut) {
  if (cut.separator != u'*' || cut.last || nestedIfReported_) return;
  nestedIfReported_ = true;
  Warn(FindingKind::Condition,
       u"if внутри ветви другого if: ветвь режется по « * » раньше, чем читается вложенный if, "
       u"поэтому его ветви получают только по одной команде, а следующие за ним команды ветви "
       u"выполняются всегда; для ветви из нескольких команд сделайте goto на сцену");
}

}  // namespace talewisp::checking
