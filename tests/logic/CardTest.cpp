/*
 * Checks the card rules against the world fixture: first single cards (attributes, fire, water,
 * freshness, wear, texts, save records), then stacks, which order, age and hand out their cards.
 * Tests that need special rows edit the fixture's tables and call LoadTables before they create
 * cards from them. Ageing calls do not remove or place anything themselves: they return or queue
 * the card that has ended, and put its replacement in the adds queue. Player messages gather in
 * windows->tips, which is compared whole, so an extra tip fails a test too.
 */
#include "WorldFixture.h"

using namespace world;
using C = ComAttributeType;

class CardTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Start runs after the base SetUp and loads the tables as they are by then. A test that
        // edits cards or commons later has to call LoadTables itself, or its cards still follow
        // the old rows.
        Start();
    }
};

TEST_F(CardTest, CreationSeedsAttributesFireAndRecord) {
    auto torch = NewCard(Torch);
    EXPECT_TRUE(torch->IsFire());
    EXPECT_TRUE(torch->IsNew());
    EXPECT_EQ(torch->GetAttributeValue(C::FuelValue), 7.0f);
    auto bottle = NewCard(Bottle, 77);
    EXPECT_EQ(bottle->CurFuncId(), 77);
    EXPECT_EQ(bottle->CurWaterType(), WaterType::Water);
    EXPECT_EQ(bottle->CurWeight(), 31.0f);  // 1 + 30 water x 1
    EXPECT_EQ(NewCard(Knife)->CurDuration(), 10);

    // A restored card takes its fire state from the record only, and skips its next tick.
    auto record = torch->SaveRecord();
    // Only the flag in the record changes while the table still describes a burning torch, so an
    // unlit restored card shows that creation from a record does not light it again.
    record->m_Fire = false;
    auto restored = NewCard(record);
    EXPECT_FALSE(restored->IsFire());
    EXPECT_EQ(restored->GetAttributeValue(C::FuelValue), 7.0f);
    TempQueue adds;
    EXPECT_EQ(restored->SpendAttributeEvent(15, adds), nullptr);
    EXPECT_FALSE(restored->IsNew());
}

// Weight is the card's own weight plus water times the weight set for its kind. For kind 1 that is
// 1 + 10 x 0.5 = 6, for kind 2 it is 1 + 10 x 2 = 21. The four settings differ, so a mix-up
// between kinds shows in the result.
TEST_F(CardTest, WeightCountsTheLiquidByItsKind) {
    commons[CommonType::WaterWeight] = 0.5f;
    commons[CommonType::SeaWeight] = 2;
    commons[CommonType::DirtyWaterWeight] = 3;
    commons[CommonType::OilWeight] = 4;
    struct Case {
        int32_t kind;  // ContainingWater; 0: the row has none
        float water;
        float weight;
    };
    const std::vector<Case> cases = {{0, 10, 1},
                                     {1, 10, 6},
                                     {2, 10, 21},
                                     {3, 10, 31},
                                     {4, 10, 41},
                                     {2, 0, 1},
                                     // an unlimited source carries no countable liquid
                                     {1, -1, 1}};
    for (size_t i = 0; i < cases.size(); ++i) {
        std::vector<ItemInfo> attributes{A(C::DefaultWater, 0), A(C::WaterCapacity, 100)};
        // Kind 0 leaves the attribute off the row instead of storing a zero. Such a card weighs 1
        // even with 10 water in it.
        if (cases[i].kind) attributes.push_back(A(C::ContainingWater, cases[i].kind));
        // Every case gets its own row, numbered from 90 by its index, so all rows can be loaded by
        // the one LoadTables call below and found again by the same index.
        cards.push_back(
            {.Id = 90 + static_cast<int32_t>(i), .Name = "Jar", .Weight = 1, .AttributeList = attributes});
    }
    LoadTables();
    for (size_t i = 0; i < cases.size(); ++i) {
        auto jar = NewCard(90 + static_cast<int32_t>(i));
        jar->ChangeAttribute(C::DefaultWater, cases[i].water);
        EXPECT_FLOAT_EQ(jar->CurWeight(), cases[i].weight)
            << "kind " << cases[i].kind << ", water " << cases[i].water;
        // The kind survives a save.
        EXPECT_FLOAT_EQ(NewCard(jar->SaveRecord())->CurWeight(), cases[i].weight);
    }
}

