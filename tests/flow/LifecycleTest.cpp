// The life of a game: start, continue, restart, reset today, finish and exit; and the host bridge.

#include <thread>

#include "common/FrameDriver.h"

#include "flow/FlowFixture.h"
#include "thirdtool/SDKMain.h"

using namespace flow;

// Starts each test as at the home screen, with tables loaded but no game begun. Flows are started
// by a direct call and then driven frame by frame with RunFrames, and the recorded window calls
// show their order.
class LifecycleTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        LoadFlowTables();
        flowWindows->viewFrames = 2;  // the main view takes a few frames to show
        // The same member object is added here and removed in TearDown. It captures `this`, so it
        // must not stay registered after the fixture is gone.
        Messenger<>::AddListener(MessengerEventDef::GAME_RESET, resetListener);
    }
    void TearDown() override {
        Messenger<>::RemoveListener(MessengerEventDef::GAME_RESET, resetListener);
        FlowTest::TearDown();
    }

    // Ten frames leave ample room for the view's two and the steps around them.
    void RunFrames(int n = 10) {
        for (int i = 0; i < n; ++i) FrameDriver::Tick();
    }

    // A game played to a known state and saved to `path`.
    void SaveGameTo(const std::string& path, int32_t minutes) {
        NewGame();
        // The berries mark this game, so a test can tell a loaded world from a fresh one.
        Scene().AddCard(TempData(Berry, 2), TagType::Ground);
        GameLogic::OnSpendTime(minutes, false);
        // Comes before the write, which is given only a path and takes the record from
        // DataRecordLogic.
        DataRecordLogic::SavePalyerData();
        ASSERT_TRUE(DataRecordLogic::SaveGamingRecord(path));
        GameLogic::DestroyGame();
        // Dropped from memory so that whatever a test finds later was read from the file.
        // `minutes` tells saves apart: from hour 4, 60 gives hour 5 and 120 gives hour 6.
        DataRecordLogic::SetGameDataRecord(nullptr);
    }

    // Hands over the calls and empties the list, so each check covers only what happened since the
    // last one. Some tests call it just to discard.
    std::vector<std::string> Calls() {
        auto calls = flowWindows->calls;
        flowWindows->calls.clear();
        return calls;
    }

    MainCoroutine runner;
    int resets = 0;
    // A member, because adding and removing need the same object.
    Callback<> resetListener{[this] { ++resets; }};
    const std::string view = "show package_game/GameUI";
};

TEST_F(LifecycleTest, WithoutASaveStartIsANewGameWithItsDialogue) {
    HomeLogic::OnStartGame();
    EXPECT_EQ(SceneLogic::CurSceneId(), 1);  // the managers are set up at once
    EXPECT_EQ(GameLogic::TotalHours(), 4);
    // The view is requested within the same call, but the dialogue has to wait until the view has
    // finished showing, which needs frames.
    EXPECT_EQ(Calls(), (std::vector<std::string>{view}));
    RunFrames();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"start"}));  // no loading cover on this path
    // No coroutine is left waiting once the flow has ended.
    EXPECT_EQ(runner.RunningCount(), 0u);
    EXPECT_EQ(BluePrintLogic::GetBluePrint(1)->CurProgress(), BluePrintStudyProgress::CanMake);
    EXPECT_EQ(GuideLogic::AllGuideList().size(), 4u);
}

TEST_F(LifecycleTest, ASavedGameIsOfferedAndContinued) {
    SaveGameTo(DataRecordLogic::GAMING_DATA_DAYCACHA(), 60);
    // When both saves exist the manual one is offered: hour 6, not the day save's 5.
    SaveGameTo(DataRecordLogic::GAMING_DATA_CACHA(), 120);
    HomeLogic::OnStartGame();
    RunFrames();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"continue"}));
    EXPECT_EQ(DataRecordLogic::CurGameDataRecord()->m_CurTime->m_Hours, 6);  // the manual save
    GameLogic::OnContinueGame();
    RunFrames();
    // The cover goes up before the view is asked for and comes down only after it is ready.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"cover+", view, "cover-"}));
    EXPECT_EQ(GameLogic::TotalHours(), 6);
    EXPECT_NE(SceneData::GetCard(Scene().GroundList(), Berry), nullptr);
    // Continuing does not send GAME_RESET, unlike a restart.
    EXPECT_EQ(resets, 0);
}

