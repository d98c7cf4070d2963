// The one reset every fixture starts from: what a test leaves in the managers, the hooks and the
// clocks is gone after it, and the process looks as it did when it started.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/CryptConvert.h"
#include "common/FrameDriver.h"
#include "common/GameFunc.h"
#include "common/GameRandom.h"
#include "common/Messenger.h"
#include "common/UIWindows.h"
#include "common/WallClock.h"
#include "data/StaticData.h"
#include "data/TableWriter.h"
#include "logic/WorldFixture.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/game/GameLogic.h"
#include "support/StartState.h"
#include "thirdtool/SDKMain.h"

TEST(StartState, WhatATestLeavesBehindIsGoneAfterTheReset) {
    // Resets once beforehand, so the reference draws do not depend on tests that ran earlier in
    // the same process.
    ResetToStartState();
    // A braced list is evaluated from left to right, so the two draws keep their order and can be
    // compared one by one below.
    const int32_t freshDraws[] = {GameRandom::Range(0, 1 << 30), GameRandom::Range(0, 1 << 30)};

    // From here to the next reset, each line leaves one thing behind that a check further down
    // looks for.
    GameRandom::SetSeed(5);
    FrameDriver::Tick();
    WallClock::SetSource([] { return int64_t{42}; });
    UIWindows::Install(std::make_shared<RecordingWindows>());
    Messenger<>::AddListener("T_LEFT_BEHIND", Callback<>([] {}));
    GameLogic::SetCurLightType(DailySignType::Night);
    GameLogic::s_OnCheckLight = [] {};
    BluePrintLogic::s_OnCheckUnlock = [](int32_t) {};
    DataRecordLogic::s_WriteFault = [](size_t, size_t) { return false; };
    DataRecordLogic::SetGameDataRecord(std::make_shared<GameDataRecord>());
    SDKMain::s_FullScreenPresenter = [](std::function<void()>) {};
    GameFunc::SetWritableDir("/left/behind");
    CryptConvert::SetKey("0123456789abcdef");
    LoadBytes(StaticData::CardMgr(), TableBytes<CardRow>({{.Id = 1}}));

    // The reset under test; everything after it only reads the state.
    ResetToStartState();

    // Seed 5 was set in between, so equal draws show that the reset restores the starting seed and
    // not just the position in the sequence.
    EXPECT_EQ(GameRandom::Range(0, 1 << 30), freshDraws[0]);
    EXPECT_EQ(GameRandom::Range(0, 1 << 30), freshDraws[1]);
    EXPECT_EQ(FrameDriver::FrameCount(), 0u);
    // The fixed source always gave 42, while the real time in milliseconds is far larger.
    EXPECT_GT(WallClock::NowMs(), 42) << "the system clock again";
    EXPECT_EQ(UIWindows::Installed(), nullptr);
    EXPECT_TRUE(MessengerInternal::Table().empty());
    EXPECT_EQ(GameLogic::CurLightType(), DailySignType::Daily);
    // A hook tests false when it holds no function, so these checks show it was emptied, not
    // replaced.
    EXPECT_FALSE(GameLogic::s_OnCheckLight);
    EXPECT_FALSE(BluePrintLogic::s_OnCheckUnlock);
    EXPECT_FALSE(DataRecordLogic::s_WriteFault);
    EXPECT_EQ(DataRecordLogic::CurGameDataRecord(), nullptr);
    EXPECT_FALSE(SDKMain::s_FullScreenPresenter);
    EXPECT_EQ(SDKMain::Instance().Host(), nullptr);
    EXPECT_NE(GameFunc::GetWritableDir(), "/left/behind/");
    // With the variable set, the key may come from the environment, so the default is expected
    // only without it.
    if (!std::getenv(std::string(CryptConvert::KEY_ENV).c_str())) {
        EXPECT_EQ(CryptConvert::Key(), CryptConvert::DEFAULT_KEY);
    }
    // The one card row loaded above must be gone, or later tests would find it in their table.
    EXPECT_EQ(StaticData::CardMgr().RowCount(), 0u);
}
