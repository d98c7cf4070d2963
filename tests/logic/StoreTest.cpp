/*
 * Exercises the six-slot hand of StoreLogic and the StoreData container against the small card
 * table of WorldTest. The cases put stacks in, move or remove them, let them age or save them,
 * then compare the slots with the weight. The hand's weight is read from PlayerLogic, which keeps
 * its own figure, while a container reports its own load. Stacks the hand turns away are looked
 * for on the ground of the current scene, so scene, player and hand must all have been started
 * first.
 */
#include "WorldFixture.h"

using namespace world;

class StoreTest : public WorldTest {
protected:
    // Adds six plain kinds of weight 1, one per slot: a hand can then be full without two equal
    // ids merging. The rows must be in before Start(), which turns them into the loaded tables.
    void SetUp() override {
        WorldTest::SetUp();
        cards.push_back({.Id = 60, .Name = "A", .Weight = 1});
        cards.push_back({.Id = 61, .Name = "B", .Weight = 1});
        cards.push_back({.Id = 62, .Name = "C", .Weight = 1});
        cards.push_back({.Id = 63, .Name = "D", .Weight = 1});
        cards.push_back({.Id = 64, .Name = "E", .Weight = 1});
        cards.push_back({.Id = 65, .Name = "G", .Weight = 1});
        Start();
    }

    // Flattens the hand to item ids, with 0 for an empty slot, so a whole layout compares in one
    // step.
    static std::vector<int32_t> Hand() {
        std::vector<int32_t> ids;
        for (const auto& slot : StoreLogic::CurBagCardArray()) ids.push_back(slot ? slot->ItemId() : 0);
        return ids;
    }
    // Expects at least six ids and skips each 0, leaving that slot empty. Cards go in from left to
    // right at their own index.
    static void Fill(const std::vector<int32_t>& ids) {
        for (int32_t i = 0; i < 6; ++i)
            if (ids[i]) StoreLogic::OnBagAddCard(i, std::make_shared<CardData>(ids[i], 1));
    }
};

TEST_F(StoreTest, DroppingIntoTheHandShiftsToTheNearestGap) {
    struct Case {
        std::vector<int32_t> before;
        int32_t card, slot;
        std::vector<int32_t> after;
        bool placed;
    };
    // In the first row slot 1 is taken and the nearest gap is slot 3, so 61 and 62 move right. In
    // the second the gap is slot 2, left of slot 4: 62 and 63 move left and 65 takes the place 63
    // had.
    const std::vector<Case> cases = {
        {{60, 61, 62, 0, 0, 0}, 63, 1, {60, 63, 61, 62, 0, 0}, true},
        {{60, 61, 0, 62, 63, 64}, 65, 4, {60, 61, 62, 63, 65, 64}, true},
        {{60, 0, 0, 0, 0, 0}, 61, 3, {60, 0, 0, 61, 0, 0}, true},
        {{60, Berry, 0, 0, 0, 0}, Berry, 4, {60, 0, 0, 0, Berry, 0}, true},  // merges and moves
        {{60, Berry, 0, 0, 0, 0}, Berry, 1, {60, Berry, 0, 0, 0, 0}, true},
        {{60, Spear, 0, 0, 0, 0}, Spear, 1, {60, Spear, Spear, 0, 0, 0}, true},  // piles never merge
    };
    for (const Case& c : cases) {
        StoreLogic::OnInit();
        // PlayerLogic's figure is handled apart from the hand, so both are prepared before each
        // case; otherwise the weight comparison below could mix two cases.
        PlayerLogic::ChangeBearing(0);
        Fill(c.before);
        StoreLogic::OnBagAddCard(c.slot, std::make_shared<CardData>(c.card, 1));
        EXPECT_EQ(Hand(), c.after);
        EXPECT_FLOAT_EQ(PlayerLogic::CurWeight(), StoreLogic::BagWeight());
    }
    // Still looks at the last row: two spears lie in two slots, so the stack found by id holds
    // one, not two.
    EXPECT_EQ(StoreLogic::GetCardFromBag(static_cast<int32_t>(Spear))->CurNum(), 1);
}

