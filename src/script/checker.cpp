#include "script/checker.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "game/game.h"
#include "script/checker_format.h"
#include "script/checker_parts.h"
#include "script/dispatcher.h"
#include "script/scanning.h"
#include "script/sequences.h"
#include "text/case_fold.h"
#include "text/cp1251.h"
#include "text/numbers.h"

namespace talewisp {
namespace {

constexpr std::u16string_view kStopLine = u"wait";

std::u16string Quote(std::u16string_view text) { return u"«" + Shown(text) + u"»"; }

std::u16string Number(long long value) { return PlainNumberText(value); }

bool HasCapital(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return ToLowerChar(c) != c; });
}

// The lines as the game reads them: CR ends a line, LF is dropped, at most 32767 lines.
std::vector<std::u16string> SplitLines(std::string_view bytes) {
  std::vector<std::u16string> lines(1);
  for (const char b : bytes) {
    if (b == '\r') {
      if (lines.size() == static_cast<std::size_t>(kMaxLineCount)) break;
      lines.emplace_back();
    } else if (b != '\n') {
      lines.back().push_back(Cp1251ToUnicode(static_cast<unsigned char>(b)));
    }
  }
  return lines;
}

// What the definition statements address at a point of the script, where the checker can
// tell. A function body or a section reached by `goto` starts with nothing known.
struct Flow {
  std::optional<std::int16_t> defMode;                                       // DefMode: 0, 10 or 20
  enum class Index { Unknown, Room, Item, Nothing } index = Index::Unknown;  // what DefIndex is
  std::u16string owner;  // the room ("r" and its Id) or item ("i" and its number) being defined
  bool topPart = false;  // the load runs this part, in order
  bool inBody = false;   // a function body, which runs when it is called

  void Forget() {
    defMode.reset();
    index = Index::Unknown;
    owner.clear();
  }
  // After an `if`: what a branch may have changed is no longer known.
  void Merge(const Flow& branch) {
    if (branch.defMode != defMode) defMode.reset();
    if (branch.index != index) index = Index::Unknown;
    if (branch.owner != owner) owner.clear();
  }
};

struct Definition {
  std::u16string id;
  int line;
  long position;  // the order of the load's statements; -1 when it runs at another time
};

struct Use {
  std::u16string id;
  int line;
  long position;
  bool anyCase = false;             // `pickup` compares Ids ignoring case
  bool dropsTrailingBlank = false;  // a room condition finds "id" also as "id "
};

struct FunctionName {
  std::u16string name;
  int line;
  FunctionOwner owner;
  int slot;  // the name's place in its function, 0..5
};

struct OwnedName {
  int line;
  int kind;
};

// What a statement leaves to check inside it: a function body, or the branches of an if.
struct Descent {
  std::u16string_view first;   // the body, or the then-part
  std::u16string_view second;  // the else-part
  bool branches = false;
};

class Checker {
 public:
  explicit Checker(std::vector<std::u16string> lines) : lines_(std::move(lines)) {
    for (std::size_t i = 0; i < lines_.size(); ++i)
      if (lines_[i].ends_with(u':')) labels_[ToLower(lines_[i])] = static_cast<int>(i);
  }

