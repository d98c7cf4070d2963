#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "Screen.h"
#include "SimOptions.h"
#include "StepPlayer.h"

struct PlayContext;

// What a policy chose: the step, the choice it taps or lifts (none for a step of its own), and
// why, for the trace.
struct Decision {
    SimStep step;
    const Choice* choice = nullptr;
    std::string why;
};

// A way of playing. A policy sees only the screen (and may read the world to understand what
// the screen shows) and draws only from its own seeded random source, so a seed replays exactly.
class Policy {
public:
    explicit Policy(uint64_t seed) : m_Random(seed * 0x9E3779B97F4A7C15ull + 1) {}
    virtual ~Policy() = default;

    // The next step on this screen, or none when the screen offers nothing to do.
    virtual std::optional<Decision> Choose(const Screen& screen, const PlayContext& context) = 0;

    static std::unique_ptr<Policy> Make(PolicyKind kind, uint64_t seed);

protected:
    // The steps every player takes the same way: through login, home and the opening dialogue.
    static std::optional<Decision> Flow(const Screen& screen);
    // Whether a choice is one the simulated player never takes: leaving the game, quitting the
    // program, going back to the last sunrise.
    static bool Forbidden(const Choice& choice);

    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(m_Random); }
    std::mt19937_64 m_Random;
};
