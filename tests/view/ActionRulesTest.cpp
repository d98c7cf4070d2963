// The action rules through the real main screen: the order in which an action is shown, a rest
// cut short by death, a fall and a refusal told while another tip shows.

#include <algorithm>
#include <cmath>

#include "ActionScreenTestSupport.h"
#include "data/tips/SystemTips.h"
#include "logic/act/ActRules.h"
#include "ui/List.h"

namespace {

constexpr int32_t kTinCan = 601;
constexpr int32_t kLeanTo = 370;     // "Rest a while": rest row 2, two hours
constexpr int32_t kTrail = 111;      // "Walk into the pines"
constexpr int32_t kRiverBank = 101;  // the place's own card: "Stamp your feet warm", 15 minutes

class ActionRulesTest : public ActionScreenTest {};

TEST_F(ActionRulesTest, TimePassesThenTheNewCardsThenTheRowsThenTheAttributePanels) {
    std::vector<std::string> seen;
    auto note = [&seen](const std::string& what) {
        if (std::find(seen.begin(), seen.end(), what) == seen.end()) seen.push_back(what);
    };
    const int64_t before = ClockMinutes();
    Callback<> clock([&] { note("time " + std::to_string(ClockMinutes() - before)); });
    Callback<> attributes([&] {
        // The rows are drawn again before the panels hear of it.
        auto* ground = driver->Find("GameUI/groundList");
        note(ItemNamed(ground, "Tin can") ? "attributes after rows" : "attributes before rows");
    });
    Messenger<>::AddListener(MessengerEventDef::REFRESH_TIME, clock);
    Messenger<>::AddListener(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH, attributes);

    ASSERT_TRUE(ItemNamed(driver->Find("GameUI/scene/list"), "Capsized canoe"));
    driver->Tap(ItemNamed(driver->Find("GameUI/scene/list"), "Capsized canoe"));
    driver->Advance(30);
    ASSERT_TRUE(UIWindowsView::IsShowing("CardDetail"));
    ui::Object* line = ItemNamed(driver->Find("CardDetailWindow/operateList"), "Open the dry bag");
    ASSERT_NE(line, nullptr);
    driver->Tap(line);
    // The world changed at once; what the player sees of it comes in turn.
    EXPECT_EQ(CountIn(TagType::Ground, kTinCan), 1);
    for (int i = 0; i < 600 && Busy(); ++i) {
        if (UIWindowsView::IsShowing("SpendTime")) note("time window");
        if (UIWindowsView::IsShowing("AddCards")) note("cards window");
        driver->Advance();
    }
    Messenger<>::RemoveListener(MessengerEventDef::REFRESH_TIME, clock);
    Messenger<>::RemoveListener(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH, attributes);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"time window", "time 15", "cards window", "attributes after rows"}));
}

TEST_F(ActionRulesTest, ARestCutShortByDeathStillLetsTheQueueGoOn) {
    SceneLogic::AddCard(kLeanTo, 1);
    ctrl->OnRefreshAllCards();
    CardDataPtr leanTo = StackOf(kLeanTo, TagType::Scene);
    ASSERT_NE(leanTo, nullptr);
    const ActionInfo* rest = nullptr;
    for (const ActionInfo* act : *StaticData::ActMgr().GetActList(kLeanTo))
        if (act->ActItemInfo.ID == static_cast<int32_t>(ActType::Rest) && act->ActItemInfo.Param == 2)
            rest = act;
    ASSERT_NE(rest, nullptr);
    Choose(rest, leanTo->GetDefaultCardBase());
    // The second quarter hour is fatal.
    int quarters = 0;
    Callback<> clock([&] {
        if (++quarters == 2) PlayerLogic::ReduceAttribute(AttributeType::Blood, 10000);
    });
    Messenger<>::AddListener(MessengerEventDef::REFRESH_TIME, clock);
    Settle();
    Messenger<>::RemoveListener(MessengerEventDef::REFRESH_TIME, clock);
    EXPECT_TRUE(PlayerLogic::IsDeath());
    EXPECT_EQ(quarters, 2);
    EXPECT_TRUE(ctrl->m_OperateCardQueue.empty()) << "the steps after the rest ran";
    EXPECT_FALSE(UIWindowsView::IsShowing("SpendTime"));
}

TEST_F(ActionRulesTest, ATipShownWhileThePlayerFallsDoesNotCallOffTheRest) {
    // Stamping warm with no energy left: the player falls and must lie three hours.
    const ActionInfo* stamp = ActionOf(kRiverBank, ActType::Work);
    ASSERT_NE(stamp, nullptr);
    PlayerLogic::GetAttributeData(AttributeType::Energy)->ApplyData(0);
    const int64_t before = ClockMinutes();
    Choose(stamp, SceneLogic::CurSceneData()->CurDardData());
    // While the fall is told, another word comes (a refusal the player asked for meanwhile).
    UIWindowsView::ShowFadeTips(SystemTips::GetTipsContent("Light_Dark_Tips"));
    Settle();
    EXPECT_EQ(ClockMinutes() - before, 180);
    EXPECT_TRUE(ctrl->m_OperateCardQueue.empty());
}

TEST_F(ActionRulesTest, ATipShownWhileTooHeavyToTravelIsToldStillLetsTheCardGo) {
    const ActionInfo* walk = ActionOf(kTrail, ActType::Goto);
    CardDataPtr trail = StackOf(kTrail, TagType::Scene);
    ASSERT_NE(walk, nullptr);
    ASSERT_NE(trail, nullptr);
    GameLogic::OnSpendTime(8 * 60, false);  // noon
    ASSERT_TRUE(ActRules::AllowedInLight(walk->Brightness));
    PlayerLogic::ChangeBearing(10000);
    ASSERT_EQ(PlayerLogic::CurBearingType(), BearingType::OverWeight);
    Choose(walk, trail->GetDefaultCardBase());
    UIWindowsView::ShowFadeTips(SystemTips::GetTipsContent("Light_Dark_Tips"));
    for (int i = 0; i < 3000 && UIWindowsView::IsShowing("FadeTips"); ++i) driver->Advance();
    ASSERT_FALSE(UIWindowsView::IsShowing("FadeTips"));
    // Nothing is held any more: the next card opens.
    EXPECT_EQ(ctrl->m_CurSelectCard, nullptr);
}

}  // namespace
