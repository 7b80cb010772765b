/*
 * Checks the generator's contract: integer ranges leave out their maximum, float ranges admit both
 * ends, and equal seeds give equal sequences. The seeds are fixed, so a run repeats exactly.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace tb {
namespace {

TEST(Random, IntegerRangeExcludesItsMaximumAndReachesEveryValue) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = random.Range(0, 50);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 50);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 50u);
    // An empty range gives its minimum, and a range one wide has no other value to give.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(-3, -2), -3);
}

TEST(Random, FloatRangeStaysWithinItsInclusiveEnds) {
    Random random(7);
    for (int i = 0; i < 2000; ++i) {
        float v = random.Range(0.5f, 0.75f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 0.75f);
    }
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 10; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace tb
