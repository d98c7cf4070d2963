#include "common/SingleCoroutine.h"

#include <algorithm>

#include "common/FrameDriver.h"
#include "common/Log.h"

std::vector<std::unique_ptr<SingleCoroutine>> SingleCoroutine::s_All;
std::vector<SingleCoroutine*> SingleCoroutine::s_UsingList;
std::vector<SingleCoroutine*> SingleCoroutine::s_UnUsingList;

SingleCoroutine* SingleCoroutine::Loading(Routine routine) {
    SingleCoroutine* runner = Spwan();
    runner->StartCoroutine(runner->LoadingSync(std::move(routine)), FrameDriver::FrameCount());
    return runner;
}

SingleCoroutine* SingleCoroutine::Spwan() {
    SingleCoroutine* runner = nullptr;
    if (!s_UnUsingList.empty()) {
        runner = s_UnUsingList.front();
        s_UnUsingList.erase(s_UnUsingList.begin());
    } else {
        s_All.push_back(std::unique_ptr<SingleCoroutine>(new SingleCoroutine()));
        runner = s_All.back().get();
    }
    runner->m_IsActive = true;
    s_UsingList.push_back(runner);
    return runner;
}

Routine SingleCoroutine::LoadingSync(Routine routine) {
    const uint64_t generation = m_nGeneration;
    m_IsLoading = true;
    while (routine.Step()) co_await NextFrame();
    // Unless the routine handed this runner to another routine on its way out.
    if (generation == m_nGeneration) Respwan();
}

void SingleCoroutine::Respwan() {
    if (!m_IsActive) return;
    StopCoroutines();
    m_IsActive = false;
    m_IsLoading = false;
    if (std::find(s_UnUsingList.begin(), s_UnUsingList.end(), this) == s_UnUsingList.end())
        s_UnUsingList.push_back(this);
    auto it = std::find(s_UsingList.begin(), s_UsingList.end(), this);
    if (it != s_UsingList.end()) s_UsingList.erase(it);
}

void SingleCoroutine::StartCoroutine(Routine routine, uint64_t frame) {
    m_StartFrame = frame;
    ++m_nGeneration;
    if (m_IsStepping) {
        // Stopped and taken again from inside its own step: the new routine starts as soon as
        // that step is over.
        m_Pending = std::move(routine);
        return;
    }
    m_Running = std::move(routine);
    m_StopRequested = false;
    StepOnce();  // a started routine runs up to its first yield at once
}

void SingleCoroutine::StepOnce() {
    m_IsStepping = true;
    struct Unmark {
        SingleCoroutine* self;
        ~Unmark() { self->m_IsStepping = false; }
    } unmark{this};
    // An error ends this runner's routine only: it is logged, the runner goes back to the pool
    // and the frame goes on with the other routines.
    const bool failed = !RoutineErrors::StepLogged(m_Running);
    m_IsStepping = false;
    // A routine cannot be dropped while it runs; a stop asked for from inside it lands here.
    if (m_StopRequested) {
        m_StopRequested = false;
        m_Running.Reset();
    }
    if (failed && !m_Pending.Valid()) Respwan();
    if (m_Pending.Valid()) {
        m_Running = std::move(m_Pending);
        StepOnce();
    }
}

void SingleCoroutine::StopCoroutines() {
    if (m_IsStepping) {
        m_StopRequested = true;
        m_Pending.Reset();
        return;
    }
    m_Running.Reset();
}

void SingleCoroutine::TickAll(uint64_t frame) {
    // Runners taken during this tick already ran their first step when they were started.
    std::vector<SingleCoroutine*> running = s_UsingList;
    for (SingleCoroutine* runner : running) {
        if (!runner->m_IsActive || runner->m_StartFrame == frame || runner->m_IsStepping) continue;
        if (runner->m_Running.Done()) continue;
        runner->StepOnce();
    }
}

void SingleCoroutine::OnDestroy() {
    for (auto& runner : s_All) {
        runner->m_Running.Reset();
        runner->m_Pending.Reset();
    }
    s_UsingList.clear();
    s_UnUsingList.clear();
    s_All.clear();
}