TEST_F(LifecycleTest, OnlyADaySaveIsOfferedToo) {
    SaveGameTo(DataRecordLogic::GAMING_DATA_DAYCACHA(), 60);
    HomeLogic::OnStartGame();
    // The offer comes within the call, so no frames are needed.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"continue"}));
}

TEST_F(LifecycleTest, ABrokenManualSaveOffersTheDaySaveAndOnlyBothBrokenStartANewGame) {
    SaveGameTo(DataRecordLogic::GAMING_DATA_DAYCACHA(), 60);
    // The file exists and starts with a UTF-8 byte order mark, but holds no usable record. The
    // literal is split because "b" is a hex digit and would otherwise be read as part of the \xBF
    // escape.
    WriteAll(DataRecordLogic::GAMING_DATA_CACHA(),
             "\xEF\xBB\xBF"
             "broken");
    LogCapture log;
    HomeLogic::OnStartGame();
    RunFrames();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"continue"}));
    EXPECT_EQ(DataRecordLogic::CurGameDataRecord()->m_CurTime->m_Hours, 5);  // the day save
    EXPECT_EQ(windows->tips.size(), 1u) << "the player hears that the manual save was damaged";

    // Forgets the day save read above, so the second start depends on the files alone.
    DataRecordLogic::SetGameDataRecord(nullptr);
    WriteAll(DataRecordLogic::GAMING_DATA_DAYCACHA(),
             "\xEF\xBB\xBF"
             "broken too");
    HomeLogic::OnStartGame();
    RunFrames();
    // With neither save readable, the start takes the plain new game path: dialogue, no cover.
    EXPECT_EQ(Calls(), (std::vector<std::string>{view, "start"}));
    EXPECT_EQ(GameLogic::TotalHours(), 4);
}

TEST_F(LifecycleTest, RestartFromTheContinueWindowForgetsBothSaves) {
    SaveGameTo(DataRecordLogic::GAMING_DATA_DAYCACHA(), 60);
    SaveGameTo(DataRecordLogic::GAMING_DATA_CACHA(), 120);
    HomeLogic::OnStartGame();
    // Discards the "continue" call so the next check sees only the restart.
    Calls();
    // The files must go before the restart; ResetGame is not what removes them.
    DataRecordLogic::DelectContinueFile();
    GameLogic::ResetGame();
    RunFrames();
    // On a restart the dialogue opens while the cover is still up, so the old world is not seen
    // between the two.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"cover+", view, "start", "cover-"}));
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(DataRecordLogic::ContinueGameData());
}

TEST_F(LifecycleTest, ResetTodayGoesBackToTheLastSunrise) {
    HomeLogic::OnResetToday();  // no day save: the whole game starts over
    RunFrames();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"cover+", view, "start", "cover-"}));
    EXPECT_EQ(resets, 1);

    SaveGameTo(DataRecordLogic::GAMING_DATA_DAYCACHA(), 60);
    SaveGameTo(DataRecordLogic::GAMING_DATA_CACHA(), 120);  // newer, but not consulted
    // Puts the running game at hour 4. Hour 5 afterwards can then only come from the day save, as
    // the manual one holds 6.
    NewGame();
    HomeLogic::OnResetToday();
    RunFrames();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"cover+", view, "cover-"}));  // no dialogue
    EXPECT_EQ(GameLogic::TotalHours(), 5);
    // Still the one reset from the first part: going back to a day save sends no GAME_RESET.
    EXPECT_EQ(resets, 1);
}

