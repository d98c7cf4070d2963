#pragma once

#include <cstdint>

// Advances the step routines: the frame loop (or a test) calls Tick() once per frame, and every
// routine in a pooled runner and on the main host takes exactly one step.
class FrameDriver {
public:
    static void Tick();
    // Frames ticked so far.
    static uint64_t FrameCount() { return s_nFrame; }
    // Back to frame 0, once no routine is waiting. Only StartState::Restore calls it.
    static void RestoreStartState() { s_nFrame = 0; }

private:
    static uint64_t s_nFrame;
};