TEST_F(CardTest, AttributeArithmeticCapsAndUnlimited) {
    auto bottle = NewCard(Bottle);
    bottle->ChangeAttribute(C::DefaultWater, 80);
    // The result is the part that did not fit, not the part added: 80 + 30 = 110 against a
    // capacity of 100 leaves 10 over, though 20 went in.
    EXPECT_EQ(bottle->AddAttribute(C::DefaultWater, 30), 10.0f);
    EXPECT_EQ(bottle->GetAttributeValue(C::DefaultWater), 100.0f);

    // A value of -1 means unlimited. Adding and reducing both leave it at -1, and the add returns
    // -1 as well, so a caller must not take that result for an amount left over.
    bottle->ChangeAttribute(C::DefaultWater, -1);
    EXPECT_EQ(bottle->AddWaterAttribute(5), -1.0f);
    bottle->ReduceAttribute(C::DefaultWater, 5);
    EXPECT_EQ(bottle->GetAttributeValue(C::DefaultWater), -1.0f);

    auto stone = NewCard(Stone);  // no water capacity: water added does not stay
    EXPECT_EQ(stone->AddWaterAttribute(5), 5.0f);
    EXPECT_EQ(stone->GetAttributeValue(C::DefaultWater), 0.0f);
    // Reducing an attribute the card does not have must not create it, or the stone would from
    // then on count as something that can spoil.
    stone->ReduceAttribute(C::Freshness, 3);
    EXPECT_FALSE(stone->HasAttribute(C::Freshness));

    auto berry = NewCard(Berry);
    berry->AddAttribute(C::Freshness, 500);
    EXPECT_EQ(berry->GetAttributeValue(C::Freshness), 200.0f);  // the table's freshness caps it
    // Values stop at zero: 200 - 900 gives 0, and not a negative number, which could be confused
    // with the -1 for unlimited.
    berry->ReduceAttribute(C::Freshness, 900);
    EXPECT_EQ(berry->GetAttributeValue(C::Freshness), 0.0f);
}

TEST_F(CardTest, SpoilsAfterItsFirstTickAndNeverWhenUnlimited) {
    struct Case {
        float freshness;
        bool hasFreshness;
        int ticksToSpoil;  // 0: never within the test
    };
    // The first tick only clears the new flag, so counting starts at tick 2. A freshness of 30 is
    // used up by ticks 2 and 3, a card without a value spoils at tick 2, and -1 outlasts all five
    // ticks.
    for (const Case& c : {Case{30, true, 3}, Case{-1, true, 0}, Case{0, false, 2}}) {
        auto berry = NewCard(Berry);
        if (c.hasFreshness) {
            berry->ChangeAttribute(C::Freshness, c.freshness);
        } else {
            // ChageAttribute, called without a value, is a different member from ChangeAttribute
            // above. It sets up the case with no freshness value.
            berry->ChageAttribute(C::Freshness);
        }
        int spoiledAt = 0;
        // The loop ends at the first tick that returns a card, so spoiledAt holds that tick. The
        // queue is new for each tick, which ties the single Rot entry to the tick of spoiling.
        for (int tick = 1; tick <= 5 && !spoiledAt; ++tick) {
            TempQueue adds;
            if (berry->SpendAttributeEvent(15, adds)) {
                spoiledAt = tick;
                ASSERT_EQ(adds.size(), 1u);
                EXPECT_EQ(adds.front().Id(), Rot);
            }
        }
        EXPECT_EQ(spoiledAt, c.ticksToSpoil) << c.freshness;
    }
}

