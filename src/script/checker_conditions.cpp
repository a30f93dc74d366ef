// The checker's reading of `if`: the condition as the game parses it, and branches that run
// otherwise than their text suggests.
#include "script/checker_parts.h"
#include "script/checker_state.h"
#include "script/conditions.h"

namespace talewisp::checking {

// Splits the parameter at its first "then" and "else", warns of what reads otherwise than written,
// and returns the two branches for the caller to descend into. It returns nothing where the `if`
// would run neither branch.
std::optional<Descent> Checker::If(std::u16string_view parameter, const Flow& flow) {
  const std::size_t t = parameter.find(u"then");
  if (t == std::u16string_view::npos) {
    Warn(FindingKind::Condition, u"в if нет слова then: команда ничего не выполнит");
    return std::nullopt;
  }
  if (!StandsAlone(parameter, t, 4)) {
    Warn(FindingKind::Condition, u"первое «then» стоит внутри слова " +
                                     Quote(WordAround(parameter, t)) +
                                     u": условие и ветви разрежутся по нему");
  }
  const std::u16string_view condition = parameter.substr(0, t);
  // Skips the four letters of "then" and the character after them: in "a=1 then b" the word is
  // found at 4 and the branch starts at 9. The condition keeps its trailing blank, hence the Trim
  // in the messages.
  std::u16string_view thenPart = From(parameter, t + 5);
  std::u16string_view elsePart;
  const std::size_t e = MemoFind(parameter, u"else", scans_[kScanElse]);
  if (e != std::u16string_view::npos) {
    if (!StandsAlone(parameter, e, 4)) {
      Warn(FindingKind::Condition, u"первое «else» стоит внутри слова " +
                                       Quote(WordAround(parameter, e)) +
                                       u": ветви разрежутся по нему");
    }
    elsePart = From(parameter, e + 5);
    // The first search covers the whole parameter and may hit an "else" in the condition; this one
    // looks after "then" only. With an "else" on both sides, the "then" branch ends at the later
    // one, while the "else" branch starts after the earlier.
    const std::size_t k = MemoFind(thenPart, u"else", scans_[kScanElse]);
    if (k == std::u16string_view::npos) {
      Warn(FindingKind::Condition,
           u"в if слово else стоит раньше then: команда ничего не выполнит");
      return std::nullopt;
    }
    // Drops the character before "else" too: for "b else c", k is 2 and "b" remains. When "else"
    // comes first there is no such character, and the branch is empty.
    thenPart = thenPart.substr(0, k == 0 ? 0 : k - 1);
    if (KeywordOf(thenPart) == u"if") {
      Warn(FindingKind::Condition,
           u"else относится к первому if строки, а не к вложенному: первое «else» делит ветви "
           u"внешнего if; для вложенного выбора сделайте goto на сцену со своим if");
    }
  }
  const auto parsed = ParseCondition(condition);
  if (!parsed) {
    Warn(FindingKind::Condition, u"в условии " + Quote(Trim(condition)) +
                                     u" нет знака сравнения (=, <>, >, <): if ничего не выполнит");
    return std::nullopt;
  }
  Condition c = *parsed;
  bool item = false;
  bool room = false;
  // The order of the two tests matters: "#$x" loses both signs and counts as a room, while "$#x"
  // keeps its "#" as part of the name.
  if (c.left.starts_with(u'#')) {
    c.left.remove_prefix(1);
    item = true;
  }
  if (c.left.starts_with(u'$')) {
    c.left.remove_prefix(1);
    room = true;
    item = false;
  }
  const std::u16string right = Trim(c.right);
  // In "a>=5" split at "=", the left side is "a>" and the right side "5", so the stray sign shows
  // at the edge of one of them.
  if (c.op == Op::Equals && (c.left.ends_with(u'>') || c.left.ends_with(u'<') ||
                             right.starts_with(u'>') || right.starts_with(u'<'))) {
    Warn(FindingKind::Condition,
         u"в условии " + Quote(Trim(condition)) +
             u" нет сравнения «больше или равно»: знак = сравнивает на равенство, а лишний знак "
             u"становится частью имени или числа");
  } else if (item) {
    UseItem(c.left, flow);
  } else if (room && c.op == Op::Equals) {
    UseRoom(c.right, flow, true);
    CountVariable(c.left);  // the game creates the variable all the same
  } else if (room) {
    Warn(FindingKind::Condition,
         u"условие комнаты " + Quote(Trim(condition)) +
             u" понимает только знак =: с другим знаком игра сравнивает переменную " +
             Quote(c.left) + u" с числом, а не комнату; пишите if $" + std::u16string(c.left) +
             u"=" + right + u" then … else …");
    CountVariable(c.left);
    // Leaves before the number check below, so this condition gets the one warning about its sign.
    return Descent{thenPart, elsePart, true};
  } else {
    Variable(c.left, false);
  }
  // For a room compared with "=" the right side names a room, so it need not be a number.
  if (!(room && c.op == Op::Equals)) {
    if (const auto problem = NumberProblem(c.right))
      Warn(FindingKind::Condition, u"if: справа в условии " + *problem);
  }
  return Descent{thenPart, elsePart, true};
}

// An `if` inside a branch keeps only the text up to the branch's next " * ": its own
// branches get one statement each, and the statements after it run whatever it tests. Told
// once a line: a chain of them is one mistake.
void Checker::NestedIf(const Cut& cut) {
  // Without a " * " and a further statement after it, the nested `if` has nothing behind it that
  // would run regardless.
  if (cut.separator != u'*' || cut.last || nestedIfReported_) return;
  nestedIfReported_ = true;
  Warn(FindingKind::Condition,
       u"if внутри ветви другого if: ветвь режется по « * » раньше, чем читается вложенный if, "
       u"поэтому его ветви получают только по одной команде, а следующие за ним команды ветви "
       u"выполняются всегда; для ветви из нескольких команд сделайте goto на сцену");
}

}  // namespace talewisp::checking
