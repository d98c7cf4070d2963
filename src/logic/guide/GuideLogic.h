#pragma once

#include <cstdint>
#include <functional>

// The quest guide as the world rules see it: every card id that reaches the world, or that a
// card turns into, may finish a quest step. The guide rules fill this in.
class GuideLogic {
public:
    static void CheckFinishGuide(int32_t nCardId) { CheckFinishGuide(nCardId, 0); }
    static void CheckFinishGuide(int32_t nCardId, int32_t param) {
        if (s_OnCheckFinish) s_OnCheckFinish(nCardId, param);
    }
    static inline std::function<void(int32_t, int32_t)> s_OnCheckFinish;
};