  CheckResult Run() {
    Flow flow;
    flow.defMode = kDefNothing;
    flow.index = Flow::Index::Nothing;
    flow.topPart = true;
    for (std::size_t slot = 0; slot < lines_.size(); ++slot) {
      line_ = static_cast<int>(slot);
      const std::u16string& text = lines_[slot];
      if (text == kStopLine || IsLabelLine(text)) {
        flow = Flow{};
        continue;
      }
      jumped_ = false;
      nestingReported_ = false;
      scans_ = {};
      Sequence(text, u'&', flow, 0);
      if (jumped_) flow.Forget();  // a section may have changed what is being defined
    }
    ResolveLabelLines();
    Resolve();
    std::stable_sort(result_.findings.begin(), result_.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return std::move(result_);
  }

 private:
  // A line that ends in ":" and whose first word is no statement: a label for `goto`.
  bool IsLabelLine(std::u16string_view text) const {
    if (!text.ends_with(u':')) return false;
    return !IsStatementKeyword(ToLower(StatementKeyword(text)));
  }

  // The slot of the label line after which `goto label` on the line `from` goes on; none
  // when no line carries the label or the goto finds the run where it already is.
  static constexpr int kNoLine = -2;  // a goto of a function body, which no run is on
  std::optional<int> GotoTarget(std::u16string_view label, int from) const {
    const auto found = labels_.find(ToLower(label) + u":");
    if (found == labels_.end() || found->second + 1 == from) return std::nullopt;
    return found->second;
  }

  // The line holds a `goto` of its own sequence that leaves it: its run goes on after the
  // stop line of the section that the goto ran, not with the next line.
  bool Leaves(std::size_t slot) const {
    std::u16string_view rest = lines_[slot];
    while (true) {
      const std::size_t p = rest.find(u'&');
      const std::u16string_view statement =
          p == std::u16string_view::npos ? rest : rest.substr(0, p == 0 ? 0 : p - 1);
      if (ToLower(StatementKeyword(statement)) == u"goto" &&
          GotoTarget(StatementParameter(statement), static_cast<int>(slot)))
        return true;
      if (p == std::u16string_view::npos) return false;
      rest = p + 2 < rest.size() ? rest.substr(p + 2) : std::u16string_view{};
    }
  }

  // Label lines that a run loop reaches in sequence, found by following the runs: the load's
  // starts on the first line, one that a function body's goto starts after its label. A run
  // stops on a stop line; a goto on a running line starts a run one level deeper, and when
  // that one stops, the line's own run goes on after the stop line. Levels beyond a few are
  // taken as that many; a conditional goto may be taken or not.
  void ResolveLabelLines() {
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
      if (lines_[slot] == kStopLine) {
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
      Warn(u"строка-метка " + Quote(lines_[slot]) + why);
    }
  }

  // The searches of the line being checked: the parts nested in a part end where it ends, so
  // each level reuses what the outer level learnt and deep nesting costs linear time.
  ScanMemo& SeparatorScan(char16_t separator) {
    return scans_[separator == u'&' ? kScanAmpersand : separator == u'*' ? kScanStar : kScanBar];
  }

  void Warn(std::u16string text) { result_.findings.push_back({line_ + 1, std::move(text)}); }

  // A sequence being cut, or the branches of an if waiting to be merged into `flow`. They
  // nest on the heap, so the deepest nesting costs the checker no stack.
  struct Part {
    std::u16string_view rest;
    char16_t separator = 0;
    Flow* flow = nullptr;
    int depth = 0;
    bool started = false;
    bool finished = false;
    std::unique_ptr<Flow> owned;                    // a body's own flow
    std::unique_ptr<std::array<Flow, 2>> branches;  // set: merge these into `flow`

    static Part Cut(std::u16string_view text, char16_t separator, Flow* flow, int depth) {
      Part part;
      part.rest = text;
      part.separator = separator;
      part.flow = flow;
      part.depth = depth;
      return part;
    }
  };

  // Cuts a statement sequence exactly as the run does, and each statement's insides before
  // the next statement.
  void Sequence(std::u16string_view text, char16_t separator, Flow& flow, int depth) {
    std::vector<Part> parts;
    parts.push_back(Part::Cut(text, separator, &flow, depth));
    while (!parts.empty()) {
      Part& part = parts.back();
      if (part.branches) {
        part.flow->Merge((*part.branches)[0]);
        part.flow->Merge((*part.branches)[1]);
        parts.pop_back();
        continue;
      }
      if (!part.started && part.depth > kMaxNesting) {
        if (!nestingReported_) {
          Warn(u"команды вложены глубже " + Number(kMaxNesting) +
               u" уровней: игра остановит выполнение");
        }
        nestingReported_ = true;
        parts.pop_back();
        continue;
      }
      part.started = true;
      if (part.finished) {
        parts.pop_back();
        continue;
      }
      const std::size_t p = MemoFind(part.rest, std::u16string_view(&part.separator, 1),
                                     SeparatorScan(part.separator));
      const std::u16string_view statement =
          p == std::u16string_view::npos ? part.rest : part.rest.substr(0, p == 0 ? 0 : p - 1);
      if (p == std::u16string_view::npos)
        part.finished = true;
      else
        part.rest = p + 2 < part.rest.size() ? part.rest.substr(p + 2) : std::u16string_view{};
      Flow& current = *part.flow;
      const int level = part.depth;
      // `part` may move from here on: Descend adds parts.
      if (const auto inner = Statement(statement, part.separator, current))
        Descend(*inner, current, level, parts);
    }
  }

  // Adds the insides of a statement, to be cut before the statement after it.
  static void Descend(const Descent& inner, Flow& flow, int depth, std::vector<Part>& parts) {
    if (!inner.branches) {
      auto body = std::make_unique<Flow>();
      body->inBody = true;
      Flow* bodyFlow = body.get();
      parts.push_back(Part::Cut(inner.first, u'|', bodyFlow, depth + 1));
      parts.back().owned = std::move(body);
      return;
    }
    auto both = std::make_unique<std::array<Flow, 2>>(std::array<Flow, 2>{flow, flow});
    std::array<Flow, 2>* branchFlows = both.get();
    parts.push_back(Part::Cut({}, 0, &flow, depth));
    parts.back().branches = std::move(both);
    if (!inner.second.empty())
      parts.push_back(Part::Cut(inner.second, u'*', &(*branchFlows)[1], depth + 1));
    if (!inner.first.empty())
      parts.push_back(Part::Cut(inner.first, u'*', &(*branchFlows)[0], depth + 1));
  }

  [[gnu::noinline]] std::optional<Descent> Statement(std::u16string_view statement,
                                                     char16_t separator, Flow& flow);
  void Simple(std::u16string_view keyword, std::u16string_view parameter, Flow& flow);
  void CheckText(std::u16string_view keyword, std::u16string_view parameter, char16_t separator);
  void Unknown(std::u16string_view keyword);
  void Room(std::u16string_view parameter, Flow& flow);
  void Item(std::u16string_view parameter, Flow& flow);
  std::optional<Descent> Function(std::u16string_view keyword, std::u16string_view parameter,
                                  int kind, Flow& flow);
  std::optional<Descent> GlobalFunction(std::u16string_view parameter);
  void Names(std::u16string_view names, FunctionOwner owner, const std::u16string& ownerKey,
             int kind);
  void Flag(std::u16string_view keyword, std::u16string_view parameter);
  void RoomAddress(std::u16string_view keyword, const Flow& flow);
  void ItemAddress(std::u16string_view keyword, const Flow& flow);
  void LookWord(std::u16string_view parameter, const Flow& flow);
  void Set(std::u16string_view parameter);
  std::optional<Descent> If(std::u16string_view parameter, const Flow& flow);
  void Variable(std::u16string_view name, bool assigned);
  void CountVariable(std::u16string_view name);
  void UseRoom(std::u16string_view id, const Flow& flow, bool dropsTrailingBlank = false);
  void UseItem(std::u16string_view id, const Flow& flow, bool anyCase = false);
  long Position(const Flow& flow) const { return flow.topPart ? position_ : -1; }
  void Resolve();
  void ResolveUses(const std::vector<Use>& uses, const std::vector<Definition>& defs,
                   std::u16string_view what, std::u16string_view defining);
  void ResolveGotos();
  void ResolveRuns();
  void ResolveVariables();

  std::vector<std::u16string> lines_;
  std::map<std::u16string, int> labels_;  // a label line lower-cased to its last slot
  CheckResult result_;
  int line_ = 0;
  long position_ = 0;
  bool jumped_ = false;
  bool nestingReported_ = false;                // on the line being checked
  std::array<ScanMemo, kScanNeedles> scans_{};  // on the line being checked

  std::vector<Definition> rooms_, items_;
  std::vector<Use> roomUses_, itemUses_;
  std::set<std::u16string> roomIds_;
  int itemCount_ = 0;
  int globalCount_ = 0;
  std::map<std::u16string, int> functionCounts_;  // per room or item
  std::map<std::u16string, std::map<std::u16string, OwnedName>> ownedNames_;
  std::map<std::u16string, int> globalNames_;
  std::vector<FunctionName> functionNames_;
  std::vector<std::pair<std::u16string, int>> gotos_, runs_, withdrawals_;
  std::vector<std::pair<std::u16string, int>> lineGotos_;  // run while a run loop runs a line
  std::vector<std::u16string> variables_;                  // in the order they are first named
  std::set<std::u16string> assigned_;
  std::vector<std::pair<std::u16string, int>> tested_;
};

std::optional<Descent> Checker::Statement(std::u16string_view statement, char16_t separator,
                                          Flow& flow) {
  const std::u16string keyword = ToLower(StatementKeyword(statement));
  const std::u16string_view parameter = StatementParameter(statement);
  if (keyword.empty()) return std::nullopt;
  if (!IsStatementKeyword(keyword)) {
    Unknown(keyword);
    return std::nullopt;
  }
  if (flow.topPart) ++position_;
  CheckText(keyword, parameter, separator);
  if (keyword == u"+func") return Function(keyword, parameter, 0, flow);
  if (keyword == u"+func_loc") return Function(keyword, parameter, 1, flow);
  if (keyword == u"+func_inv") return Function(keyword, parameter, 2, flow);
  if (keyword == u"globalfunc") return GlobalFunction(parameter);
  if (keyword == u"if") return If(parameter, flow);
  Simple(keyword, parameter, flow);
  return std::nullopt;
}

void Checker::Simple(std::u16string_view keyword, std::u16string_view parameter, Flow& flow) {
  if (keyword == u"room") return Room(parameter, flow);
  if (keyword == u"item") return Item(parameter, flow);
  if (keyword == u"done") {
    flow.defMode = kDefNothing;
    flow.index = Flow::Index::Nothing;
    flow.owner.clear();
    return;
  }
  if (keyword == u"setroom" || keyword == u"changeroom") {
    UseRoom(parameter, flow);
    flow.index = Flow::Index::Room;
    flow.owner = flow.defMode == kDefRoom ? u"r" + std::u16string(parameter) : u"";
    return;
  }
  if (keyword == u"+title") {
    if (flow.defMode == kDefNothing)
      Warn(u"+title вне описания комнаты или предмета ничего не делает");
    if (flow.defMode == kDefItem && HasCapital(parameter)) {
      Warn(u"имя предмета " + Quote(parameter) +
           u" с заглавными буквами: осмотр и ответы игры на слова игрока его не найдут, "
           u"игрок вводит слова строчными");
    }
    return;
  }
  if (keyword == u"+text") {
    if (flow.defMode == kDefNothing)
      Warn(u"+text вне описания комнаты или предмета ничего не делает");
    return;
  }
  if (keyword == u"+item" || keyword == u"-item") {
    UseItem(parameter, flow);
    return RoomAddress(keyword, flow);
  }
  if (keyword == u"dark" || keyword == u"lie") {
    Flag(keyword, parameter);
    return RoomAddress(keyword, flow);
  }
  if (keyword == u"exitview") return Flag(keyword, parameter);
  if (keyword == u"+downtext" || keyword == u"pickable") return ItemAddress(keyword, flow);
  if (keyword == u"setlooktext") return LookWord(parameter, flow);
  if (keyword == u"++item" || keyword == u"--item") return UseItem(parameter, flow);
  if (keyword == u"pickup") return UseItem(parameter, flow, true);
  if (keyword == u"deleteitem") {
    const std::size_t comma = parameter.find(u',');
    if (comma == std::u16string_view::npos) {
      Warn(u"в deleteitem нет запятой между комнатой и предметом: команда ничего не сделает");
      return;
    }
    UseRoom(parameter.substr(0, comma), flow);
    UseItem(parameter.substr(comma + 1), flow);
    return;
  }
  if (keyword == u"goto") {
    gotos_.emplace_back(parameter, line_);
    if (!flow.inBody) lineGotos_.emplace_back(parameter, line_);
    jumped_ = true;
    return;
  }
  if (keyword == u"run") {
    runs_.emplace_back(parameter, line_);
    jumped_ = true;
    return;
  }
  if (keyword == u"-func") {
    if (flow.defMode == kDefNothing) {
      Warn(
          u"-func вне описания комнаты или предмета ничего не делает: поставьте перед ней "
          u"room (или item для функций предметов)");
    }
    withdrawals_.emplace_back(parameter, line_);
    return;
  }
  if (keyword == u"set") return Set(parameter);
  if (keyword == u"wait") {
    Warn(
        u"wait здесь не останавливает выполнение: останавливает только строка, в которой "
        u"ровно wait (строчными, без пробелов и других команд)");
  }
}

// A separator of a deeper level written where it separates nothing: "|" in a script
// line, "*" in a body outside an `if`.
void Checker::CheckText(std::u16string_view keyword, std::u16string_view parameter,
                        char16_t separator) {
  if (keyword != u"p" && keyword != u"pn" && keyword != u"intro") return;
  const std::u16string_view deeper = separator == u'&' ? u" | " : separator == u'|' ? u" * " : u"";
  if (deeper.empty()) return;
  for (std::size_t at = parameter.find(deeper); at != std::u16string_view::npos;
       at = parameter.find(deeper, at + 1)) {
    const std::u16string_view after = parameter.substr(at + 3);
    if (IsStatementKeyword(ToLower(StatementKeyword(after)))) {
      Warn(Quote(deeper.substr(1, 1)) + (separator == u'&'
                                             ? u" разделяет команды только в теле функции; "
                                               u"в строке сценария команды разделяет « & »"
                                             : u" разделяет команды только в ветвях if; в теле "
                                               u"функции команды разделяет « | »"));
      return;
    }
  }
}

void Checker::Unknown(std::u16string_view keyword) {
  std::u16string text = u"неизвестная команда " + Quote(keyword);
  const std::size_t tab = keyword.find(u'\t');
  if (tab != std::u16string_view::npos && IsStatementKeyword(keyword.substr(0, tab)))
    text += u" (после команды нужен пробел, а не табуляция)";
  Warn(std::move(text));
}

void Checker::Room(std::u16string_view parameter, Flow& flow) {
  if (!parameter.empty() && roomIds_.insert(std::u16string(parameter)).second) {
    if (roomIds_.size() > static_cast<std::size_t>(kMaxSlot)) {
      Warn(u"комната " + Quote(parameter) + u" — " +
           Number(static_cast<long long>(roomIds_.size())) + u"-я: больше " + Number(kMaxSlot) +
           u" комнат не бывает, она не будет создана");
      flow.defMode = kDefNothing;
      flow.index = Flow::Index::Nothing;
      flow.owner.clear();
      return;
    }
  }
  rooms_.push_back({std::u16string(parameter), line_, Position(flow)});
  flow.defMode = kDefRoom;
  flow.index = Flow::Index::Room;
  flow.owner = u"r" + std::u16string(parameter);
}

void Checker::Item(std::u16string_view parameter, Flow& flow) {
  if (++itemCount_ > kMaxSlot) {
    Warn(u"предмет " + Quote(parameter) + u" — " + Number(itemCount_) + u"-й: больше " +
         Number(kMaxSlot) + u" предметов не бывает, он не будет создан");
    flow.defMode = kDefNothing;
    flow.index = Flow::Index::Nothing;
    flow.owner.clear();
    return;
  }
  items_.push_back({std::u16string(parameter), line_, Position(flow)});
  flow.defMode = kDefItem;
  flow.index = Flow::Index::Item;
  flow.owner = u"i" + Number(itemCount_);
}

std::optional<Descent> Checker::Function(std::u16string_view keyword, std::u16string_view parameter,
                                         int kind, Flow& flow) {
  if (kind != 0 && flow.defMode == kDefRoom) {
    Warn(std::u16string(keyword) +
         u" при описании комнаты: такие функции бывают только у предметов, функция не "
         u"добавится");
    return std::nullopt;
  }
  if (kind != 0 && flow.defMode == kDefNothing) {
    Warn(std::u16string(keyword) +
         u" вне описания предмета не добавит функцию, а сменит вид последней функции предмета "
         u"с номером DefIndex; поставьте перед ней item");
    return std::nullopt;
  }
  if (kind == 0 && flow.defMode == kDefNothing) {
    Warn(
        u"+func вне описания комнаты или предмета ничего не добавит: поставьте перед ней room "
        u"или item");
    return std::nullopt;
  }
  const std::size_t comma = parameter.find(u',');
  if (comma == std::u16string_view::npos) {
    Warn(std::u16string(keyword) +
         u": нет запятой между именами и телом функции, функция не добавится");
    return std::nullopt;
  }
  const std::u16string_view names = parameter.substr(0, comma);
  FunctionOwner owner = FunctionOwner::Unknown;
  if (flow.defMode == kDefRoom) owner = FunctionOwner::Room;
  if (flow.defMode == kDefItem) owner = FunctionOwner::Item;
  if (!flow.owner.empty()) {
    const int count = ++functionCounts_[flow.owner];
    if (count > kMaxFuncSlot) {
      Warn(u"функция " + Quote(names) + u" — " + Number(count) +
           (flow.owner[0] == u'r' ? u"-я у этой комнаты" : u"-я у этого предмета") + u": больше " +
           Number(kMaxFuncSlot) + u" функций не бывает, она не сохранится");
      return std::nullopt;
    }
  }
  Names(names, owner, flow.owner, kind);
  return Descent{parameter.substr(comma + 1), {}, false};
}

void Checker::Names(std::u16string_view names, FunctionOwner owner, const std::u16string& ownerKey,
                    int kind) {
  const auto count = std::count(names.begin(), names.end(), u';') + 1;
  if (count > kFuncNameSlots) {
    Warn(u"у функции " + Number(count) + u" имён, а можно не больше " + Number(kFuncNameSlots) +
         u": игра покажет ошибку и оставит только первые " + Number(kFuncNameSlots));
  }
  std::u16string_view rest = names;
  std::set<std::u16string> seen;
  for (int slot = 0; slot < kFuncNameSlots; ++slot) {
    const std::size_t semicolon = rest.find(u';');
    const std::u16string name(rest.substr(0, semicolon));
    if (!name.empty() && seen.insert(name).second) {
      functionNames_.push_back({name, line_, owner, slot});
      result_.functionNames.push_back({line_ + 1, owner, name});
      if (name.size() == 1 && name != u"#" &&
          !(owner == FunctionOwner::Room && IsMovementLetter(name))) {
        Warn(u"имя функции " + Quote(name) +
             u" из одной буквы: оно подойдёт к любой строке игрока, которая начинается с этой "
             u"буквы");
      }
      if (!ownerKey.empty()) {
        auto& known = ownedNames_[ownerKey];
        const auto found = known.find(name);
        // A carried-only and a here-only function may share a name: they never both run.
        if (found != known.end() && found->second.kind + kind != 3) {
          Warn(u"имя " + Quote(name) + u" уже есть у другой функции " +
               (ownerKey[0] == u'r' ? u"этой комнаты" : u"этого предмета") + u" (строка " +
               Number(found->second.line + 1) + u"): сработает последняя из них");
        }
        known[name] = {line_, kind};
      }
    }
    if (semicolon == std::u16string_view::npos) break;
    rest.remove_prefix(semicolon + 1);
  }
}

std::optional<Descent> Checker::GlobalFunction(std::u16string_view parameter) {
  const std::size_t comma = parameter.find(u',');
  if (comma == std::u16string_view::npos) {
    Warn(u"globalfunc: нет запятой между именем и телом функции, функция не добавится");
    return std::nullopt;
  }
  const std::u16string name(parameter.substr(0, comma));
  if (++globalCount_ > kMaxGlobalSlot) {
    Warn(u"глобальная функция " + Quote(name) + u" — " + Number(globalCount_) + u"-я: больше " +
         Number(kMaxGlobalSlot) + u" глобальных функций не бывает, она не сохранится");
    return std::nullopt;
  }
  if (const auto found = globalNames_.find(name); found != globalNames_.end()) {
    Warn(u"глобальная функция " + Quote(name) + u" уже есть (строка " + Number(found->second + 1) +
         u"): сработает последняя из них");
  }
  globalNames_[name] = line_;
  if (!name.empty()) {
    functionNames_.push_back({name, line_, FunctionOwner::Global, 0});
    result_.functionNames.push_back({line_ + 1, FunctionOwner::Global, name});
    if (name.size() == 1) {
      Warn(u"имя функции " + Quote(name) +
           u" из одной буквы: оно подойдёт к любой строке игрока, которая начинается с этой "
           u"буквы");
    }
  }
  return Descent{parameter.substr(comma + 1), {}, false};
}

void Checker::Flag(std::u16string_view keyword, std::u16string_view parameter) {
  if (parameter == u"1" || parameter == u"0") return;
  std::u16string text = std::u16string(keyword) + u": параметр должен быть 1 или 0, а здесь " +
                        (parameter.empty() ? std::u16string(u"его нет") : Quote(parameter));
  const std::u16string trimmed = Trim(parameter);
  if (trimmed == u"1" || trimmed == u"0") text += u" (лишние пробелы)";
  if (keyword == u"lie") text += u"; игра молча ничего не изменит";
  Warn(std::move(text));
}

void Checker::RoomAddress(std::u16string_view keyword, const Flow& flow) {
  if (flow.index == Flow::Index::Item) {
    Warn(std::u16string(keyword) +
         u" при описании предмета относится к комнате с тем же номером, что у предмета; "
         u"поставьте перед ней room");
  } else if (flow.index == Flow::Index::Nothing) {
    Warn(std::u16string(keyword) +
         u" вне описания комнаты относится к пустой комнате 0; поставьте перед ней room");
  }
}

void Checker::ItemAddress(std::u16string_view keyword, const Flow& flow) {
  if (flow.index == Flow::Index::Room) {
    Warn(std::u16string(keyword) +
         u" при описании комнаты относится к предмету с тем же номером, что у комнаты; "
         u"поставьте перед ней item");
  } else if (flow.index == Flow::Index::Nothing) {
    Warn(std::u16string(keyword) +
         u" вне описания предмета относится к пустому предмету 0; поставьте перед ней item");
  }
}

void Checker::LookWord(std::u16string_view parameter, const Flow& flow) {
  if (flow.topPart) {
    result_.lookWord = parameter;
    result_.setsLookWord = true;
  }
  if (parameter.empty()) {
    Warn(
        u"setlooktext без слова: осматриваться можно будет только строкой, которая "
        u"начинается с пробела");
  } else if (parameter.find(u' ') != std::u16string_view::npos) {
    Warn(u"слово осмотра " + Quote(parameter) +
         u" с пробелом: игрок не сможет его набрать, игра сравнивает его с первым словом строки");
  } else if (HasCapital(parameter)) {
    Warn(u"слово осмотра " + Quote(parameter) +
         u" с заглавными буквами: игрок не сможет его набрать, слова игрока приводятся к "
         u"строчным");
  }
}

void Checker::Set(std::u16string_view parameter) {
  const std::size_t eq = parameter.find(u'=');
  if (eq == std::u16string_view::npos) {
    Warn(u"в set нет знака =: команда ничего не изменит");
    return;
  }
  const std::u16string_view name = parameter.substr(0, eq);
  if (name.empty()) {
    Warn(u"в set нет имени переменной перед =");
  } else {
    Variable(name, true);
  }
  const std::u16string_view number = parameter.substr(eq + 1);
  if (const auto problem = NumberProblem(number)) {
    Warn(u"set: " + *problem);
    return;
  }
  const double value = ReadNumber(number);
  const auto whole = ToInt16HalfEven(value);
  if (!whole) {
    Warn(u"set: значение " + Quote(Trim(number)) + u" вне пределов от -32768 до 32767");
  } else if (*whole != value) {
    Warn(u"set: дробное значение " + Quote(Trim(number)) + u" станет " + Number(*whole));
  }
}

void Checker::Variable(std::u16string_view name, bool assigned) {
  const std::u16string key(name);
  if (Trim(name) != name) {
    Warn(u"имя переменной " + Quote(name) +
         u" начинается или кончается пробелом: это другая переменная, чем " + Quote(Trim(name)));
  }
  CountVariable(name);
  if (assigned)
    assigned_.insert(key);
  else
    tested_.emplace_back(key, line_);
}

// An empty name always finds a slot and is never created.
void Checker::CountVariable(std::u16string_view name) {
  const std::u16string key(name);
  if (!key.empty() && std::find(variables_.begin(), variables_.end(), key) == variables_.end()) {
    variables_.push_back(key);
    if (variables_.size() > static_cast<std::size_t>(kMaxSlot)) {
      Warn(u"переменная " + Quote(name) + u" — " +
           Number(static_cast<long long>(variables_.size())) + u"-я: больше " + Number(kMaxSlot) +
           u" переменных не бывает, она не будет создана");
    }
  }
}

std::optional<Descent> Checker::If(std::u16string_view parameter, const Flow& flow) {
  const std::size_t t = parameter.find(u"then");
  if (t == std::u16string_view::npos) {
    Warn(u"в if нет слова then: команда ничего не выполнит");
    return std::nullopt;
  }
  if (!StandsAlone(parameter, t, 4)) {
    Warn(u"первое «then» стоит внутри слова " + Quote(WordAround(parameter, t)) +
         u": условие и ветви разрежутся по нему");
  }
  const std::u16string_view condition = parameter.substr(0, t);
  std::u16string_view thenPart = From(parameter, t + 5);
  std::u16string_view elsePart;
  const std::size_t e = MemoFind(parameter, u"else", scans_[kScanElse]);
  if (e != std::u16string_view::npos) {
    if (!StandsAlone(parameter, e, 4)) {
      Warn(u"первое «else» стоит внутри слова " + Quote(WordAround(parameter, e)) +
           u": ветви разрежутся по нему");
    }
    elsePart = From(parameter, e + 5);
    const std::size_t k = MemoFind(thenPart, u"else", scans_[kScanElse]);
    if (k == std::u16string_view::npos) {
      Warn(u"в if слово else стоит раньше then: команда ничего не выполнит");
      return std::nullopt;
    }
    thenPart = thenPart.substr(0, k == 0 ? 0 : k - 1);
  }
  const auto parsed = ParseCondition(condition);
  if (!parsed) {
    Warn(u"в условии " + Quote(Trim(condition)) +
         u" нет знака сравнения (=, <>, >, <): if ничего не выполнит");
    return std::nullopt;
  }
  Condition c = *parsed;
  bool item = false;
  bool room = false;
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
  if (c.op == Op::Equals && (c.left.ends_with(u'>') || c.left.ends_with(u'<') ||
                             right.starts_with(u'>') || right.starts_with(u'<'))) {
    Warn(u"в условии " + Quote(Trim(condition)) +
         u" нет сравнения «больше или равно»: знак = сравнивает на равенство, а лишний знак "
         u"становится частью имени или числа");
  } else if (item) {
    UseItem(c.left, flow);
  } else if (room && c.op == Op::Equals) {
    UseRoom(c.right, flow, true);
    CountVariable(c.left);  // the game creates the variable all the same
  } else {
    Variable(c.left, false);
  }
  if (!(room && c.op == Op::Equals)) {
    if (const auto problem = NumberProblem(c.right)) Warn(u"if: справа в условии " + *problem);
  }
  return Descent{thenPart, elsePart, true};
}

void Checker::UseRoom(std::u16string_view id, const Flow& flow, bool dropsTrailingBlank) {
  // A room condition's right side ends with the blank before "then"; the Id is looked up
  // with it first and then without it.
  if (dropsTrailingBlank && id.ends_with(u' ')) id.remove_suffix(1);
  roomUses_.push_back({std::u16string(id), line_, Position(flow), false, dropsTrailingBlank});
}

void Checker::UseItem(std::u16string_view id, const Flow& flow, bool anyCase) {
  itemUses_.push_back({std::u16string(id), line_, Position(flow), anyCase, false});
}

void Checker::Resolve() {
  ResolveUses(roomUses_, rooms_, u"комната", u"room");
  ResolveUses(itemUses_, items_, u"предмет", u"item");
  ResolveGotos();
  ResolveRuns();
  ResolveVariables();
}

void Checker::ResolveUses(const std::vector<Use>& uses, const std::vector<Definition>& defs,
                          std::u16string_view what, std::u16string_view defining) {
  const bool feminine = what == u"комната";
  for (const Use& use : uses) {
    line_ = use.line;
    if (use.id.empty()) {
      Warn(std::u16string(feminine ? u"не названа комната" : u"не назван предмет") +
           u": у команды нет параметра");
      continue;
    }
    const auto equal = [&](const Definition& d) {
      if (d.id == use.id) return true;
      if (use.anyCase && ToLower(d.id) == ToLower(use.id)) return true;
      return use.dropsTrailingBlank && d.id == use.id + u" ";
    };
    const Definition* earliest = nullptr;
    bool earlier = false;
    for (const Definition& d : defs) {
      if (!equal(d)) continue;
      if (d.position < 0 || use.position < 0 || d.position < use.position) earlier = true;
      if (!earliest) earliest = &d;
    }
    if (earlier) continue;
    if (earliest) {
      Warn(std::u16string(what) + u" " + Quote(use.id) +
           (feminine ? u" создаётся только ниже" : u" создаётся только ниже") + u" (строка " +
           Number(earliest->line + 1) + u"): здесь " + (feminine ? u"её" : u"его") + u" ещё нет");
      continue;
    }
    std::u16string text = std::u16string(what) + u" " + Quote(use.id) +
                          (feminine ? u" нигде не определена" : u" нигде не определён") +
                          u" (нет строки " + std::u16string(defining) + u" " + Shown(use.id) + u")";
    for (const Definition& d : defs) {
      if (ToLower(d.id) == ToLower(use.id) || Trim(d.id) == Trim(use.id)) {
        text += u"; есть " + Quote(d.id) + u" (строка " + Number(d.line + 1) +
                u"), а заглавные и строчные буквы и пробелы различаются";
        break;
      }
    }
    Warn(std::move(text));
  }
}

void Checker::ResolveGotos() {
  for (const auto& [label, line] : gotos_) {
    if (labels_.contains(ToLower(label) + u":")) continue;
    line_ = line;
    std::u16string text = u"goto: нет строки-метки " + Quote(label + u":");
    const std::u16string wanted = ToLower(Trim(label));
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      std::u16string candidate = Trim(lines_[i]);
      if (!candidate.ends_with(u':')) continue;
      candidate.pop_back();
      if (ToLower(Trim(candidate)) == wanted) {
        text += u"; есть " + Quote(lines_[i]) + u" (строка " +
                Number(static_cast<long long>(i) + 1) +
                u"), но метка должна совпадать без лишних пробелов";
        break;
      }
    }
    Warn(std::move(text));
  }
}

