// The rows of the main screen: paging, where new cards land, and what a card view shows of its
// stack (count, load, cooking slots, the guide's pointer), with the panels of 13.4.
#include "MainScreenFixture.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/act/ActionInfo.h"
#include "ui/Button.h"
#include "view/card/UI_Card_BaseItem.h"
#include "view/card/UI_Card_Item.h"
#include "view/card/UI_MainScene_Item.h"
#include "view/extra/GameSettings.h"
#include "view/mainui/scene/UI_MainUI_SceneCardItem.h"
#include "view/window/cookingrange/UI_CookingRange_CookingItem.h"

namespace {

using namespace shipped;

// Thirteen different cards that lie on the ground: more than the row shows at once.
const int32_t kManyGroundCards[] = {203, 204, 205, 207, 208, 209, 210, 211, 212, 213, 301, 302, 303};

// Adds what the paging tests need to the shared fixture: a ground row of known cards, a visibility
// check that tolerates a missing object, and a wait for the scroll. The tests work at two levels.
// They change the world through the logic classes or touch the screen through the driver, then
// compare the views with the data behind them. A change made directly in the data needs a refresh
// or an announcement before the views are read.
class MainScreenRowsTest : public MainScreenTest {
protected:
    // Takes ids from the front of the table on each call, so FillGround(10) after FillGround(3)
    // adds 203, 204 and 205 a second time. count may be 13 at most, the length of the table,
    // because the loop does not check it. The refresh comes last, so the tests read a row drawn
    // after the final card went in.
    void FillGround(int count) {
        for (int i = 0; i < count; ++i) SceneLogic::AddCard(kManyGroundCards[i], 1);
        Ctrl()->OnRefreshAllCards();
    }
    // A null object counts as not shown, so EXPECT_FALSE(Shown(x)) also passes when the button
    // does not exist.
    static bool Shown(ui::Object* o) { return o && o->Visible(); }
    // Positions and button states are read only after this wait; earlier, the row could still be
    // on its way to the next page.
    void FinishScrolling() { driver->AdvanceSeconds(0.6f); }
};

TEST_F(MainScreenRowsTest, PagingButtonsShowOnlyWhereTheRowCanGo) {
    UI_MainUI_GroundCtrl* ground = Ctrl()->GroundCtrl();
    FillGround(3);
    EXPECT_FALSE(Shown(ground->LeftBtn())) << "a row that fits shows neither";
    EXPECT_FALSE(Shown(ground->RightBtn()));

    FillGround(10);  // 13 in all
    EXPECT_FALSE(Shown(ground->LeftBtn())) << "at the left end only right";
    EXPECT_TRUE(Shown(ground->RightBtn()));
    // The bound of 10 pages keeps a button that never hides from looping for ever: the loop ends
    // and the check for the right end fails instead.
    for (int page = 0; page < 10 && Shown(ground->RightBtn()); ++page) {
        driver->Tap(ground->RightBtn());
        FinishScrolling();
        // Checked after each page, so the first step away from the left end must already bring the
        // left button back.
        EXPECT_TRUE(Shown(ground->LeftBtn())) << "away from the left end";
    }
    EXPECT_FALSE(Shown(ground->RightBtn())) << "at the right end only left";
    EXPECT_TRUE(ground->SceneList()->GetScrollPane()->IsRightMost());
    // The same walk back, ended by the left button hiding; the scroll pane then confirms that this
    // is the left end and not just a button that went away.
    for (int page = 0; page < 10 && Shown(ground->LeftBtn()); ++page) {
        driver->Tap(ground->LeftBtn());
        FinishScrolling();
    }
    EXPECT_TRUE(ground->SceneList()->GetScrollPane()->IsLeftMost());
    EXPECT_TRUE(Shown(ground->RightBtn()));
}

TEST_F(MainScreenRowsTest, APageRightBringsTheFirstCardNotFullyShownToTheFront) {
    FillGround(13);
    ui::List* list = GroundList();
    int firstHidden = -1;
    // Stops at the lowest index that is not fully in view. A card cut by the edge of the row
    // counts as hidden, and so it is the one the next page should begin with.
    for (int i = 0; i < 13 && firstHidden < 0; ++i)
        if (!list->IsChildFullyInView(GroundObj(i))) firstHidden = i;
    // Rules out -1, where all 13 fit and there is nothing to page to, and 0, where not even the
    // first card fits.
    ASSERT_GT(firstHidden, 0);
    driver->Tap(Ctrl()->GroundCtrl()->RightBtn());
    FinishScrolling();
    // The row cannot scroll past its end, hence the smaller of the two. If the card began at 900
    // and the row stopped at 700, the position expected would be 700, with the card in view but
    // not at the front.
    const float expected = std::min(list->ItemRect(firstHidden).x, list->GetScrollPane()->MaxPosX());
    EXPECT_NEAR(list->GetScrollPane()->PosX(), expected, 1.0f);
    EXPECT_TRUE(list->IsChildFullyInView(GroundObj(firstHidden)));
}

TEST_F(MainScreenRowsTest, NewCardsGoToTheEndOfARowThatFitsAndToTheLastCardInViewOfOneThatScrolls) {
    FillGround(3);
    // With cards at 0, 1 and 2 the answer is 3, one past the last card: for a row that fits, this
    // is the place where a new card is appended, not the index of a card in view.
    EXPECT_EQ(Ctrl()->GroundCtrl()->GetLastIndexInView(), 3);
    Ctrl()->OnCheckAddNewCards(TempData(RawFish, 1));
    EXPECT_EQ(GroundIndexOf(RawFish), 3) << "appended";

    FillGround(10);
    ui::List* list = GroundList();
    int lastFull = -1;
    // Keeps overwriting lastFull, so it ends as the highest index fully in view. The null check
    // comes first because an index may have no object to measure.
    for (int i = 0; i < list->NumItems(); ++i)
        if (GroundObj(i) && list->IsChildFullyInView(GroundObj(i))) lastFull = i;
    ASSERT_GT(lastFull, 0);
    // If the last card in view were also the last of the row, this would not be a scrolled row and
    // the insertion below would prove little.
    ASSERT_LT(lastFull, list->NumItems() - 1) << "the row scrolls";
    // Unlike the 3 above, this is the index of a real card. The new card takes that very index,
    // not the one after it.
    EXPECT_EQ(Ctrl()->GroundCtrl()->GetLastIndexInView(), lastFull);

    // The same through the announcement of cards that arrive without a window.
    Messenger<TempList>::Broadcast(MessengerEventDef::SCENE_ADD_NEWCARD, TempList{TempData(Berries, 1)},
                                   MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_EQ(GroundIndexOf(Berries), lastFull) << "where the player sees it";
    EXPECT_EQ(Ctrl()->GroundCtrl()->CardList().size(), Scene().GroundList().size()) << "the row drew it";
}

TEST_F(MainScreenRowsTest, ACardViewShowsTheCountOfItsStackAndAContainersLoad) {
    Give(Firewood, 1);
    // The cast gives access to the card face; the count is then read from its named children, as
    // it is drawn.
    auto* face = dynamic_cast<UI_Card_Item*>(GroundView(GroundIndexOf(Firewood))->BaseItem());
    ASSERT_NE(face, nullptr);
    ui::Object* numNode = face->RootComponent()->GetChild("numNode");
    EXPECT_FALSE(numNode->Visible()) << "a stack of 1 shows no count";
    Give(Firewood, 1);
    // The view is looked up again after the second Give, since the redraw may have put another
    // view at that place.
    face = dynamic_cast<UI_Card_Item*>(GroundView(GroundIndexOf(Firewood))->BaseItem());
    EXPECT_TRUE(face->RootComponent()->GetChild("numNode")->Visible());
    EXPECT_EQ(face->RootComponent()->GetChild("num")->Text(), "2");

    // Lifting one of the two: no count until the drag ends.
    driver->Press(GroundObj(GroundIndexOf(Firewood)));
    // The finger has not moved yet: holding for 0.15 seconds is enough to lift the card and hide
    // the count.
    driver->AdvanceSeconds(0.15f);
    EXPECT_FALSE(face->RootComponent()->GetChild("numNode")->Visible());
    // The weight display belongs to no row, so the card is let go where nothing takes it and the
    // stack of 2 shows its count again.
    driver->MoveTo(driver->CenterOf(driver->Find("GameUI/RoleNode/kg")));
    driver->Advance();
    driver->Release();
    driver->Advance(3);
    EXPECT_TRUE(face->RootComponent()->GetChild("numNode")->Visible());

    Give(PackFrame);
    UI_MainUI_CardItem* pack = GroundView(GroundIndexOf(PackFrame));
    // The card carries only a key, CurFuncId; the container's contents live in the current place
    // under that key.
    const StoreDataPtr store = SceneLogic::GetStoreFromCurScene(pack->CurCardData()->CurFuncId());
    ASSERT_NE(store, nullptr);
    // Put straight into the container's data, past the screen, so the refresh and the new lookup
    // of the view below are needed before the bar is read.
    store->InputCard(std::make_shared<CardData>(Firewood, 3));
    Ctrl()->OnRefreshAllCards();
    pack = GroundView(GroundIndexOf(PackFrame));
    auto* bar = dynamic_cast<ui::ProgressBar*>(pack->LoadBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->Max(), 18);
    // Three pieces of Firewood fill 6 of the 18, which is 2 apiece.
    EXPECT_FLOAT_EQ(bar->Value(), 6);
}

TEST_F(MainScreenRowsTest, ABurningRangeLightsOneSlotMarkPerCardCookingAndNoneOnceOut) {
    Give(FirePit);
    int index = -1;
    // The pit's place in the row is searched for, not assumed, because the row may hold other
    // cards; with several pits the last one would win.
    for (size_t i = 0; i < Scene().SceneList().size(); ++i)
        if (Scene().SceneList()[i]->ItemId() == FirePit) index = static_cast<int>(i);
    const CookingRangePtr range =
        SceneLogic::GetCooking(Scene().SceneList()[static_cast<size_t>(index)]->CurFuncId());
    ASSERT_NE(range, nullptr);
    range->IgniteFire(361);
    range->AddCard(NewCard(RawFish));
    Ctrl()->OnRefreshAllCards();
    SceneList()->ScrollToView(index, false, false);
    auto* view = dynamic_cast<UI_MainUI_SceneCardItem*>(Ctrl()->SceneCtrl()->GetCardItem(SceneObj(index)));
    ASSERT_NE(view, nullptr);
    // There is one mark for each field of the range, whether or not a card lies in it; only the
    // lit ones are counted below.
    ASSERT_EQ(view->SlotMarks().size(), static_cast<size_t>(range->FieldNum()));
    // Captures view by reference, so after view is assigned again further down the same lambda
    // counts the marks of the new view. Each selected mark adds 1.
    const auto lit = [&] {
        int n = 0;
        for (const auto& mark : view->SlotMarks())
            n += dynamic_cast<ui::Button*>(mark->ObjPlane.get())->Selected();
        return n;
    };
    EXPECT_EQ(lit(), range->CapCardNum());
    // Pins the number as well: the comparison with the range alone would also pass with 0 on both
    // sides.
    EXPECT_EQ(lit(), 1);
    EXPECT_EQ(view->CurCardBaseData(), range->CurCard()) << "a burning range shows its fire";

    // The test puts out the fire and does not take the fish out itself, so the marks have to
    // follow the fire and not merely the contents.
    range->DownFire();
    Ctrl()->OnRefreshAllCards();
    view = dynamic_cast<UI_MainUI_SceneCardItem*>(Ctrl()->SceneCtrl()->GetCardItem(SceneObj(index)));
    EXPECT_EQ(lit(), 0);
}

TEST_F(MainScreenRowsTest, TheCookingPanelFadesItsButtonsWithNothingToActOnAndClosesWhenItsRangeIsGone) {
    Give(FirePit);
    int index = -1;
    for (size_t i = 0; i < Scene().SceneList().size(); ++i)
        if (Scene().SceneList()[i]->ItemId() == FirePit) index = static_cast<int>(i);
    // Kept as a value because the range is removed by this key at the end of the test.
    const int64_t key = Scene().SceneList()[static_cast<size_t>(index)]->CurFuncId();
    const CookingRangePtr range = SceneLogic::GetCooking(key);
    range->IgniteFire(361);
    range->AddCard(NewCard(RawFish));
    // A second card of the same id takes a slot of its own: the panel must list 2 cards, not one
    // stack of 2.
    range->AddCard(NewCard(RawFish));
    Ctrl()->OnRefreshAllCards();
    SceneList()->ScrollToView(index, false, false);
    driver->Tap(SceneObj(index));
    driver->Advance(2);
    UI_CookingRange_Ctrl* panel = Ctrl()->CookingRangeCtrl();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->Root()->Visible());
    EXPECT_EQ(panel->CookingCards().size(), 2u);
    // Opacity and touch are checked as a pair throughout: 1.0 and touchable while there is
    // something to act on, 0.4 and untouchable when there is not.
    EXPECT_FLOAT_EQ(panel->QuenchBtn()->Alpha(), 1.0f);
    EXPECT_TRUE(panel->QuenchBtn()->Touchable());
    int lit = 0;
    for (const auto& sign : panel->CookingItem()->SlotSigns())
        lit += dynamic_cast<ui::Button*>(sign->ObjPlane.get())->Selected();
    EXPECT_EQ(lit, 2) << "two slots cook";

    // The fuel burns away over the hours.
    // In quarter hours, as the game spends it (one day-long step would be all night, and too
    // cold to live through).
    for (int quarter = 0; quarter < 24 * 4; ++quarter) GameLogic::OnSpendTime(15, quarter == 24 * 4 - 1);
    ASSERT_FALSE(range->IsFire());
    // The test asks for no refresh after the time has passed, so the open panel must have followed
    // the dying fire without one.
    EXPECT_FLOAT_EQ(panel->QuenchBtn()->Alpha(), 0.4f);
    EXPECT_FALSE(panel->QuenchBtn()->Touchable());
    lit = 0;
    for (const auto& sign : panel->CookingItem()->SlotSigns())
        lit += dynamic_cast<ui::Button*>(sign->ObjPlane.get())->Selected();
    EXPECT_EQ(lit, 0);

    // The cold pit still holds the fish: they can be taken out, and once they are, the
    // take-all button has nothing left to act on and fades like the fire button.
    EXPECT_FLOAT_EQ(panel->TakeAllBtn()->Alpha(), 1.0f);
    ASSERT_TRUE(panel->TakeAllBtn()->Touchable());
    driver->Tap(panel->TakeAllBtn());
    driver->Advance(2);
    // The range and the panel are checked separately, since a panel could drop its views while the
    // cards stayed in the range.
    EXPECT_TRUE(range->CardList().empty());
    EXPECT_TRUE(panel->CookingCards().empty());
    EXPECT_FLOAT_EQ(panel->TakeAllBtn()->Alpha(), 0.4f);
    EXPECT_FALSE(panel->TakeAllBtn()->Touchable());

    // A range that turns into another card leaves: the next refresh closes its panel.
    SceneLogic::RemoveCookingImmediately(key);
    Messenger<>::Broadcast(MessengerEventDef::MAINUI_REFRESH_CARD, MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(panel->Root()->Visible());
}

TEST_F(MainScreenRowsTest, TheCookingPanelHandsItsButtonsActionsOnAndFinishesACardAtOnce) {
    Give(FirePit);
    // Takes the first range of the place, which relies on the pit just given being the one there.
    const CookingRangePtr range = Scene().CurCookingMap().begin()->second;
    range->IgniteFire(361);
    range->AddFuelling(100);
    range->AddCard(NewCard(RawFish));
    UI_CookingRange_Ctrl* panel = Ctrl()->CookingRangeCtrl();
    std::vector<ActType> handed;
    // Records the actions that the panel hands on and carries none of them out. That is why the
    // fire still burns and the fish is still there for the second half, although Quench and
    // TakeAll were both tapped. A null info is recorded as None, so it would show up in the
    // comparison.
    panel->OnInitEvent([&](const ActionInfo* info) {
        handed.push_back(info ? static_cast<ActType>(info->ActItemInfo.ID) : ActType::None);
    });
    // Opens the panel on the range directly, without a tap on the pit's card.
    panel->RefreshItem(range, TagType::Scene);
    driver->Advance();
    driver->Tap(panel->QuenchBtn());
    driver->Tap(panel->TakeAllBtn());
    EXPECT_EQ(handed, (std::vector<ActType>{ActType::Quench, ActType::TakeAll}))
        << "the burning range's own rows go to the action entry";

    // The instant finish is an assist: not offered without them.
    ui::Object* card = ItemObject(panel->SceneList(), 0);
    ASSERT_NE(card, nullptr);
    auto* view = dynamic_cast<UI_MainUI_CardItem*>(panel->GetCardItem(card));
    EXPECT_FALSE(view->IsOperateShown()) << "no finish without the assists";

    // With them: the advertisement (at once on the desktop), the message, the card done.
    GameSettings::SetAssistsForRun(true);
    // The panel was drawn while the assists were off, so it is refreshed, and its card and view
    // are looked up again.
    panel->RefreshItem(range, TagType::Scene);
    driver->Advance();
    card = ItemObject(panel->SceneList(), 0);
    ASSERT_NE(card, nullptr);
    view = dynamic_cast<UI_MainUI_CardItem*>(panel->GetCardItem(card));
    ASSERT_TRUE(view->IsOperateShown()) << "a card cooking in a burning range offers the finish";
    EXPECT_EQ(view->BaseItem()->RootComponent()->GetChild("operateBtn")->Text(), "Finish now · assist");
    ui::Object* finish = view->BaseItem()->RootComponent()->GetChild("operateBtn");
    driver->Tap(finish);
    driver->Advance(5);
    // The finish replaces the card in its slot: there is still exactly one card in the range, now
    // with another id.
    ASSERT_EQ(range->CardList().size(), 1u);
    EXPECT_EQ(range->CardList().front()->ItemId(), 506) << "the fish is baked";
    EXPECT_TRUE(stage->HasModalWindow()) << "and the player is told";
}

TEST_F(MainScreenRowsTest, EachAnnouncementRedrawsWhatItNames) {
    const auto sceneShown = [] { return Ctrl()->SceneCtrl()->CardList().size(); };
    const auto groundShown = [] { return Ctrl()->GroundCtrl()->CardList().size(); };
    // The world changes behind the screen's back; only the announcement redraws.
    Scene().AddCard(std::make_shared<CardData>(Firewood, 1), TagType::Ground);
    Scene().AddCard(std::make_shared<CardData>(FirePit, 1), TagType::Scene);
    // The sizes are taken after the world has changed but before any announcement. The + 1 below
    // therefore also proves that the rows had not picked up the new cards by themselves.
    const size_t ground = groundShown(), scene = sceneShown();
    Messenger<TagType>::Broadcast(MessengerEventDef::SCENE_REFRESH_CARD, TagType::Ground,
                                  MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_EQ(groundShown(), ground + 1);
    EXPECT_EQ(sceneShown(), scene) << "one row only";
    Messenger<TagType>::Broadcast(MessengerEventDef::SCENE_REFRESH_CARD, TagType::Scene,
                                  MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_EQ(sceneShown(), scene + 1);

    StoreLogic::OnBagAddCard(5, std::make_shared<CardData>(Flint, 1));
    // The hand's data already holds the card, while its slot still shows nothing until the Hand
    // announcement.
    EXPECT_EQ(SlotView(5)->CurCardData(), nullptr);
    Messenger<TagType>::Broadcast(MessengerEventDef::SCENE_REFRESH_CARD, TagType::Hand,
                                  MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_NE(SlotView(5)->CurCardData(), nullptr);

    // Travel: the rows show the new place, with its own card at the head.
    SceneLogic::SwitchScene(2);
    // No announcement is sent by the test after the travel; switching the place has to bring the
    // rows along.
    EXPECT_EQ(Ctrl()->SceneCtrl()->CurScene(), SceneLogic::CurSceneData());
    EXPECT_EQ(Ctrl()->SceneCtrl()->MainSceneItem()->CurCardBaseData(), Scene().CurDardData());
    EXPECT_EQ(sceneShown(), Scene().SceneList().size());
    EXPECT_EQ(groundShown(), Scene().GroundList().size());
}

TEST_F(MainScreenRowsTest, TheForcedGuideStepPointsAtItsCardUntilTheCardIsTapped) {
    // Reading the journal's first page starts the first forced step.
    GuideLogic::FinishGuideTips();
    // The pointer is kept to tell, after the tap, that the guide has left this step.
    const GuideInfo* step = GuideLogic::CurFroceInfo();
    ASSERT_NE(step, nullptr);
    ASSERT_FALSE(step->OrigialList.empty());
    int index = -1;
    for (size_t i = 0; i < Scene().SceneList().size(); ++i)
        if (Scene().SceneList()[i]->ItemId() == step->OrigialList.front()) index = static_cast<int>(i);
    // The index is -1 when the step's card is not in the row, and it must not reach SceneObj.
    ASSERT_GE(index, 0);
    UI_MainUI_CardItem* view = Ctrl()->SceneCtrl()->GetCardItem(SceneObj(index));
    ASSERT_TRUE(view->HasForceGuide());
    driver->Tap(SceneObj(index));
    driver->Advance();
    EXPECT_FALSE(view->HasForceGuide());
    // Only a change is required: either a following step or no step at all satisfies this.
    EXPECT_NE(GuideLogic::CurFroceInfo(), step);
}

}  // namespace
