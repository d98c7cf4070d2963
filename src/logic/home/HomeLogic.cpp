#include "logic/home/HomeLogic.h"

#include "common/Log.h"
#include "common/MainCoroutine.h"
#include "common/UIWindows.h"
#include "data/StaticData.h"
#include "data/tips/SystemTips.h"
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
    // A journal kept with a mod the world lacks now is neither continued nor written over.
    const auto missing = DataRecordLogic::MissingMods();
    if (!missing.empty()) {
        std::string names;
        for (const auto& name : missing) names += (names.empty() ? "" : ", ") + name;
        Log::Error("HomeLogic, the saved journal was kept with mods the world lacks: " + names);
        // The home closes as its button is pressed; it comes back under the message.
        co_await NextFrame();
        UIWindows::ShowHomeWindow();
        UIWindows::ShowCommonWindow(SystemTips::GetTipsContent("GameRecord_Mods_Missing", {names}));
        co_return;
    }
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
