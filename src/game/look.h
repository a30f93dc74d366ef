#pragma once
#include <string>
#include <string_view>

#include "game/game.h"

namespace talewisp {

// What looking shows of a dark room instead of its description.
inline constexpr std::u16string_view kDarkRoomText = u"Ну и темень! Ничего не видно!";

// The object phrase of the player's line: its words after the first (Words(2..WordCount)),
// joined by single blanks. Looking at items and the matching of item functions read it.
std::u16string ObjectPhrase(const World& w);
// The phrase names an item when it begins with the item's whole name. An empty name begins
// every phrase: looking shows such an item, while the matching counts only items with a name.
inline bool PhraseNamesItem(std::u16string_view phrase, std::u16string_view name) {
  return phrase.starts_with(name);
}

// Describes the player's room (empty `parameter`) or the items named by Words(2..WordCount).
void DescribeRoomOrItems(Game& g, std::u16string_view parameter);

}  // namespace talewisp