TEST_F(CardTest, BurningCardTruncatesTheBurnAndChangesWhenOut) {
    commons[CommonType::StoveUse] = 2;
    LoadTables();
    auto torch = NewCard(Torch);
    // A new card sits out its first tick, so the flag is cleared to make the next call burn fuel.
    torch->SetIsNew(false);
    TempQueue adds;
    // The returned pointer is the card that has ended, and its replacement waits in adds. Nothing
    // has been swapped in the scene at this point.
    EXPECT_EQ(torch->SpendAttributeEvent(15, adds), torch);  // burn 7.5 > 7: burns all 7
    EXPECT_FALSE(torch->IsFire());
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds.front().Id(), BurntStick);
    EXPECT_EQ(windows->tips, (std::vector<std::string>{"Torch burnt out"}));

    // The burn is cut to a whole number, so a step that works out below 1 costs no fuel: the torch
    // keeps all 7.
    commons[CommonType::StoveUse] = 30;
    LoadTables();
    auto slow = NewCard(Torch);
    slow->SetIsNew(false);
    TempQueue none;
    EXPECT_EQ(slow->SpendAttributeEvent(1, none), nullptr);  // 0.5 truncates to 0
    EXPECT_EQ(slow->GetAttributeValue(C::FuelValue), 7.0f);
}

// The result of CheckNoFireChange says whether the card is to go. It is true only for the lamp,
// whose row names no change card; the other two stay. None of the three queues a replacement or
// shows a tip, unlike the torch that turns into a burnt stick.
TEST_F(CardTest, NoFireChangeOutcomes) {
    cards.push_back(
        {.Id = 40, .Name = "Lamp", .Type = CardType::Burner, .AttributeList = {A(C::CombustionStatus, 2)}});
    cards.push_back(
        {.Id = 41,
         .Name = "Brazier",
         .Type = CardType::Burner,
         .AttributeList = {A(C::CombustionStatus, 2), A(C::FuelValue, 3), A(C::NoFireChange, Campfire)}});
    cards.push_back({.Id = 42,
                     .Name = "Odd",
                     .Type = CardType::Burner,
                     .AttributeList = {A(C::CombustionStatus, 2), A(C::NoFireChange, 555)}});
    LoadTables();
    TempQueue adds;
    EXPECT_TRUE(NewCard(40)->CheckNoFireChange(adds));  // no change card: destroyed
    auto brazier = NewCard(41);
    EXPECT_FALSE(brazier->CheckNoFireChange(adds));  // turns into a range: stays, unlit, no fuel
    EXPECT_EQ(brazier->GetAttributeValue(C::FuelValue), 0.0f);
    EXPECT_FALSE(NewCard(42)->CheckNoFireChange(adds));  // unknown card: stays
    EXPECT_TRUE(adds.empty());
    EXPECT_TRUE(windows->tips.empty());
}

TEST_F(CardTest, DrinkingChangesTheVesselOnlyWhenEmpty) {
    auto bottle = NewCard(Bottle);
    bottle->ChangeAttribute(C::DefaultWater, 5);
    // ApplyData(10) puts the player's water at 10 before a sip. The sip takes 3 from the bottle, 5
    // to 2, and raises the player from 10 to 40.
    PlayerLogic::GetAttributeData(AttributeType::Water)->ApplyData(10);
    EXPECT_FALSE(bottle->DrinkEvent());
    EXPECT_EQ(bottle->GetAttributeValue(C::DefaultWater), 2.0f);
    EXPECT_EQ(PlayerLogic::GetAttributeData(AttributeType::Water)->CurValue(), 40.0f);

    bottle->ChangeAttribute(C::DefaultWater, 3);
    // Exactly one sip is left, so 3 - 3 = 0 and the call returns the empty variant. The bottle
    // object itself stays a bottle with 0 water; putting the variant in its place is left to the
    // caller.
    auto empty = bottle->DrinkEvent();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Id(), EmptyBottle);
    EXPECT_EQ(bottle->GetAttributeValue(C::DefaultWater), 0.0f);
    // An empty result means either that water remains or that there was nothing to drink. A caller
    // who needs to know which has to read the water value.
    EXPECT_FALSE(bottle->DrinkEvent());

    // A river never runs dry: a full sip, and it stays endless.
    auto river = NewCard(Bottle);
    river->ChangeAttribute(C::DefaultWater, -1);
    PlayerLogic::GetAttributeData(AttributeType::Water)->ApplyData(10);
    EXPECT_FALSE(river->DrinkEvent());
    EXPECT_EQ(river->GetAttributeValue(C::DefaultWater), -1.0f);
    EXPECT_EQ(PlayerLogic::GetAttributeData(AttributeType::Water)->CurValue(), 40.0f);

    // Pouring out empties the vessel whatever it held; a card without water stays without.
    auto full = NewCard(Bottle);
    // The result only describes the vessel to hand out, by id and count. The poured card keeps its
    // identity and has its water set to 0.
    auto poured = full->UnloadWater();
    ASSERT_TRUE(poured);
    EXPECT_EQ(poured->Id(), EmptyBottle);
    EXPECT_EQ(poured->Num(), 1);
    EXPECT_EQ(full->GetAttributeValue(C::DefaultWater), 0.0f);
    auto stone = NewCard(Stone);
    EXPECT_FALSE(stone->UnloadWater());
    EXPECT_FALSE(stone->HasAttribute(C::DefaultWater));
}

