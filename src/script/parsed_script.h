#pragma once
// The parsed form of a script: a script line, a function body or an `if` branch cut into
// statements once, each statement with its code, its keyword and parameter, and where it
// stands. The engine runs this form; the checker and the other readers of a script (map,
// coverage, explorer) walk the same form, so every tool cuts a line exactly as the game does.
//
// The rules of cutting, kept here alone:
// - A sequence is cut at its separator: "&" for a script line, "|" for a function body, "*"
//   for an `if` branch. One character on each side of the separator is dropped, whatever it
//   is: "pn a & pn b" gives "pn a" and "pn b", "p a&p b" gives "p " and " b". A separator that
//   opens the rest leaves an empty statement; a text that ends in a separator ends with an
//   empty statement; an empty text is one empty statement. Every statement, empty or not,
//   counts as one.
// - A statement's keyword is the text before its first blank (all of it when there is none),
//   and its parameter the text after that blank; only the keyword is lower-cased, to find
//   its code.
// - An `if` parameter is cut at its first "then" and its first "else" (SplitIf); the chosen
//   branch is a sequence cut at "*". A statement of a "*" sequence holds no "*", so the
//   branches of an `if` nested in a branch are single statements.
//
// Every view of a statement points into the text that was cut, which must outlive the form.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talewisp {

// One code for each statement of the language, and two for the statements that run nothing.
enum class StatementCode : std::uint8_t {
  Empty,    // an empty keyword: does nothing, without a warning
  Unknown,  // a keyword of no statement: the game warns "Неизвестная комманда"
  Pickup,
  Intro,
  Dark,
  Lie,
  Run,
  Die,
  Pickable,
  Picture,
  GameName,
  GlobalFunc,
  Rem,
  Wait,
  MinusItem,
  MinusFunc,
  MinusMinusItem,
  Goto,
  PlusFuncInv,
  PlusFuncLoc,
  Set,
  If,
  PlusPlusItem,
  Cls,
  Item,
  Room,
  PlusFunc,
  P,
  Pn,
  ChangeRoom,
  PlusDownText,
  SetRoom,
  DeleteItem,
  ExitView,
  SetLookText,
  PlusTitle,
  PlusText,
  PlusItem,
  Done,
};
constexpr std::size_t kStatementCodes = static_cast<std::size_t>(StatementCode::Done) + 1;

// The code of a keyword already lower-cased: Empty for "", Unknown for no statement's.
StatementCode CodeOfKeyword(std::u16string_view loweredKeyword);
// The keyword of a statement's code as the language spells it ("+func_inv"); empty for
// Empty and Unknown.
std::u16string_view KeywordOfCode(StatementCode code);

// Before the first blank; all of the statement when it holds none.
std::u16string_view StatementKeyword(std::u16string_view statement);
// After the first blank; empty when the statement holds none.
std::u16string_view StatementParameter(std::u16string_view statement);

constexpr std::uint32_t kNoSeparator = UINT32_MAX;

struct ParsedStatement {
  StatementCode code = StatementCode::Empty;
  std::u16string_view text;       // the statement as cut
  std::u16string_view keyword;    // as written, case kept
  std::u16string_view parameter;  // as written
  // 0-based offsets in the sequence's text: where the statement begins (at most the text's
  // length) and where the separator that ends it stands (kNoSeparator for the last one).
  std::uint32_t at = 0;
  std::uint32_t separatorAt = kNoSeparator;
};

struct ParsedIf;

// A sequence cut into its statements: never empty.
struct StatementList {
  std::u16string_view text;  // the sequence's text
  char16_t separator = u'&';
  std::vector<ParsedStatement> statements;
  // The `if` statements split once (IfOf), by the statement's index; filled when first asked.
  mutable std::vector<std::unique_ptr<const ParsedIf>> ifs;
};

// Cuts `text` at `separator` (u'&', u'|' or u'*'). With `holdsNoSeparator` the caller knows
// that `text` holds no separator (a branch of an `if` that stands in a "*" sequence), and the
// text is not searched.
StatementList CutStatements(std::u16string_view text, char16_t separator,
                            bool holdsNoSeparator = false);
// The same into `list`, whose room is reused.
void CutStatementsInto(StatementList& list, std::u16string_view text, char16_t separator,
                       bool holdsNoSeparator = false);

