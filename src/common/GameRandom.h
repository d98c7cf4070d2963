#pragma once

#include <cstdint>

// The one random source of the rules. Every draw of a search, a fight or a hunt goes through
// here, so a seed makes a whole game reproducible (tests, the simulator, `--seed`).
class GameRandom {
public:
    // Restarts the sequence; the same seed gives the same draws on every platform.
    static void SetSeed(uint64_t seed);
    // Back to the sequence a fresh process starts with (no seed given).
    static void RestoreStartState();

    // A whole number in [minInclusive, maxExclusive). Equal bounds (or a reversed range)
    // give minInclusive, so a count range like (2, 2) means exactly 2.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);

    // A whole number in [minInclusive, maxInclusive].
    static int32_t RangeInclusive(int32_t minInclusive, int32_t maxInclusive);

private:
    static uint64_t Next();
};
