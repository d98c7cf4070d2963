#include <gtest/gtest.h>

#include <string>

#include "ui/TextureCache.h"

using ui::TextureCache;
using ui::TextureEntry;

namespace {
TextureEntry Sized(int w, int h) {
    TextureEntry e;
    e.w = w;
    e.h = h;
    return e;
}
}  // namespace

TEST(TextureCacheTest, TheLeastRecentlyDrawnGoFirstOnceTheBytesPassTheBudget) {
    TextureCache cache;
    cache.SetBudget(3 * 100 * 100 * 4);
    cache.Insert("a", Sized(100, 100), 1);
    cache.Insert("b", Sized(100, 100), 2);
    cache.Insert("c", Sized(100, 100), 3);
    cache.Trim(3);
    EXPECT_EQ(cache.Count(), 3u) << "at the budget nothing goes";
    // a is drawn again: b is now the oldest.
    ASSERT_NE(cache.Find("a", 4), nullptr);
    cache.Insert("d", Sized(100, 100), 4);
    cache.Trim(4);
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.Find("b", 5), nullptr);
    EXPECT_NE(cache.Find("a", 5), nullptr);
    EXPECT_EQ(cache.Bytes(), size_t{3} * 100 * 100 * 4);
    // A big one pushes out as many old ones as it takes.
    cache.Insert("big", Sized(200, 100), 6);
    cache.Trim(6);
    EXPECT_LE(cache.Bytes(), cache.Budget());
    EXPECT_NE(cache.Find("big", 7), nullptr);
}

TEST(TextureCacheTest, WhatTheFrameDrewStaysEvenAboveTheBudget) {
    TextureCache cache;
    cache.SetBudget(100 * 100 * 4);
    for (int i = 0; i < 5; ++i) cache.Insert("k" + std::to_string(i), Sized(100, 100), 9);
    cache.Trim(9);
    EXPECT_EQ(cache.Count(), 5u) << "a screen that needs more than the budget still shows whole";
    // The next frame draws only two of them: the rest go.
    cache.Find("k1", 10);
    cache.Find("k3", 10);
    cache.Trim(10);
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_GE(cache.Bytes(), cache.Budget());
    // Replacing a key counts its bytes once; clearing forgets them all.
    cache.Insert("k1", Sized(10, 10), 11);
    EXPECT_EQ(cache.Bytes(), size_t{10} * 10 * 4 + 100 * 100 * 4);
    cache.Clear();
    EXPECT_EQ(cache.Bytes(), 0u);
    EXPECT_EQ(cache.Count(), 0u);
}