TEST_F(CardTest, LootWaterAppendsTheEmptiedVariantWhetherOrNotWaterRemains) {
    struct Case {
        float water;
        int32_t spend;
        bool result;
        float left;
        size_t appended;
    };
    // The bool and the list answer different questions. The bool is true only when a counted
    // amount covers the spend, as 30 does for 10. The list gets an entry whenever the vessel is
    // not at 0, so 4 against 10 returns false, keeps its 4 and still appends one. Unlimited water
    // also returns false and stays at -1.
    for (const Case& c : {Case{4, 10, false, 4, 1}, Case{30, 10, true, 20, 1}, Case{0, 10, false, 0, 0},
                          Case{-1, 10, false, -1, 1}}) {
        auto bottle = NewCard(Bottle);
        bottle->ChangeAttribute(C::DefaultWater, c.water);
        TempList list;
        EXPECT_EQ(bottle->LootWaterEvent(c.spend, list), c.result) << c.water;
        EXPECT_EQ(bottle->GetAttributeValue(C::DefaultWater), c.left);
        EXPECT_EQ(list.size(), c.appended);
    }
}

TEST_F(CardTest, DaytimeEvaporationDriesOutIntoTheEmptyVessel) {
    cards.push_back(
        {.Id = 43,
         .Name = "Puddle cup",
         .Type = CardType::LiquidCantainer,
         .AttributeList = {A(C::ContainingWater, 1), A(C::DefaultWater, 5), A(C::WaterCapacity, 10),
                           A(C::Evaporation, 2), A(C::NoWaterChange, EmptyBottle)}});
    LoadTables();
    auto cup = NewCard(43);
    TempQueue adds;
    // Whole 15-minute intervals only: the remainder of a step is dropped.
    EXPECT_EQ(cup->DailySpendEvent(10, adds), nullptr);
    EXPECT_EQ(cup->GetAttributeValue(C::DefaultWater), 5.0f);
    EXPECT_EQ(cup->DailySpendEvent(20, adds), nullptr);  // one interval, five minutes dropped
    EXPECT_EQ(cup->GetAttributeValue(C::DefaultWater), 3.0f);
    EXPECT_EQ(cup->DailySpendEvent(29, adds), nullptr);
    EXPECT_EQ(cup->GetAttributeValue(C::DefaultWater), 1.0f);
    EXPECT_TRUE(adds.empty());
    // Thirty minutes are two intervals of 2 each, which is more than the 1 left. The cup is
    // returned as ended, and the vessel from its NoWaterChange is queued.
    EXPECT_EQ(cup->DailySpendEvent(30, adds), cup);
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds.front().Id(), EmptyBottle);

    // Without an interval length nothing evaporates, and the water stays a number.
    commons.erase(CommonType::WaterEvaportaion);
    LoadTables();
    auto still = NewCard(43);
    // With a length of zero, 0 minutes would divide as 0 / 0 and give NaN, and 15 minutes would
    // give infinity. The exact comparison with 5 below catches both, since NaN equals nothing.
    EXPECT_EQ(still->DailySpendEvent(0, adds), nullptr);
    EXPECT_EQ(still->DailySpendEvent(15, adds), nullptr);
    EXPECT_EQ(still->GetAttributeValue(C::DefaultWater), 5.0f);
}

