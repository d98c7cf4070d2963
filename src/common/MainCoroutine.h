#pragma once

#include <cstdint>
#include <vector>

#include "common/Routine.h"

// The one permanent host of the game-flow routines (starting, continuing and resetting a game).
// The game makes it at start-up; while it lives it is Instance().
class MainCoroutine {
public:
    MainCoroutine();
    ~MainCoroutine();
    MainCoroutine(const MainCoroutine&) = delete;
    MainCoroutine& operator=(const MainCoroutine&) = delete;

    static MainCoroutine* Instance() { return s_Instance; }

    // Runs the routine's first step at once, then one step per frame until it ends.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();
    size_t RunningCount() const { return m_Routines.size(); }

    // Advances every routine by one step; called once per frame by FrameDriver.
    void Tick(uint64_t frame);

private:
    struct Entry {
        Routine routine;
        uint64_t startFrame = 0;
    };
    void Sweep();

    std::vector<Entry> m_Routines;
    int32_t m_nTicking = 0;
    static MainCoroutine* s_Instance;
};
