/*
 * Steps a list of routines and copes with steps that start or stop routines themselves.
 * StartCoroutine and Tick raise m_nTicking around a step; while it is raised, StopAllCoroutines
 * only marks entries with UINT64_MAX. Sweep erases the marked and finished entries once the loop
 * in Tick is over.
 */
#include "common/MainCoroutine.h"

#include <algorithm>

#include "common/FrameDriver.h"

MainCoroutine* MainCoroutine::s_Instance = nullptr;

MainCoroutine::MainCoroutine() {
    s_Instance = this;
}

MainCoroutine::~MainCoroutine() {
    if (s_Instance == this) s_Instance = nullptr;
}

void MainCoroutine::StartCoroutine(Routine routine) {
    Routine first = std::move(routine);
    ++m_nTicking;
    RoutineErrors::StepLogged(first);
    --m_nTicking;
    if (!first.Done()) m_Routines.push_back({std::move(first), FrameDriver::FrameCount()});
}

void MainCoroutine::StopAllCoroutines() {
    // Inside a step the routines are only marked done; the tick drops them afterwards.
    if (m_nTicking > 0) {
        for (Entry& entry : m_Routines) entry.startFrame = UINT64_MAX;
        return;
    }
    m_Routines.clear();
}

void MainCoroutine::Tick(uint64_t frame) {
    ++m_nTicking;
    // Index loop: routines started during the tick are appended and wait for the next frame.
    size_t count = m_Routines.size();
    for (size_t i = 0; i < count && i < m_Routines.size(); ++i) {
        // An entry started in this same frame has already had its first step.
        if (m_Routines[i].startFrame == frame || m_Routines[i].startFrame == UINT64_MAX) continue;
        // The routine runs from a local because its step may append to m_Routines, and a
        // reallocation would move the entry under it.
        Routine routine = std::move(m_Routines[i].routine);
        m_Routines[i].routine = Routine();
        RoutineErrors::StepLogged(routine);
        // The step may have marked its own entry as stopped; the routine is then not put back.
        if (!routine.Done() && m_Routines[i].startFrame != UINT64_MAX)
            m_Routines[i].routine = std::move(routine);
    }
    --m_nTicking;
    Sweep();
}

void MainCoroutine::Sweep() {
    std::erase_if(m_Routines,
                  [](const Entry& entry) { return entry.startFrame == UINT64_MAX || entry.routine.Done(); });
}
