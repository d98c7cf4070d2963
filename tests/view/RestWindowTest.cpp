// The rest window: the offered rests with their times, and a rest spent a quarter hour at a time.

#include <algorithm>

#include "GameViewTestSupport.h"
#include "common/GameFunc.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"
#include "data/rest/RestDataMgr.h"
#include "logic/game/GameLogic.h"
#include "ui/List.h"
#include "view/window/Rest/UI_Rest_Window.h"
#include "view/window/SpendTime/UI_SpendTime_Window.h"

namespace {

// Plays the rest list through its rows: frames are advanced, a row is tapped, and the clock is
// read before and after. One test compares the rows with the offered rests and spends one, another
// holds a rest with a fixed end to its arithmetic and its hours of offer, and the last sends link
// clicks to the note. CountGain adds to a static counter that outlives a test, so it is zeroed
// before listening starts.
class RestWindowTest : public GameViewTest {
protected:
    static void CountGain() { ++gains; }
    static inline int gains = 0;
};

TEST_F(RestWindowTest, ListsTheOfferedRestsAndANapGainsEightTimes) {
    UIWindowsView::ShowRestWindow();
    driver->Advance(30);
    auto* list = driver->Find("RestWindow/list")->As<ui::List>();
    std::vector<const RestInfo*> offered = UI_Rest_Window::OfferedRests();
    ASSERT_EQ(list->NumChildren(), static_cast<int>(offered.size()));
    const RestInfo* nap = nullptr;
    for (int i = 0; i < list->NumChildren(); ++i) {
        auto* item = list->GetChildAt(i)->As<ui::Component>();
        EXPECT_EQ(item->Text(), offered[i]->Name);
        EXPECT_EQ(item->GetChild("describe")->Text(),
                  GameFunc::GetSpendTimeTips(UI_Rest_Window::MinutesNow(*offered[i])));
        if (offered[i]->Duration == 120) nap = offered[i];
    }
    ASSERT_NE(nap, nullptr) << "the shipped rests offer a two-hour nap";
    EXPECT_EQ(driver->Find("RestWindow/tips")->Text(), SystemTips::GetTipsContent("Rest_Tips"));

    gains = 0;
    // The listener is taken off before the results are checked, and no line between the two calls
    // returns early, so it does not outlast the test.
    Messenger<>::AddListener(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH, CountGain);
    int64_t before = ClockMinutes();
    for (int i = 0; i < list->NumChildren(); ++i)
        if (list->GetChildAt(i)->Text() == nap->Name) driver->Tap(list->GetChildAt(i));
    EXPECT_FALSE(UIWindowsView::IsShowing("Rest"));
    EXPECT_TRUE(UIWindowsView::IsShowing("SpendTime"));
    // Stops at the frame the window closes; the cap of 600 keeps a window that stays open from
    // hanging the run.
    for (int i = 0; i < 600 && UIWindowsView::IsShowing("SpendTime"); ++i) driver->Advance();
    Messenger<>::RemoveListener(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH, CountGain);
    // 120 minutes in steps of 15 make 8 gains and 8 clock calls.
    EXPECT_EQ(gains, 8);
    EXPECT_EQ(clockCalls, 8);
    EXPECT_EQ(ClockMinutes() - before, 120);
}

// The opening finds the player at four in the morning and asks for a rest until first light:
// offered in the dark for the time left to six, never by day.
TEST_F(RestWindowTest, ARestUntilFirstLightLastsToSixAndIsOfferedOnlyInTheDark) {
    const RestInfo* dawn = nullptr;
    for (const RestInfo* info : StaticData::RestMgr().GetDefaultList())
        if (info->UntilHour() == 6) dawn = info;
    ASSERT_NE(dawn, nullptr) << "the shipped rests offer one until first light";
    struct Case {
        int32_t hour, minute, minutes;
    };
    // At 18:00 the rest runs past midnight, 6 + 6 hours or 720 minutes; at 23:45 it is 15 + 360 =
    // 375. From 5:50 only 10 minutes are left, yet a whole quarter hour is expected, and at 6:00
    // itself nothing.
    for (Case c : {Case{4, 0, 120}, Case{18, 0, 720}, Case{23, 45, 375}, Case{5, 50, 15}, Case{6, 0, 0}})
        EXPECT_EQ(dawn->MinutesFrom(c.hour, c.minute), c.minutes) << c.hour << ":" << c.minute;

    // Asks for the list anew at each call, so the same lambda answers for the dark before the rest
    // and for the day after it.
    auto offered = [&] {
        std::vector<const RestInfo*> list = UI_Rest_Window::OfferedRests();
        return std::find(list.begin(), list.end(), dawn) != list.end();
    };
    // The 120 minutes expected below and the end at 6:00 both count from this hour.
    ASSERT_EQ(GameLogic::TotalHours(), 4);
    ASSERT_TRUE(offered());
    UIWindowsView::ShowRestWindow();
    driver->Advance(30);
    auto* list = driver->Find("RestWindow/list")->As<ui::List>();
    ui::Object* row = nullptr;
    for (int i = 0; i < list->NumChildren(); ++i)
        if (list->GetChildAt(i)->Text() == dawn->Name) row = list->GetChildAt(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->As<ui::Component>()->GetChild("describe")->Text(), GameFunc::GetSpendTimeTips(120));
    driver->Tap(row);
    for (int i = 0; i < 2000 && UIWindowsView::IsShowing("SpendTime"); ++i) driver->Advance();
    EXPECT_EQ(GameLogic::TotalHours(), 6);
    EXPECT_EQ(GameLogic::TotalMinutes(), 0);
    EXPECT_FALSE(offered()) << "by day it would sleep the day away";
}

TEST_F(RestWindowTest, ALinkInTheNoteOpensTheCardItNamesOrTheBlueprintsInPlaceOfTheWindow) {
    UIWindowsView::ShowRestWindow();
    driver->Advance(30);
    auto* tips = driver->Find("RestWindow/tips");
    ASSERT_NE(tips, nullptr);
    // The click is dispatched to the field by hand, with the link's target in data, so no position
    // within the text has to be tapped.
    ui::EventContext link;
    link.data = "card=205";
    tips->Dispatch(link, ui::EventType::ClickLink);
    driver->Advance(30);
    EXPECT_TRUE(UIWindowsView::IsShowing("CardDetail"));
    EXPECT_EQ(driver->Find("CardDetailWindow/title")->Text(), StaticData::CardMgr().GetCardInfo(205)->Name);
    EXPECT_TRUE(UIWindowsView::IsShowing("Rest"));
    UIWindowsView::HideCardDetailWindow();

    link.data = "blueprint=1";
    tips->Dispatch(link, ui::EventType::ClickLink);
    driver->Advance(3);
    EXPECT_FALSE(UIWindowsView::IsShowing("Rest"));
}

}  // namespace
