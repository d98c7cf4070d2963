// Dropping dragged cards: what each row takes, what it refuses, and what moves with a card.
#include "MainScreenFixture.h"
#include "data/tips/SystemTips.h"
#include "logic/guide/GuideLogic.h"

namespace {

using namespace shipped;

class MainScreenDropTest : public MainScreenTest {
protected:
    // Opens a container or range of the scene or ground row by tapping it.
    void Open(ui::Object* card) {
        ASSERT_NE(card, nullptr);
        driver->Tap(card);
        driver->Advance(3);
    }
    static int SceneIndexOf(int32_t cardId) {
        const auto& row = Scene().SceneList();
        for (size_t i = 0; i < row.size(); ++i)
            if (row[i]->ItemId() == cardId) return static_cast<int>(i);
        return -1;
    }
    void OpenFirePit() {
        Give(FirePit);
        ui::List* list = SceneList();
        list->ScrollToView(SceneIndexOf(FirePit), false, false);
        Open(SceneObj(SceneIndexOf(FirePit)));
        ASSERT_TRUE(Ctrl()->CookingRangeCtrl()->IsOpen());
    }
    static ui::Object* PanelList(UI_MainUI_BaseCtrl* panel) { return panel->SceneList(); }
};

TEST_F(MainScreenDropTest, CardsGoToTheHandSlotUnderTheFingerAndBackToTheGround) {
    Give(Firewood, 3);
    const float before = PlayerLogic::CurWeight();
    // Hold long enough to lift two of the three.
    DragTo(GroundObj(GroundIndexOf(Firewood)), SlotObj(4), 0.2f);
    EXPECT_EQ(HandCount(Firewood), 2);
    EXPECT_EQ(GroundCount(Firewood), 1);
    ASSERT_NE(StoreLogic::CurBagCardArray()[4], nullptr) << "into the slot it was dropped on";
    EXPECT_FLOAT_EQ(PlayerLogic::CurWeight(), before + 4) << "two logs of 2 are carried";
    EXPECT_EQ(SlotView(4)->CurNum(), 2);

    DragTo(SlotObj(4), GroundList(), 1.0f);
    EXPECT_EQ(HandCount(Firewood), 0);
    EXPECT_EQ(GroundCount(Firewood), 3);
    EXPECT_FLOAT_EQ(PlayerLogic::CurWeight(), before);
}

TEST_F(MainScreenDropTest, ARowTheCardDoesNotBelongInRefusesIt) {
    Give(Firewood, 2);
    // Dropped on a feature it has no use on, it goes back, and the tip says why.
    DragTo(GroundObj(GroundIndexOf(Firewood)), SceneList(), 0.2f);
    EXPECT_EQ(GroundCount(Firewood), 2) << "firewood does not stand in the scene row";
    EXPECT_EQ(ShownTip().find("Firewood can't be used on "), 0u) << ShownTip();
    // A feature of the place does not go into the hand.
    const size_t features = Scene().SceneList().size();
    DragTo(SceneObj(0), SlotObj(0), 0.2f);
    EXPECT_EQ(Scene().SceneList().size(), features);
    EXPECT_EQ(StoreLogic::CurBagCardArray()[0], nullptr);
}

TEST_F(MainScreenDropTest, ARangeTakesWhatItCanCookFeedsOnItsFuelAndRefusesTheRestWithATip) {
    Give(RawFish, 2);
    Give(Firewood, 1);
    Give(StoneKnife, 1);
    driver->AdvanceSeconds(3);  // the first fish brings an idea; its tip fades
    OpenFirePit();
    const CookingRangePtr range = Ctrl()->CookingRangeCtrl()->CurCookingData();
    const float fuel = range->CurCard()->GetAttributeValue(ComAttributeType::FuelValue);
    // Firewood is fuel: dropped among the pots, it goes on the fire as its use on the fire pit.
    DragTo(GroundObj(GroundIndexOf(Firewood)), PanelList(Ctrl()->CookingRangeCtrl()), 0.2f);
    driver->AdvanceSeconds(1);
    EXPECT_EQ(GroundCount(Firewood), 0);
    EXPECT_TRUE(range->CardList().empty()) << "not into a pot";
    EXPECT_GT(range->CurCard()->GetAttributeValue(ComAttributeType::FuelValue), fuel);
    // A knife neither cooks nor feeds the fire: it goes back, and the tip says so.
    DragTo(GroundObj(GroundIndexOf(StoneKnife)), PanelList(Ctrl()->CookingRangeCtrl()), 0.2f);
    EXPECT_EQ(GroundCount(StoneKnife), 1);
    EXPECT_EQ(ShownTip(), SystemTips::GetTipsContent("Operate_Cooking_PutIn"));

    driver->AdvanceSeconds(3);  // the tip fades
    DragTo(GroundObj(GroundIndexOf(RawFish)), PanelList(Ctrl()->CookingRangeCtrl()), 0.2f);
    EXPECT_EQ(range->CardList().size(), 2u) << "both fish lie in the range";
    EXPECT_EQ(GroundCount(RawFish), 0);
    EXPECT_EQ(Ctrl()->CookingRangeCtrl()->CookingCards().size(), 2u) << "and the panel shows them";

    // One comes out again to the ground.
    ui::Object* inRange = ItemObject(Ctrl()->CookingRangeCtrl()->SceneList(), 0);
    DragTo(inRange, GroundList(), 0.2f);
    EXPECT_EQ(range->CardList().size(), 1u);
    EXPECT_EQ(GroundCount(RawFish), 1);
}

TEST_F(MainScreenDropTest, AContainerTakesOnlyTheLeadingCardsThatFitItsLoad) {
    Give(Basket);       // holds 8
    Give(Firewood, 5);  // 2 each
    Open(GroundObj(GroundIndexOf(Basket)));
    ASSERT_TRUE(Ctrl()->StoreCantainerCtrl()->IsOpen());
    const StoreDataPtr basket = Ctrl()->StoreCantainerCtrl()->CurStore();
    const struct {
        float hold;  // at 60 frames a second: 0.15 s lifts one, 0.2 s two, 0.25 s three
        int32_t inBasket;
        bool overWeight;
    } cases[] = {
        {0.25f, 3, false},  // 3 lifted, 6 of 8
        {0.2f, 4, false},   // the other 2 lifted, only 1 more fits
        {0.15f, 4, true},   // it is full: nothing moves, the tip says why
    };
    for (const auto& c : cases) {
        driver->AdvanceSeconds(3);
        DragTo(GroundObj(GroundIndexOf(Firewood)), PanelList(Ctrl()->StoreCantainerCtrl()), c.hold);
        EXPECT_EQ(StoreCount(basket, Firewood), c.inBasket);
        EXPECT_EQ(GroundCount(Firewood), 5 - c.inBasket);
        EXPECT_LE(basket->CurBearing(), 8.0f);
        EXPECT_EQ(ShownTip() == SystemTips::GetTipsContent("Stove_OverWeight"), c.overWeight);
    }
    EXPECT_FLOAT_EQ(basket->CurBearing(), 8.0f);
    // Out of the container into the hand.
    DragTo(ItemObject(Ctrl()->StoreCantainerCtrl()->SceneList(), 0), SlotObj(1), 0.15f);
    EXPECT_EQ(StoreCount(basket, Firewood), 3);
    EXPECT_EQ(HandCount(Firewood), 1);
    EXPECT_FLOAT_EQ(basket->CurBearing(), 6.0f);
}

TEST_F(MainScreenDropTest, ABackpacksContentsGoWithItBetweenTheHandAndThePlace) {
    Give(PackFrame);
    const int64_t key = Scene().GroundList()[static_cast<size_t>(GroundIndexOf(PackFrame))]->CurFuncId();
    ASSERT_NE(key, 0);
    SceneLogic::GetStoreFromCurScene(key)->InputCard(std::make_shared<CardData>(Flint, 3));
    Ctrl()->OnRefreshAllCards();

    DragTo(GroundObj(GroundIndexOf(PackFrame)), SlotObj(2), 0.15f);
    ASSERT_NE(StoreLogic::GetStore(key), nullptr) << "carried in the hand, its contents are the player's";
    EXPECT_EQ(SceneLogic::GetStoreFromCurScene(key), nullptr);
    EXPECT_EQ(StoreCount(StoreLogic::GetStore(key), Flint), 3);
    EXPECT_FLOAT_EQ(PlayerLogic::CurWeight(), StoreLogic::BagWeight());
    ASSERT_NE(SlotView(2)->LoadBar(), nullptr) << "the hand slot shows how full it is";

    DragTo(SlotObj(2), GroundList(), 0.15f);
    EXPECT_EQ(StoreLogic::GetStore(key), nullptr);
    ASSERT_NE(SceneLogic::GetStoreFromCurScene(key), nullptr) << "put down, they stay in the place";
    EXPECT_EQ(StoreCount(SceneLogic::GetStoreFromCurScene(key), Flint), 3);
}

TEST_F(MainScreenDropTest, ACardLeavingTheStillReportsTheDistillingStep) {
    Give(366);  // the makeshift still
    int32_t reportedCard = 0, reportedParam = 0;
    GuideLogic::s_OnCheckFinish = [&](int32_t card, int32_t param) {
        if (param == 366) {
            reportedCard = card;
            reportedParam = param;
        }
    };
    SceneList()->ScrollToView(SceneIndexOf(366), false, false);
    Open(SceneObj(SceneIndexOf(366)));
    ASSERT_TRUE(Ctrl()->CookingRangeCtrl()->IsOpen());
    const CookingRangePtr still = Ctrl()->CookingRangeCtrl()->CurCookingData();
    still->AddCard(NewCard(603));
    Ctrl()->OnRefreshAllCards();
    DragTo(ItemObject(Ctrl()->CookingRangeCtrl()->SceneList(), 0), GroundList(), 0.15f);
    GuideLogic::s_OnCheckFinish = nullptr;
    EXPECT_EQ(reportedCard, 603);
    EXPECT_EQ(reportedParam, 366);
}

TEST_F(MainScreenDropTest, TheCardsLiftedAreTheCardsThatLandWhenTheWheelScrollsTheirRowMeanwhile) {
    for (int32_t id : {203, 204, 205, 207, 208, 209, 210, 211, 212, 213, 301, 302}) Give(id);
    const int32_t lifted = Scene().GroundList()[0]->ItemId();
    driver->Press(GroundObj(0));
    driver->AdvanceSeconds(0.2f);
    // On the way to the hand the mouse wheel turns over the ground row: its items are drawn
    // again with other cards, the one under the lifted card too.
    const ui::Vec2 over = driver->CenterOf(GroundList()) + ui::Vec2{0, 10};
    driver->MoveTo(over);
    driver->Advance();
    stage->Wheel(over, -6);
    driver->AdvanceSeconds(0.5f);
    ASSERT_GT(GroundList()->GetScrollPane()->PosX(), 0);
    driver->MoveTo(driver->CenterOf(SlotObj(2)));
    driver->Advance(3);
    driver->Release();
    driver->Advance(3);
    ASSERT_NE(StoreLogic::CurBagCardArray()[2], nullptr);
    EXPECT_EQ(StoreLogic::CurBagCardArray()[2]->ItemId(), lifted);
    EXPECT_EQ(HandCount(lifted), 1);
    EXPECT_EQ(GroundCount(lifted), 0);
    EXPECT_EQ(GroundCount(213), 1) << "the hide the row came to show stays where it lay";
}

}  // namespace
