#include "logic/airdrop/AirdropLogic.h"

#include <chrono>

#include "common/GameEnums.h"
#include "logic/scene/TableAccess.h"

int64_t AirdropLogic::NowSeconds() {
    if (s_Now) return s_Now();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool AirdropLogic::SwitchScene() { return NowSeconds() >= s_DateTime; }

void AirdropLogic::SaveSwitchSceneTime() {
    s_DateTime = NowSeconds() + static_cast<int64_t>(Tables::Common(CommonType::CutScene));
}
