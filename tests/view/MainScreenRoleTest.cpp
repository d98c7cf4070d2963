// The journal column: how the bars move, the warnings of blood, the weight, the clock and the
// light.
#include "MainScreenFixture.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/StaticData.h"
#include "data/common/CommonDataMgr.h"
#include "logic/datarecord/GameRecords.h"
#include "ui/Button.h"
#include "ui/Transition.h"
#include "ui/Widgets.h"
#include "view/extra/UI_AttributeTips_Window.h"
#include "view/mainui/UI_MainUI_AttributeItem.h"
#include "view/mainui/UI_MainUI_BearingCtrl.h"

namespace {

using Effect = UI_MainUI_AttributeItem::ChangeEffect;
using State = UI_MainUI_AttributeItem::EffectState;

// Checks the journal column on the real main screen by changing game data and reading the widgets
// back between frames. SetAttribute writes a value and broadcasts the refresh that starts a bar's
// change, while StartAt writes and binds directly, so that a test begins from a settled bar. A
// change waits in High for a beat of 0.1 s, slides in Change and ends in None. The driver's frames
// move it along, so a test must advance them before it looks for movement. Other tests set the
// clock, the light and the load through GameLogic and PlayerLogic.
class MainScreenRoleTest : public MainScreenTest {
protected:
    static UI_MainUI_RoleCtrl* Role() { return Wnd()->RoleCtrl(); }
    // Blood has an item of its own outside AttributeItems, so it is picked first. A type without a
    // bar gives null, which StartAt does not check: pass it a type the column shows.
    static UI_MainUI_AttributeItem* Bar(AttributeType type) {
        if (type == AttributeType::Blood) return Role()->BloodItem();
        for (const auto& bar : Role()->AttributeItems())
            if (bar->CurType() == type) return bar.get();
        return nullptr;
    }
    // Sets an attribute and lets the screen hear of it, as an action does.
    static void SetAttribute(AttributeType type, float value) {
        // The value goes in before the broadcast, because the bars read the attribute data while
        // the message is being handled.
        PlayerLogic::GetAttributeData(type)->ApplyData(value);
        Messenger<>::Broadcast(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH,
                               MessengerMode::DONT_REQUIRE_LISTENER);
    }
    // Binds the bar again at a value, with no change running.
    static void StartAt(AttributeType type, float value) {
        PlayerLogic::GetAttributeData(type)->ApplyData(value);
        // No message is sent here. A broadcast would animate from the old value, and the change
        // under test would then arrive while the bar is busy.
        Bar(type)->RefreshItem(PlayerLogic::GetAttributeData(type));
    }
    // Seconds of frames until the bar's change is over.
    float SecondsToSettle(UI_MainUI_AttributeItem* bar) {
        float t = 0;
        // The limit of 5 s ends the loop for a bar that never settles; the caller then gets about
        // 5 back, not a failure. A bar already at rest gives 0.
        while (bar->State() != State::None && t < 5) {
            driver->Advance();
            t += driver->FrameTime();
        }
        return t;
    }
};

TEST(AttributeBarDuration, SmallChangesTakeRelativelyLonger) {
    // The edges matter: 0.7 and 0.3 belong to the middle band and 0.1 to the lowest. Time does not
    // simply grow with the change: 0.2 takes 0.2 * 1.24 * 2 = 0.496 s, longer than the 0.372 s of
    // 0.3.
    const struct {
        float x;
        float seconds;
    } cases[] = {
        {1.0f, 1.0f * 1.24f / 1.4f},  // the whole bar: about 0.89 s
        {0.8f, 0.8f * 1.24f / 1.4f},  // above 0.7
        {0.7f, 0.7f * 1.24f},         // 0.3 to 0.7 as it is
        {0.3f, 0.372f},               // blood 80 -> 50
        {0.2f, 0.2f * 1.24f * 2},     // 0.1 to 0.3 twice as long
        {0.1f, 0.1f * 1.24f * 3.2f},  // 0.1 and below three times and a fifth
        {0.05f, 0.198f},              // food 20 -> 25
    };
    for (const auto& c : cases)
        EXPECT_NEAR(UI_MainUI_AttributeItem::DurationFor(c.x), c.seconds, 1e-3f) << c.x;
}

TEST_F(MainScreenRoleTest, ALossDropsTheBarAtOnceAndTheGhostShrinksAfterABeat) {
    // The fill amounts below, 0.8 and 0.5, are 80 and 50 as shares of this maximum.
    ASSERT_EQ(PlayerLogic::GetAttributeData(AttributeType::Blood)->MaxValue(), 100);
    StartAt(AttributeType::Blood, 80);
    UI_MainUI_AttributeItem* blood = Bar(AttributeType::Blood);
    SetAttribute(AttributeType::Blood, 50);
    EXPECT_FLOAT_EQ(blood->Bar()->Value(), 50) << "the bar drops at once";
    EXPECT_EQ(blood->Effect(), Effect::Reduce);
    EXPECT_EQ(blood->State(), State::High);
    EXPECT_TRUE(blood->ReduceGhost()->Visible());
    EXPECT_NEAR(blood->ReduceGhost()->FillAmount(), 0.8f, 1e-4f) << "the ghost still shows what was lost";
    // The loss is 30 of 100, a share of 0.3 on the lower edge of the middle band: 0.3 * 1.24 =
    // 0.372. Counted in the band below, it would last 0.744 s.
    EXPECT_NEAR(blood->Duration(), 0.372f, 1e-3f);
    EXPECT_TRUE(Wnd()->WarningTip()->Visible()) << "a wound flashes the screen";
    EXPECT_TRUE(Wnd()->Diaoxue()->Playing());

    driver->AdvanceSeconds(0.05f);
    EXPECT_EQ(blood->State(), State::High) << "first the beat of 0.1 s";
    EXPECT_NEAR(blood->ReduceGhost()->FillAmount(), 0.8f, 1e-4f);
    // Now 0.3 s in: the beat took 0.1 s and the slide has run about 0.2 of its 0.372 s, so the
    // ghost stands between the old and the new value.
    driver->AdvanceSeconds(0.25f);
    EXPECT_EQ(blood->State(), State::Change);
    EXPECT_LT(blood->ReduceGhost()->FillAmount(), 0.8f);
    EXPECT_GT(blood->ReduceGhost()->FillAmount(), 0.5f);
    // At 0.6 s the whole change, 0.1 + 0.372 = 0.472 s, is over.
    driver->AdvanceSeconds(0.3f);
    EXPECT_EQ(blood->State(), State::None);
    EXPECT_FALSE(blood->ReduceGhost()->Visible());
    EXPECT_NEAR(blood->ReduceGhost()->FillAmount(), 0.5f, 1e-4f);
}

TEST_F(MainScreenRoleTest, AGainShowsItsGhostAtOnceAndTheBarSlidesUpToIt) {
    AttributeDataPtr food = PlayerLogic::GetAttributeData(AttributeType::Food);
    // Values are taken as shares of the maximum, so the expected fills and duration hold whatever
    // maximum the tables give food.
    const float max = static_cast<float>(food->MaxValue());
    StartAt(AttributeType::Food, max * 0.20f);
    UI_MainUI_AttributeItem* bar = Bar(AttributeType::Food);
    SetAttribute(AttributeType::Food, max * 0.25f);
    EXPECT_EQ(bar->Effect(), Effect::Add);
    EXPECT_TRUE(bar->AddGhost()->Visible());
    EXPECT_NEAR(bar->AddGhost()->FillAmount(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(bar->Bar()->Value(), max * 0.20f) << "the bar itself has not moved yet";
    // A share of 0.05 falls in the lowest band: 0.05 * 1.24 * 3.2 = 0.198.
    EXPECT_NEAR(bar->Duration(), 0.198f, 1e-3f);
    const float seconds = SecondsToSettle(bar);
    // Time is counted in whole frames, and both the beat and the slide can run over into the next
    // one, hence the tolerance of two and a half frames.
    EXPECT_NEAR(seconds, 0.1f + 0.198f, 2.5f * driver->FrameTime()) << "the beat, then the slide";
    EXPECT_FLOAT_EQ(bar->Bar()->Value(), max * 0.25f);
    EXPECT_FALSE(bar->AddGhost()->Visible());
}

TEST_F(MainScreenRoleTest, AChangeArrivingWhileABarSlidesWaitsForALaterRefresh) {
    AttributeDataPtr water = PlayerLogic::GetAttributeData(AttributeType::Water);
    const float max = static_cast<float>(water->MaxValue());
    StartAt(AttributeType::Water, max * 0.5f);
    UI_MainUI_AttributeItem* bar = Bar(AttributeType::Water);
    SetAttribute(AttributeType::Water, max * 0.9f);
    // The change of 0.4 lasts 0.1 + 0.4 * 1.24 = 0.596 s, so at 0.2 s the bar is past its beat and
    // still sliding.
    driver->AdvanceSeconds(0.2f);
    ASSERT_EQ(bar->State(), State::Change);
    SetAttribute(AttributeType::Water, max * 0.6f);
    EXPECT_EQ(bar->Effect(), Effect::Add) << "the running change goes on";
    EXPECT_NEAR(bar->AddGhost()->FillAmount(), 0.9f, 1e-4f);
    SecondsToSettle(bar);
    EXPECT_FLOAT_EQ(bar->Bar()->Value(), max * 0.9f) << "and ends where it was going";
    // The data has held 0.6 since the refusal; repeating the broadcast is what makes the idle bar
    // compare again. It is now a loss from 0.9, so the bar drops at once.
    SetAttribute(AttributeType::Water, max * 0.6f);
    EXPECT_FLOAT_EQ(bar->Bar()->Value(), max * 0.6f) << "the later refresh catches up";
}

TEST_F(MainScreenRoleTest, NearDeathPulsesAtTwentyBloodAndNotAtTwentyOne) {
    const struct {
        float blood;
        bool nearDeath;
    } cases[] = {{21, false}, {20, true}, {5, true}, {21, false}, {80, false}};
    // The cases run in order on one screen, each starting from the blood the last one left. The
    // second 21 thus checks that the pulse stops again on recovery.
    for (const auto& c : cases) {
        SetAttribute(AttributeType::Blood, c.blood);
        // The wound flash and the near-death pulse share WarningTip, so its visibility tells of
        // near death only once the flash has ended.
        driver->AdvanceSeconds(1.0f);  // any wound flash is over
        EXPECT_EQ(Wnd()->Binsi()->Playing(), c.nearDeath) << c.blood;
        EXPECT_EQ(Wnd()->WarningTip()->Visible(), c.nearDeath) << c.blood;
    }
}

TEST_F(MainScreenRoleTest, TheClockAlwaysShowsTwoDigits) {
    const struct {
        int32_t day, gameDay, hour, minute;
        const char* time;
        const char* shown;
    } cases[] = {{1, 0, 7, 5, "07:05", "1"},
                 {3, 0, 0, 0, "00:00", "3"},
                 {12, 0, 23, 45, "23:45", "12"},
                 {1, 32, 6, 0, "06:00", "32"},    // 1 February: the day of the game, not of the month
                 {2, 61, 19, 0, "19:00", "61"}};  // 2 March
    // A game day of 0 makes the page show m_Days instead, as in the first three cases. Otherwise
    // the game day wins: 1 February is 31 + 1 = 32, and 2 March is 31 + 28 + 2 = 61.
    for (const auto& c : cases) {
        auto record = std::make_shared<GameTimeRecord>();
        record->m_Days = c.day;
        record->m_GameDay = c.gameDay;
        record->m_Hours = c.hour;
        record->m_Minutes = c.minute;
        GameLogic::ApplyRecord(record);
        Messenger<>::Broadcast(MessengerEventDef::REFRESH_TIME, MessengerMode::DONT_REQUIRE_LISTENER);
        EXPECT_EQ(driver->Find("GameUI/RoleNode/TimeNode/Time")->Text(), c.time);
        EXPECT_EQ(driver->Find("GameUI/RoleNode/TimeNode/Daily")->Text(),
                  SystemTips::GetTipsContent("MainUI_Time_Daily", {c.shown}));
    }
}

TEST_F(MainScreenRoleTest, TouchingABarExplainsItUntilTheFingerLifts) {
    ui::Object* food = Bar(AttributeType::Food)->Root();
    driver->Press(food);
    driver->Advance();
    auto* bubble = UIWindowsView::Find<UI_AttributeTips_Window>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->IsShowing());
    // The bars stand at the stage's right edge: the bubble opens on their left, all of it on the
    // stage, level with the bar and clear of it.
    const ui::Rect bar = food->GlobalRect();
    const float w = bubble->ContentPane()->Width();
    const float h = bubble->ContentPane()->Height();
    EXPECT_GE(bubble->X(), 0);
    EXPECT_LE(bubble->X() + w, ui::Stage::kDesignWidth) << "on the stage";
    // The right edge is pinned to the bar, so the left one depends on the bubble's width: with a
    // bar at 1000 and a width of 300 it opens at 680.
    EXPECT_FLOAT_EQ(bubble->X() + w, bar.x - 20) << "beside the bar, on its left";
    EXPECT_FLOAT_EQ(bubble->Y(), bar.y - 60);
    EXPECT_LE(bubble->Y() + h, ui::Stage::kDesignHeight);
    driver->Release();
    driver->AdvanceSeconds(0.5f);
    EXPECT_FALSE(bubble->IsShowing());
}

TEST_F(MainScreenRoleTest, TheLightPageFollowsTheLightState) {
    for (int light = 0; light <= 4; ++light) {
        GameLogic::SetCurLightType(static_cast<DailySignType>(light));
        Role()->RefreshLightType();
        // The page index equals the enum's number, so the order of the pages and of DailySignType
        // must change together.
        EXPECT_EQ(Role()->DailyCtrl()->SelectedIndex(), light);
    }
}

TEST_F(MainScreenRoleTest, TheWeightBarJumpsAfterABeatAndWarnsByBearing) {
    UI_MainUI_BearingCtrl* bearing = Role()->BearingCtrl();
    const float max = StaticData::CommonMgr().GetCommonValue(CommonType::WeightMax);
    ASSERT_GT(max, 0);
    EXPECT_FLOAT_EQ(bearing->KgBar()->Max(), max);
    EXPECT_FALSE(bearing->KgTip()->Visible()) << "nothing carried: no warning";
    EXPECT_EQ(bearing->BearingCtrl()->SelectedIndex(), -1);

    // Limits come from the tables, and each one counts as reached at its exact value: one below
    // NormalBearing shows no warning, NormalBearing itself does.
    const auto common = [](CommonType type) { return StaticData::CommonMgr().GetCommonValue(type); };
    const struct {
        float weight;
        int page;  // of "bearingCtrl"; -1: no warning
    } cases[] = {
        {common(CommonType::NormalBearing) - 1, -1},
        {common(CommonType::NormalBearing), 0},  // heavy
        {common(CommonType::RedBearing), 1},     // red
        {common(CommonType::OverWeight), 1},     // too heavy to travel
        {0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        const float before = bearing->KgBar()->Value();
        PlayerLogic::ChangeBearing(c.weight);
        // The last case, back to 0, skips the waits: a lighter load must show with no frame in
        // between. For a heavier one the two waits add up to 0.12 s, just past the beat.
        if (c.weight > before) {
            EXPECT_FLOAT_EQ(bearing->KgBar()->Value(), before) << "heavier: not at once";
            driver->AdvanceSeconds(0.05f);
            EXPECT_FLOAT_EQ(bearing->KgBar()->Value(), before);
            driver->AdvanceSeconds(0.07f);
        }
        EXPECT_FLOAT_EQ(bearing->KgBar()->Value(), c.weight) << "after 0.1 s it jumps";
        EXPECT_EQ(bearing->KgTip()->Visible(), c.page >= 0);
        EXPECT_EQ(bearing->BearingCtrl()->SelectedIndex(), c.page);
    }
}

}  // namespace
