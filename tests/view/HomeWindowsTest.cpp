/*
 * Walks through the pages around a game: login, home, the offer to continue, and the opening and
 * closing dialogues. Each test shows a page through UIWindowsView, advances frames until it can be
 * tapped, then checks which windows are showing, what text they carry and how often a callback
 * ran. The continue test also swaps in a window facade of its own to see the order of events
 * inside a single tap. Settings, the installed facade and the packages are reached through static
 * calls, so the order of steps within a test matters.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ViewTestSupport.h"
#include "common/FrameDriver.h"
#include "common/GameFunc.h"
#include "common/Log.h"
#include "common/MainCoroutine.h"
#include "common/UIWindows.h"
#include "data/StaticData.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "ui/Button.h"
#include "view/extra/GameSettings.h"
#include "view/home/UI_Dialogue_Windows.h"
#include "view/home/UI_Home_Window.h"
#include "view/home/UI_Login_Window.h"

namespace fs = std::filesystem;

namespace {

using HomeWindowsTest = ViewTest;

TEST_F(HomeWindowsTest, LoginCompletesAtOnceOnTheDesktopAndOpensHome) {
    UIWindowsView::ShowLoginWindow();
    driver->Advance(30);
    ASSERT_TRUE(driver->Tap("LoginWindow/startBtn"));
    driver->Advance();
    EXPECT_FALSE(UIWindowsView::Find<UI_Login_Window>()->IsShowing());
    ASSERT_NE(UIWindowsView::Find<UI_Home_Window>(), nullptr);
    EXPECT_TRUE(UIWindowsView::Find<UI_Home_Window>()->IsShowing());
    EXPECT_NE(driver->Find("HomeView/startBtn"), nullptr);
}

// Sees what the window facade is asked while the continue offer is answered.
class FacadeProbe : public IUIWindows {
public:
    void ShowFadeTips(const std::string&, std::function<void()>) override {}
    void ShowLoseWindow() override {}
    // The reset asks for the loading page as it begins, which makes this the moment to look
    // whether the save is still on disk.
    void ShowBigLoading() override {
        saveExistedWhenResetBegan = fs::exists(DataRecordLogic::GAMING_DATA_CACHA());
    }
    // Starts as true so that the test also fails if the loading page is never asked for.
    bool saveExistedWhenResetBegan = true;
};

TEST_F(HomeWindowsTest, StartingOverDeletesTheSavedGameBeforeTheResetBegins) {
    fs::path dir = fs::path(EW_BUILD_DIR) / "test-tmp" / "continue-window";
    fs::remove_all(dir);
    fs::create_directories(dir);
    GameFunc::SetWritableDir(dir.string());
    // The unnamed stream closes at the end of this statement, so the save is on disk before the
    // window opens.
    std::ofstream(DataRecordLogic::GAMING_DATA_CACHA()) << "an old journal";
    StaticData::LoadStaticData();
    MainCoroutine main;

    UIWindowsView::ShowContinueWindow();
    auto probe = std::make_shared<FacadeProbe>();
    // Installed after the window is shown, so the probe hears only what follows, and before the
    // tap that it has to observe.
    UIWindows::Install(probe);
    driver->Advance(30);
    ASSERT_TRUE(driver->Tap("ContinueWindow/ResetBtn"));
    // Read with no frame in between: the deletion and the start of the reset both happen within
    // the tap.
    EXPECT_FALSE(probe->saveExistedWhenResetBegan);
    EXPECT_FALSE(fs::exists(DataRecordLogic::GAMING_DATA_CACHA()));
    driver->Advance(2);
    EXPECT_FALSE(UIWindowsView::Find<UI_ContinueWindow>()->IsShowing());

    // Coroutines still waiting are stopped before the folder they might use is removed.
    main.StopAllCoroutines();
    fs::remove_all(dir);
}

TEST_F(HomeWindowsTest, TheHomePageKeepsTheRescuesAndTheQuickestDay) {
    // Hides and shows the page again so that its record line is filled anew. The page must have
    // been shown once before, as the lookup is not checked for null.
    const auto recordShown = [&] {
        UIWindowsView::Find<UI_Home_Window>()->HideImmediately();
        UIWindowsView::ShowHomeWindow();
        driver->Advance(30);
        return driver->Find("HomeView/record")->Text();
    };
    UIWindowsView::ShowHomeWindow();
    driver->Advance(30);
    EXPECT_EQ(driver->Find("HomeView/record")->Text(), "") << "no journey ended yet";

    // Going home from the last page counts the journey once, however the page was reached.
    int home = 0;
    UIWindowsView::ShowEndDailgueWindow([&] { ++home; });
    driver->Advance(30);
    ASSERT_TRUE(driver->Tap("EndDialogueWindow/endBtn"));
    driver->Advance(30);
    EXPECT_EQ(home, 1);
    EXPECT_EQ(GameSettings::Current().rescues, 1);

    struct Case {
        int day;
        std::string shown;
    };
    // Wipes the rescue counted by the tap above; otherwise the first case would already read 2
    // times.
    GameSettings::Reset();
    // The cases build on each other, so their order counts: 20 is the first and the soonest, 14
    // replaces it, and 30 raises the count to 3 while the soonest stays 14.
    for (const Case& c : std::vector<Case>{
             {20, "You have made the call from the tower once, on day 20."},
             {14, "You have made the call from the tower 2 times, the soonest on day 14."},
             {30, "You have made the call from the tower 3 times, the soonest on day 14."},
         }) {
        GameSettings::NoteRescue(c.day);
        EXPECT_EQ(recordShown(), c.shown);
    }
}

TEST_F(HomeWindowsTest, TheOpeningPageRunsItsCallbackOnceAndCloses) {
    int read = 0;
    UIWindowsView::ShowStartDailgueWindow([&] { ++read; });
    driver->Advance(30);
    EXPECT_EQ(driver->Find("StartDialogueWindow/Describe")->Text(),
              SystemTips::GetTipsContent("Start_Dailgue"));
    ASSERT_TRUE(driver->Tap("StartDialogueWindow/startBtn"));
    driver->Advance(30);
    EXPECT_EQ(read, 1);
    EXPECT_FALSE(UIWindowsView::Find<UI_StartDailgue_Window>()->IsShowing());
}

TEST_F(HomeWindowsTest, AContinueOfferMissingFromThePackageIsLoggedAndStaysEmpty) {
    // Takes away the package the window is built from, and must come before the window is first
    // shown.
    ui::Packages::RemovePackage(UIPkgNames::PKG_GAMING);
    LogCapture log;
    UIWindowsView::ShowContinueWindow();
    driver->Advance(5);
    auto errors = log.Texts(LogLevel::Error);
    // Several frames have passed by now, so a count of exactly one also shows that the error is
    // not repeated on each of them.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "ContinueWindow is null"), 1) << errors.size();
    // The window object still exists and can be found; only its content is absent.
    ASSERT_NE(UIWindowsView::Find<UI_ContinueWindow>(), nullptr);
    EXPECT_EQ(UIWindowsView::Find<UI_ContinueWindow>()->ContentPane(), nullptr);
}

}  // namespace
