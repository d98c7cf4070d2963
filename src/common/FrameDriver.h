#pragma once

#include <cstdint>

// Advances the step routines: the frame loop (or a test) calls Tick() once per frame, and every
// routine in a pooled runner and on the main host takes exactly one step.
class FrameDriver {
public:
    static void Tick();
    // Frames ticked so far.
    static uint64_t FrameCount() { return s_nFrame; }

private:
    static uint64_t s_nFrame;
};
