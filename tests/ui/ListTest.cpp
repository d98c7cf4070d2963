#include <set>

#include "UiTestSupport.h"
#include "ui/List.h"
#include "ui/Text.h"

using namespace ui;

// The showcase row: 1868 wide, items 200 wide with 28 between them, so 8 items and a part of
// the ninth are in view.
class ListTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_NE(LoadShowcase(), nullptr);
        panel = std::dynamic_pointer_cast<Component>(Packages::CreateObject("showcase", "Panel"));
        ASSERT_NE(panel, nullptr);
        stage->Root()->AddChild(panel);
        list = panel->GetChild<List>("list");
        ASSERT_NE(list, nullptr);
        list->itemRenderer = [this](int index, Object* item) {
            rendered.push_back(index);
            item->GetChild("name")->SetText("card " + std::to_string(index));
        };
    }
    std::shared_ptr<Component> panel;
    List* list = nullptr;
    std::vector<int> rendered;
};

TEST_F(ListTest, VirtualListMakesOnlyTheObjectsInViewAndRecyclesThem) {
    list->SetNumItems(40);
    EXPECT_EQ(list->NumItems(), 40);
    EXPECT_EQ(list->NumChildren(), 9) << "8 whole items and a part of the ninth";
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    std::set<Object*> made;
    for (int i = 0; i < list->NumChildren(); ++i) made.insert(list->GetChildAt(i));

    // Scrolling by one step renders the one item that came into view, on a reused object.
    rendered.clear();
    list->GetScrollPane()->ScrollRight(1);
    EXPECT_EQ(rendered, (std::vector<int>{9}));
    EXPECT_EQ(list->ChildIndexToItemIndex(0), 1);
    EXPECT_EQ(list->GetChildAt(8)->GetChild("name")->Text(), "card 9");
    std::set<Object*> now;
    for (int i = 0; i < list->NumChildren(); ++i) now.insert(list->GetChildAt(i));
    EXPECT_EQ(now, made) << "no new objects while scrolling";

    // Scrolling to the end and back never holds more than the view needs.
    list->GetScrollPane()->SetPosX(list->GetScrollPane()->MaxPosX());
    EXPECT_LE(list->NumChildren(), 10);
    EXPECT_EQ(list->ChildIndexToItemIndex(list->NumChildren() - 1), 39);
    list->GetScrollPane()->SetPosX(0);
    EXPECT_EQ(list->ChildIndexToItemIndex(0), 0);

    // Fewer items than the view holds: the objects go back to the pool, and the count change
    // renders what is in view again.
    rendered.clear();
    list->SetNumItems(3);
    EXPECT_EQ(list->NumChildren(), 3);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2}));
    EXPECT_GE(list->PoolSize(), 6);
    list->SetNumItems(0);
    EXPECT_EQ(list->NumChildren(), 0);
}

TEST_F(ListTest, ScrollStateForPagingButtons) {
    ScrollPane* pane = list->GetScrollPane();
    list->SetNumItems(5);
    EXPECT_FALSE(pane->CanScrollX()) << "five cards fit";
    list->SetNumItems(20);
    EXPECT_TRUE(pane->CanScrollX());
    EXPECT_TRUE(pane->IsLeftMost());
    EXPECT_FALSE(pane->IsRightMost());
    EXPECT_FLOAT_EQ(pane->ScrollStep(), 228);
    pane->SetPosX(1e9f);
    EXPECT_TRUE(pane->IsRightMost());
    EXPECT_FALSE(pane->IsLeftMost());
    EXPECT_FLOAT_EQ(pane->PosX(), pane->ContentWidth() - pane->ViewWidth());
    // Removing items pulls the position back inside the content.
    list->SetNumItems(9);
    EXPECT_TRUE(pane->IsRightMost());
    EXPECT_LE(pane->PosX(), pane->MaxPosX());
}

