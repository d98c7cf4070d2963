/*
 * Takes a cooking range from placing it to burning out. The set-up puts a campfire card in the
 * scene and finds the range through the function id on that card. Tests then add fuel, light a
 * fire card, put in food and advance time with CheckCookingEvent, which burns fuel, changes the
 * temperature and cooks what is in the slots while the rest waits. Fuel moves between the range
 * card and the fire card as the fire is lit and put out, so a test has to ask the one that holds
 * it at that moment.
 */
#include "WorldFixture.h"
#include "common/GameCues.h"

using namespace world;
using C = ComAttributeType;

class CookingTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // These table edits come before Start, which loads them. A fire burns 2 fuel per 15
        // minutes, so with 40 degrees per fuel such a step heats by 80.
        commons[CommonType::FuelTemperature] = 40;
        // The ember is a fire without a change card, for the case where burning out must leave the
        // range in place.
        cards.push_back({.Id = 70,
                         .Name = "Ember",
                         .Type = CardType::CookingRange,
                         .AttributeList = {A(C::FuelConsumption, 2), A(C::TemperatureLimit, 100)}});
        recipes.push_back(
            {.CardId = 70, .Temperature = 60, .SpendTime = 30, .OriId = Meat, .TargetId = CookedMeat});
        Start();
        SceneLogic::AddCard(Campfire, 1);
        // The card was added last, so it is at the back of the scene list, and its function id is
        // the key of the range.
        range = Scene().GetCooking(Scene().SceneList().back()->CurFuncId());
    }

    // Counts the entries in the range, both those in a slot and those still waiting.
    int32_t Count(int32_t cardId) const {
        int32_t n = 0;
        for (const auto& card : range->CardList()) n += card->ItemId() == cardId;
        return n;
    }

    // A test that calls Start again has to fetch this anew, or it would go on working with the
    // range of the earlier world.
    CookingRangePtr range;
};

TEST_F(CookingTest, NewRangeCardGetsItsKeyAndSlots) {
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->CurDefaultCard()->CurFuncId(), range->KeyId());
    EXPECT_EQ(range->FieldNum(), 1);
    EXPECT_FALSE(range->IsFire());
    range->AddFuelling(80);  // unlit: the range card holds the fuel, capped at its capacity
    EXPECT_EQ(range->CurDefaultCard()->GetAttributeValue(C::FuelValue), 50.0f);
    // A range that was never lit saves no fire card, so the record has to allow a null there.
    EXPECT_EQ(Scene().SaveSceneRecord()->m_CookingList.back()->m_FireCard, nullptr);  // never lit
}

TEST_F(CookingTest, FuelRunningOutTurnsTheRangeIntoItsChangeCard) {
    range->AddFuelling(10);
    range->IgniteFire(Fire);
    EXPECT_EQ(guideChecks.back(), Fire);
    EXPECT_EQ(range->CurFireCard()->CurFuncId(), range->KeyId());
    range->AddCard(NewCard(Meat));
    // At 2 fuel per 15 minutes, 120 minutes need 16. The 10 available last five intervals, long
    // enough for the meat to get its 30 minutes before the fire dies.
    range->CheckCookingEvent(120);  // needs 16 of 10 fuel: lasts 75 minutes
    EXPECT_FALSE(range->IsFire());
    EXPECT_TRUE(range->CardList().empty());
    EXPECT_EQ(SceneData::GetCard(Scene().SceneList(), Campfire), nullptr);
    EXPECT_NE(SceneData::GetCard(Scene().SceneList(), Ash), nullptr);
    EXPECT_NE(SceneData::GetCard(Scene().GroundList(), CookedMeat), nullptr);  // cooked in the 75 minutes
    EXPECT_EQ(windows->tips, (std::vector<std::string>{"Campfire burnt out"}));
    // The range is still registered after burning out, and the scene drops it in its own next
    // step.
    Scene().CheckSpendEvent(15);
    EXPECT_EQ(Scene().GetCooking(range->KeyId()), nullptr);  // the range leaves its scene
}

