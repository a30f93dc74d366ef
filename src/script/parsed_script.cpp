/*
 * Cuts script text into statements, and the parameter of an `if` into its condition and branches.
 * The results are mostly views into the text that was cut, so that text must outlive them;
 * ParseLine and ParseBody keep a copy beside the list for this reason. Lines are cut at "&",
 * function bodies at "|" and the branches of an `if` at "*". The parts of an `if` are worked out
 * by MakeParsedIf and stored in the list by KeepIf, and IfOf does both on first use.
 */
#include "script/parsed_script.h"

#include <algorithm>
#include <array>
#include <utility>

#include "script/statement_table.h"
#include "text/case_fold.h"

namespace talewisp {
namespace {

// Tolerates a position past the end, where substr would throw. The cutting loop reaches one when a
// separator is the last character.
std::u16string_view From(std::u16string_view text, std::size_t pos) {
  return pos < text.size() ? text.substr(pos) : std::u16string_view{};
}

ParsedStatement Parse(std::u16string_view statement, std::size_t at, std::size_t separatorAt) {
  ParsedStatement s;
  s.text = statement;
  s.keyword = StatementKeyword(statement);
  s.parameter = StatementParameter(statement);
  // Lower-casing serves the code lookup only; s.keyword keeps the spelling of the script.
  s.code = s.keyword.empty() ? StatementCode::Empty : CodeOfKeyword(ToLower(s.keyword));
  s.at = static_cast<std::uint32_t>(at);
  s.separatorAt = separatorAt == std::u16string_view::npos
                      ? kNoSeparator
                      : static_cast<std::uint32_t>(separatorAt);
  return s;
}

}  // namespace

// A statement that starts with a blank has an empty keyword, so Parse gives it the code Empty and
// the rest of its text is not run.
std::u16string_view StatementKeyword(std::u16string_view statement) {
  const std::size_t p = statement.find(u' ');
  return p == std::u16string_view::npos ? statement : statement.substr(0, p);
}

// Drops just the first blank; further blanks belong to the parameter.
std::u16string_view StatementParameter(std::u16string_view statement) {
  const std::size_t p = statement.find(u' ');
  return p == std::u16string_view::npos ? std::u16string_view{} : statement.substr(p + 1);
}

StatementList CutStatements(std::u16string_view text, char16_t separator, bool holdsNoSeparator) {
  StatementList list;
  CutStatementsInto(list, text, separator, holdsNoSeparator);
  return list;
}

void CutStatementsInto(StatementList& list, std::u16string_view text, char16_t separator,
                       bool holdsNoSeparator) {
  list.text = text;
  list.statements.clear();
  // Kept ifs are found by statement index and view the old text, so they must go together with the
  // old statements.
  list.ifs.clear();
  list.separator = separator;
  std::size_t at = 0;  // where the rest begins
  for (;;) {
    const std::u16string_view rest = From(text, at);
    const std::size_t p = holdsNoSeparator ? std::u16string_view::npos : rest.find(separator);
    if (p == std::u16string_view::npos) {
      // After a closing separator `at` is one past the end, hence the clamp; the list then ends
      // with an empty statement.
      list.statements.push_back(Parse(rest, std::min(at, text.size()), p));
      return;
    }
    // One character is dropped on each side of the separator. A separator that opens the
    // rest leaves an empty statement.
    list.statements.push_back(Parse(rest.substr(0, p == 0 ? 0 : p - 1), at, at + p));
    // Skips the separator and the character after it, whatever that is. "dark 1 & done" has p = 7,
    // giving "dark 1" and a rest from 9, "done"; but "ab&cd" gives "a" and "d".
    at += p + 2;
  }
}

std::shared_ptr<const OwnedStatements> ParseLine(std::u16string text, int slot) {
  auto parsed = std::make_shared<OwnedStatements>();
  // The text must be in its final place before it is cut, as the list views ownText. Moving the
  // string afterwards could leave the views of a short text dangling.
  parsed->ownText = std::move(text);
  parsed->list = CutStatements(parsed->ownText, u'&');
  parsed->slot = slot;
  return parsed;
}

std::shared_ptr<const OwnedStatements> ParseBody(std::u16string_view body) {
  auto parsed = std::make_shared<OwnedStatements>();
  parsed->ownText = body;
  parsed->list = CutStatements(parsed->ownText, u'|');
  return parsed;
}

IfWords FindIfWords(std::u16string_view parameter) {
  return FindIfWordsWith(parameter, [](std::u16string_view text, std::u16string_view word, IfWord) {
    return text.find(word);
  });
}

IfParts SplitIf(std::u16string_view parameter, const IfWords& words) {
  IfParts parts;
  if (words.then == std::u16string_view::npos) {
    parts.fault = IfParts::Fault::NoThen;
    return parts;
  }
  parts.condition = parameter.substr(0, words.then);
  std::u16string_view thenPart = From(parameter, words.then + kIfWordLength);
  const std::size_t e = words.otherwise;
  // The else branch starts after the first "else" of the whole parameter, even if that one stands
  // before "then"; the then-part ends at the first "else" after "then".
  if (e != std::u16string_view::npos) {
    parts.elseBranch = From(parameter, e + kIfWordLength);
    // The first "else" of the then-part is the first of the whole when it lies there.
    const std::size_t k =
        e >= words.then + kIfWordLength ? e - (words.then + kIfWordLength) : words.elseInThenPart;
    if (k == std::u16string_view::npos) {  // "else" only before "then"
      parts.fault = IfParts::Fault::ElseBeforeThen;
      parts.elseBranch = {};
      return parts;
    }
    thenPart = thenPart.substr(0, k == 0 ? 0 : k - 1);  // "then else ...": empty then-part
  }
  parts.thenBranch = thenPart;
  return parts;
}

// The first operator, in this order, that stands at the second character or later. The
// sides are cut at its first occurrence, which may be the first character.
std::optional<Condition> ParseCondition(std::u16string_view condition) {
  struct Candidate {
    std::u16string_view text;
    Op op;
  };
  constexpr std::array<Candidate, 5> kOperators = {
      Candidate{u"<>", Op::Differs}, Candidate{u"><", Op::Differs}, Candidate{u"=", Op::Equals},
      Candidate{u">", Op::Greater}, Candidate{u"<", Op::Less}};
  // The order decides: with ">" tried before "<>", "a<>1" would split into "a<" and "1". As "="
  // precedes ">", "a>=5" becomes Equals with the sides "a>" and "5".
  for (const Candidate& c : kOperators) {
    if (condition.find(c.text, 1) == std::u16string_view::npos) continue;
    // This search starts at 0, the test above at 1. "=a=b" passes through its second "=" but is
    // cut at the first, leaving an empty left side and "a=b" on the right.
    const std::size_t at = condition.find(c.text);
    return Condition{c.op, condition.substr(0, at), From(condition, at + c.text.size()),
                     ConditionKind::Variable};
  }
  return std::nullopt;
}

std::optional<Condition> ParseIfCondition(std::u16string_view condition) {
  std::optional<Condition> c = ParseCondition(condition);
  if (!c) return c;
  if (c->left.starts_with(u'#')) {
    c->left.remove_prefix(1);
    c->kind = ConditionKind::Item;
  }
  // Tested after "#" has been removed, so a left side "#$x" loses both marks and counts as Room.
  if (c->left.starts_with(u'$')) {
    c->left.remove_prefix(1);
    c->kind = ConditionKind::Room;
  }
  return c;
}

ParsedIf MakeParsedIf(const StatementList& list, std::size_t index, const IfWords& words) {
  ParsedIf parsed;
  const std::u16string_view parameter = list.statements[index].parameter;
  parsed.words = words;
  parsed.parts = SplitIf(parameter, words);
  // On a fault the condition and both branch lists stay at their defaults, so callers must look at
  // parts.fault first.
  if (parsed.parts.fault != IfParts::Fault::None) return parsed;
  parsed.condition = ParseIfCondition(parsed.parts.condition);
  // A statement of a "*" sequence holds no "*".
  const bool inBranch = list.separator == u'*';
  parsed.thenBranch = CutStatements(parsed.parts.thenBranch, u'*', inBranch);
  parsed.elseBranch = CutStatements(parsed.parts.elseBranch, u'*', inBranch);
  return parsed;
}

const ParsedIf* KeptIf(const StatementList& list, std::size_t index) {
  // `ifs` stays empty until the first KeepIf, so an index past its end means not parsed yet.
  return index < list.ifs.size() ? list.ifs[index].get() : nullptr;
}

const ParsedIf& KeepIf(const StatementList& list, std::size_t index, ParsedIf parsed) {
  // Sized once for all statements, so `index` must be below their number. Each ParsedIf has its
  // own allocation, so references to it survive changes to the vector; keeping the same index
  // again destroys the earlier one.
  if (list.ifs.size() <= index) list.ifs.resize(list.statements.size());
  list.ifs[index] = std::make_unique<const ParsedIf>(std::move(parsed));
  return *list.ifs[index];
}

// The reference is valid until the list is cut anew or destroyed, or this index is kept again.
const ParsedIf& IfOf(const StatementList& list, std::size_t index) {
  if (const ParsedIf* kept = KeptIf(list, index)) return *kept;
  return KeepIf(list, index,
                MakeParsedIf(list, index, FindIfWords(list.statements[index].parameter)));
}

}  // namespace talewisp
