// Touches on the main screen: how long a finger is held decides between opening a card and
// lifting cards off its stack; where it is lifted decides where they go.
#include "MainScreenFixture.h"
#include "view/card/UI_Card_BaseItem.h"

namespace {

using namespace shipped;

// Presses, holds, moves and releases a simulated finger or mouse through the driver, then reads
// the main screen controller after the frames that follow. Cards are put on the ground with Give
// and looked up by item id just before they are touched. DragItem tells how many cards are
// carried, m_RollTagTarget which row lies beneath the pointer, and m_CurSelectCard which card was
// opened. Time matters throughout: the same press opens a card, lifts one or lifts a whole stack
// depending on how long the driver advances before the release.
class MainScreenTouchTest : public MainScreenTest {
protected:
    // Where no row lies: the journal column.
    ui::Vec2 NoRow() const { return driver->CenterOf(driver->Find("GameUI/RoleNode/kg")); }
    // The move gets a frame of its own before the release, so the row under the pointer is up to
    // date when the cards are let go. The frames afterwards let the release finish, and they also
    // outlast the short pause in which a new touch is ignored.
    void ReleaseOver(ui::Vec2 at) {
        driver->MoveTo(at);
        driver->Advance();
        driver->ReleaseAt(at);
        driver->Advance(3);
    }
    // CurNum is read only while a card is carried; an empty drag item counts as 0.
    static int Lifted() { return Ctrl()->DragItem()->HasCard() ? Ctrl()->DragItem()->CurNum() : 0; }
};

TEST_F(MainScreenTouchTest, HoldingStillLiftsOneCardAfterAHoldThenOneMoreEveryBeatUpToTheStack) {
    Give(Firewood, 5);
    const struct {
        float seconds;
        int lifted;
    } cases[] = {
        // At 60 frames a second the 0.04 s beats land on the frames after 0.2 s and 0.25 s.
        {0.10f, 0}, {0.15f, 1}, {0.20f, 2}, {0.25f, 3}, {1.0f, 5},
    };
    // Each pass needs the full stack of five again, which is why it ends with a release over no
    // row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        ui::Object* card = GroundObj(GroundIndexOf(Firewood));
        UI_MainUI_CardItem* view = Ctrl()->GroundCtrl()->GetCardItem(card);
        driver->Press(card);
        driver->AdvanceSeconds(c.seconds);
        EXPECT_EQ(Lifted(), c.lifted);
        // Cards shown and cards carried add up to five at every moment: after 0.20 s two are
        // carried and three shown, after 1.0 s five are carried and the stack shows 0.
        EXPECT_EQ(view->CurNum(), 5 - c.lifted) << "the stack counts down as cards come off it";
        EXPECT_EQ(Ctrl()->m_DragCom->Visible(), c.lifted > 0);
        ReleaseOver(NoRow());
        EXPECT_EQ(GroundCount(Firewood), 5) << "released over no row: nothing moved";
        EXPECT_EQ(GroundView(GroundIndexOf(Firewood))->CurNum(), 5) << "and the stack shows all of it again";
        EXPECT_FALSE(Ctrl()->DragItem()->HasCard());
    }
}

TEST_F(MainScreenTouchTest, AShortTapOpensTheCardAndLiftsNothing) {
    Give(Flint);
    // Kept before the tap so that the selected card can be compared by identity and not just by
    // item id.
    const CardBasePtr flint =
        Scene().GroundList()[static_cast<size_t>(GroundIndexOf(Flint))]->GetDefaultCardBase();
    driver->Tap(GroundObj(GroundIndexOf(Flint)));
    driver->Advance();
    EXPECT_EQ(Ctrl()->m_CurSelectCard, flint) << "the tapped card is the one its window acts on";
    EXPECT_FALSE(Ctrl()->DragItem()->HasCard());
    EXPECT_EQ(GroundCount(Flint), 1);
    // While it is open nothing else can be lifted.
    driver->Press(GroundObj(GroundIndexOf(Flint)));
    // Long enough to lift a card if the press counted, since 0.15 s is enough when no card is
    // open.
    driver->AdvanceSeconds(0.3f);
    EXPECT_FALSE(Ctrl()->DragItem()->HasCard());
    driver->Release();
    // The window closes without a choice: the card is let go.
    Ctrl()->OnClickEvent(static_cast<const ActionInfo*>(nullptr));
    EXPECT_EQ(Ctrl()->m_CurSelectCard, nullptr);
}