TEST_F(LifecycleTest, ExitKeepsTheSavesAndFinishDeletesThem) {
    SaveGameTo(DataRecordLogic::GAMING_DATA_CACHA(), 60);
    NewGame();
    GameLogic::ExitGame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"hide package_game/GameUI", "home"}));
    EXPECT_EQ(SceneLogic::CurSceneData(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(DataRecordLogic::GAMING_DATA_CACHA()));

    NewGame();
    // Opening the end window changes nothing yet. The game is taken down and its save deleted when
    // the dialogue's callback runs.
    GameLogic::ShowEndWindow();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"end"}));
    ASSERT_TRUE(flowWindows->endCallback);
    flowWindows->endCallback();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"home"}));  // the view stays
    EXPECT_FALSE(std::filesystem::exists(DataRecordLogic::GAMING_DATA_CACHA()));
    EXPECT_EQ(SceneLogic::CurSceneData(), nullptr);
    EXPECT_EQ(DataRecordLogic::CurGameDataRecord(), nullptr);
}

TEST_F(LifecycleTest, TheNewGameTimedCheckGrantsOnlyFromItsHour) {
    int grants = 0;
    auto listener = Callback<TempList>([&grants](TempList) { ++grants; });
    Messenger<TempList>::AddListener(MessengerEventDef::SCENE_ADD_NEWCARD, listener);
    // Hour 4 is the hour a new game starts at, so the find is due at once. SetUp has already
    // loaded the table with hour 8, hence the second load.
    timeSearches[0].RefreshList = {{1, 4}};
    LoadFlowTables();
    HomeLogic::OnStartGame();
    RunFrames();
    EXPECT_EQ(grants, 1);
    Messenger<TempList>::RemoveListener(MessengerEventDef::SCENE_ADD_NEWCARD, listener);
}

// ---------------------------------------------------------------------------------------------
// The host bridge

using SDKTest = FlowTest;

// With a null host the advertisement completions run inside the call itself, so a game without
// advertisements still hands out what depends on them. Login is the exception and stays silent.
TEST_F(SDKTest, WithoutAHostEverythingCompletesAtOnce) {
    SDKMain::Instance().Start(nullptr, 2208, 1242);
    int done = 0;
    SDKMain::ShowRewardAd([&done] { ++done; });
    SDKMain::ShowFullScreen([&done] { ++done; });
    SDKMain::LoadNativeExpress([&done] { ++done; }, 1, 2);
    SDKMain::LoadAndShowBanner([&done] { ++done; }, 1, 2);
    EXPECT_EQ(done, 4);
    SDKMain::OnLoginEvent([&done] { ++done; });
    EXPECT_EQ(done, 4);  // no host, no login
    EXPECT_TRUE(flowWindows->calls.empty());
}

TEST_F(SDKTest, TheDesktopHostCompletesTheLoginAndEveryAdvertisement) {
    SDKMain::Instance().Start(std::make_shared<DesktopHost>(), 2208, 1242);
    int done = 0;
    SDKMain::OnLoginEvent([&done] { ++done; });
    SDKMain::ShowRewardAd([&done] { ++done; });
    // A second advertisement gets through only because the first has already taken its loading
    // overlay down.
    SDKMain::ShowRewardAd([&done] { ++done; });
    SDKMain::ShowFullScreen([&done] { ++done; });
    EXPECT_EQ(done, 4);
    EXPECT_FALSE(flowWindows->adLoading);
}

