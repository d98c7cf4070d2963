#pragma once

#include <cstdint>
#include <functional>

// One request to let time pass: `m_nNum` units of `m_SpendTime` minutes each.
struct SpendTimeInfo {
    int32_t m_SpendTime = 0;
    int32_t m_nNum = 0;
    // Runs once per unit, and once more when a run is cut short.
    std::function<void()> m_Complete;
    // The main screen refreshes its cards after each clock step.
    bool m_NeedRefresh = false;
    // Asked before each unit; false ends the run (a make that runs out of materials).
    std::function<bool()> m_StartEvent;
};