TEST_F(CookingTest, SlotsCookInTurnAndCarryLeftoverMinutes) {
    // Each dish done is announced once, as it is done, for the sound of it.
    int done = 0;
    GameCues::SetListener([&done](GameCue cue) { done += cue == GameCue::CookingDone; });
    range->AddFuelling(50);
    range->IgniteFire(Fire);
    range->CheckCookingEvent(15);  // heats to 80
    EXPECT_EQ(range->Temperature(), 80.0f);
    range->AddCard(NewCard(Meat));
    range->AddCard(NewCard(Meat));
    // The range has one slot, so the second piece waits until the first is done.
    EXPECT_EQ(range->CapCardNum(), 1);
    EXPECT_EQ(range->WaitingCookingList().size(), 1u);
    EXPECT_EQ(done, 0);
    // Both pieces need 30 minutes each in the single slot. The minutes left after the first must
    // pass to the second within the same call, or only one would be done after 75.
    range->CheckCookingEvent(75);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Count(CookedMeat), 2);
    EXPECT_EQ(Count(Meat), 0);
    EXPECT_EQ(range->CapCardNum(), 0);
    EXPECT_FLOAT_EQ(range->Temperature(), 480.0f);  // 80 + 400 overshoots the limit...
    // The first 15 minutes took 2 fuel and these 75 took 10, so 50 - 12 = 38 remain.
    EXPECT_EQ(range->CurCard()->GetAttributeValue(C::FuelValue), 38.0f);
    range->CheckCookingEvent(15);
    EXPECT_EQ(range->Temperature(), 100.0f);  // ...and is clamped at the next step
    EXPECT_EQ(done, 2);
}

TEST_F(CookingTest, TooColdSlotsKeepTheirMinutes) {
    commons[CommonType::FuelTemperature] = 5;
    LoadTables();
    range->AddFuelling(50);
    range->IgniteFire(Fire);
    range->AddCard(NewCard(Meat));
    range->CheckCookingEvent(15);  // 10 degrees: below 60
    // SubTime holds the minutes still to cook. It stays at 30, as time below the recipe's
    // temperature does not count.
    EXPECT_EQ(range->CookingArray()[0].SubTime(), 30.0f);
    EXPECT_EQ(range->Temperature(), 10.0f);
    range->DownFire();
    range->CheckCookingEvent(15);  // cooling: 10 - 2 x 5
    EXPECT_EQ(range->Temperature(), 0.0f);
}

TEST_F(CookingTest, QuenchingKeepsFuelAndBurningOutWithoutChangeEmptiesIt) {
    range->AddFuelling(20);
    range->IgniteFire(70);
    range->CheckCookingEvent(15);
    range->DownFire();
    // Putting the fire out returns the unburnt fuel to the range card: 20 - 2 = 18. Lighting it
    // again moves the same 18 to the new fire card.
    EXPECT_EQ(range->CurDefaultCard()->GetAttributeValue(C::FuelValue), 18.0f);
    range->IgniteFire(70);
    EXPECT_EQ(range->CurFireCard()->GetAttributeValue(C::FuelValue), 18.0f);
    range->CheckCookingEvent(200);  // burns out: an ember has no change card
    EXPECT_FALSE(range->IsFire());
    EXPECT_EQ(range->CurDefaultCard()->GetAttributeValue(C::FuelValue), 0.0f);
    EXPECT_NE(SceneData::GetCard(Scene().SceneList(), Campfire), nullptr);
    range->IgniteFire(70);  // lit again without fuel: out at the next step
    range->CheckCookingEvent(15);
    EXPECT_FALSE(range->IsFire());
}

TEST_F(CookingTest, RemovingAndFinishingEarly) {
    range->AddFuelling(50);
    range->IgniteFire(Fire);
    auto first = NewCard(Meat);
    auto second = NewCard(Meat);
    range->AddCard(first);
    range->AddCard(second);
    range->RemoveCard(first);
    // Removing the card in the slot brings the waiting one in at once, without a time step.
    EXPECT_EQ(range->CookingArray()[0].CardBase(), second);
    // Finishing early turns the card in the slot into its dish and frees the slot.
    range->SpeedFinishCooking(&range->CookingArray()[0]);
    EXPECT_EQ(Count(CookedMeat), 1);
    EXPECT_EQ(range->CapCardNum(), 0);
    range->RemoveAllCard();
    EXPECT_TRUE(range->CardList().empty());
}