TEST_F(MainScreenTouchTest, AFingerTravellingFarStartsTheDragAtOnceWithOneCard) {
    Give(Firewood, 3);
    ui::Object* card = GroundObj(GroundIndexOf(Firewood));
    ui::Vec2 start = driver->CenterOf(card);
    driver->Press(card);
    driver->Advance();
    // Distances are measured from where the finger went down: 60 pixels up carries nothing, 120
    // pixels up carries a card without waiting for the hold.
    driver->MoveTo(start + ui::Vec2{0, -60});
    driver->Advance();
    EXPECT_FALSE(Ctrl()->DragItem()->HasCard()) << "60 pixels is not yet a drag";
    driver->MoveTo(start + ui::Vec2{0, -120});
    driver->Advance();
    EXPECT_EQ(Lifted(), 1);
    // A finger held still would have lifted all three logs by 0.25 s, so a count of one shows that
    // the beats stop once the drag began by moving.
    driver->AdvanceSeconds(0.3f);
    EXPECT_EQ(Lifted(), 1) << "a moving finger lifts no more cards";
    ReleaseOver(NoRow());
}

TEST_F(MainScreenTouchTest, ATouchWithinThePauseAfterADropIsIgnored) {
    Give(Firewood, 2);
    ui::Object* card = GroundObj(GroundIndexOf(Firewood));
    driver->Press(card);
    driver->AdvanceSeconds(0.2f);
    driver->MoveTo(NoRow());
    driver->Advance();
    driver->ReleaseAt(NoRow());
    // No frame may run between the release and the next press, because the pause must still be
    // going when that press arrives.
    ASSERT_GT(Ctrl()->m_nTime, 0.0f);
    driver->Press(GroundObj(GroundIndexOf(Firewood)));
    EXPECT_FALSE(Ctrl()->m_IsTouch) << "pressed inside the pause";
    // Ends the ignored press and runs the frames in which the pause expires, so the next press is
    // taken.
    ReleaseOver(NoRow());
    driver->Press(GroundObj(GroundIndexOf(Firewood)));
    EXPECT_TRUE(Ctrl()->m_IsTouch) << "pressed after it";
    driver->Release();
}

TEST_F(MainScreenTouchTest, HandModeStartsNoDrag) {
    Give(Firewood, 2);
    Ctrl()->m_IsHand = true;
    driver->Press(GroundObj(GroundIndexOf(Firewood)));
    // Half a second would lift both logs in the normal mode.
    driver->AdvanceSeconds(0.5f);
    EXPECT_FALSE(Ctrl()->DragItem()->HasCard());
    driver->Release();
    Ctrl()->m_IsHand = false;
}

TEST_F(MainScreenTouchTest, TheDropTargetIsTheRowThePointerLastEnteredAndNoneOnceItLeft) {
    Give(Firewood);
    driver->Press(GroundObj(GroundIndexOf(Firewood)));
    driver->AdvanceSeconds(0.2f);
    const struct {
        ui::Object* over;
        TagType row;
    } path[] = {{SlotObj(2), TagType::Hand},
                {driver->Find("GameUI/RoleNode/kg"), TagType::None},
                {GroundList(), TagType::Ground},
                {SceneList(), TagType::Scene}};
    // The order of the stops matters: the journal column comes straight after a hand slot, so None
    // proves that leaving a row clears the target instead of keeping the last one.
    for (const auto& step : path) {
        driver->MoveTo(driver->CenterOf(step.over));
        driver->Advance();
        EXPECT_EQ(Ctrl()->m_RollTagTarget, step.row) << step.over->Name();
    }
    ReleaseOver(NoRow());
}

