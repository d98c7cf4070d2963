/*
 * Draws whole numbers from four 64-bit state words shared by the whole process. SetSeed(),
 * SetState() and RestoreStartState() replace the words and Next() advances them once per draw, so
 * results depend on the order of calls. A flag beside them tells whether the last seed is still
 * unused: seeding sets it, while drawing, restoring or forgetting clears it.
 */
#include "common/GameRandom.h"

#include <algorithm>
#include <iterator>

namespace {

// splitmix64 seeds xoshiro256**; both are fully specified, unlike the standard library's
// distributions, so the draws do not depend on the compiler.
constexpr uint64_t kStartState[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                                     0x2545F4914F6CDD1Dull};
uint64_t s_State[4] = {kStartState[0], kStartState[1], kStartState[2], kStartState[3]};
uint64_t s_LastSeed = 0;
bool s_Untouched = false;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void GameRandom::RestoreStartState() {
    std::copy(std::begin(kStartState), std::end(kStartState), std::begin(s_State));
    s_Untouched = false;
}

GameRandom::State GameRandom::GetState() {
    return {s_State[0], s_State[1], s_State[2], s_State[3]};
}

bool GameRandom::SetState(const State& state) {
    if ((state[0] | state[1] | state[2] | state[3]) == 0) return false;
    std::copy(state.begin(), state.end(), std::begin(s_State));
    s_Untouched = false;
    return true;
}

bool GameRandom::Untouched(uint64_t& seed) {
    // `seed` keeps the caller's value when the answer is false.
    if (s_Untouched) seed = s_LastSeed;
    return s_Untouched;
}

void GameRandom::ForgetSeed() {
    s_Untouched = false;
}

void GameRandom::SetSeed(uint64_t seed) {
    s_LastSeed = seed;
    s_Untouched = true;
    // SplitMix() advances `seed` through its reference, so each word comes out different;
    // s_LastSeed therefore has to be stored before this loop.
    for (auto& word : s_State) word = SplitMix(seed);
}

uint64_t GameRandom::Next() {
    s_Untouched = false;
    const uint64_t result = Rotl(s_State[1] * 5, 7) * 9;
    const uint64_t t = s_State[1] << 17;
    s_State[2] ^= s_State[0];
    s_State[3] ^= s_State[1];
    s_State[1] ^= s_State[2];
    s_State[0] ^= s_State[3];
    s_State[2] ^= t;
    s_State[3] = Rotl(s_State[3], 45);
    return result;
}

int32_t GameRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return RangeInclusive(minInclusive, maxExclusive - 1);
}

int32_t GameRandom::RangeInclusive(int32_t minInclusive, int32_t maxInclusive) {
    // A single possible value costs no draw: Range(2, 3) arrives here as (2, 2), returns 2 and
    // leaves the sequence where it was.
    if (maxInclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the full int32_t range holds 2^32 values. For (1, 6) the span is
    // 6, the top four draws are rejected, and a draw of 10 gives 1 + 10 % 6 = 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive + 1);
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw = Next();
    while (draw >= limit) draw = Next();
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(draw % span));
}