TEST_F(CookingTest, RecordRoundTripResumesTheSlot) {
    range->AddFuelling(50);
    range->IgniteFire(Fire);
    range->CheckCookingEvent(15);
    range->AddCard(NewCard(Meat));
    range->CheckCookingEvent(10);
    auto record = Scene().SaveSceneRecord();
    SceneData restored(record);
    auto again = restored.GetCooking(range->KeyId());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsFire());
    ASSERT_NE(again->CookingArray()[0].CardBase(), nullptr);
    // Ten of the 30 minutes were cooked before the save, so 20 are left and the restored slot goes
    // on from there.
    EXPECT_EQ(again->CookingArray()[0].SubTime(), 20.0f);
    EXPECT_EQ(again->Temperature(), range->Temperature());

    // A saved slot whose card is not the next one waiting stays empty, with a note in the log.
    {
        // The records are linked by pointers, so copying the outer one still shares the inner
        // ones. Each level down to the slot is copied before the change, which leaves the original
        // record intact for the check further down.
        auto mismatched = std::make_shared<SceneDataRecord>(*record);
        auto cooking = std::make_shared<CookingDataRecord>(*mismatched->m_CookingList.back());
        auto slot = std::make_shared<CookingTempDataRecord>(*cooking->m_CookingArray[0]);
        slot->m_CardBase = NewCard(Bottle)->SaveRecord();
        cooking->m_CookingArray[0] = slot;
        mismatched->m_CookingList.back() = cooking;
        LogCapture log;
        SceneData other(mismatched);
        auto range2 = other.GetCooking(range->KeyId());
        ASSERT_NE(range2, nullptr);
        EXPECT_EQ(range2->CookingArray()[0].CardBase(), nullptr);
        EXPECT_TRUE(log.Contains("ApplyRecord cookingArray itemId is different, " + std::to_string(Meat) +
                                 " , " + std::to_string(Bottle)));
    }

    auto orphan = std::make_shared<CookingDataRecord>(*record->m_CookingList.back());
    // No card in the scene carries this key, so the range finds nothing to attach to and says so
    // in the log.
    orphan->m_nKeyId = 4242;
    LogCapture log;
    CookingRangeData lost(orphan, &Scene());
    EXPECT_TRUE(log.Contains("CookingRangeData is null, 4242"));
}

TEST_F(CookingTest, ProductsInheritWaterAndCookableProductsCookInTheSameStep) {
    cards.push_back(
        {.Id = 83,
         .Name = "Boiled water",
         .Type = CardType::LiquidCantainer,
         .AttributeList = {A(C::ContainingWater, 1), A(C::DefaultWater, 0), A(C::WaterCapacity, 20)}});
    // Boiling a bottle gives boiled water and, as a side product, meat that cooks on its own.
    recipes.push_back({.CardId = Fire,
                       .Temperature = 0,
                       .SpendTime = 10,
                       .OriId = Bottle,
                       .TargetId = 83,
                       .ExtraList = {Meat}});
    // SetUp already started a world with the old tables. The new card and recipe need another
    // Start, and with it a new campfire and range.
    Start();
    SceneLogic::AddCard(Campfire, 1);
    range = Scene().GetCooking(Scene().SceneList().back()->CurFuncId());
    range->AddFuelling(50);
    range->IgniteFire(Fire);
    range->CheckCookingEvent(15);     // heats to 80
    range->AddCard(NewCard(Bottle));  // holds 30
    // The 45 minutes cover 10 + 30, so the meat made halfway through also cooks in this step.
    range->CheckCookingEvent(45);     // 10 minutes for the bottle, then 30 for the meat it gave
    EXPECT_EQ(Count(Bottle), 0);
    EXPECT_EQ(Count(Meat), 0);
    EXPECT_EQ(Count(CookedMeat), 1);
    ASSERT_EQ(Count(83), 1);
    for (const auto& card : range->CardList()) {
        if (card->ItemId() == 83) {
            // The product takes over the bottle's 30 water even though its own capacity is 20.
            EXPECT_EQ(card->GetAttributeValue(C::DefaultWater), 30.0f);  // not capped
        }
        if (card->ItemId() == CookedMeat) {
            // The meat came out of a bottle holding water, but the dish made from it must not
            // carry any.
            EXPECT_FALSE(card->HasAttribute(C::DefaultWater));
        }
    }
    EXPECT_EQ(range->CapCardNum(), 0);
    EXPECT_FLOAT_EQ(range->CookingArray()[0].SubTime(), 0.0f);
}

TEST_F(CookingTest, AZeroMinuteRecipeLoopStopsWithAnError) {
    // A recipe of no minutes whose product is its own ingredient would cook forever in one step.
    recipes = {{.CardId = Fire, .Temperature = 0, .SpendTime = 0, .OriId = Meat, .TargetId = Meat}};
    Start();
    SceneLogic::AddCard(Campfire, 1);
    range = Scene().GetCooking(Scene().SceneList().back()->CurFuncId());
    range->AddFuelling(50);
    range->IgniteFire(Fire);
    range->AddCard(NewCard(Meat));
    LogCapture log;
    // Each round uses none of the 15 minutes, so the time running out can never end the loop. The
    // call has to stop by itself, and reaching the next line is part of the check.
    range->CheckCookingEvent(15);
    EXPECT_TRUE(log.Contains("CookingRangeData recipe takes no time and never ends, cardId = " +
                             std::to_string(Meat)));
    EXPECT_EQ(Count(Meat), 1);  // still one piece of meat: nothing was lost or multiplied
}
