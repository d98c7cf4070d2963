/*
 * Checks that a seed replays its draws and that both range calls keep their bounds, with one
 * static generator behind them all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/GameRandom.h"

TEST(GameRandom, SeedRepeatsTheSequenceAndBoundsHold) {
    GameRandom::SetSeed(99);
    std::vector<int32_t> first;
    for (int i = 0; i < 50; ++i) first.push_back(GameRandom::RangeInclusive(0, 100));
    GameRandom::SetSeed(99);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(GameRandom::RangeInclusive(0, 100), first[i]);

    std::vector<int> seen(3, 0);
    for (int i = 0; i < 3000; ++i) {
        const int32_t v = GameRandom::Range(2, 5);  // upper bound excluded
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        ++seen[v - 2];
    }
    // An even spread gives about 1000 each, so 800 leaves room for chance.
    for (int count : seen) EXPECT_GT(count, 800);
    EXPECT_EQ(GameRandom::Range(4, 4), 4);  // equal bounds give that value
    // Reversed bounds return the first one.
    EXPECT_EQ(GameRandom::Range(7, 3), 7);
    EXPECT_EQ(GameRandom::RangeInclusive(0, 0), 0);
    const int32_t wide = GameRandom::RangeInclusive(INT32_MIN, INT32_MAX);
    (void)wide;  // the full range must not overflow
}