TEST_F(SDKTest, TheTestHostDeliversOrWithholdsEachCompletion) {
    auto host = std::make_shared<TestHost>();
    SDKMain::Instance().Start(host, 1104, 621);
    // Start itself calls OnInit on the host, so the call count begins at one.
    ASSERT_EQ(host->Calls().size(), 1u);
    EXPECT_EQ(host->Calls()[0].method, "OnInit");
    // 1104 / 2208 and 621 / 1242 are both 0.5, which a float holds exactly, so plain equality
    // works.
    EXPECT_EQ(host->ScaleX(), 0.5f);
    EXPECT_EQ(host->ScaleY(), 0.5f);

    int first = 0, second = 0;
    SDKMain::ShowRewardAd([&first] { ++first; });
    EXPECT_TRUE(flowWindows->adLoading);
    SDKMain::ShowRewardAd([&second] { ++second; });  // ignored while the overlay is up
    // OnInit and the first advertisement; the ignored request does not reach the host.
    EXPECT_EQ(host->Calls().size(), 2u);
    host->Ads().onAdClose();  // closed without a reward: nothing runs
    EXPECT_FALSE(flowWindows->adLoading);
    EXPECT_EQ(first, 0);
    // Closing left the first completion pending. Only one is held, so this request takes its place
    // and `first` stays at 0.
    SDKMain::ShowRewardAd([&second] { ++second; });  // replaces the pending completion
    host->Ads().onShowReward();
    host->Ads().onShowReward();  // once per armed advertisement
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    SDKMain::ShowFullScreen([&first] { ++first; });
    host->Ads().onShowReward();  // not re-armed by a load: withheld
    EXPECT_EQ(first, 0);
    // After a reported load error the next full screen advertisement can complete again.
    host->Ads().onLoadError(3, "no fill");
    SDKMain::ShowFullScreen([&first] { ++first; });
    // A callback from a host thread runs on the game thread at the next update.
    std::thread([&host] { host->Ads().onShowReward(); }).join();
    // The thread has been joined, so this 0 is no matter of timing: the callback is queued until
    // Update runs it on the game thread.
    EXPECT_EQ(first, 0);
    SDKMain::Update();
    EXPECT_EQ(first, 1);

    SDKMain::LoadNativeExpress([&first] { ++first; }, 10, 20);
    SDKMain::HideNativeExpress();
    // Both events arrive after the hide and find no completion to run.
    host->Ads().onLoadSuc();
    host->Ads().onShowReward();
    EXPECT_EQ(first, 1);  // hiding dropped the pending completion
    int login = 0;
    SDKMain::OnLoginEvent([&login] { ++login; });
    // A failed login keeps the completion, so a later success still runs it.
    host->Login().Fail();
    EXPECT_EQ(login, 0);
    host->Login().Suc();
    EXPECT_EQ(login, 1);
    std::vector<std::string> methods;
    for (const auto& call : host->Calls()) methods.push_back(call.method);
    // The overlay's ignored request is missing from this list, and hiding shows up as
    // CloseNativeExpress.
    EXPECT_EQ(methods, (std::vector<std::string>{"OnInit", "ShowRewardAd", "ShowRewardAd", "ShowFullScreen",
                                                 "ShowFullScreen", "LoadAndShowNativeExpress",
                                                 "CloseNativeExpress", "OnLogin"}));
    // The position is passed on as given, not multiplied by the 0.5 scale.
    EXPECT_EQ(host->Calls()[5].args, (std::vector<float>{10, 20}));
}

// --new-game --scene: an author's new game starts in the scene asked for, and never offers or
// touches the saved one.
TEST_F(LifecycleTest, AnAuthorsNewGameStartsInItsSceneWhateverIsSaved) {
    SaveGameTo(DataRecordLogic::GAMING_DATA_CACHA(), 60);
    // Drops what was recorded while the save was made.
    Calls();
    // Refused before a window opens or a manager is set up, which the empty list after ten frames
    // confirms.
    EXPECT_FALSE(HomeLogic::OnStartNewGame(9));  // no such scene: nothing starts
    RunFrames();
    EXPECT_TRUE(Calls().empty());
    // The argument is a scene id; Cave works because card and scene share the number 3.
    ASSERT_TRUE(HomeLogic::OnStartNewGame(Cave));
    EXPECT_EQ(SceneLogic::CurSceneId(), Cave);
    EXPECT_EQ(Calls(), (std::vector<std::string>{view}));  // no continue window
    RunFrames();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"start"}));
    EXPECT_EQ(SceneLogic::CurSceneData()->SceneId(), Cave);
    EXPECT_TRUE(std::filesystem::exists(DataRecordLogic::GAMING_DATA_CACHA()));
}
