#include "console/matching.h"

#include <string>

#include "game/output.h"
#include "script/sequences.h"
#include "text/case_fold.h"

namespace talewisp {
namespace {

// A name matches when it is not empty and the raw line begins with it.
bool Matches(std::u16string_view line, std::u16string_view name) {
  return !name.empty() && line.starts_with(name);
}

// One-letter directions are reached through the movement words only.
bool IsDirectionLetter(std::u16string_view name) {
  return name == u"с" || name == u"ю" || name == u"з" || name == u"в";
}

std::u16string ExpandName(std::u16string_view name, std::u16string_view itemName) {
  std::u16string expanded;
  for (const char16_t c : name) {
    if (c == u'#')
      expanded += itemName;
    else
      expanded += c;
  }
  return expanded;
}

struct Marks {
  bool roomMatched = false;
  bool itemMatched = false;
  bool carryNeeded = false;
  bool carryForbidden = false;
  bool itemNamed = false;
};

std::u16string ObjectPhrase(const World& w) {
  std::u16string phrase;
  for (int k = 2; k <= w.WordCount && k <= kMaxWordSlot; ++k) {
    if (k > 2) phrase += u' ';
    phrase += w.Words[k];
  }
  return phrase;
}

void MatchItems(const World& w, std::u16string& body, Marks& marks) {
  const std::u16string phrase = ObjectPhrase(w);
  const Room& room = w.Rooms[w.CurRoom];
  for (int i = 0; i <= kMaxSlot; ++i) {
    const Item& item = w.Items[i];
    if (!item.Name.empty() && phrase.starts_with(item.Name)) marks.itemNamed = true;
    const bool here = room.ItemHere[i] == kTrue;
    const bool carried = w.Inventory[i] == kTrue;
    for (int j = 0; j <= kMaxFuncSlot; ++j) {
      const FuncKind kind = item.FuncType[j];
      for (const auto& name : item.FuncNames[j]) {
        if (name.empty() || !Matches(w.InputLine, ExpandName(name, item.Name))) continue;
        if (kind != FuncKind::Carried && here) {
          body = item.FuncTargets[j];
          marks.itemMatched = true;
          continue;
        }
        if (kind != FuncKind::Here && carried) {
          body = item.FuncTargets[j];
          marks.itemMatched = true;
        }
        if (kind == FuncKind::Carried && here) marks.carryNeeded = true;
        if (kind == FuncKind::Here && carried) marks.carryForbidden = true;
      }
    }
  }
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
  AddText(g, text);
  Enter(g);
}

}  // namespace

void MatchFunctions(Game& g, bool knownVerb) {
  const World& w = g.world;
  std::u16string body;
  Marks marks;
  for (int i = 0; i <= kMaxGlobalSlot; ++i)  // the highest matching slot wins
    if (Matches(w.InputLine, w.GFuncNames[i])) body = w.GFuncBodies[i];
  if (body.empty()) {
    const Room& room = w.Rooms[w.CurRoom];
    for (int j = 0; j <= kMaxFuncSlot; ++j) {
      for (const auto& name : room.FuncNames[j]) {
        if (IsDirectionLetter(name) || !Matches(w.InputLine, name)) continue;
        marks.roomMatched = true;
        body = room.FuncTargets[j];
      }
    }
  }
  if (body.empty()) MatchItems(w, body, marks);
  if (marks.roomMatched || !body.empty())
    FuncCom(g, body);
  else
    Refuse(g, marks, knownVerb);
}

}  // namespace talewisp