TEST_F(ListTest, FullyInViewAndScrollIntoViewAsFirst) {
    list->SetNumItems(20);
    EXPECT_TRUE(list->IsChildFullyInView(list->GetChildAt(0)));
    EXPECT_TRUE(list->IsChildFullyInView(list->GetChildAt(7)));
    EXPECT_FALSE(list->IsChildFullyInView(list->GetChildAt(8))) << "the ninth is cut by the edge";
    EXPECT_TRUE(list->IsChildInView(list->GetChildAt(8)));
    EXPECT_EQ(list->GetFirstChildInView(), 0);

    // Item 8 becomes the first one in view, animated; the stage clock carries the move.
    list->ScrollToView(8, true, true);
    EXPECT_TRUE(list->GetScrollPane()->IsScrolling());
    driver->AdvanceSeconds(0.5f);
    EXPECT_FALSE(list->GetScrollPane()->IsScrolling());
    EXPECT_FLOAT_EQ(list->GetScrollPane()->PosX(), 8 * 228);
    int first = list->GetFirstChildInView();
    EXPECT_EQ(list->ChildIndexToItemIndex(first), 8);
    EXPECT_TRUE(list->IsChildFullyInView(list->GetChildAt(first)));

    // The last item cannot be first: the view stops at the end of the content.
    list->ScrollToView(19, false, true);
    EXPECT_TRUE(list->GetScrollPane()->IsRightMost());
    EXPECT_TRUE(list->IsChildFullyInView(list->GetChildAt(list->ItemIndexToChildIndex(19))));
    // Scrolling left by the whole items in view pages back.
    list->GetScrollPane()->ScrollLeft(8, false);
    EXPECT_FALSE(list->GetScrollPane()->IsRightMost());
}

TEST_F(ListTest, ClickOnAnItemReportsTheItemAndDragScrollsTheRow) {
    list->SetNumItems(20);
    Object* clicked = nullptr;
    list->OnClickItem([&](EventContext& ctx) { clicked = ctx.item; });
    driver->Tap(list->GetChildAt(2));
    ASSERT_EQ(clicked, list->GetChildAt(2));
    EXPECT_EQ(list->ChildIndexToItemIndex(list->GetChildIndex(clicked)), 2);

    // A finger drag over the cards moves the row (cards here do not take the touch for themselves).
    clicked = nullptr;
    Vec2 from = driver->CenterOf(list->GetChildAt(4));
    driver->DragBetween(from, from - Vec2{456, 0}, 6);
    EXPECT_FLOAT_EQ(list->GetScrollPane()->PosX(), 456);
    EXPECT_EQ(clicked, nullptr);

    // Wheel steps scroll by items.
    stage->Wheel(from, -1);
    driver->AdvanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(list->GetScrollPane()->PosX(), 456 + 228);
}

TEST_F(ListTest, PlainListPoolsItemsAndResizesToFit) {
    auto plain = Make<List>();
    plain->SetOwnerPackage(Packages::GetByName("showcase"));
    plain->SetDefaultItem("CardItem");
    plain->SetLayout(List::Layout::Column);
    plain->SetGaps(10, 0);
    plain->SetSize(200, 100);
    Object* a = plain->AddItemFromPool();
    Object* b = plain->AddItemFromPool();
    ASSERT_TRUE(a && b);
    plain->ResizeToFit();
    EXPECT_FLOAT_EQ(plain->Height(), 280 * 2 + 10);
    EXPECT_FLOAT_EQ(b->Y(), 290);
    plain->RemoveChildrenToPool();
    EXPECT_EQ(plain->NumChildren(), 0);
    EXPECT_EQ(plain->PoolSize(), 2);
    EXPECT_EQ(plain->AddItemFromPool(), a) << "the last returned object is reused first";
    plain->SetNumItems(3);
    EXPECT_EQ(plain->NumChildren(), 3);
}

TEST_F(ListTest, AnItemThatTakesTheTouchStopsTheRowFromDragging) {
    list->SetNumItems(20);
    // Card items are buttons; a card view takes the touch on its root when it is pressed.
    for (int i = 0; i < list->NumChildren(); ++i)
        list->GetChildAt(i)->OnTouchBegin([](EventContext& ctx) { ctx.CaptureTouch(); });
    std::vector<Vec2> moves;
    Object* card = list->GetChildAt(4);
    card->OnTouchMove([&](EventContext& ctx) { moves.push_back(ctx.Input().position); });
    Vec2 from = driver->CenterOf(card);
    driver->DragBetween(from, from - Vec2{456, 0}, 6);
    EXPECT_FLOAT_EQ(list->GetScrollPane()->PosX(), 0);
    EXPECT_EQ(moves.size(), 6u) << "the card hears the whole drag";
}
