/*
 * Loads one room, checks its opening text, then types a command and checks echo and answer.
 */
#include "harness.h"

namespace talewisp::testing {
namespace {

TEST(Smoke, OpeningTextAndACommand) {
  Harness h;
  h.Load({u"room hall", u"+text Зал.", u"done", u"setroom hall", u"wait"});
  EXPECT_EQ(h.window.output, u"Зал.\r\n\r\n");
  EXPECT_EQ(h.Answer(u"осм"), u"\r\n>осм\r\nЗал.\r\n");
}

}  // namespace
}  // namespace talewisp::testing
