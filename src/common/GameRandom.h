#pragma once

#include <array>
#include <cstdint>

// The one random source of the rules. Every draw of a search, a fight or a hunt goes through
// here, so a seed makes a whole game reproducible (tests, the simulator, `--seed`).
class GameRandom {
public:
    // Restarts the sequence; the same seed gives the same draws on every platform.
    static void SetSeed(uint64_t seed);
    // Back to the sequence a fresh process starts with (no seed given).
    static void RestoreStartState();

    // The whole state of the source, so a saved game goes on drawing what it would have drawn.
    using State = std::array<uint64_t, 4>;
    static State GetState();
    // An all-zero state would draw zeros for ever: it is refused (false, nothing changes).
    static bool SetState(const State& state);
    // A draw of the whole 64 bits (a new journal's seed).
    static uint64_t NextWord() { return Next(); }
    // The seed last set, while nothing has been drawn since: a new journal then takes it as its
    // own, so a seeded run (`--seed`, a test) plays the world it always played.
    static bool Untouched(uint64_t& seed);
    // The seed just set is a journal's own: the next new journal draws a seed of its own.
    static void ForgetSeed();

    // A whole number in [minInclusive, maxExclusive). Equal bounds (or a reversed range)
    // give minInclusive, so a count range like (2, 2) means exactly 2.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);

    // A whole number in [minInclusive, maxInclusive].
    static int32_t RangeInclusive(int32_t minInclusive, int32_t maxInclusive);

private:
    static uint64_t Next();
};
