#include "logic/game/GameLogic.h"

bool GameLogic::s_IsDaily = true;
int32_t GameLogic::s_TotalDailys = 1;
std::function<void()> GameLogic::s_OnCheckLight;
std::function<void(bool)> GameLogic::s_OnRefreshLight;

void GameLogic::CheckLight() {
    if (s_OnCheckLight) s_OnCheckLight();
}

void GameLogic::RefreshLightEvent(bool hasTorch) {
    if (s_OnRefreshLight) s_OnRefreshLight(hasTorch);
}