TEST_F(CardTest, DurabilityWearBreaksTheToolIntoItsProducts) {
    auto knife = NewCard(Knife);
    // The knife has to lie on the ground first, because breaking takes it out of that list and
    // puts its product there.
    SceneLogic::AddCard(knife, TagType::Ground, 0);
    knife->CheckHandCardEvent(0, TagType::Ground);
    EXPECT_EQ(knife->CurDuration(), 6);
    knife->CheckHandCardEvent(0, TagType::Ground);
    // Each use costs 4, so durability runs 10, 6, 2, and the third use asks for more than the 2
    // left. That breaks the knife, leaves a stone and shows the tip.
    knife->CheckHandCardEvent(0, TagType::Ground);
    EXPECT_EQ(SceneData::GetCard(Scene().GroundList(), Knife), nullptr);
    EXPECT_NE(SceneData::GetCard(Scene().GroundList(), Stone), nullptr);
    EXPECT_EQ(windows->tips, (std::vector<std::string>{"Knife broke"}));

    auto axe = NewCard(Axe);  // no wear list: nothing happens
    axe->CheckHandCardEvent(0, TagType::Ground);
    EXPECT_EQ(axe->CurDuration(), 10);
    // True means the tool is broken. Losing 3 of 10 leaves it whole, while losing all 10 already
    // counts as broken, so reaching exactly 0 is the end.
    EXPECT_FALSE(NewCard(Knife)->OnReduceDurabilityEvent(3));
    EXPECT_TRUE(NewCard(Knife)->OnReduceDurabilityEvent(10));
}

TEST_F(CardTest, SpecifyProductsComeOnce) {
    cards.push_back(
        {.Id = 44, .Name = "Chest", .ProductList = {{Stone, 2}}, .SpecifyProductList = {{Knife, 1}}});
    LoadTables();
    auto chest = NewCard(44);
    // This call returns the ordinary products first and the specify product after them, and by
    // doing so uses the latter up. The next request for it comes back empty.
    TempList all = chest->GetSelfConsumeList();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].Id(), Knife);
    EXPECT_TRUE(chest->GetSpecifyProductList().empty());
    // Doubling applies to the count in the product list: 2 stones become 4.
    EXPECT_EQ(chest->GetDoubleProductList().front().Num(), 4);
    // That the product has been handed out is kept in the save record, not just in the live card.
    EXPECT_TRUE(chest->SaveRecord()->m_ObtainSpecifyProduct);
}

TEST_F(CardTest, PlacementAndDescribeTexts) {
    auto meat = NewCard(Meat);
    EXPECT_TRUE(meat->CanPutIn(TagType::Hand, 0));
    EXPECT_FALSE(meat->CanPutIn(TagType::Scene, 0));
    // For a cooking place the second argument is the id of the fire. Meat is accepted over it,
    // stone is not.
    EXPECT_TRUE(meat->CanPutIn(TagType::Cooking, Fire));
    EXPECT_FALSE(NewCard(Stone)->CanPutIn(TagType::Cooking, Fire));

    // The index 4 is the position of the berry row in the fixture's table, not a card id. A row
    // inserted before it would make these edits hit another card.
    cards[4].Describe = "A berry.";
    cards[4].ExtraDescribe = "{#1}";
    LoadTables();
    auto berry = NewCard(Berry);
    // The berry's maximum is 200, so 50 reads as 25%.
    berry->ChangeAttribute(C::Freshness, 50);
    EXPECT_EQ(berry->GetDescribe(), "A berry.25%");
    berry->ChageAttribute(C::Freshness);
    // Missing freshness still gives a text, 0%, whereas a missing temperature gives none at all.
    EXPECT_EQ(berry->GetAttributeDescribe(ShowAttributeType::Freshness), "0%");
    EXPECT_FALSE(berry->GetAttributeDescribe(ShowAttributeType::Temperature));
    cards[4].ExtraDescribe = " {#6}{#3}";
    LoadTables();
    EXPECT_EQ(NewCard(Berry)->GetDescribe(), "A berry. ");  // placeholders without a value vanish
    // A placeholder is any run of digits: leading zeros still name the kind, a huge number names
    // no kind and vanishes like any other.
    cards[4].ExtraDescribe = " {#000000000001}|{#99999999999999999999}|{#}|{#1";
    LoadTables();
    // The first placeholder resolves to kind 1 and the second to nothing. A pair of braces without
    // digits and one that is never closed are not placeholders, so both stay in the text as
    // written.
    EXPECT_EQ(NewCard(Berry)->GetDescribe(), "A berry. 100%||{#}|{#1");
}