TEST_F(MainScreenTouchTest, TheMouseLiftsAndDropsCardsAsAFingerDoes) {
    Give(Firewood, 3);
    driver->SetTouchId(0, false);  // the mouse
    // A hold of 0.2 s lifts two of the three logs, so two reach the hand and one stays on the
    // ground.
    DragTo(GroundObj(GroundIndexOf(Firewood)), SlotObj(1), 0.2f);
    EXPECT_EQ(HandCount(Firewood), 2);
    EXPECT_EQ(GroundCount(Firewood), 1);
    ASSERT_NE(StoreLogic::CurBagCardArray()[1], nullptr);
    // Released, the mouse stays where it is: what lies under it is still the hand.
    EXPECT_EQ(Ctrl()->m_RollTagTarget, TagType::Hand);
    // Half a second is enough to lift both logs from the slot, and with the one left behind the
    // ground has three again.
    DragTo(SlotObj(1), GroundList(), 0.5f);
    EXPECT_EQ(GroundCount(Firewood), 3);
}

TEST_F(MainScreenTouchTest, TheCardUnderTheMouseLiftsALittleButNotDuringADrag) {
    Give(Firewood, 2);
    Give(Flint);
    UI_MainUI_CardItem* view = GroundView(GroundIndexOf(Flint));
    ui::Object* face = view->BaseItem()->Root();
    // Y grows downwards, so a lifted face has a smaller Y than this resting value.
    const float rest = face->Y();
    stage->PointerMove(driver->CenterOf(GroundObj(GroundIndexOf(Flint))));
    EXPECT_LT(face->Y(), rest) << "lifted under the mouse";
    stage->PointerMove(NoRow());
    EXPECT_FLOAT_EQ(face->Y(), rest) << "and down again once it left";

    // Dragging the logs across it lifts nothing.
    driver->SetTouchId(0, false);
    ui::Object* logs = GroundObj(GroundIndexOf(Firewood));
    driver->Press(logs);
    driver->AdvanceSeconds(0.2f);
    // Moves away from the row first, so that the pointer then enters the flint from outside while
    // the logs are being carried.
    driver->MoveTo(driver->CenterOf(logs) + ui::Vec2{0, -150});
    driver->Advance();
    driver->MoveTo(driver->CenterOf(GroundObj(GroundIndexOf(Flint))));
    driver->Advance();
    EXPECT_FLOAT_EQ(face->Y(), rest);
    ReleaseOver(NoRow());
}

TEST_F(MainScreenTouchTest, TheWheelScrollsTheRowUnderThePointerAndItsPagingFollows) {
    // Twelve different cards make the row wider than its view; the asserts below make sure there
    // is something to scroll and that it starts at its left end.
    for (int32_t id : {203, 204, 205, 207, 208, 209, 210, 211, 212, 213, 301, 302}) Give(id);
    ui::ScrollPane* pane = GroundList()->GetScrollPane();
    ASSERT_TRUE(pane->CanScrollX());
    ASSERT_FALSE(Ctrl()->GroundCtrl()->LeftBtn()->Visible());
    stage->Wheel(driver->CenterOf(GroundList()), -2);
    // Gives the scroll time to run before the position and the paging button are read.
    driver->AdvanceSeconds(0.5f);
    EXPECT_GT(pane->PosX(), 0) << "the ground row moved";
    EXPECT_TRUE(Ctrl()->GroundCtrl()->LeftBtn()->Visible()) << "and can be paged back";
    EXPECT_FLOAT_EQ(SceneList()->GetScrollPane()->PosX(), 0) << "the other rows stay";
}

}  // namespace
