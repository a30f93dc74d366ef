#include "console/matching.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/command_words.h"
#include "game/look.h"
#include "game/output.h"
#include "script/operands.h"
#include "script/sequences.h"
#include "text/case_fold.h"

namespace talewisp {
namespace {

// A name matches when it is not empty and the raw line begins with it.
bool Matches(std::u16string_view line, std::u16string_view name) {
  return !name.empty() && line.starts_with(name);
}

// Where an item's name stands in the typed line. A long name is looked for once in the whole
// line (Knuth-Morris-Pratt), so that names of many "#" cost no more than the line is long.
class NameInLine {
 public:
  NameInLine(std::u16string_view line, std::u16string_view name) : line_(line), name_(name) {}

  // The name stands in the line at `at`.
  bool At(std::size_t at) {
    if (name_.size() <= kShort || at + name_.size() > line_.size())
      return line_.substr(at, name_.size()) == name_;
    if (starts_.empty()) FindAll();
    return starts_[at];
  }

 private:
  static constexpr std::size_t kShort = 16;

  void FindAll() {
    std::vector<std::size_t> border(name_.size(), 0);
    for (std::size_t i = 1, k = 0; i < name_.size(); ++i) {
      while (k > 0 && name_[i] != name_[k]) k = border[k - 1];
      if (name_[i] == name_[k]) ++k;
      border[i] = k;
    }
    starts_.assign(line_.size() + 1, false);
    for (std::size_t i = 0, k = 0; i < line_.size(); ++i) {
      while (k > 0 && line_[i] != name_[k]) k = border[k - 1];
      if (line_[i] == name_[k]) ++k;
      if (k == name_.size()) {
        starts_[i + 1 - k] = true;
        k = border[k - 1];
      }
    }
  }

