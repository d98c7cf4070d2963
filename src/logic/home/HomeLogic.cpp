#include "logic/home/HomeLogic.h"

#include "common/Log.h"
#include "common/MainCoroutine.h"
#include "common/UIWindows.h"
#include "data/StaticData.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/game/GameLogic.h"
#include "logic/run/RunLogic.h"

void HomeLogic::OnStartGame() {
    MainCoroutine* runner = MainCoroutine::Instance();
    if (!runner) {
        Log::Error("HomeLogic has no MainCoroutine to run on");
        return;
    }
    runner->StartCoroutine(OnStartGameSync());
}

Routine HomeLogic::OnStartGameSync() {
    // The loaded record waits in DataRecordLogic for the player's choice in the continue window.
    if (DataRecordLogic::ContinueGameData()) {
        UIWindows::ShowContinueWindow();
        co_return;
    }
    co_await GameLogic::OnStartNewGameSync();
}

bool HomeLogic::OnStartNewGame(int32_t sceneId) {
    if (!StaticData::SceneMgr().GetSceneInfo(sceneId)) {
        Log::Error("HomeLogic OnStartNewGame has no scene row, sceneId = " + std::to_string(sceneId));
        return false;
    }
    MainCoroutine* runner = MainCoroutine::Instance();
    if (!runner) {
        Log::Error("HomeLogic has no MainCoroutine to run on");
        return false;
    }
    runner->StartCoroutine(GameLogic::OnStartNewGameSync(sceneId));
    return true;
}

void HomeLogic::OnResetToday() {
    // The manual save is not consulted: the game goes back to the last sunrise.
    if (DataRecordLogic::TryLoadGamingData(DataRecordLogic::GAMING_DATA_DAYCACHA())) {
        GameLogic::OnContinueGame();
    } else {
        // No sunrise saved yet: the same journal from its beginning, its world the same.
        if (RunLogic::Active())
            RunLogic::ChooseNextStart(RunStart{RunLogic::Seed(), RunLogic::Daily(), RunLogic::Practice()});
        GameLogic::ResetGame();
    }
}
