// The explorer's game: a line played and taken back, or kept and taken back up, leaves the
// world and its hash as they were, and the hash it keeps by the slots touched is the world's.
#include "workbench/backtracking_game.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/world_hash.h"
#include "harness.h"

namespace talewisp::testing {
namespace {

using workbench::BacktrackingGame;

const std::initializer_list<std::u16string_view> kGame = {
    u"item Ключ",
    u"+title ключ",
    u"pickable",
    u"+func_loc взять ключ,pickup Ключ | pn Взят.",
    u"done",
    u"room двор",
    u"+text Двор.",
    u"+item Ключ",
    u"+func с,if #Ключ=1 then setroom сад else pn Заперто.",
    u"+func сломать дверь,-func с | pn Сломано.",
    u"done",
    u"room сад",
    u"+text Сад.",
    u"+func ю,setroom двор",
    u"done",
    u"globalfunc считать,if шаги=0 then set шаги=1 else set шаги=0",
    u"globalfunc научиться,globalfunc петь,pn Ля.",
    u"setroom двор",
    u"wait",
};

TEST(BacktrackingGame, WhatIsTakenBackLeavesTheWorldAndItsHashAsTheyWere) {
  auto script = std::make_shared<const std::string>(Cp1251(Script(kGame)));
  BacktrackingGame game(script, nullptr);
  const World start = game.world();
  const WorldHash startHash = game.Hash();
  EXPECT_EQ(startHash, HashWorld(start));
  // Each line tried from the start: its hash is the world's after it, and taking it back
  // leaves the start whole.
  for (const std::u16string_view line :
       {u"с", u"взять ключ", u"сломать дверь", u"считать", u"научиться", u"осм", u"ю"}) {
    game.Play(line);
    EXPECT_EQ(game.HashAfter(), HashWorld(game.world())) << Cp1251(line);
    game.Back();
    EXPECT_TRUE(game.world() == start) << Cp1251(line);
    EXPECT_EQ(game.Hash(), startHash) << Cp1251(line);
  }
  // A path kept step by step, each step's hash the world's, then taken back up.
  std::vector<World> worlds = {start};
  std::vector<WorldHash> hashes = {startHash};
  for (const std::u16string_view line : {u"взять ключ", u"научиться", u"с", u"считать", u"петь"}) {
    game.Play(line);
    game.Keep();
    EXPECT_EQ(game.Hash(), HashWorld(game.world())) << Cp1251(line);
    worlds.push_back(game.world());
    hashes.push_back(game.Hash());
  }
  EXPECT_EQ(game.world().Rooms[game.world().CurRoom].Id, u"сад");
  EXPECT_EQ(game.Steps(), 5U);
  while (game.Steps() > 0) {
    game.Up();
    EXPECT_TRUE(game.world() == worlds[game.Steps()]) << game.Steps();
    EXPECT_EQ(game.Hash(), hashes[game.Steps()]) << game.Steps();
  }
  // The item names' index follows the items taken back: the key answers again.
  game.Play(u"взять ключ");
  EXPECT_EQ(game.world().Inventory[1], kTrue);
  game.Back();
  EXPECT_EQ(game.world().Inventory[1], kFalse);
}

}  // namespace
}  // namespace talewisp::testing
