// The spend-time window: steps of a quarter hour, one clock call per unit, the per-unit
// callback, the start step and a run cut short by death.

#include <algorithm>
#include <set>

#include "GameViewTestSupport.h"
#include "data/tips/SystemTips.h"
#include "view/window/SpendTime/UI_SpendTime_Window.h"

namespace {

class SpendTimeWindowTest : public GameViewTest {
protected:
    UI_SpendTime_Window* Window() { return UIWindowsView::Find<UI_SpendTime_Window>(); }
    bool Showing() { return Window() && Window()->IsShowing(); }

    // Runs frames until the window has gone, noting the text of every slip that appeared and
    // the most slips on the screen in one frame.
    std::vector<std::string> RunToEnd(int maxFrames = 2000) {
        std::vector<std::string> seen;
        std::set<const ui::Object*> known;
        mostOnScreen = 0;
        for (int i = 0; i < maxFrames && Showing(); ++i) {
            driver->Advance();
            if (!Window() || !Window()->ContentPane()) continue;
            int onScreen = 0;
            for (const auto& child : Window()->ContentPane()->Children()) {
                auto* slip = dynamic_cast<ui::Component*>(child.get());
                if (!slip || slip->SourceName() != "SpendTimeCom" || !slip->Visible()) continue;
                ++onScreen;
                if (known.insert(slip).second) seen.push_back(slip->GetChild("title")->Text());
            }
            mostOnScreen = std::max(mostOnScreen, onScreen);
            // A slip taken again from the pool is a new slip.
            std::erase_if(known, [&](const ui::Object* o) { return o->Parent() != Window()->ContentPane(); });
        }
        return seen;
    }

    static std::string Slip(const std::string& time) {
        return SystemTips::GetTipsContent("SpendTime_Tips") + time;
    }
    int mostOnScreen = 0;
};

TEST_F(SpendTimeWindowTest, FortyMinutesStepAtFifteenThirtyAndFortyAndCallTheClockOnce) {
    int64_t before = ClockMinutes();
    int units = 0;
    UIWindowsView::ShowSpendTimeWindow(
        40, 1, [&] { ++units; }, false);
    std::vector<std::string> slips = RunToEnd();
    EXPECT_EQ(slips, (std::vector<std::string>{Slip(" 15 min"), Slip(" 30 min"), Slip(" 40 min")}));
    EXPECT_EQ(mostOnScreen, 1) << "each slip takes the place of the one before, none piles on another";
    EXPECT_EQ(clockCalls, 1);
    EXPECT_EQ(ClockMinutes() - before, 40);
    EXPECT_EQ(units, 1);  // on hiding, after the clock
    EXPECT_EQ(Window()->LiveTips(), 0u);
}

TEST_F(SpendTimeWindowTest, ARestOfEightUnitsCallsTheClockAndTheCallbackEightTimes) {
    for (float scale : {1.0f, ui::Stage::kInstant}) {
        SCOPED_TRACE(scale);
        stage->SetTimeScale(scale);
        clockCalls = 0;
        int64_t before = ClockMinutes();
        std::vector<int> clockAtCallback;
        UIWindowsView::ShowSpendTimeWindow(
            15, 8, [&] { clockAtCallback.push_back(clockCalls); }, true);
        std::vector<std::string> slips = RunToEnd();
        EXPECT_FALSE(Showing());
        EXPECT_EQ(clockCalls, 8);
        EXPECT_EQ(ClockMinutes() - before, 120);
        // Just before each advance but the last, and after the last one.
        EXPECT_EQ(clockAtCallback, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8}));
        if (scale == 1.0f) {
            ASSERT_EQ(slips.size(), 8u);
            EXPECT_EQ(slips.front(), Slip(" 15 min"));
            EXPECT_EQ(slips.back(), Slip(" 2 h"));
        }
    }
}

TEST_F(SpendTimeWindowTest, DeathDuringARunClosesItAtTheNextStepWithOneMoreCallback) {
    int units = 0;
    UIWindowsView::ShowSpendTimeWindow(
        15, 8,
        [&] {
            if (++units == 2) PlayerLogic::ReduceAttribute(AttributeType::Blood, 10000);
        },
        true);
    RunToEnd();
    ASSERT_TRUE(PlayerLogic::IsDeath());
    EXPECT_FALSE(Showing());
    EXPECT_EQ(clockCalls, 2);  // the advance after the fatal callback still runs
    EXPECT_EQ(units, 3);       // two units and once more on hiding
}

TEST_F(SpendTimeWindowTest, AStartStepThatRefusesTheSecondUnitEndsTheRun) {
    int asked = 0;
    int finished = 0;
    UIWindowsView::ShowSpendTimeWindow(
        30, 3, [&] { return ++asked < 2; }, [&] { ++finished; }, false);
    RunToEnd();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(clockCalls, 1);
    EXPECT_EQ(finished, 2);  // the first unit, and the finish on hiding
}

// The screen is held about 0.15 s a quarter hour plus the last slip's hold and fade: a drink must
// not feel as long as a nap (the slip once held a 15-minute run for a second).
TEST_F(SpendTimeWindowTest, ARunHoldsTheScreenAboutASixthOfASecondAQuarterHourPlusItsLastSlip) {
    struct Case {
        const char* what;
        int units;
    };
    for (Case c : {Case{"a drink", 1}, Case{"a nap", 8}, Case{"a night's sleep", 32}}) {
        SCOPED_TRACE(c.what);
        UIWindowsView::ShowSpendTimeWindow(
            15, c.units, [] {}, true);
        int frames = 0;
        while (Showing() && frames < 100000) {
            driver->Advance();
            ++frames;
        }
        const float held = static_cast<float>(frames) * driver->FrameTime();
        const float bar = static_cast<float>(c.units) * UI_SpendTime_Window::m_nDuration;
        EXPECT_GE(held, bar * 0.9f);
        EXPECT_LE(held, bar * 1.1f + 0.6f);
    }
}

TEST_F(SpendTimeWindowTest, TheCallbackMayStartTheNextRunAndARequestMeanwhileWaits) {
    stage->SetTimeScale(ui::Stage::kInstant);
    std::vector<std::string> order;
    UIWindowsView::ShowSpendTimeWindow(
        30, 1,
        [&] {
            order.push_back("first");
            UIWindowsView::ShowSpendTimeWindow(
                15, 1, [&] { order.push_back("second"); }, false);
        },
        false);
    UIWindowsView::ShowSpendTimeWindow(
        15, 1, [&] { order.push_back("waiting"); }, false);
    for (int i = 0; i < 200 && Showing(); ++i) driver->Advance();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "waiting"}));
    EXPECT_EQ(clockCalls, 3);
}

}  // namespace