// A sequence together with the text it views, so that it can outlive the text it was cut
// from: a script line (decoded from the line table) or a function body.
struct OwnedStatements {
  std::u16string ownText;
  StatementList list;
  int slot = -1;  // the line's slot in `Lines`, whose 1-based number the game's boxes show;
                  // -1 for a function body
};
std::shared_ptr<const OwnedStatements> ParseLine(std::u16string text, int slot);
std::shared_ptr<const OwnedStatements> ParseBody(std::u16string_view body);

// Where "then" and "else" stand in an `if` parameter. The game's searches are counted
// against the run's bounds, so the engine finds them with its own counted searches and hands
// them here; a tool uses FindIfWords.
struct IfWords {
  std::size_t then = std::u16string_view::npos;       // the first "then"
  std::size_t otherwise = std::u16string_view::npos;  // the first "else" of the parameter
  // The first "else" after the then-part's start, as an offset in the then-part (only
  // searched when the first "else" stands before the then-part).
  std::size_t elseInThenPart = std::u16string_view::npos;
};
IfWords FindIfWords(std::u16string_view parameter);

// Which word a search of FindIfWordsWith looks for.
enum class IfWord { Then, Else, ElseInThenPart };
// "then " and "else ": a branch begins this many characters after its word.
inline constexpr std::size_t kIfWordLength = 5;
// The rule of the words, whatever searches them: the first "then"; the first "else"; and when
// that "else" stands before the then-part begins, the first "else" of the then-part.
// `find(text, word, which)` is the position of `word` in `text`, or npos.
template <typename Find>
IfWords FindIfWordsWith(std::u16string_view parameter, Find&& find) {
  IfWords words;
  words.then = find(parameter, std::u16string_view(u"then"), IfWord::Then);
  if (words.then == std::u16string_view::npos) return words;
  words.otherwise = find(parameter, std::u16string_view(u"else"), IfWord::Else);
  const std::size_t thenPart = words.then + kIfWordLength;
  if (words.otherwise != std::u16string_view::npos && words.otherwise < thenPart) {
    const std::u16string_view rest =
        thenPart < parameter.size() ? parameter.substr(thenPart) : std::u16string_view{};
    words.elseInThenPart = find(rest, std::u16string_view(u"else"), IfWord::ElseInThenPart);
  }
  return words;
}

struct IfParts {
  enum class Fault { None, NoThen, ElseBeforeThen };
  Fault fault = Fault::None;
  std::u16string_view condition;   // before "then", its blank kept
  std::u16string_view thenBranch;  // after "then " up to the blank before "else"
  std::u16string_view elseBranch;  // after "else "; empty when there is no "else"
};
// The condition and the two branches, as the game cuts them.
IfParts SplitIf(std::u16string_view parameter, const IfWords& words);
inline IfParts SplitIf(std::u16string_view parameter) {
  return SplitIf(parameter, FindIfWords(parameter));
}

// An `if` condition: an operator and its sides. "#" before the left side asks about an item
// the player carries, "$" (after an optional "#") whether the player is in a room.
enum class Op { Differs, Equals, Greater, Less };
enum class ConditionKind { Variable, Item, Room };
struct Condition {
  Op op = Op::Equals;
  std::u16string_view left;
  std::u16string_view right;
  ConditionKind kind = ConditionKind::Variable;
};
// Cuts a condition at its operator, the sides as written (kind Variable); nothing when it
// holds no operator.
std::optional<Condition> ParseCondition(std::u16string_view condition);
// The same, with the "#" and "$" taken off the left side into `kind`, as the game reads it.
// Nothing when the condition holds no operator: the `if` then does nothing.
std::optional<Condition> ParseIfCondition(std::u16string_view condition);

// An `if` statement split once: its words, its parts, its condition and its two branches cut
// at "*" (a branch of an `if` that stands in a "*" sequence is one statement).
struct ParsedIf {
  IfWords words;
  IfParts parts;
  std::optional<Condition> condition;  // none without an operator, or with a fault
  StatementList thenBranch;
  StatementList elseBranch;
};
ParsedIf MakeParsedIf(const StatementList& list, std::size_t index, const IfWords& words);

// The `if` at `index` of `list` (its code If), split when first asked and kept with the list.
const ParsedIf& IfOf(const StatementList& list, std::size_t index);
// The split kept for the `if` at `index`, if it was asked for before.
const ParsedIf* KeptIf(const StatementList& list, std::size_t index);
// Keeps `parsed` as the split of the `if` at `index`.
const ParsedIf& KeepIf(const StatementList& list, std::size_t index, ParsedIf parsed);

}  // namespace talewisp
