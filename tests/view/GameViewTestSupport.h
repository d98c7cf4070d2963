#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ViewTestSupport.h"
#include "common/GameFunc.h"
#include "common/GameRandom.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/StaticData.h"
#include "logic/airdrop/AirdropLogic.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/game/GameLogic.h"
#include "logic/guide/GuideLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/StoreLogic.h"
#include "view/UIManager.h"

// A new game on the shipped tables under the game's windows, with a save folder of its own and
// the decoration pool of a running game. The clock's calls are counted.
class GameViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        saveDir = std::filesystem::path(EW_BUILD_DIR) / "test-tmp" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        GameFunc::SetWritableDir(saveDir.string());
        LoadGameTables();
        pool = std::make_unique<UIManager>();
        GameRandom::SetSeed(7);
        GameLogic::InitNewGame();
        clockCalls = 0;
        Messenger<>::AddListener(MessengerEventDef::REFRESH_TIME, CountClock);
    }
    void TearDown() override {
        Messenger<>::RemoveListener(MessengerEventDef::REFRESH_TIME, CountClock);
        // The windows go before the decoration pool they took their pieces from.
        UIWindowsView::DestroyAll();
        pool.reset();
        std::error_code ignored;
        std::filesystem::remove_all(saveDir, ignored);
        ViewTest::TearDown();
    }

    // The shipped tables, unless a test writes its own.
    virtual void LoadGameTables() { StaticData::LoadStaticData(); }

    // Minutes since the game began.
    static int64_t ClockMinutes() { return (GameLogic::CurDateTime() - GameLogic::ZeroDate()).count(); }

    static void CountClock() { ++clockCalls; }
    static inline int clockCalls = 0;

    std::filesystem::path saveDir;
    std::unique_ptr<UIManager> pool;
};