TEST_F(StoreTest, AFullHandLaysTheStackOnTheGroundAndKeepsTheWeightTrue) {
    Fill({60, 61, 62, 63, 64, 65});
    // Stone needs a free slot and there is none; a second 60 can join the stack already held.
    EXPECT_FALSE(StoreLogic::CanPutIn(NewCard(Stone)));
    EXPECT_TRUE(StoreLogic::CanPutIn(NewCard(60)));
    const float before = PlayerLogic::CurWeight();
    // All three stones are refused together, so the carried weight may not move even briefly
    // counted: the ground gets 3, beside the 1 that Camp's default list laid there.
    EXPECT_FALSE(StoreLogic::OnBagAddCard(2, std::make_shared<CardData>(Stone, 3)));
    EXPECT_EQ(PlayerLogic::CurWeight(), before);
    ASSERT_NE(SceneData::GetCard(Scene().GroundList(), Stone), nullptr);
    EXPECT_EQ(SceneData::GetCard(Scene().GroundList(), Stone)->CurNum(), 4);  // with the default stone

    SceneLogic::AddCard(NewCard(Knife), TagType::Hand, 9);  // no such slot
    EXPECT_NE(SceneData::GetCard(Scene().GroundList(), Knife), nullptr);
}

TEST_F(StoreTest, RemovingFromTheHand) {
    Fill({Stone, Berry, 0, 0, 0, 0});
    StoreLogic::OnBagAddCard(0, std::make_shared<CardData>(Stone, 2));
    // Three stones at 2 and one berry at 1 make 7; taking two stones away leaves 3.
    EXPECT_EQ(PlayerLogic::CurWeight(), 7.0f);
    auto taken = StoreLogic::RemoveCardFromBag(Stone, 2);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->size(), 2u);
    EXPECT_EQ(PlayerLogic::CurWeight(), 3.0f);
    EXPECT_FALSE(StoreLogic::RemoveCardFromBag(Knife, 1));
    // Keeps the card itself, so removal goes by instance. The second attempt must fail, since that
    // instance has already left the hand.
    auto berry = StoreLogic::GetCardFromBag(static_cast<int32_t>(Berry))->GetDefaultCardBase();
    EXPECT_TRUE(StoreLogic::RemoveCardFromBag(berry));
    EXPECT_FALSE(StoreLogic::RemoveCardFromBag(berry));
    EXPECT_EQ(Hand(), (std::vector<int32_t>{Stone, 0, 0, 0, 0, 0}));
    StoreLogic::RemoveCardFromBag(static_cast<int32_t>(Stone));
    EXPECT_EQ(PlayerLogic::CurWeight(), 0.0f);
}

TEST_F(StoreTest, ContainerCapacityFilterAndLoads) {
    auto crate = NewCard(Crate);
    StoreData store(crate);
    EXPECT_EQ(crate->CurFuncId(), store.KeyId());
    EXPECT_EQ(store.BearingMax(), 10);
    store.InputCard(TempData(Stone, 3));                              // weight 6
    store.InputCard(NewCard(60));                                     // 7
    CardBaseList offer{NewCard(Stone), NewCard(Stone), NewCard(60)};  // 2, 2, 1
    // The load is 7 of 10, so 3 is free against 5 offered. The list passed in is itself cut down,
    // and nothing is stored by the check.
    store.CheckBearing(offer);
    EXPECT_EQ(offer.size(), 1u);
    store.InputCard(TempData(Axe, 3));  // nothing refuses an overload
    // The 7 from before plus three axes at 3 each.
    EXPECT_EQ(store.CurBearing(), 16.0f);
    // Counts stacks, not cards: seven cards of three kinds.
    EXPECT_EQ(store.CardList().size(), 3u);
    // Asking for more than is there yields what there is: 3 stones, which takes 6 off the load of
    // 16.
    auto taken = store.RemoveCard(Stone, 5);
    EXPECT_EQ(taken->size(), 3u);
    EXPECT_EQ(store.GetCard(Stone), nullptr);
    EXPECT_EQ(store.CurBearing(), 10.0f);
}

