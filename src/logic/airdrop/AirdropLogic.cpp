#include "logic/airdrop/AirdropLogic.h"

#include "common/GameEnums.h"
#include "common/WallClock.h"
#include "logic/scene/TableAccess.h"

int64_t AirdropLogic::NowSeconds() {
    return WallClock::NowMs() / 1000;
}

bool AirdropLogic::SwitchScene() {
    return NowSeconds() >= s_DateTime;
}

void AirdropLogic::SaveSwitchSceneTime() {
    s_DateTime = NowSeconds() + static_cast<int64_t>(Tables::Common(CommonType::CutScene));
}
