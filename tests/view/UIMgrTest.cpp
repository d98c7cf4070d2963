/*
 * Takes views through the manager from being shown to being updated, hidden, unloaded and
 * destroyed, and checks what is left after each step. Showing is a routine, so it has to be run to
 * its end before its result can be looked at. A view that counts its own callbacks tells how often
 * each one ran. Failures are reported through the log, so those tests read the captured errors.
 */
#include "ViewTestSupport.h"
#include "common/FrameDriver.h"
#include "common/Log.h"
#include "common/UIWindows.h"
#include "loader/UIPackageLoader.h"
#include "view//UIFlag.h"
#include "view/UIPkgNames.h"
#include "view/extra/FadeTipWindow.h"
#include "view/mainui/UI_MainUI_Wnd.h"

namespace {

class CountingView : public ViewBase {
public:
    CountingView() : ViewBase({UIPkgNames::PKG_GAMING, "GameUI"}) {}
    void OnCreate() override { ++created; }
    void OnShown() override { ++shown; }
    void OnHide() override { ++hidden; }
    void OnUpdate() override { ++updates; }
    int created = 0, shown = 0, hidden = 0, updates = 0;
};

// Steps the routine and runs one frame after each step that leaves work to do. The limit of 100
// keeps a routine that never ends from hanging the test; the checks that follow then fail.
void RunToEnd(Routine r) {
    for (int i = 0; i < 100 && r.Step(); ++i) FrameDriver::Tick();
}

using UIMgrTest = ViewTest;

TEST_F(UIMgrTest, AViewIsCreatedOnceAndShowingItTwiceRunsOnShownTwice) {
    auto view = std::make_shared<CountingView>();
    RunToEnd(UIMgr::ShowUISync(view));
    RunToEnd(UIMgr::ShowUISync(view));
    EXPECT_EQ(view->created, 1);
    EXPECT_EQ(view->shown, 2);
    EXPECT_EQ(UIMgr::ShowingList().size(), 1u);
    ASSERT_NE(view->RootComponent(), nullptr);
    EXPECT_EQ(view->RootComponent()->Parent(), stage->Root());

    UIMgr::OnUpdate();
    EXPECT_EQ(view->updates, 1);
    UIMgr::HideUI(view->GetViewInfo());
    UIMgr::HideUI(view->GetViewInfo());
    EXPECT_EQ(view->hidden, 1) << "hiding a hidden view does nothing";
    UIMgr::OnUpdate();
    EXPECT_EQ(view->updates, 1) << "hidden views get no frame";

    // The test still holds the view by its shared pointer, so the object lives on. What has to go
    // is its entry in the manager and its root component.
    UIMgr::DestoryAll();
    EXPECT_EQ(UIMgr::FindView(view->GetViewInfo()), nullptr);
    EXPECT_EQ(view->RootComponent(), nullptr);
}

TEST_F(UIMgrTest, AViewOfAMissingPackageOrComponentIsLoggedAndSkipped) {
    // Does nothing on creation, so the logged errors come from the missing package or component.
    // At least two are expected, one for each view, and further detail in the log is allowed.
    class Stray : public ViewBase {
    public:
        explicit Stray(ViewInfo info) : ViewBase(std::move(info)) {}
        void OnCreate() override {}
    };
    LogCapture log;
    UIPackageLoader::InitUILoader();
    RunToEnd(UIMgr::ShowUISync(std::make_shared<Stray>(ViewInfo{"package_nowhere", "GameUI"})));
    RunToEnd(UIMgr::ShowUISync(std::make_shared<Stray>(ViewInfo{UIPkgNames::PKG_GAMING, "NoSuchView"})));
    EXPECT_TRUE(UIMgr::ShowingList().empty());
    EXPECT_GE(log.Texts(LogLevel::Error).size(), 2u);
}

TEST_F(UIMgrTest, TheMainViewAskedForByNameIsTheMainScreen) {
    RunToEnd(UIMgr::ShowUISync(UIFlag::VIEW_GAMING));
    ASSERT_TRUE(UIMgr::IsShowing(UIFlag::VIEW_GAMING));
    auto* view = dynamic_cast<UI_MainUI_Wnd*>(UIMgr::FindView(UIFlag::VIEW_GAMING).get());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->OperateCtrl(), nullptr);
    EXPECT_NE(view->RoleCtrl(), nullptr);
    EXPECT_NE(driver->Find("GameUI/RoleNode/TimeNode/Daily"), nullptr);
}

TEST_F(UIMgrTest, UnloadingAViewDestroysItTheWindowsOfItsPackageAndThePackage) {
    auto view = std::make_shared<CountingView>();
    RunToEnd(UIMgr::ShowUISync(view));
    // The tip's window comes from the same package as the view. Unloading must take it down as
    // well, or it would go on using a package that is gone.
    UIWindows::ShowFadeTips("The river is rising.");
    ASSERT_NE(UIWindowsView::Find<FadeTipWindow>(), nullptr);
    UIMgr::UnloadUI(view);
    EXPECT_EQ(UIMgr::FindView(view->GetViewInfo()), nullptr);
    EXPECT_FALSE(UIMgr::IsShowing(view->GetViewInfo()));
    EXPECT_EQ(view->RootComponent(), nullptr);
    EXPECT_EQ(UIWindowsView::Find<FadeTipWindow>(), nullptr) << "the package's windows went with it";
    EXPECT_EQ(ui::Packages::GetByName(UIPkgNames::PKG_GAMING), nullptr);
}

TEST_F(UIMgrTest, AChildViewWhoseParentHasNoRootIsLoggedAndStillBuilt) {
    // The parent is never created and so has no root component. The child is built directly and
    // not through the manager, which is why the test destroys it itself at the end.
    CountingView parent;
    CountingView child;
    LogCapture log;
    child.CreateView(ui::Packages::GetByName(UIPkgNames::PKG_GAMING), GameLayer::Default, &parent);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"ViewBase CreateView error, parentRoot is null, name = GameUI"});
    EXPECT_NE(child.RootComponent(), nullptr);
    EXPECT_EQ(child.created, 1);
    child.DestoryView();
}

}  // namespace
