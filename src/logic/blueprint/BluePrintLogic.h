#pragma once

#include <cstdint>
#include <functional>

// Blueprints as the world rules see them: every card id that reaches the world may unlock
// blueprints. The blueprint rules fill this in.
class BluePrintLogic {
public:
    static void CheckUnlockBluePrint(int32_t cardId) {
        if (s_OnCheckUnlock) s_OnCheckUnlock(cardId);
    }
    static inline std::function<void(int32_t)> s_OnCheckUnlock;
};
