/*
 * Answers a look by printing either the current room or the items, carried or lying there, that
 * the typed words name. The parameter's text only picks the branch; the names are matched against
 * the world's Words, which must already hold the line.
 */
#include "game/look.h"

#include <array>

#include "game/command_words.h"
#include "game/output.h"

namespace talewisp {
namespace {

void DescribeRoom(Game& g) {
  const World& w = g.world;
  const Room& room = w.Rooms[w.CurRoom];
  // Returning here hides the exits as well as the items.
  if (room.Dark == kTrue) {
    AddText(g, kDarkRoomText);
    return;
  }
  if (!room.Text.empty()) {
    AddLine(g, room.Text);
  }
  for (int i = 0; i <= kMaxSlot; ++i) {
    if (room.ItemHere[i] == kTrue) {
      AddLine(g, w.Items[i].DownText);
    }
  }
  if (w.ShowExits != kTrue) return;
  Enter(g);
  AddText(g, u"Выходы: ");
  bool any = false;
  for (const auto& names : room.FuncNames) {
    for (const auto& name : names) {
      if (!IsExitName(name)) continue;
      if (any) AddText(g, u",");
      AddText(g, name);
      any = true;
    }
  }
  if (!any) AddText(g, u"нет");
  Enter(g);
}

void DescribeItems(Game& g) {
  const World& w = g.world;
  const Room& room = w.Rooms[w.CurRoom];
  if (room.Dark == kTrue) {
    AddText(g, u"Слишком темно!");
    return;
  }
  const std::u16string phrase = ObjectPhrase(w);
  bool shown = false;
  for (int i = 0; i <= kMaxSlot; ++i) {
    const Item& item = w.Items[i];
    // No word boundary is checked, so "ключи" also shows an item named "ключ", and each fitting
    // item is printed.
    if (PhraseNamesItem(phrase, item.Name) &&
        (w.Inventory[i] == kTrue || room.ItemHere[i] == kTrue)) {
      AddLine(g, item.Text);
      shown = true;
    }
  }
  if (!shown) {
    AddLine(g, u"Я не помню такого предмета.");
  }
}

}  // namespace

std::u16string ObjectPhrase(const World& w) {
  std::u16string phrase;
  // With WordCount below 2 the phrase stays empty; the second bound stops a larger count from
  // reading past the last word slot.
  for (int k = 2; k <= w.WordCount && k <= kMaxWordSlot; ++k) {
    if (k > 2) phrase += u' ';
    phrase += w.Words[k];
  }
  return phrase;
}

void DescribeRoomOrItems(Game& g, std::u16string_view parameter) {
  if (parameter.empty())
    DescribeRoom(g);
  else
    DescribeItems(g);
}

}  // namespace talewisp