void Checker::ResolveRuns() {
  for (const auto& [name, line] : runs_) {
    line_ = line;
    bool found = false;
    std::optional<FunctionName> elsewhere;
    for (const FunctionName& f : functionNames_) {
      if (f.name != name) continue;
      const bool room = f.owner == FunctionOwner::Room || f.owner == FunctionOwner::Unknown;
      if (room && f.slot < 3) found = true;
      if (!elsewhere) elsewhere = f;
    }
    if (found) continue;
    std::u16string text =
        u"run: ни у одной комнаты нет функции, у которой одно из первых трёх "
        u"имён " +
        Quote(name);
    if (elsewhere) {
      text += u"; имя есть в строке " + Number(elsewhere->line + 1) +
              (elsewhere->owner == FunctionOwner::Room
                   ? u", но run ищет только среди первых трёх имён функции"
                   : u", но run ищет только функции комнаты, где стоит игрок");
    }
    Warn(std::move(text));
  }
  for (const auto& [name, line] : withdrawals_) {
    const bool known =
        std::any_of(functionNames_.begin(), functionNames_.end(),
                    [&name = name](const FunctionName& f) { return f.name == name; });
    if (known) continue;
    line_ = line;
    Warn(u"-func: ни у одной функции нет имени " + Quote(name));
  }
}

