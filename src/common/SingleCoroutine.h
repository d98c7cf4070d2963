#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/Routine.h"

// A pooled runner of one step routine. Loading() takes an idle runner (or makes one), runs the
// routine's first step at once and then one step per frame (FrameDriver::Tick) until it ends;
// the runner then goes back to the pool. Runners are never destroyed while the game runs; the
// pool only grows.
class SingleCoroutine {
public:
    // Takes a runner, starts LoadingSync(routine) on it and returns the runner. A routine that
    // ends in its first step hands the runner back before Loading returns.
    static SingleCoroutine* Loading(Routine routine);
    // A runner that is active and recorded as in use.
    static SingleCoroutine* Spwan();

    // The wrapping routine that drives `routine` on this runner, one step per frame.
    Routine LoadingSync(Routine routine);
    // Stops the runner and returns it to the pool; an idle runner is left as it is.
    void Respwan();

    bool IsLoading() const { return m_IsLoading; }
    bool IsActive() const { return m_IsActive; }

    static const std::vector<SingleCoroutine*>& UsingList() { return s_UsingList; }
    static const std::vector<SingleCoroutine*>& UnUsingList() { return s_UnUsingList; }

    // Advances every runner in use by one step; called once per frame by FrameDriver.
    static void TickAll(uint64_t frame);
    // Stops every runner and forgets the pool (at quit, and between tests).
    static void OnDestroy();

private:
    SingleCoroutine() = default;
    void StartCoroutine(Routine routine, uint64_t frame);
    void StepOnce();
    void StopCoroutines();

    bool m_IsLoading = false;
    bool m_IsActive = false;
    bool m_IsStepping = false;     // a step of this runner's routine is on the stack
    bool m_StopRequested = false;  // Respwan came from inside that step
    uint64_t m_StartFrame = 0;     // the frame whose Tick must not step it again
    Routine m_Running;
    uint64_t m_nGeneration = 0;  // routines started on this runner so far
    Routine m_Pending;           // started while the running one was still in its step

    static std::vector<std::unique_ptr<SingleCoroutine>> s_All;
    static std::vector<SingleCoroutine*> s_UsingList;
    static std::vector<SingleCoroutine*> s_UnUsingList;
};
