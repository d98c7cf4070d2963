#pragma once

#include <cstdint>
#include <functional>

// The game clock as the world rules see it: whether it is daytime, the day number, and the
// light checks that travel and the torch lookup trigger. The clock's own rules (the calendar,
// the tick, sunrise and sunset) fill this class in; until then the day state is set directly.
class GameLogic {
public:
    static bool IsDaily() { return s_IsDaily; }
    static int32_t TotalDailys() { return s_TotalDailys; }

    // Re-evaluates the light for the current scene.
    static void CheckLight();
    // The torch check's answer: a torch (card 350 or 427) is at hand.
    static void RefreshLightEvent(bool hasTorch);

    // Day state used until the clock drives it.
    static void SetDaily(bool isDaily) { s_IsDaily = isDaily; }
    static void SetTotalDailys(int32_t days) { s_TotalDailys = days; }

    // Observers of the light calls, for the rules that follow them (and for tests).
    static std::function<void()> s_OnCheckLight;
    static std::function<void(bool)> s_OnRefreshLight;

private:
    static bool s_IsDaily;
    static int32_t s_TotalDailys;
};
