/*
 * Checks the windows that lie over the views, the loading cover, the pool of decorations and the
 * table from which the windows are made. The window tests open a window by a static call, fetch
 * the one instance back by its class and advance frames, since fades need time to finish.
 * Callbacks are counted, so that one lost or run twice shows up. As an instance is used again,
 * some tests show it twice to see that nothing of the first use remains.
 */
#include <set>
#include <string>
#include <vector>

#include "ViewTestSupport.h"
#include "common/FrameDriver.h"
#include "common/Log.h"
#include "common/UIWindows.h"
#include "data/attribute/AttributeInfo.h"
#include "logic/player/AttributeData.h"
#include "ui/Button.h"
#include "ui/Widgets.h"
#include "view/UIManager.h"
#include "view/extra/FadeTipWindow.h"
#include "view/extra/UI_AttributeTips_Window.h"
#include "view/extra/UI_Common_Window.h"

namespace {

using WindowsTest = ViewTest;

// Runs frames until the fading tip has gone, collecting each text it showed.
std::vector<std::string> WatchTips(ui::TestDriver& driver) {
    // The tip window must have been made by an earlier ShowFadeTips, as the result of Find is used
    // unchecked. A text is noted only when it differs from the last one, so many frames of one
    // text count once, and so would two equal tips in a row. The limit of 2000 frames keeps the
    // loop finite.
    std::vector<std::string> seen;
    for (int i = 0; i < 2000 && UIWindowsView::Find<FadeTipWindow>()->IsShowing(); ++i) {
        std::string text = UIWindowsView::Find<FadeTipWindow>()->CurrentText();
        if (seen.empty() || seen.back() != text) seen.push_back(text);
        driver.Advance();
    }
    return seen;
}

TEST_F(WindowsTest, FadingTipsQueueAndOnlyTheLatestCallbackRunsOnceAfterTheLast) {
    int firstRan = 0;
    UIWindows::ShowFadeTips("Cold water.", [&] { ++firstRan; });
    UIWindows::ShowFadeTips("Drinkable if boiled.");
    UIWindows::ShowFadeTips("The fire is out.");
    // The first text is already on the screen, so only the other two are waiting.
    EXPECT_EQ(UIWindowsView::Find<FadeTipWindow>()->Queue().size(), 2u);
    EXPECT_EQ(WatchTips(*driver),
              (std::vector<std::string>{"Cold water.", "Drinkable if boiled.", "The fire is out."}));
    EXPECT_EQ(firstRan, 0) << "a later call without a callback cancels the earlier one";

    int lastRan = 0;
    UIWindows::ShowFadeTips("One.");
    UIWindows::ShowFadeTips("Two.", [&] { ++lastRan; });
    driver->Advance(30);
    EXPECT_EQ(lastRan, 0) << "not before the last text has faded";
    WatchTips(*driver);
    // A few frames more after the window has gone, so that a second run of the callback would show
    // as 2.
    driver->Advance(5);
    EXPECT_EQ(lastRan, 1);
}

TEST_F(WindowsTest, ATipShownFromTheCloseCallbackIsNotLost) {
    // The callback asks for a new tip while the first is closing. WatchTips stops at the first
    // frame boundary that finds the window hidden, so the second text is seen only if the window
    // is showing again by then.
    UIWindows::ShowFadeTips("First.", [] { UIWindows::ShowFadeTips("Second."); });
    EXPECT_EQ(WatchTips(*driver), (std::vector<std::string>{"First.", "Second."}));
}

TEST_F(WindowsTest, MessageWindowCaptionAndCloseCallback) {
    int closed = 0;
    // An empty caption stands for the standard button text from the tips. The second message below
    // brings its own caption and no callback, so hiding it must leave the count at 1.
    UIWindowsView::ShowCommonWindow(
        "Your journal is saved.", [&] { ++closed; }, "");
    auto* window = UIWindowsView::Find<UI_Common_Window>();
    ASSERT_TRUE(window->IsShowing());
    EXPECT_TRUE(window->Modal());
    EXPECT_EQ(window->CloseButton()->Text(), SystemTips::GetTipsContent("Common_Button"));
    EXPECT_EQ(window->ContentPane()->GetChild("title")->Text(), "Your journal is saved.");

    driver->Advance(30);
    driver->Tap(window->CloseButton());
    driver->Advance(2);
    EXPECT_FALSE(window->IsShowing());
    EXPECT_EQ(closed, 1);

    UIWindowsView::ShowCommonWindow("Leave the game?", nullptr, "Leave");
    EXPECT_EQ(window->CloseButton()->Text(), "Leave");
    window->Hide();
    EXPECT_EQ(closed, 1) << "the data of the first message was forgotten";
}

TEST_F(WindowsTest, TheLoadingCoverSwallowsTouchesWhileShown) {
    int clicks = 0;
    UIWindowsView::ShowCommonWindow("A message under the cover.", [] {});
    auto* button = UIWindowsView::Find<UI_Common_Window>()->CloseButton();
    // The test adds its own listener to the button, so a touch that gets through the cover is
    // counted even if the window stays open.
    button->OnClick([&](ui::EventContext&) { ++clicks; });
    driver->Advance(30);
    UIBigLoading::Create();
    UIBigLoading::Show();
    EXPECT_TRUE(UIBigLoading::IsShow());
    driver->Tap(button);
    driver->Advance(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(UIWindowsView::Find<UI_Common_Window>()->IsShowing());
    UIBigLoading::Hide();
    // The same touch without the cover must count. This shows that the first one was aimed well
    // and was stopped by the cover alone.
    driver->Tap(button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowsTest, AttributeBubbleShowsNameAndTruncatedPercent) {
    AttributeInfo info;
    info.Id = static_cast<int32_t>(AttributeType::Water);
    info.Name = "Water";
    info.Describe = "Thirst comes before hunger.";
    info.MaxValue = 100;
    info.Default = 100;
    auto water = std::make_shared<AttributeData>(&info);
    // With a maximum of 100 this is 35.9 percent, and the title has to say 35: the fraction is cut
    // off, where rounding would give 36.
    water->ApplyData(35.9f);
    UIWindowsView::ShowAttributeWindow(water, {300, 200});
    auto* bubble = UIWindowsView::Find<UI_AttributeTips_Window>();
    ASSERT_TRUE(bubble->IsShowing());
    EXPECT_EQ(bubble->ContentPane()->GetChild("title")->Text(),
              SystemTips::GetTipsContent("Attribute_Title", {"Water", "35"}));
    EXPECT_EQ(bubble->ContentPane()->GetChild("content")->Text(), "Thirst comes before hunger.");
    EXPECT_EQ(bubble->Position(), (ui::Vec2{300, 200}));

    UIWindowsView::HideAttributeWindow();
    EXPECT_TRUE(bubble->IsShowing()) << "fades out first";
    driver->Advance(30);
    EXPECT_FALSE(bubble->IsShowing());
}

TEST_F(WindowsTest, AttributeBubblePercentIsTheWholePartOfTheExactShare) {
    AttributeInfo info;
    info.Id = static_cast<int32_t>(AttributeType::Food);
    info.Name = "Food";
    info.Default = 0;
    // Whole shares such as 53 of 100 or 106 of 200 must give 53. If the share were worked out with
    // a small rounding error and then cut, it could fall to 52. Shares that are not whole lose
    // their fraction: 2 of 3 is 66.6 and gives 66.
    struct Case {
        float value;
        int32_t max;
        const char* percent;
    } cases[] = {{53, 100, "53"}, {59, 100, "59"},   {106, 200, "53"}, {35.9f, 100, "35"},
                 {0, 100, "0"},   {100, 100, "100"}, {1, 3, "33"},     {2, 3, "66"}};
    for (const Case& c : cases) {
        info.MaxValue = c.max;
        auto food = std::make_shared<AttributeData>(&info);
        food->ApplyData(c.value);
        // The bubble is not hidden between the cases, so each call also has to replace the title
        // of a window that is already showing.
        UIWindowsView::ShowAttributeWindow(food, {10, 10});
        EXPECT_EQ(UIWindowsView::Find<UI_AttributeTips_Window>()->ContentPane()->GetChild("title")->Text(),
                  SystemTips::GetTipsContent("Attribute_Title", {"Food", c.percent}))
            << c.value << " of " << c.max;
    }
}

TEST_F(WindowsTest, PooledDecorationsKeepTheirControllers) {
    class Mark : public UIBase {
    public:
        void OnHide() override {
            UIBase::OnHide();
            ++hides;
        }
        int hides = 0;
    };
    UIManager pool;
    auto plane = pool.GetSourceByName("package_game", "Button");
    ASSERT_NE(plane, nullptr);
    auto mark = UIBase::Create<Mark>(plane->ObjPlane);
    plane->SetUIBase(mark);
    // The decoration keeps its first controller, and this second one is dropped. The count of
    // hides below is therefore read from the first.
    plane->SetUIBase(UIBase::Create<Mark>(plane->ObjPlane));
    EXPECT_EQ(plane->UIBase, mark) << "a second controller is not attached";
    pool.RemoveSource(plane);
    EXPECT_EQ(mark->hides, 1);
    EXPECT_FALSE(plane->ObjPlane->Visible());

    // The pool hands out the returned decoration again, the same object with its controller still
    // attached, and does not build another.
    auto again = pool.GetSourceByName("package_game", "Button");
    EXPECT_EQ(again, plane);
    EXPECT_EQ(again->UIBase, mark);

    LogCapture log;
    pool.RemoveSource(again);
    // If the second return were taken, the free list would hold one decoration twice and could
    // later give it to two users at once. It must stay at one entry.
    pool.RemoveSource(again);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "returning a decoration twice is logged and ignored";
    EXPECT_EQ(pool.FreeList().size(), 1u);
    EXPECT_EQ(pool.GetSourceByName("package_game", "NoSuchThing"), nullptr);
}

// Every row of the window table makes its window once, with its content, form and modal flag, and
// the window is found again by its name and by its class; tearing down a package forgets them.
TEST_F(WindowsTest, EveryDescribedWindowIsMadeOnceFromItsRowAndGoesWithItsPackage) {
    std::set<std::string> names;
    for (const WindowDesc& desc : WindowTable()) {
        SCOPED_TRACE(desc.Name);
        EXPECT_TRUE(names.insert(desc.Name).second) << "names are unique";
        // Nothing has opened these windows yet, so the first Get makes the window from its row and
        // the second must return the same pointer.
        ui::Window* window = UIWindowsView::Get(desc.Name);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(UIWindowsView::Get(desc.Name), window) << "made once";
        ASSERT_NE(window->ContentPane(), nullptr) << desc.ComponentName << " is in the package";
        EXPECT_EQ(window->ContentPane()->Name(), desc.ComponentName);
        EXPECT_EQ(window->Modal(), desc.Modal);
        EXPECT_EQ(window->Touchable(), desc.Touchable);
        if (desc.Form == WindowForm::FullScreen) {
            EXPECT_EQ(window->Size(), stage->DesignSize());
        }
        // The centre may be off by one, which leaves room for whole positions. A window 33 wide on
        // a stage of 100 belongs at 33.5; placed at 33 its centre is 49.5 and not 50.
        if (desc.Form == WindowForm::Centred) {
            EXPECT_NEAR(window->X() + window->Width() / 2, stage->DesignSize().x / 2, 1);
            EXPECT_NEAR(window->Y() + window->Height() / 2, stage->DesignSize().y / 2, 1);
        }
    }
    EXPECT_NE(UIWindowsView::Find<UI_Common_Window>(), nullptr) << "found by its class";
    UIWindowsView::DestroyWindow(UIPkgNames::PKG_GAMING);
    // Find only looks for a window that exists, while Get would make a new one and hide the fact
    // that the old one was gone.
    for (const WindowDesc& desc : WindowTable())
        EXPECT_EQ(UIWindowsView::Find(desc.Name), nullptr) << desc.Name;

    LogCapture log;
    EXPECT_EQ(UIWindowsView::Get("NoSuchWindow"), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

}  // namespace