void Checker::ResolveVariables() {
  std::set<std::u16string> reported;
  for (const auto& [name, line] : tested_) {
    if (assigned_.contains(name) || !reported.insert(name).second) continue;
    line_ = line;
    std::u16string text = u"переменная " + Quote(name) +
                          u" нигде не получает значения командой set: в условии она всегда 0";
    for (const std::u16string& other : assigned_) {
      if (ToLower(Trim(other)) == ToLower(Trim(name))) {
        text += u"; есть " + Quote(other) + u", а заглавные и строчные буквы и пробелы различаются";
        break;
      }
    }
    Warn(std::move(text));
  }
}

}  // namespace

CheckResult CheckScript(std::string_view bytes, std::u16string_view fileName) {
  CheckResult result;
  result.findings = CheckFileFormat(bytes, fileName);
  // A file in another form reads as garbled or joined lines: what else the checker would
  // say about it would mislead. Mend the form first.
  if (!result.findings.empty()) return result;
  std::size_t carriageReturns = 0;
  for (const char b : bytes)
    if (b == '\r') ++carriageReturns;
  std::vector<std::u16string> lines = SplitLines(bytes);
  result = Checker(std::move(lines)).Run();
  if (carriageReturns + 1 > static_cast<std::size_t>(kMaxLineCount)) {
    result.findings.push_back(
        {kMaxLineCount + 1, u"в файле больше " + Number(kMaxLineCount) +
                                u" строк: игра не загрузит эту строку и все следующие"});
  }
  return result;
}

}  // namespace talewisp
