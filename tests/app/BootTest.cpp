/*
 * Boots the game, in process and as a separate program, and checks what a player then meets: the
 * login window, a message that ends the program, or a new game. The in-process tests run a
 * GameMain through OnAwake and OnStart and then step it with Frame until a state is reached or a
 * frame limit runs out. Tables, packages, tips and open windows are reached through static calls,
 * so they are not owned by the GameMain and a test that boots repeatedly has to clear them itself.
 * The Escape tests need no GameMain and put plain windows on a stage of their own.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "app/GameMain.h"
#include "common/FrameDriver.h"
#include "common/GameFunc.h"
#include "common/Log.h"
#include "common/SingleCoroutine.h"
#include "data/StaticData.h"
#include "data/tips/SystemTips.h"
#include "loader/TextLoader.h"
#include "support/RunCommand.h"
#include "support/StageTest.h"
#include "support/StartState.h"
#include "ui/Button.h"
#include "ui/Package.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "ui/Window.h"
#include "view/UIPkgNames.h"
#include "view/UIWindowsView.h"
#include "view/extra/UIBigLoading.h"
#include "view/extra/UI_Common_Window.h"
#include "view/home/UI_Login_Window.h"

namespace fs = std::filesystem;

namespace {

// Adds a GameMain to the stage that StageTest provides. A test that wants damaged tables points
// GameFunc at its own copy of the assets before calling OnAwake.
class BootTest : public StageTest {
protected:
    // The fixture's GameMain is already constructed when this runs, so the asset folder is set
    // after its constructor but before OnAwake.
    void SetUp() override {
        StageTest::SetUp();
        GameFunc::SetAppDir(std::string(EW_ASSETS_DIR) + "/");
        GameFunc::SetBundleResPath("");
    }
    // The game goes while the stage is still there. Resetting an empty pointer does nothing, so a
    // test may drop the game earlier itself.
    void TearDown() override {
        game.reset();
        StageTest::TearDown();
    }
    // One frame the way the program runs it.
    void Frame() {
        // The order matters: the stage moves first, then the frame driver, and the game's own
        // update sees the results of both.
        stage->Update(1.0f / 60);
        FrameDriver::Tick();
        game->OnUpdate();
    }
    // The first lookup guards the second: a login window that was never made counts as not shown.
    static bool LoginShown() {
        return UIWindowsView::Find<UI_Login_Window>() && UIWindowsView::Find<UI_Login_Window>()->IsShowing();
    }
    // A table that was loaded but holds no rows is not counted, so a result equal to kTableCount
    // means that each table has data.
    static size_t TablesWithRows() {
        size_t n = 0;
        for (const auto& table : StaticData::Tables()) n += table.mgr->RowCount() > 0 ? 1 : 0;
        return n;
    }

    std::unique_ptr<GameMain> game = std::make_unique<GameMain>();
};

// Steps the boot one frame at a time, so that the order of loading can be checked between frames
// and not just at the end.
TEST_F(BootTest, TheLoginWindowComesOnlyAfterTheLastTableAndTheUiPackage) {
    game->OnAwake();
    game->OnStart();
    EXPECT_TRUE(UIBigLoading::IsShow()) << "the cover shows in the first frame";
    // Touch is off while the cover shows and has to be on again once the login window is up.
    EXPECT_FALSE(stage->TouchEnabled());
    int frames = 0;
    while (!LoginShown() && frames < 500) {
        // Reads as "if the package is there, the tables are complete". With five tables filled,
        // the package must still be null; with all of them filled, either state passes.
        EXPECT_EQ(ui::Packages::GetByName(UIPkgNames::PKG_GAMING) == nullptr ||
                      TablesWithRows() == StaticData::kTableCount,
                  true)
            << "the UI package is read after every table";
        Frame();
        ++frames;
    }
    // The loop also ends at 500 frames, so this tells a finished boot from one that got stuck.
    ASSERT_TRUE(LoginShown());
    EXPECT_EQ(TablesWithRows(), StaticData::kTableCount);
    EXPECT_NE(ui::Packages::GetByName(UIPkgNames::PKG_GAMING), nullptr);
    EXPECT_FALSE(SystemTips::SysTipDic().empty());
    EXPECT_FALSE(UIBigLoading::IsShow());
    EXPECT_TRUE(stage->TouchEnabled());
    EXPECT_TRUE(GameMain::Booted());
    // Tips, eleven tables and the package each take frames of their own.
    EXPECT_GT(frames, static_cast<int>(StaticData::kTableCount) + 2);
}

// Contrast with the test below: a missing quest.bytes leaves its manager empty and the boot goes
// on, where a missing act.bytes stops it.
TEST_F(BootTest, AMissingTableTheWorldCanDoWithoutStillReachesTheLoginWindow) {
    fs::path dir = fs::path(EW_BUILD_DIR) / "test-tmp" / "boot-missing-table";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The tables are damaged in a copy, so the real assets stay whole for the other tests.
    fs::copy(fs::path(EW_ASSETS_DIR) / "Res_Android", dir / "Res_Android", fs::copy_options::recursive);
    fs::remove(dir / "Res_Android" / "StaticData" / "quest.bytes");
    GameFunc::SetAppDir(dir.string() + "/");

    game->OnAwake();
    game->OnStart();
    for (int i = 0; i < 500 && !LoginShown(); ++i) Frame();
    EXPECT_TRUE(LoginShown());
    EXPECT_FALSE(GameMain::CannotStart());
    EXPECT_EQ(StaticData::GuideMgr().RowCount(), 0u);
    // The game is dropped before its asset folder is deleted; the reset in TearDown then finds
    // nothing to do.
    game.reset();
    fs::remove_all(dir);
}

// Without cards, scenes or actions there is no world: the boot names the file and why, and
// never opens the login window onto an empty game.
TEST_F(BootTest, TablesThatHoldNoWorldAreRefusedWithTheFileNamed) {
    // The damage function gets the path of the copied table. The shown text must appear in the
    // message window, and its part after the file name must appear in the log too.
    struct Case {
        const char* file;
        std::function<void(const fs::path&)> damage;
        std::string shown;
    };
    // Covers an empty file, a negative row count, a missing file and a row count of zero. The zero
    // bytes go through a std::string with a length, because streaming a literal would stop at its
    // first zero byte.
    const Case cases[] = {
        {"card.bytes", [](const fs::path& p) { std::ofstream(p, std::ios::trunc); }, "card.bytes is empty"},
        {"scene.bytes", [](const fs::path& p) { std::ofstream(p, std::ios::trunc) << "\xfd\xff\xff\xff"; },
         "scene.bytes declares -3 rows"},
        {"act.bytes", [](const fs::path& p) { fs::remove(p); }, "act.bytes is missing"},
        {"card.bytes", [](const fs::path& p) { std::ofstream(p, std::ios::trunc) << std::string(4, '\0'); },
         "card.bytes has no rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        fs::path dir = fs::path(EW_BUILD_DIR) / "test-tmp" / "boot-no-world";
        // Each case starts from a fresh copy, so the damage of the case before it cannot cause the
        // error.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(EW_ASSETS_DIR) / "Res_Android", dir / "Res_Android", fs::copy_options::recursive);
        c.damage(dir / "Res_Android" / "StaticData" / c.file);
        GameFunc::SetAppDir(dir.string() + "/");
        game = std::make_unique<GameMain>();
        // The capture has to exist before OnAwake, or lines logged early in the boot would be
        // missed.
        LogCapture log;
        game->OnAwake();
        game->OnStart();
        // Waits for Booted and not for the login window, which must not come here. A refused boot
        // still counts as booted; CannotStart tells the two apart.
        for (int i = 0; i < 500 && !GameMain::Booted(); ++i) Frame();
        ASSERT_TRUE(GameMain::Booted());
        EXPECT_TRUE(GameMain::CannotStart());
        EXPECT_FALSE(LoginShown());
        EXPECT_FALSE(UIBigLoading::IsShow());
        auto* message = UIWindowsView::Find<UI_Common_Window>();
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->IsShowing());
        EXPECT_NE(message->Data().m_Content.find(c.shown), std::string::npos) << message->Data().m_Content;
        // The log gives the full path where the window gives the bare file name. For "card.bytes
        // is empty" the substring from the first space is " is empty", which is joined to the
        // path.
        EXPECT_TRUE(log.Contains(
            "GameMain cannot start a game: " + (dir / "Res_Android/StaticData" / c.file).string() +
            c.shown.substr(c.shown.find(' '))))
            << ::testing::PrintToString(log.Texts());
        // Its one button ends the program.
        EXPECT_FALSE(GameMain::QuitRequested());
        // Hiding the message stands for pressing its button. The quit request is looked for after
        // 30 frames, half a second, which leaves time for the window to close.
        message->Hide();
        for (int i = 0; i < 30; ++i) Frame();
        EXPECT_TRUE(GameMain::QuitRequested());
        // Clears what the boot left in static state, the game first. Otherwise the next case would
        // start with tables and packages already loaded, and its damaged file might not be what
        // decides the result.
        game.reset();
        SingleCoroutine::OnDestroy();
        StaticData::OnDestroy();
        SystemTips::UnLoadSysTips();
        TextLoader::OnDestroy();
        ui::Packages::RemoveAll();
        fs::remove_all(dir);
    }
}

// The program itself, headless: boot, tap through login and home, and land in a new game.
TEST(GameProgram, HeadlessRunTapsThroughLoginAndHomeIntoANewGame) {
    fs::path shot = fs::path(EW_BUILD_DIR) / "test-tmp" / "e2e-new-game.png";
    fs::create_directories(shot.parent_path());
    // An old picture is removed first, so finding the file afterwards proves that this run wrote
    // it.
    fs::remove(shot);
    fs::path saves = fs::path(EW_BUILD_DIR) / "test-tmp" / "e2e-saves";
    fs::remove_all(saves);
    // The taps lead from the login through home and the start dialogue. The fixed seed keeps the
    // new game the same from run to run, and the quotes keep a path with spaces in one piece.
    const CommandRun run = RunGame(saves.string(),
                                   "--seed 7 --frames 300 --tap LoginWindow/startBtn --tap HomeView/startBtn "
                                   "--tap StartDialogueWindow/startBtn --screenshot '" +
                                       shot.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    // The closing bracket is part of the match: GameUI must be the only view listed, with no login
    // or home view left beside it.
    EXPECT_NE(run.output.find("(views: GameUI)"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 10000u) << "a real picture, not an empty file";
    fs::remove_all(saves);
}

TEST(GameProgram, ATapOnNothingFailsTheRun) {
    const CommandRun run = RunCommand(std::string(EW_BUILD_DIR) +
                                      "/emberwild --headless --frames 900 --tap LoginWindow/noSuchButton");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("nothing to tap there"), std::string::npos) << run.output;
}

// Escape closes the top window only: never one under a modal window that has no way out.
TEST(Escape, ClosesTheTopWindowAndNeverOneUnderAModalWindow) {
    // SDL reads this variable when video is initialised, so it has to be set before SDL_Init.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    ui::Stage stage;
    // A window counts as closable here when its pane has a child named "closeBtn"; the name is
    // what the test varies, not a flag on the window.
    auto makeWindow = [](bool closable, bool modal) {
        auto pane = ui::Make<ui::Component>();
        pane->SetSize(400, 300);
        if (closable) {
            auto close = ui::Make<ui::Button>();
            close->SetName("closeBtn");
            pane->AddChild(close);
        }
        auto window = ui::Make<ui::Window>();
        window->SetContentPane(pane);
        window->SetModal(modal);
        return window;
    };
    auto detail = makeWindow(true, true);
    auto waiting = makeWindow(false, true);
    auto tip = makeWindow(false, false);
    tip->SetTouchable(false);

    EXPECT_EQ(EscapeTarget(stage), nullptr) << "nothing shown";
    detail->Show();
    EXPECT_EQ(EscapeTarget(stage), detail.get());
    tip->Show();
    EXPECT_EQ(EscapeTarget(stage), detail.get()) << "a tip over it is looked past";
    waiting->Show();
    EXPECT_EQ(EscapeTarget(stage), nullptr) << "a modal window without a close button holds Escape";
    // Hides without a closing animation, so the next check needs no frames in between.
    waiting->HideImmediately();
    EXPECT_EQ(EscapeTarget(stage), detail.get());
}

// Escape asks the top window to close the way its close button does, so a window that refuses
// to close (a monster's page) stays.
TEST(Escape, AsksTheWindowLikeItsCloseButton) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    // Counts the requests and does not call the base class, so the window stays open. That
    // separates being asked to close from being hidden.
    struct Stubborn : ui::Window {
        int asked = 0;
        void OnCloseClicked() override { ++asked; }
    };
    ui::Stage stage;
    auto pane = ui::Make<ui::Component>();
    pane->SetSize(400, 300);
    auto close = ui::Make<ui::Button>();
    close->SetName("closeBtn");
    pane->AddChild(close);
    auto stubborn = std::make_shared<Stubborn>();
    stubborn->SetContentPane(pane);
    stubborn->SetModal(true);

    PressEscape(stage);  // nothing shown, no main screen: nothing happens
    stubborn->Show();
    PressEscape(stage);
    EXPECT_EQ(stubborn->asked, 1);
    EXPECT_TRUE(stubborn->IsShowing()) << "the window decides; Escape does not hide it behind its back";
}

}  // namespace
