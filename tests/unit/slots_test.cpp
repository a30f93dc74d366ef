// The search by Id or name: the last equal slot up to the bound wins.
#include "world/slots.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "text/utf8.h"

namespace talewisp::testing {
namespace {

struct Slot {
  std::u16string Id;
  std::u16string Name;
};

// Slots 0..5; slot 0 and slot 5 were never given out.
const std::array<Slot, 6> kTable = {
    {{u"", u""}, {u"hall", u"a"}, {u"cave", u"b"}, {u"hall", u"b"}, {u"Hall", u"c"}, {u"", u""}}};

TEST(Slots, TheLastEqualSlotUpToTheBoundWins) {
  struct Case {
    std::u16string_view id;
    int lastSlot;
    std::optional<int> found;
  };
  for (const Case& c : {
           Case{u"hall", 5, 3},
           Case{u"hall", 2, 1},             // slot 3 lies beyond the bound
           Case{u"hall", 0, std::nullopt},  // only slot 0 is searched
           Case{u"cave", 5, 2},
           Case{u"Hall", 5, 4},              // case counts
           Case{u"hal", 5, std::nullopt},    // the whole Id, not a prefix
           Case{u"hall ", 5, std::nullopt},  // nor with a blank
           Case{u"", 5, 5},                  // an empty Id finds the last slot not given out
           Case{u"", 4, 0},
           Case{u"hall", 1000, 3},  // a bound beyond the table stops at its last slot
           Case{u"hall", -1, std::nullopt},
       }) {
    SCOPED_TRACE(Utf16ToUtf8(c.id) + " up to " + std::to_string(c.lastSlot));
    EXPECT_EQ(LastSlotWithId(kTable, c.id, c.lastSlot), c.found);
  }
}

TEST(Slots, AnyFieldCanBeTheKey) {
  EXPECT_EQ(LastSlotWith(kTable, &Slot::Name, u"b"), 3);
  EXPECT_EQ(LastSlotWith(kTable, &Slot::Name, u"b", 2), 2);
  EXPECT_EQ(LastSlotWith(kTable, &Slot::Name, u"d"), std::nullopt);
}

}  // namespace
}  // namespace talewisp::testing