TEST_F(CardTest, SaveRecordUpdatesEntriesInPlace) {
    auto bottle = NewCard(Bottle, 5);
    auto record = bottle->SaveRecord();
    // The size is read before the next save because that save writes into this same record.
    const size_t entries = record->m_AttributeList.size();
    bottle->ChangeAttribute(C::DefaultWater, 12);
    bottle->ChangeAttribute(C::Brightness, 3);
    EXPECT_EQ(bottle->SaveRecord(), record);
    // The changed water overwrites its old entry and only the brightness adds one. Appending on
    // every save would make the list grow and leave two values for one attribute.
    EXPECT_EQ(record->m_AttributeList.size(), entries + 1);
    auto restored = NewCard(record);
    EXPECT_EQ(restored->GetAttributeValue(C::DefaultWater), 12.0f);
    EXPECT_EQ(restored->CurFuncId(), 5);
    EXPECT_EQ(restored->CurWaterType(), WaterType::Water);
}

// ---------------------------------------------------------------------------------------------
// Stacks

namespace {

// Sets the water after creation, since a new bottle comes with the 30 of its table row.
CardBasePtr WithWater(float water) {
    auto card = NewCard(Bottle);
    card->ChangeAttribute(C::DefaultWater, water);
    return card;
}

}  // namespace

TEST_F(CardTest, StacksKeepTheEmptiestFirst) {
    CardData bottles(Bottle, CardBaseList{WithWater(30)});
    bottles.AddCard(WithWater(10));
    bottles.AddCard(WithWater(20));
    std::vector<float> order;
    for (const auto& card : bottles.CurCardList()) order.push_back(card->GetAttributeValue(C::DefaultWater));
    EXPECT_EQ(order, (std::vector<float>{10, 20, 30}));
    // RemoveNum takes from the front, so the order of the stack decides which card is used: here
    // the one with 10 water.
    EXPECT_EQ(bottles.RemoveNum(1).front()->GetAttributeValue(C::DefaultWater), 10.0f);

    CardData tools(Axe, 0);
    for (int d : {5, 3, 9}) {
        auto axe = NewCard(Axe);
        axe->SetCurDuration(d);
        tools.AddCard(axe);
    }
    // Tools sort by durability in the same way, and the default card of 5, 3 and 9 is the most
    // worn one.
    EXPECT_EQ(tools.GetDefaultCardBase()->CurDuration(), 3);

    CardData stones(Stone, 3);
    auto first = stones.CurCardList()[0];
    stones.AddNum(1);
    // The pointers are compared because stones look alike; a swap among them would not show in
    // their values.
    EXPECT_EQ(stones.CurCardList()[0], first);  // nothing to sort by: insertion order
}

TEST_F(CardTest, TakingMoreThanAStackHolds) {
    LogCapture log;
    CardData stones(Stone, 2);
    // The two calls treat a shortage differently: GetCardBase gives nothing unless it can give the
    // full number, while RemoveNum hands over what there is, 2 of 3. Both write to the log.
    EXPECT_TRUE(stones.GetCardBase(3).empty());
    EXPECT_TRUE(log.Contains("GetCardBase has no enough num, 3"));
    EXPECT_EQ(stones.GetCardBase(2).size(), 2u);
    EXPECT_EQ(stones.RemoveNum(3).size(), 2u);
    // The 18 in the message is the id of Stone written out, so it must follow if the fixture's ids
    // change.
    EXPECT_TRUE(log.Contains("CardData RemoveNum is out length, cardId : 18"));
    // The stack is empty by now, and asking for its function id has to give 0 instead of reading a
    // first card that is not there.
    EXPECT_EQ(stones.CurFuncId(), 0);
    stones.AddCard(static_cast<const CardBaseList*>(nullptr));
    EXPECT_TRUE(log.Contains("CardData AddCard list is null"));
}

