// The pause page and the page of a death, through their buttons, on the shipped content.

#include <string>

#include "PlayedGameTestSupport.h"
#include "common/Log.h"
#include "ui/Button.h"
#include "view/extra/FadeTipWindow.h"
#include "view/extra/GameSettings.h"
#include "view/extra/UI_Common_Window.h"
#include "view/window/Setting/UI_Setting_Window.h"

namespace {

// Taps the buttons of the pause page and the death page in a running game, then reads back which
// windows show, which save files exist and what the clock and attributes hold. A test brings a new
// game into a known state, opens a page with OpenSettings or Die, and advances frames so that the
// outcome can settle. Two files matter, the continue save and the day save. Tests that need
// advertisement or exit callbacks start SDKMain with a host of their own before the new game.
class SettingLoseWindowsTest : public PlayedGameTest {
protected:
    // The write fault is static and would outlast the test that set it, so it is cleared here,
    // where gtest arrives even after a failed ASSERT.
    void TearDown() override {
        DataRecordLogic::s_WriteFault = nullptr;
        PlayedGameTest::TearDown();
    }

    // A failed ASSERT in a helper returns from the helper only; the calling test goes on to its
    // next line.
    void OpenSettings() {
        UIWindowsView::ShowSettingWindow();
        driver->Advance(20);
        ASSERT_TRUE(Showing("Setting"));
    }
    // The loss is far beyond the starting 100, so one call takes whatever health is left; the
    // frames let the death page come up.
    void Die() {
        PlayerLogic::ReduceAttribute(AttributeType::Blood, 10000);
        driver->Advance(20);
        ASSERT_TRUE(Showing("Lose"));
    }
    // Empty both when the window is not found and when it is hidden, so a comparison with "" means
    // that no message is up.
    std::string Message() const {
        auto* common = UIWindowsView::Find<UI_Common_Window>();
        if (!common || !common->IsShowing()) return {};
        return common->ContentPane()->GetChild("title")->Text();
    }
    // Joins the clock's hour and minute parts: 5:30 gives 5 * 60 + 30 = 330.
    int32_t Minutes() const { return GameLogic::TotalHours() * 60 + GameLogic::TotalMinutes(); }
};

TEST_F(SettingLoseWindowsTest, SaveAndLeaveWritesTheWorldAndContinuingBringsItBack) {
    StartNewGame();
    // Time and food are moved off their starting values, so a continue that merely began a new
    // game would fail the comparisons at the end.
    GameLogic::OnSpendTime(90, false);
    PlayerLogic::ReduceAttribute(AttributeType::Food, 23);
    const int32_t minutes = Minutes();
    const float food = Attribute(AttributeType::Food);

    OpenSettings();
    // Saving is never held behind an advertisement, and says nothing of one on the desktop.
    EXPECT_EQ(driver->Find("SettingWindow/saveQuitBtn")->Text(), "Save and leave");
    LogCapture log;
    ASSERT_TRUE(driver->Tap("SettingWindow/saveQuitBtn"));
    driver->Advance(20);
    EXPECT_FALSE(log.Contains("设置保存广告观看点击完成"));
    EXPECT_TRUE(SaveExists(DataRecordLogic::GAMING_DATA_CACHA()));
    EXPECT_FALSE(Showing("Setting"));
    EXPECT_FALSE(UIMgr::IsShowing(UIFlag::VIEW_GAMING));
    EXPECT_TRUE(Showing("Home"));
    EXPECT_EQ(Message(), SystemTips::GetTipsContent("GameRecord_Save"));
    EXPECT_TRUE(PlayerLogic::AttributeList().empty()) << "the game was left";

    ASSERT_TRUE(driver->Tap("CommonWindow/closeBtn"));
    driver->Advance(10);
    ASSERT_TRUE(driver->Tap("HomeView/continueBtn"));
    driver->Advance(30);
    EXPECT_TRUE(UIMgr::IsShowing(UIFlag::VIEW_GAMING));
    EXPECT_EQ(Minutes(), minutes);
    EXPECT_FLOAT_EQ(Attribute(AttributeType::Food), food);
}

TEST_F(SettingLoseWindowsTest, ASaveThatFailsKeepsThePlayerInTheGame) {
    StartNewGame();
    OpenSettings();
    // Set after the game and the page are up, so the save behind the button is what meets it;
    // returning false makes the write fail.
    DataRecordLogic::s_WriteFault = [](size_t, size_t) { return false; };
    ASSERT_TRUE(driver->Tap("SettingWindow/saveQuitBtn"));
    driver->Advance(20);
    EXPECT_FALSE(SaveExists(DataRecordLogic::GAMING_DATA_CACHA()));
    EXPECT_TRUE(UIMgr::IsShowing(UIFlag::VIEW_GAMING));
    EXPECT_FALSE(Showing("Home"));
    EXPECT_FALSE(PlayerLogic::AttributeList().empty());
    EXPECT_EQ(Message(), "") << "no word of a save that did not happen";
    ASSERT_NE(UIWindowsView::Find<FadeTipWindow>(), nullptr);
    // rfind from position 0 can match only at the very start, so this is a prefix test and the
    // rest of the message is free to vary.
    EXPECT_EQ(UIWindowsView::Find<FadeTipWindow>()->CurrentText().rfind("The journal could not be saved", 0),
              0u);
}

TEST_F(SettingLoseWindowsTest, LeavingWithoutSavingAndGoingBack) {
    StartNewGame();
    OpenSettings();
    ASSERT_TRUE(driver->Tap("SettingWindow/closeBtn"));
    driver->Advance(10);
    EXPECT_FALSE(Showing("Setting"));
    EXPECT_TRUE(UIMgr::IsShowing(UIFlag::VIEW_GAMING)) << "the cross goes back to the game";

    OpenSettings();
    ASSERT_TRUE(driver->Tap("SettingWindow/quitBtn"));
    driver->Advance(10);
    EXPECT_TRUE(Showing("Home"));
    EXPECT_FALSE(UIMgr::IsShowing(UIFlag::VIEW_GAMING));
    EXPECT_FALSE(SaveExists(DataRecordLogic::GAMING_DATA_CACHA()));
    EXPECT_FALSE(SaveExists(DataRecordLogic::GAMING_DATA_DAYCACHA()));
}

// Without the assists a death offers only what costs: the day (back to sunrise) or the journey.
// Switched on at the pause page, getting up where you fell comes back, captioned as an assist.
TEST_F(SettingLoseWindowsTest, DeathCostsTheDayOrTheJourneyUnlessTheAssistsAreOn) {
    StartNewGame();
    // Leaves 1 point of health, 100 - 99, and the next line takes the water, so the hour spent
    // after it kills by thirst and not by wounds, as Die would.
    PlayerLogic::ReduceAttribute(AttributeType::Blood, Attribute(AttributeType::Blood) - 1);
    PlayerLogic::ReduceAttribute(AttributeType::Water, 1000);
    GameLogic::OnSpendTime(60, false);  // thirst takes the last of it
    driver->Advance(20);
    ASSERT_TRUE(Showing("Lose"));
    EXPECT_EQ(PlayerLogic::LastDeathCause().Name(), "thirst");
    EXPECT_EQ(driver->Find("LoseWindow/content")->Text(), SystemTips::GetTipsContent("Lose_Cause_Water"));
    EXPECT_EQ(driver->Find("LoseWindow/choices")->Text(), SystemTips::GetTipsContent("Lose_Choices"));
    EXPECT_FALSE(driver->Find("LoseWindow/reviveBtn")->OnStage());
    EXPECT_EQ(driver->Find("LoseWindow/resetTodayBtn")->Text(), "Back to sunrise");
    for (const auto& line : {std::string("LoseWindow/resetTodayBtn"), std::string("LoseWindow/quitBtn")})
        EXPECT_EQ(driver->Find(line)->Text().find("free"), std::string::npos);
    ASSERT_TRUE(driver->Tap("LoseWindow/quitBtn"));
    driver->Advance(10);
    EXPECT_TRUE(Showing("Home"));

    StartNewGame();
    OpenSettings();
    EXPECT_EQ(driver->Find("SettingWindow/assistsBtn")->Text(), "Assists");
    EXPECT_EQ(driver->Find("SettingWindow/assistsNote")->Text(),
              SystemTips::GetTipsContent("Setting_Assists_Note"));
    EXPECT_FALSE(driver->Find("SettingWindow/assistsBtn")->As<ui::Button>()->Selected());
    ASSERT_TRUE(driver->Tap("SettingWindow/assistsBtn"));
    driver->Advance(5);
    EXPECT_TRUE(GameSettings::AssistsOn());
    EXPECT_TRUE(GameSettings::Current().assists) << "kept as the player's choice";
    EXPECT_TRUE(driver->Find("SettingWindow/assistsBtn")->As<ui::Button>()->Selected());
    ASSERT_TRUE(driver->Tap("SettingWindow/closeBtn"));
    driver->Advance(10);

    Die();
    EXPECT_EQ(PlayerLogic::LastDeathCause().Name(), "wounds");
    EXPECT_TRUE(driver->Find("LoseWindow/reviveBtn")->OnStage());
    EXPECT_EQ(driver->Find("LoseWindow/reviveBtn")->Text(), "Get up again · assist");
    EXPECT_EQ(driver->Find("LoseWindow/resetTodayBtn")->Text(), "Back to sunrise");
    LogCapture log;
    ASSERT_TRUE(driver->Tap("LoseWindow/reviveBtn"));
    driver->Advance(20);
    EXPECT_TRUE(log.Contains("死亡原地复活广告观看点击完成"));
    EXPECT_FALSE(Showing("Lose"));
    EXPECT_FALSE(PlayerLogic::IsDeath());
    EXPECT_FLOAT_EQ(Attribute(AttributeType::Blood), 50);  // half of the starting 100
    EXPECT_FLOAT_EQ(Attribute(AttributeType::Water), 75);

    Die();
    ASSERT_TRUE(driver->Tap("LoseWindow/quitBtn"));
    driver->Advance(10);
    EXPECT_FALSE(Showing("Lose"));
    EXPECT_TRUE(Showing("Home"));
    EXPECT_FALSE(UIMgr::IsShowing(UIFlag::VIEW_GAMING));
}

// Both windows' "back to sunrise" return to the morning's day save, not to a later manual save.
TEST_F(SettingLoseWindowsTest, BackToSunriseRestoresTheDaySave) {
    struct Case {
        std::string window;
        std::string completedLog;
    };
    for (const Case& c : {Case{"SettingWindow", "设置重置今日广告观看点击完成"},
                          Case{"LoseWindow", "重置今日广告观看点击完成"}}) {
        SCOPED_TRACE(c.window);
        StartNewGame();
        GameLogic::OnSpendTime(60, false);
        // From 4:00 the first hour leads to 5:00, or 300 minutes, written as the day save; two
        // more lead to 7:00, or 420, written to the default save. Only the right file gives back
        // 300.
        DataRecordLogic::SavePalyerData();
        ASSERT_TRUE(DataRecordLogic::SaveGamingRecord(DataRecordLogic::GAMING_DATA_DAYCACHA()));
        const int32_t sunrise = Minutes();
        GameLogic::OnSpendTime(120, false);
        DataRecordLogic::SavePalyerData();
        ASSERT_TRUE(DataRecordLogic::SaveGamingRecord());

        if (c.window == "LoseWindow")
            Die();
        else
            OpenSettings();
        LogCapture log;
        ASSERT_TRUE(driver->Tap(c.window + "/resetTodayBtn"));
        driver->Advance(30);
        EXPECT_TRUE(log.Contains(c.completedLog));
        EXPECT_FALSE(Showing("Lose"));
        EXPECT_FALSE(Showing("Setting"));
        EXPECT_TRUE(UIMgr::IsShowing(UIFlag::VIEW_GAMING));
        EXPECT_EQ(Minutes(), sunrise);
        EXPECT_FALSE(PlayerLogic::IsDeath());
        // Getting up in place would leave 50, so after a death the full 100 shows that the health
        // came from the day save.
        EXPECT_FLOAT_EQ(Attribute(AttributeType::Blood), 100);

        // Both passes run in one fixture, so the game is ended, the continue save removed and the
        // home window hidden before StartNewGame runs again.
        GameLogic::ExitGame();
        DataRecordLogic::DelectContinueFile();
        driver->Advance(5);
        UIWindowsView::Hide("Home");
    }
}

// The day is saved at the first step of time at or after sunrise. When that step is also the
// one the player dies in, the morning must not be kept as a dead player's: back to sunrise would
// bring the death straight back, with the manual save already gone.
TEST_F(SettingLoseWindowsTest, ADeathInTheSunriseStepKeepsNoDeadMorning) {
    // This test starts no host, and without the assists the death page then hides reviveBtn, which
    // is tapped near the end.
    GameSettings::SetAssistsForRun(true);
    StartNewGame();
    // 20 hours from 4:00 reach 24:00, which the clock reads as hour 0.
    for (int hour = 0; hour < 20; ++hour) GameLogic::OnSpendTime(60, false);  // to midnight
    GameLogic::OnSpendTime(15, false);                                        // the new day is noticed
    ASSERT_EQ(GameLogic::TotalHours(), 0);
    ASSERT_FALSE(SaveExists(DataRecordLogic::GAMING_DATA_DAYCACHA()));
    PlayerLogic::ReduceAttribute(AttributeType::Blood, Attribute(AttributeType::Blood) - 1);
    PlayerLogic::ReduceAttribute(AttributeType::Water, 1000);  // thirst drains health from now
    ASSERT_FALSE(PlayerLogic::IsDeath());

    // Reads the file anew on each call; -1 stands for an unreadable file as well as for a record
    // without health, so a result above 0 proves that a living player was saved.
    const auto savedBlood = [&]() -> float {
        std::string error;
        auto saved = DataRecordLogic::ReadFile(DataRecordLogic::GAMING_DATA_DAYCACHA(), error);
        if (!saved) return -1;
        for (const auto& attribute : (*saved)->m_PlayerData->m_List)
            if (attribute->m_AttributeId == static_cast<int32_t>(AttributeType::Blood))
                return attribute->m_nValue;
        return -1;
    };
    // From 0:15, 5 hours 45 minutes end exactly at 6:00, so the step that reaches sunrise is also
    // the one that kills.
    GameLogic::OnSpendTime(5 * 60 + 45, false);  // to sunrise, and the death
    driver->Advance(20);
    ASSERT_TRUE(PlayerLogic::IsDeath());
    ASSERT_TRUE(Showing("Lose"));
    EXPECT_TRUE(!SaveExists(DataRecordLogic::GAMING_DATA_DAYCACHA()) || savedBlood() > 0)
        << "a day save of a dead player";

    // Got up again, the first step of time keeps the morning, alive.
    ASSERT_TRUE(driver->Tap("LoseWindow/reviveBtn"));
    driver->Advance(20);
    GameLogic::OnSpendTime(15, false);
    EXPECT_TRUE(SaveExists(DataRecordLogic::GAMING_DATA_DAYCACHA()));
    EXPECT_FLOAT_EQ(savedBlood(), Attribute(AttributeType::Blood));
    EXPECT_GT(savedBlood(), 0);
}

// TestHost records the calls made to it and lets the test fire the advertisement callbacks itself,
// so the state between the tap and the reward can be checked.
TEST_F(SettingLoseWindowsTest, WithAHostRewardsWaitForTheAdvertisement) {
    auto host = std::make_shared<TestHost>();
    SDKMain::Instance().Start(host, ui::Stage::kDesignWidth, ui::Stage::kDesignHeight);
    StartNewGame();
    Die();
    EXPECT_EQ(driver->Find("LoseWindow/reviveBtn")->Text(), "Get up again ▶ video");
    ASSERT_TRUE(driver->Tap("LoseWindow/reviveBtn"));
    driver->Advance(20);
    EXPECT_EQ(host->Calls().back().method, "ShowRewardAd");
    EXPECT_TRUE(Showing("Lose"));
    EXPECT_TRUE(PlayerLogic::IsDeath());

    host->Ads().onAdClose();  // closed without the reward: nothing changes
    driver->Advance(5);
    EXPECT_TRUE(Showing("Lose"));
    host->Ads().onLoadSuc();
    ASSERT_TRUE(driver->Tap("LoseWindow/reviveBtn"));
    host->Ads().onShowReward();
    driver->Advance(20);
    EXPECT_FALSE(Showing("Lose"));
    EXPECT_FALSE(PlayerLogic::IsDeath());

    // The pause page places the native advertisement at its anchor and closes it when it goes.
    OpenSettings();
    // Local {0, 0} is the anchor's own origin, turned into global coordinates; the host is
    // expected to receive it moved by 50 on both axes.
    ui::Vec2 anchor = driver->Find("SettingWindow/n50")->LocalToGlobal({0, 0});
    const auto& load = host->Calls().back();
    ASSERT_EQ(load.method, "LoadAndShowNativeExpress");
    ASSERT_EQ(load.args.size(), 2u);
    EXPECT_FLOAT_EQ(load.args[0], anchor.x + 50);
    EXPECT_FLOAT_EQ(load.args[1], anchor.y + 50);
    ASSERT_TRUE(driver->Tap("SettingWindow/closeBtn"));
    driver->Advance(10);
    EXPECT_EQ(host->Calls().back().method, "CloseNativeExpress");
}

TEST_F(SettingLoseWindowsTest, ClosingTheGameSavesOnlyAGameInProgressOfALivingPlayer) {
    int exits = 0;
    // The lambda only counts, so the process lives on after exitBtn and the test can call
    // SaveGameInProgress itself.
    SDKMain::Instance().Start(std::make_shared<DesktopHost>([&] { ++exits; }), ui::Stage::kDesignWidth,
                              ui::Stage::kDesignHeight);
    EXPECT_FALSE(UI_Setting_Window::SaveGameInProgress()) << "no game yet";
    StartNewGame();
    OpenSettings();
    ASSERT_TRUE(driver->Tap("SettingWindow/exitBtn"));
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(UI_Setting_Window::SaveGameInProgress());
    EXPECT_TRUE(SaveExists(DataRecordLogic::GAMING_DATA_CACHA()));

    // Removed before the death, so a file found afterwards could only have been written for a dead
    // player.
    DataRecordLogic::DelectContinueFile();
    Die();
    EXPECT_FALSE(UI_Setting_Window::SaveGameInProgress());
    EXPECT_FALSE(SaveExists(DataRecordLogic::GAMING_DATA_CACHA()));
}

}  // namespace