TEST_F(StoreTest, TickAgesTheHandAndCarriedContainers) {
    auto crate = NewCard(Crate);
    auto store = std::make_shared<StoreData>(crate);
    StoreLogic::OnBagAddCard(0, std::make_shared<CardData>(crate));
    StoreLogic::AddStore(store);
    {
        // The capture's scope holds just the repeated registration of the same key.
        LogCapture log;
        StoreLogic::AddStore(store);
        EXPECT_TRUE(
            log.Contains("StoreLogic AddStore has the same keyId, " + std::to_string(store->KeyId())));
    }
    auto boxed = NewCard(Berry);
    // Far below the table's 200, so two ticks of 15 are enough to spoil the berry.
    boxed->ChangeAttribute(ComAttributeType::Freshness, 10);
    store->InputCard(boxed);
    auto held = NewCard(Berry);
    held->ChangeAttribute(ComAttributeType::Freshness, 10);
    StoreLogic::OnBagAddCard(1, std::make_shared<CardData>(held));
    // Crate 4 plus the held berry 1; the boxed berry would have made it 6.
    EXPECT_EQ(PlayerLogic::CurWeight(), 5.0f);  // the container's contents do not count
    StoreLogic::CheckStoveEvent(15);
    StoreLogic::CheckStoveEvent(15);
    EXPECT_EQ(StoreLogic::GetCardFromBag(static_cast<int32_t>(Berry)), nullptr);
    EXPECT_NE(SceneData::GetCard(Scene().GroundList(), Rot), nullptr);  // hand products go to the world
    EXPECT_NE(store->GetCard(Rot), nullptr);                            // container products stay inside
    EXPECT_EQ(store->GetCard(Berry), nullptr);
    // One Rot of weight 1 has replaced the boxed berry, while the hand is down to the crate's 4.
    EXPECT_EQ(store->CurBearing(), 1.0f);
    EXPECT_EQ(PlayerLogic::CurWeight(), 4.0f);
}

TEST_F(StoreTest, RecordRoundTripFindsContainerCardsInTheRestoredHand) {
    auto crate = NewCard(Crate);
    auto store = std::make_shared<StoreData>(crate);
    store->InputCard(TempData(Stone, 2));
    StoreLogic::OnBagAddCard(2, std::make_shared<CardData>(crate));
    StoreLogic::AddStore(store);
    auto record = StoreLogic::SaveRecord();
    EXPECT_EQ(record->m_CardArray[0], nullptr);
    StoreLogic::OnDestroy();
    PlayerLogic::ChangeBearing(0);
    // Slot 0 now holds a record with id 0 while other empty slots stay null, so restoring has to
    // accept both forms.
    record->m_CardArray[0] = std::make_shared<CardDataRecord>();  // an empty slot as saved: item id 0
    StoreLogic::ApplyRecord(record);
    EXPECT_EQ(Hand(), (std::vector<int32_t>{0, 0, Crate, 0, 0, 0}));
    auto restored = StoreLogic::GetStore(store->KeyId());
    ASSERT_NE(restored, nullptr);
    // Compares pointers: the restored container must refer to the very card in slot 2, not to an
    // equal copy.
    EXPECT_EQ(restored->CurCard(), StoreLogic::CurBagCardArray()[2]->GetDefaultCardBase());
    // Two stones at 2. The carried weight below is also 4, but that is the crate alone.
    EXPECT_EQ(restored->CurBearing(), 4.0f);
    EXPECT_EQ(PlayerLogic::CurWeight(), 4.0f);
}

// A bottle weighs its water. Water poured out or drunk while the bottle is held changes what it
// weighs; taking it out of the hand (or a container) must leave the carried weight at what is
// left, not at the old weight less the new one.
TEST_F(StoreTest, ACardWhoseWaterChangedInTheHandLeavesNoWeightBehind) {
    auto bottle = NewCard(Bottle);
    StoreLogic::OnBagAddCard(0, std::make_shared<CardData>(bottle));
    const float full = PlayerLogic::CurWeight();
    // Were the water weightless, the checks on what remains would pass without proving anything.
    ASSERT_GT(full, bottle->CurCardInfo()->Weight) << "the water weighs something";
    bottle->ReduceAttribute(ComAttributeType::DefaultWater, 30);  // poured out where it lies
    ASSERT_TRUE(StoreLogic::RemoveCardFromBag(bottle));
    EXPECT_FLOAT_EQ(PlayerLogic::CurWeight(), 0.0f);

    auto another = NewCard(Bottle);
    StoreLogic::OnBagAddCard(1, std::make_shared<CardData>(another));
    // Pours out 10 of 30, so water is left, and the removal goes by id instead of by card.
    another->ReduceAttribute(ComAttributeType::DefaultWater, 10);
    StoreLogic::RemoveCardFromBag(static_cast<int32_t>(Bottle));
    EXPECT_FLOAT_EQ(PlayerLogic::CurWeight(), 0.0f);

    auto crate = NewCard(Crate);
    StoreData store(crate);
    auto boxed = NewCard(Bottle);
    store.InputCard(boxed);
    // The stone stays behind, so the expected load is 2 and not merely zero.
    store.InputCard(NewCard(Stone));
    boxed->ReduceAttribute(ComAttributeType::DefaultWater, 30);
    ASSERT_TRUE(store.RemoveCard(boxed));
    EXPECT_FLOAT_EQ(store.CurBearing(), NewCard(Stone)->CurWeight());
}