TEST_F(CardTest, StackAgeingQueuesDeathsAndOneTip) {
    CardData berries(Berry, 3);
    // Two of the three berries are set to spoil at the first counted tick. Each gives its own
    // entry in dead and in adds, but the player sees one message for the whole stack.
    berries.CurCardList()[0]->ChangeAttribute(C::Freshness, 10);
    berries.CurCardList()[1]->ChangeAttribute(C::Freshness, 10);
    CardBaseQueue dead;
    TempQueue adds;
    berries.CheckSpendEvent(15, dead, adds);  // first tick: all new
    EXPECT_TRUE(dead.empty());
    berries.CheckSpendEvent(15, dead, adds);
    EXPECT_EQ(dead.size(), 2u);
    EXPECT_EQ(adds.size(), 2u);
    EXPECT_EQ(berries.CurNum(), 3);  // the holder removes them after the pass
    EXPECT_EQ(windows->tips, (std::vector<std::string>{"Berry spoiled"}));
}

TEST_F(CardTest, NightRefillFollowsTheSeason) {
    GameLogic::SetDaily(false);
    struct Case {
        int32_t day;
        float start;
        float expected;
    };
    // Day 6 adds 8 in a night step: 20 becomes 28, and 45 + 8 = 53 stops at 50. On day 60 the same
    // step lowers the pond from 20 to 10.
    for (const Case& c : {Case{6, 20, 28}, Case{6, 45, 50}, Case{60, 20, 10}}) {
        GameLogic::SetTotalDailys(c.day);
        CardData pond(Pond, 1);
        pond.GetDefaultCardBase()->ChangeAttribute(C::DefaultWater, c.start);
        CardBaseQueue dead;
        TempQueue adds;
        // One step is enough although the pond is newly made: the night change does not sit out a
        // first tick as spoiling does.
        pond.CheckSpendEvent(15, dead, adds);
        EXPECT_EQ(pond.GetAttribute(C::DefaultWater), c.expected) << c.day;
    }
}

TEST_F(CardTest, UnloadingAWholeStackAddsItsEmptyVessels) {
    CardData bottles(Bottle, 2);
    // The empty vessels are already on the ground when this returns. The result only reports what
    // was added, 2 in all, so a caller that adds it again would double them.
    auto change = bottles.AllUnloadWater();
    ASSERT_TRUE(change);
    EXPECT_EQ(change->Num(), 2);
    EXPECT_EQ(bottles.GetAttribute(C::DefaultWater), 0.0f);
    auto empties = SceneData::GetCard(Scene().GroundList(), EmptyBottle);
    ASSERT_NE(empties, nullptr);
    EXPECT_EQ(empties->CurNum(), 2);
}

TEST_F(CardTest, StacksSortByFreshnessWithUnlimitedFirst) {
    CardData berries(Berry, 0);
    for (float freshness : {120.0f, -1.0f, 40.0f, 80.0f}) {
        auto berry = NewCard(Berry);
        berry->ChangeAttribute(C::Freshness, freshness);
        berries.AddCard(berry);
    }
    std::vector<float> order;
    for (const auto& card : berries.CurCardList()) order.push_back(card->GetAttributeValue(C::Freshness));
    // The -1 for unlimited sorts as a plain number and lands in front of 40, which makes the
    // unlimited berry the first to be taken from the stack.
    EXPECT_EQ(order, (std::vector<float>{-1, 40, 80, 120}));
}