  std::u16string_view line_;
  std::u16string_view name_;
  std::vector<bool> starts_;
};

// Whether `line` from `from` on begins with ExpandItemName(name, the item's name), and the
// length of that expansion. Compared in place: nothing is built, and the first difference
// ends it.
std::optional<std::size_t> ExpandedPrefix(std::u16string_view line, std::size_t from,
                                          std::u16string_view name, std::size_t itemNameSize,
                                          NameInLine& itemName) {
  std::size_t at = from;
  for (const char16_t c : name) {
    if (c == u'#') {
      if (!itemName.At(at)) return std::nullopt;
      at += itemNameSize;
    } else {
      if (at >= line.size() || line[at] != c) return std::nullopt;
      ++at;
    }
  }
  return at - from;
}

struct Marks {
  bool roomMatched = false;
  bool itemMatched = false;
  bool carryNeeded = false;
  bool carryForbidden = false;
  bool itemNamed = false;
};

// Every item slot, and in each every name of every function slot, in rising order; the last
// accepted match wins and the marks only accumulate. Only the names whose part before the
// first "#" the line begins with can match, so only those are expanded and tested.
void MatchItems(Game& g, std::u16string& body, Marks& marks, FunctionChoice& choice) {
  const World& w = g.world;
  const std::u16string phrase = ObjectPhrase(w);
  for (const Item& item : w.Items)
    if (!item.Name.empty() && PhraseNamesItem(phrase, item.Name)) marks.itemNamed = true;
  if (!g.itemNames) g.itemNames.emplace(w);
  const Room& room = w.Rooms[w.CurRoom];
  const std::u16string_view line = w.InputLine;
  std::vector<NameInLine> names;  // each item's name in the line
  names.reserve(w.Items.size());
  for (const Item& item : w.Items) names.emplace_back(line, item.Name);
  int chosen = -1;  // the visiting order of the last accepted match
  const std::u16string* chosenBody = nullptr;
  ItemNameCell chosenCell;
  g.itemNames->ForEachCandidate(line, [&](const ItemNameCell& cell, std::size_t fixed) {
    const Item& item = w.Items[cell.item];
    const std::u16string_view name = item.FuncNames[cell.func][cell.name];
    // The line begins with the fixed part; the rest begins with "#" (or is empty). An
    // expansion that comes out empty matches nothing.
    if (name.size() < fixed) return;
    const auto rest =
        ExpandedPrefix(line, fixed, name.substr(fixed), item.Name.size(), names[cell.item]);
    if (!rest || fixed + *rest == 0) return;
    const FuncKind kind = item.FuncType[cell.func];
    const bool here = room.ItemHere[cell.item] == kTrue;
    const bool carried = w.Inventory[cell.item] == kTrue;
    const auto accept = [&] {
      marks.itemMatched = true;
      if (cell.Order() > chosen) {
        chosen = cell.Order();
        chosenBody = &item.FuncBodies[cell.func];
        chosenCell = cell;
      }
    };
    if (kind != FuncKind::Carried && here) {
      accept();
      return;
    }
    if (kind != FuncKind::Here && carried) accept();
    if (kind == FuncKind::Carried && here) marks.carryNeeded = true;
    if (kind == FuncKind::Here && carried) marks.carryForbidden = true;
  });
  if (chosenBody == nullptr) return;
  body = *chosenBody;
  choice = {FunctionChoice::Level::Item, chosenCell.item, chosenCell.func};
}

void Refuse(Game& g, const Marks& marks, bool knownVerb) {
  const World& w = g.world;
  const std::u16string& verb = w.Words[1];
  std::u16string text;
  if (marks.carryNeeded) {
    text = u"Это нельзя сделать, пока предмет не будет у вас.";
  } else if (marks.carryForbidden) {
    text = u"Это нельзя сделать с предметом, пока вы его несёте.";
  } else if (!knownVerb) {
    text = u"Я не знаю слова ''" + verb + u"''!";
  } else if (!marks.itemMatched && marks.itemNamed) {
    if (verb == u"съесть")
      text = u"Это выглядит неапетитно";
    else if (verb == u"убить")
      text = u"Это неубиваемо!";
    else if (verb == u"использовать")
      text = u"Что-то я не понимаю, как это использовать...";
    else
      text = u"Это нельзя " + verb + u"!";
  } else if (w.WordCount > 1) {
    text = u"Я не помню такого предмета.";
  } else {
    text = verb;
    if (!text.empty()) text[0] = ToUpperChar(text[0]);
    text += u" что?";
  }
  AddLine(g, text);
}

// The three levels in their order: what answers, its body and the marks for a refusal.
struct Answer {
  std::u16string body;
  Marks marks;
  FunctionChoice choice;
};

Answer Choose(Game& g) {
  const World& w = g.world;
  Answer a;
  for (int i = 0; i <= kMaxGlobalSlot; ++i) {  // the highest matching slot wins
    if (!Matches(w.InputLine, w.GFuncNames[i])) continue;
    a.body = w.GFuncBodies[i];
    a.choice = {FunctionChoice::Level::Global, 0, i};
  }
  if (a.body.empty()) {
    a.choice = {};
    const Room& room = w.Rooms[w.CurRoom];
    for (int j = 0; j <= kMaxFuncSlot; ++j) {
      for (const auto& name : room.FuncNames[j]) {
        if (IsDirectionLetter(name) || !Matches(w.InputLine, name)) continue;
        a.marks.roomMatched = true;
        a.body = room.FuncBodies[j];
        a.choice = {FunctionChoice::Level::Room, w.CurRoom, j};
      }
    }
  }
  if (a.body.empty()) MatchItems(g, a.body, a.marks, a.choice);
  if (!a.marks.roomMatched && a.body.empty()) a.choice = {};
  return a;
}

}  // namespace

FunctionChoice ChooseFunction(Game& g) { return Choose(g).choice; }

void MatchFunctions(Game& g, bool knownVerb) {
  const Answer a = Choose(g);
  if (a.marks.roomMatched || !a.body.empty())
    RunFunctionBody(g, a.body, a.choice);
  else
    Refuse(g, a.marks, knownVerb);
}

namespace {

// Calls `add` with each name the matching can reach in `w` as it stands.
template <typename Add>
void ForEachReachableName(const World& w, Add add) {
  for (const auto& name : w.GFuncNames) add(name);
  const Room& room = w.Rooms[w.CurRoom];
  for (const auto& names : room.FuncNames)
    for (const auto& name : names)
      if (!IsDirectionLetter(name)) add(name);
  for (std::size_t i = 0; i < w.Items.size(); ++i) {
    const Item& item = w.Items[i];
    const bool here = room.ItemHere[i] == kTrue;
    const bool carried = w.Inventory[i] == kTrue;
    for (int f = 0; f <= kMaxFuncSlot; ++f) {
      const FuncKind kind = item.FuncType[f];
      const bool allowed =
          (kind != FuncKind::Carried && here) || (kind != FuncKind::Here && carried);
      if (!allowed) continue;
      for (const auto& name : item.FuncNames[f]) add(ExpandItemName(name, item.Name));
    }
  }
}

}  // namespace

std::vector<std::u16string> FunctionLines(const World& w) {
  std::vector<std::u16string> lines;
  std::unordered_set<std::u16string> seen;
  ForEachReachableName(w, [&](std::u16string line) {
    if (line.empty()) return;
    const std::u16string_view first = std::u16string_view(line).substr(0, line.find(u' '));
    if (TakenBeforeMatching(ToLower(first), w.LookWord)) return;
    if (seen.insert(line).second) lines.push_back(std::move(line));
  });
  return lines;
}

std::vector<std::pair<std::u16string, std::u16string>> ShadowedFunctionLines(const World& w) {
  std::vector<std::pair<std::u16string, std::u16string>> lines;
  std::unordered_set<std::u16string> seen;
  ForEachReachableName(w, [&](std::u16string name) {
    if (name.empty() || name.find(u' ') != std::u16string::npos) return;
    if (!TakenBeforeMatching(ToLower(name), w.LookWord)) return;
    if (seen.insert(name).second) lines.emplace_back(name + u".", std::move(name));
  });
  return lines;
}

}  // namespace talewisp
