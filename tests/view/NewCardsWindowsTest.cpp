// The new-cards window (cards fly to their rows, one completion) and the search result window
// with the daily double.

#include "GameViewTestSupport.h"
#include "data/card/CardInfo.h"
#include "ui/Button.h"
#include "ui/List.h"
#include "view/extra/GameSettings.h"
#include "view/window/AddNewCard/UI_AddCards_Window.h"
#include "view/window/Search/UI_Search_Window.h"

namespace {

constexpr int32_t kCanoe = 121;    // a scene-row card
constexpr int32_t kFlint = 205;    // a ground card
constexpr int32_t kBerries = 501;  // doubleable
constexpr int32_t kBark = 203;     // doubleable

// Opens the two windows through UIWindowsView with a callback that records what comes back. Each
// test then compares three things: what the window draws, what it hands to the callback, and how
// often it does so.
class NewCardsWindowsTest : public GameViewTest {
protected:
    // Adds up all entries of an id, so entries of 2 and 3 give 5 just as a single entry of 5 does.
    // A test that cares whether they were merged must check the size of the list too.
    static int CountOf(const TempList& list, int32_t id) {
        int n = 0;
        for (const TempData& data : list)
            if (data.Id() == id) n += data.Num();
        return n;
    }
    // Looked up by path on each call, so it needs the search window to be open.
    ui::List* SearchItems() { return driver->Find("DoubleItemWindow/itemList")->As<ui::List>(); }
    // Reads the text drawn on the card, not the data behind it.
    std::string ItemCount(int i) {
        return SearchItems()->GetChildAt(i)->As<ui::Component>()->FindByPath("card/num")->Text();
    }
};

TEST_F(NewCardsWindowsTest, CardsFlyToTheirRowsAndTheWindowEndsOnceAfterOneSecond) {
    int completed = 0;
    TempList list{TempData(kCanoe, 1), TempData(kFlint, 3)};
    // The order of the list is the order of the children: the canoe is child 0 and the flint child
    // 1 in the checks below.
    UIWindowsView::ShowAddCardsWindow(list, [&] { ++completed; });
    auto* window = UIWindowsView::Find<UI_AddCards_Window>();
    ASSERT_TRUE(window->IsShowing());
    auto* cards = driver->Find("AddCardsWindow/list")->As<ui::List>();
    ASSERT_EQ(cards->NumChildren(), 2);
    EXPECT_EQ(cards->GetChildAt(1)->As<ui::Component>()->GetChild("num")->Text(), "3");
    EXPECT_TRUE(cards->GetChildAt(1)->As<ui::Component>()->GetChild("numNode")->Visible());
    // A single card shows no count; only the stack of 3 does.
    EXPECT_FALSE(cards->GetChildAt(0)->As<ui::Component>()->GetChild("numNode")->Visible());

    // Just short of the full second: window and cards must still be there and the callback must
    // not have run. The further 0.1 seconds make 1.07 and pass the end.
    driver->AdvanceSeconds(0.97f);
    ASSERT_TRUE(window->IsShowing());
    EXPECT_EQ(completed, 0);
    // Nearly there: each card's centre is close to the marker of its row.
    auto centre = [](const ui::Object* o) { return o->LocalToGlobal({o->Width() / 2, o->Height() / 2}); };
    // Both centres are in global coordinates, because the cards and the markers have different
    // parents and their local positions could not be compared.
    ui::Vec2 scene = centre(driver->Find("AddCardsWindow/scenePoint"));
    ui::Vec2 ground = centre(driver->Find("AddCardsWindow/groundPoint"));
    // The flight is not quite over at 0.97 seconds, hence the allowance of 30; only the height is
    // compared, as it tells one row from the other.
    EXPECT_NEAR(centre(cards->GetChildAt(0)).y, scene.y, 30);
    EXPECT_NEAR(centre(cards->GetChildAt(1)).y, ground.y, 30);

    driver->AdvanceSeconds(0.1f);
    EXPECT_FALSE(window->IsShowing());
    EXPECT_EQ(completed, 1);
    // Another second with the window gone, to catch a completion that is called twice.
    driver->AdvanceSeconds(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(NewCardsWindowsTest, AnEmptyListShowsNothing) {
    int completed = 0;
    // With nothing to show, the callback is not called either, so a caller must not wait for it to
    // go on.
    UIWindowsView::ShowAddCardsWindow({}, [&] { ++completed; });
    EXPECT_FALSE(UIWindowsView::IsShowing("AddCards"));
    EXPECT_EQ(completed, 0);
}

// Doubling a find is an assist: without them the find is only taken, as it is.
TEST_F(NewCardsWindowsTest, WithoutTheAssistsAFindIsOnlyTaken) {
    // One entry is added per call, so its size says how often the window handed a list on.
    std::vector<TempList> taken;
    UIWindowsView::ShowSearchWindow({TempData(kBerries, 2), TempData(kFlint, 1)},
                                    [&](const TempList& list) { taken.push_back(list); });
    driver->Advance(30);
    EXPECT_FALSE(driver->Find("DoubleItemWindow/resetTodayBtn")->OnStage());
    EXPECT_FALSE(driver->Find("DoubleItemWindow/frequency")->OnStage());
    EXPECT_EQ(SearchItems()->GetChildAt(0)->As<ui::Component>()->GetController("iconCtrl")->SelectedIndex(),
              0)
        << "no card is marked as doubleable";
    // The result is not checked, since the button is not on the stage; what counts is that the
    // berries still come out as 2 below.
    driver->Tap("DoubleItemWindow/resetTodayBtn");
    ASSERT_TRUE(driver->Tap("DoubleItemWindow/receiveBtn"));
    driver->Advance(30);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0][0].Num(), 2);
}

TEST_F(NewCardsWindowsTest, ADoubleDoublesTheDoubleableCardsAndCountsAgainstTheDay) {
    GameSettings::SetAssistsForRun(true);
    const int32_t limit = UI_Search_Window::DailyLimit();
    ASSERT_GE(limit, 1);
    // One below the limit, so that exactly one press can work and the next one meets a used-up
    // day. The check above keeps this from going negative.
    AirdropLogic::SetDoubleDaily(limit - 1);  // one double left today
    std::vector<TempList> taken;
    UIWindowsView::ShowSearchWindow({TempData(kBerries, 2), TempData(kFlint, 1)},
                                    [&](const TempList& list) { taken.push_back(list); });
    driver->Advance(30);
    EXPECT_EQ(driver->Find("DoubleItemWindow/frequency")->Text(),
              SystemTips::GetTipsContent("Ad_DoubleDaily", {"1", std::to_string(limit)}));
    // The desktop has no advertisements: the button says it is an assist.
    EXPECT_EQ(driver->Find("DoubleItemWindow/resetTodayBtn")->Text(), "Double · assist");
    // Reads the page of the card's icon: 2 for a card that can be doubled, 1 for one that has
    // been, 0 for no mark.
    auto page = [&](int i) {
        return SearchItems()->GetChildAt(i)->As<ui::Component>()->GetController("iconCtrl")->SelectedIndex();
    };
    EXPECT_EQ(page(0), 2);  // can be doubled
    EXPECT_EQ(page(1), 0);

    ASSERT_TRUE(driver->Tap("DoubleItemWindow/resetTodayBtn"));
    driver->Advance();
    // The press counts against the day at once, before the find is taken.
    EXPECT_EQ(AirdropLogic::DoubleDaily(), limit);
    // 2 berries become 4. The flint stays on page 0 and is handed on as 1.
    EXPECT_EQ(ItemCount(0), "4");
    EXPECT_EQ(page(0), 1);  // doubled
    EXPECT_EQ(page(1), 0);
    EXPECT_TRUE(taken.empty()) << "nothing is handed on before the player takes it";

    // The day's doubles are used up: a second press does nothing.
    driver->Tap("DoubleItemWindow/resetTodayBtn");
    driver->Advance();
    EXPECT_EQ(ItemCount(0), "4");

    ASSERT_TRUE(driver->Tap("DoubleItemWindow/receiveBtn"));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(CountOf(taken[0], kBerries), 4);
    EXPECT_EQ(CountOf(taken[0], kFlint), 1);
    // Gives the window up to 60 frames to close, so a window that stays open fails the next check
    // and does not hang the test.
    for (int i = 0; i < 60 && UIWindowsView::IsShowing("Search"); ++i) driver->Advance();
    EXPECT_FALSE(UIWindowsView::IsShowing("Search"));
    // Checked again after the close, which must not hand the list on a second time.
    EXPECT_EQ(taken.size(), 1u);
}

TEST_F(NewCardsWindowsTest, WithNoDoublesLeftTheButtonIsGreyAndTakingKeepsTheList) {
    // The day starts with its doubles used up, so the counter already stands at the limit.
    AirdropLogic::SetDoubleDaily(UI_Search_Window::DailyLimit());
    std::vector<TempList> taken;
    UIWindowsView::ShowSearchWindow({TempData(kBark, 2)},
                                    [&](const TempList& list) { taken.push_back(list); });
    driver->Advance(30);
    auto* button = driver->Find("DoubleItemWindow/resetTodayBtn");
    EXPECT_TRUE(button->Grayed());
    EXPECT_FLOAT_EQ(button->Alpha(), 0.6f);
    EXPECT_EQ(SearchItems()->GetChildAt(0)->As<ui::Component>()->GetController("iconCtrl")->SelectedIndex(),
              0);
    // A press on the grey button must change neither the day's counter nor the count of 2 that is
    // taken.
    driver->Tap(button);
    driver->Advance();
    EXPECT_EQ(AirdropLogic::DoubleDaily(), UI_Search_Window::DailyLimit());
    driver->Tap("DoubleItemWindow/receiveBtn");
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(CountOf(taken[0], kBark), 2);
}

TEST_F(NewCardsWindowsTest, ACardFoundTwiceInOneSearchShowsOnceWithBothCounts) {
    std::vector<TempList> taken;
    UIWindowsView::ShowSearchWindow({TempData(kBerries, 2), TempData(kBark, 1), TempData(kBerries, 3)},
                                    [&](const TempList& list) { taken.push_back(list); });
    driver->Advance(30);
    ASSERT_EQ(SearchItems()->NumChildren(), 2);
    // 2 + 3 berries, drawn at the place where they first appeared, ahead of the bark.
    EXPECT_EQ(ItemCount(0), "5");
    EXPECT_EQ(ItemCount(1), "1");
    driver->Tap("DoubleItemWindow/receiveBtn");
    ASSERT_EQ(taken.size(), 1u);
    // The list handed on is merged as well, 2 entries for the 3 put in; CountOf alone would give 5
    // either way.
    ASSERT_EQ(taken[0].size(), 2u);
    EXPECT_EQ(CountOf(taken[0], kBerries), 5);
    EXPECT_EQ(CountOf(taken[0], kBark), 1);
}

}  // namespace