TEST_F(CardTest, DaytimeDryingDestroysWithoutTheSpoiledTip) {
    cards.push_back(
        {.Id = 45,
         .Name = "Dew leaf",
         .Type = CardType::LiquidCantainer,
         .AttributeList = {A(C::ContainingWater, 1), A(C::DefaultWater, 2), A(C::WaterCapacity, 10),
                           A(C::Evaporation, 2), A(C::NoWaterChange, EmptyBottle)}});
    LoadTables();
    CardData leaves(45, 2);
    CardBaseQueue dead;
    TempQueue adds;
    GameLogic::SetDaily(false);  // at night nothing evaporates, even after the first tick
    leaves.CheckSpendEvent(15, dead, adds);
    leaves.CheckSpendEvent(15, dead, adds);
    EXPECT_TRUE(dead.empty());
    GameLogic::SetDaily(true);
    leaves.CheckSpendEvent(15, dead, adds);
    // One daytime interval takes 2, all the water each leaf holds, so both end in the same step.
    // Each queues its vessel, and no spoiled message appears because they dried out.
    EXPECT_EQ(dead.size(), 2u);
    ASSERT_EQ(adds.size(), 2u);
    EXPECT_EQ(adds.back().Id(), EmptyBottle);
    EXPECT_TRUE(windows->tips.empty());
}

TEST_F(CardTest, AttributeLinesByKind) {
    cards.push_back({.Id = 46, .Name = "Gourd", .AttributeList = {A(C::DefaultWater, 5)}});  // no capacity
    LoadTables();
    struct Case {
        int32_t card;
        ShowAttributeType kind;
        std::function<void(CardBaseData&)> set;
        std::optional<std::string> text;
    };
    // Kinds with a maximum show the value as a whole percentage of it: the bottle's 30 of 100
    // reads 30%, the berry's 67 of 200 is 33.5 and reads 34%. Temperature shows the Brightness
    // attribute as it stands, and nullopt means that the card has no line of this kind.
    const std::vector<Case> cases = {
        // Exactly 30% reads 30%: in single precision 3 / 10 x 100 comes out a hair above 30.
        {Knife, ShowAttributeType::Duration, [](CardBaseData& c) { c.SetCurDuration(3); }, "30%"},
        {Knife, ShowAttributeType::Duration, [](CardBaseData& c) { c.SetCurDuration(10); }, "100%"},
        {Torch, ShowAttributeType::FuelValue, [](CardBaseData&) {}, "70%"},
        {Bottle, ShowAttributeType::Water, [](CardBaseData&) {}, "30%"},
        {Berry, ShowAttributeType::Freshness, [](CardBaseData& c) { c.ChangeAttribute(C::Freshness, 1); },
         "1%"},  // 0.5 rounds up
        {Berry, ShowAttributeType::Freshness, [](CardBaseData& c) { c.ChangeAttribute(C::Freshness, 67); },
         "34%"},                                                    // 33.5 rounds up
        {46, ShowAttributeType::Water, [](CardBaseData&) {}, "5"},  // no maximum: the plain value
        {Torch, ShowAttributeType::Temperature,
         [](CardBaseData& c) { c.ChangeAttribute(C::Brightness, 2.5f); }, "2.5"},
        {Torch, ShowAttributeType::Temperature, [](CardBaseData&) {}, std::nullopt},
        {Knife, ShowAttributeType::SpecifyProduct, [](CardBaseData&) {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Each case gets a new card, so what its set function changes cannot reach the next case.
        auto card = NewCard(c.card);
        c.set(*card);
        EXPECT_EQ(card->GetAttributeDescribe(c.kind), c.text)
            << "card " << c.card << " kind " << static_cast<int>(c.kind);
    }
}

TEST_F(CardTest, OnlyWearEntriesOfKindOneCostDurability) {
    cards.push_back({.Id = 47,
                     .Name = "Saw",
                     .Type = CardType::Tool,
                     .Duration = 10,
                     .DurationConsume = {{2, 3}, {1, 4}}});
    LoadTables();
    auto saw = NewCard(47);
    LogCapture log;
    saw->SpendDuration();
    // Of the two wear entries only {1, 4} counts, so 10 - 4 = 6. Counting both would leave 3.
    EXPECT_EQ(saw->CurDuration(), 6);
    // The whole list of Dev lines is compared, so two wear entries may produce only one line.
    EXPECT_EQ(log.Texts(LogLevel::Dev), (std::vector<std::string>{"消耗"}));
    saw->ReductDuration(6);
    EXPECT_EQ(saw->CurDuration(), 0);
}
