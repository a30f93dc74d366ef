// One test that passes and one that skips.
#include <gtest/gtest.h>

TEST(Skipping, Passes) { EXPECT_EQ(1 + 1, 2); }

TEST(Skipping, Skips) { GTEST_SKIP() << "what this test needs is missing"; }
