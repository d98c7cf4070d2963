#pragma once

#include <cstdint>

// The travel advertisement gate: a full-screen advertisement may accompany travel at most once
// per cool-down of real time. The airdrop rules own the record; this is the part travel needs.
class AirdropLogic {
public:
    // True when real time has reached the next allowed advertisement time.
    static bool SwitchScene();
    // Arms the cool-down: the next advertisement may come `CutScene` seconds from now.
    static void SaveSwitchSceneTime();

    static int64_t NextSwitchSceneTime() { return s_DateTime; }
    static void SetNextSwitchSceneTime(int64_t seconds) { s_DateTime = seconds; }

private:
    // Real time in whole seconds since 1970-01-01 UTC.
    static int64_t NowSeconds();
    static inline int64_t s_DateTime = 0;
};
