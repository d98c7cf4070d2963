/*
 * Puts one scene through placing, taking, ageing and saving cards, then the scene manager through
 * travel, routing, materials and card changes. Scene() is the current scene, so it means another
 * one after SwitchScene; SceneLogic works above it and also reaches what the player carries in
 * StoreLogic. A container or range has two halves joined by a key: the card in a row, whose
 * CurFuncId is the key, and the holder found by that key. Tests therefore place the card, read its
 * key and then look up the holder. Time moves by calls to CheckSpendEvent.
 */
#include "WorldFixture.h"

using namespace world;
using C = ComAttributeType;

class SceneTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Start();
    }
    // Gives the row as card ids in order, one for each stack and not for each card: a stack of
    // four stones is a single Stone. Counts have to be checked separately.
    static std::vector<int32_t> Ids(const StackRow& row) {
        std::vector<int32_t> ids;
        for (const auto& stack : row) ids.push_back(stack->ItemId());
        return ids;
    }
};

TEST_F(SceneTest, FirstCreationPlacesDefaultsAndSearchRecords) {
    EXPECT_EQ(SceneLogic::CurSceneId(), 1);
    EXPECT_EQ(Scene().CurDardData()->ItemId(), Camp);
    EXPECT_EQ(Scene().CurDardData()->CurFuncId(), 1);
    EXPECT_EQ(Ids(Scene().SceneList()), (std::vector<int32_t>{Bush}));
    EXPECT_EQ(Ids(Scene().GroundList()), (std::vector<int32_t>{Stone}));  // unknown card 999 skipped
    // The bush's key leads to its search record, just as a container's key leads to its store.
    const int64_t key = Scene().SceneList()[0]->CurFuncId();
    auto search = SceneLogic::GetExploreData(key);
    ASSERT_NE(search, nullptr);
    // In a search record SceneId is the id of the card that is searched, here Bush; the scene's
    // own SceneId, checked below, is the place, 1.
    EXPECT_EQ(search->SceneId(), Bush);
    EXPECT_EQ(Scene().SceneId(), 1);
}

TEST_F(SceneTest, PositionalAddsMergeOrInsert) {
    // Position -1 lays a new stack at the end of the row, which gives Stone, Berry, Knife.
    Scene().AddCard(TempData(Berry, 1), TagType::Ground, -1);
    Scene().AddCard(TempData(Knife, 1), TagType::Ground, -1);
    // Position 0 already holds Stone, so the three new ones join it, 1 + 3 = 4; the one stack
    // returned is the grown one and the row keeps its length.
    auto grown = Scene().AddCard(TempData(Stone, 3), TagType::Ground, 0);
    ASSERT_EQ(grown.size(), 1u);
    EXPECT_EQ(grown[0]->CurNum(), 4);
    EXPECT_EQ(Ids(Scene().GroundList()), (std::vector<int32_t>{Stone, Berry, Knife}));
    // Spears do not stack, so two of them make two stacks. Both go in at position 1 and push Berry
    // and Knife back.
    auto spears = Scene().AddCard(TempData(Spear, 2), TagType::Ground, 1);
    EXPECT_EQ(spears.size(), 2u);
    EXPECT_EQ(Ids(Scene().GroundList()), (std::vector<int32_t>{Stone, Spear, Spear, Berry, Knife}));
    EXPECT_EQ(Scene().GroundList()[1], spears[1]);  // the last made lands first
    // A count of 0 makes no stack and returns an empty list.
    EXPECT_TRUE(Scene().AddCard(TempData(Spear, 0), TagType::Ground, 1).empty());
}

TEST_F(SceneTest, RemovesByCountInstanceAndKey) {
    Scene().AddCard(TempData(Stone, 2), TagType::Ground);
    // Asking for more than there is gives what there is: the default stone and the two added make
    // 3 for a request of 5, and the emptied stack leaves the row.
    auto taken = Scene().RemoveCard(Stone, 5, TagType::Ground);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->size(), 3u);
    EXPECT_EQ(SceneData::GetCard(Scene().GroundList(), Stone), nullptr);
    // Hand cards are not kept by the scene, so nothing is taken and the result is empty.
    EXPECT_FALSE(Scene().RemoveCard(Stone, 1, TagType::Hand));
    // The second argument becomes the card's key, by which it is found and removed below.
    auto knife = NewCard(Knife, 55);
    Scene().AddCard(knife);
    EXPECT_EQ(Scene().GetCard(static_cast<int64_t>(55)), knife);
    EXPECT_TRUE(Scene().RemoveCard(TagType::Ground, 55));
    // Already gone by its key, so removing the same card again fails.
    EXPECT_FALSE(Scene().RemoveCard(knife));
    Scene().AddCard(TempData(Berry, 1), TagType::Ground);
    // Key 0 finds the first plain card: the bush holds a key, so the berry comes first.
    EXPECT_EQ(Scene().GetCard(static_cast<int64_t>(0))->ItemId(), Berry);
}

TEST_F(SceneTest, TickSpoilsReplacesThenCooksThenAgesContainers) {
    auto berry = NewCard(Berry);
    // Little enough that the berry lasts through the first tick below and is spoilt in the second.
    berry->ChangeAttribute(C::Freshness, 10);
    Scene().AddCard(berry);
    SceneLogic::AddCard(Campfire, 1);
    // The shared pointer keeps the range alive for the test after the scene has let go of it.
    auto range = Scene().GetCooking(SceneData::GetCard(Scene().SceneList(), Campfire)->CurFuncId());
    range->AddFuelling(50);
    range->IgniteFire(Fire);
    SceneLogic::AddCard(Crate, 1);
    auto crateKey = SceneData::GetCard(Scene().GroundList(), Crate)->CurFuncId();
    // A second berry of the same age, inside the crate, shows that the contents of containers age
    // in the same ticks as the rows.
    auto boxed = NewCard(Berry);
    boxed->ChangeAttribute(C::Freshness, 10);
    Scene().AddCardToStore(boxed, crateKey);

    // Unlike RemoveCookingImmediately this takes effect with the next tick: the range burns once
    // more, 50 - 2 = 48, and only then is gone from the scene.
    Scene().RemoveCooking(range->KeyId());
    Scene().CheckSpendEvent(15);
    EXPECT_EQ(Scene().GetCooking(range->KeyId()), nullptr);
    EXPECT_EQ(range->CurCard()->GetAttributeValue(C::FuelValue), 48.0f);  // still burnt once
    // The second tick spoils both berries, and each Rot appears where its berry was: on the ground
    // and in the crate.
    Scene().CheckSpendEvent(15);
    EXPECT_EQ(SceneData::GetCard(Scene().GroundList(), Berry), nullptr);
    EXPECT_NE(SceneData::GetCard(Scene().GroundList(), Rot), nullptr);
    EXPECT_NE(Scene().GetStore(crateKey)->GetCard(Rot), nullptr);
}

TEST_F(SceneTest, ContainerAndRangeLookupsAndMissingHolders) {
    LogCapture log;
    auto stones = std::make_shared<CardData>(Stone, 2);
    // No holder has the keys 97 to 99. Each call must come back without effect, and the first
    // three also log the key they were given.
    EXPECT_FALSE(Scene().AddCardToStore(stones, 99));
    EXPECT_TRUE(log.Contains("StoreLogic AddCardToStore store is null, 99"));
    Scene().RemoveCooking(98);
    EXPECT_TRUE(log.Contains("RemoveCooking fail , has unknown keyId = 98"));
    Scene().RemoveCookingImmediately(97);
    EXPECT_TRUE(log.Contains("移除炉灶失败，不存在这个id，97"));
    // Both ways of taking from a container, by card and by id with a count, refuse an unknown key.
    EXPECT_FALSE(Scene().RemoveCardFromStore(NewCard(Stone), 99));
    EXPECT_FALSE(Scene().RemoveCardFromStore(Stone, 1, 99));

    SceneLogic::AddCard(Campfire, 1);
    // Adding through SceneLogic has made the range too and written its key into the card, so the
    // key is read from there.
    const int64_t key = SceneData::GetCard(Scene().SceneList(), Campfire)->CurFuncId();
    auto meat = NewCard(Meat);
    Scene().AddCardToCooking(meat, key);
    Scene().RemoveCookingImmediately(key);
    EXPECT_NE(SceneData::GetCard(Scene().GroundList(), Meat), nullptr);  // its cards come back
}

TEST_F(SceneTest, SceneRecordRoundTrip) {
    SceneLogic::AddCard(Crate, 1);
    SceneLogic::AddCard(Campfire, 1);
    const int64_t crateKey = SceneData::GetCard(Scene().GroundList(), Crate)->CurFuncId();
    Scene().AddCardToStore(std::make_shared<CardData>(Stone, 2), crateKey);
    // One exploration brings the scene's progress to 40, the value looked for after loading.
    Scene().OnExploreEvent(false);
    auto record = SceneLogic::SaveRecord();
    // Drops the live scenes, so what is found below was built from the record.
    SceneLogic::OnDestroy();
    SceneLogic::ApplyRecord(record);
    EXPECT_EQ(SceneLogic::CurSceneId(), 1);
    EXPECT_EQ(Scene().CurExplore(), 40);
    // Only the default stone and the crate lie on the ground; the two stones in the crate must not
    // turn up in the row as well.
    EXPECT_EQ(Ids(Scene().GroundList()), (std::vector<int32_t>{Stone, Crate}));
    auto store = SceneLogic::GetStore(crateKey);
    ASSERT_NE(store, nullptr);
    // The loaded store has to be tied to the very card that lies on the ground. With a copy, a
    // change to one would not be seen in the other.
    EXPECT_EQ(store->CurCard(), SceneData::GetCard(Scene().GroundList(), Crate)->GetDefaultCardBase());
    // The load is back as well: two stones of weight 2.
    EXPECT_EQ(store->CurBearing(), 4.0f);
    EXPECT_EQ(Scene().CurCookingMap().Count(), 1u);
    EXPECT_EQ(SceneLogic::SearchMap().Count(), 1u);

    // A save whose current scene is not among its scenes says so.
    record = SceneLogic::SaveRecord();
    // The record holds no scene 5, so loading must end with no current scene and not pick another
    // one.
    record->m_CurSceneId = 5;
    LogCapture log;
    SceneLogic::ApplyRecord(record);
    EXPECT_EQ(SceneLogic::CurSceneData(), nullptr);
    EXPECT_TRUE(log.Contains("SceneLogic ApplyRecord has no current scene, sceneId = 5"));
}

// ---------------------------------------------------------------------------------------------
// The scene manager

TEST_F(SceneTest, TravelCreatesOnceAgesEverywhereAndGatesTheAdvertisement) {
    int ads = 0;
    // Reports the advertisement as finished at once, which is what moves the time of the next one.
    SDKMain::s_FullScreenPresenter = [&ads](std::function<void()> done) {
        ++ads;
        done();
    };
    int lightChecks = 0;
    GameLogic::s_OnCheckLight = [&lightChecks] { ++lightChecks; };
    auto berry = NewCard(Berry);
    berry->ChangeAttribute(C::Freshness, 20);
    Scene().AddCard(berry);
    SceneLogic::SwitchScene(2);
    EXPECT_EQ(Scene().CurDardData()->ItemId(), Marsh);
    EXPECT_EQ(lightChecks, 1);
    EXPECT_EQ(ads, 1);
    EXPECT_EQ(AirdropLogic::NextSwitchSceneTime(), now + 600);
    // The player is in scene 2 while these ticks pass; the berry left in scene 1 has to spoil all
    // the same.
    for (int i = 0; i < 3; ++i) SceneLogic::CheckSpendEvent(15);
    // One short of the 600 set by the first journey, so this switch shows no advertisement. One
    // more second and the next switch does.
    now += 599;
    SceneLogic::SwitchScene(1);
    EXPECT_EQ(ads, 1);
    EXPECT_NE(SceneData::GetCard(Scene().GroundList(), Rot), nullptr);  // aged while away
    now += 1;
    SceneLogic::SwitchScene(2);
    EXPECT_EQ(ads, 2);
    LogCapture log;
    SceneLogic::SwitchScene(77);
    EXPECT_EQ(SceneLogic::CurSceneId(), 2);  // no such place: the player stays
    // The hook refers to a counter local to this test, so it is cleared before the counter goes.
    GameLogic::s_OnCheckLight = nullptr;
}

TEST_F(SceneTest, NewCardsGetHoldersAndChecks) {
    // Emptied first, so the lists hold only what the calls below add.
    unlockChecks.clear();
    guideChecks.clear();
    // Three requests, of which 999 is no known card.
    TempList list{TempData(Crate, 1), TempData(Stone, 2), TempData(999, 1)};
    auto stacks = SceneLogic::AddNewCardList(list);
    EXPECT_EQ(stacks.size(), 2u);
    const int64_t key = stacks[0]->CurFuncId();
    // A container needs a key of its own: 0 is what plain cards have, and no store could be found
    // by it.
    EXPECT_NE(key, 0);
    EXPECT_NE(SceneLogic::GetStore(key), nullptr);
    // The checks run for each id asked for, in order, even for 999, which gave no stack.
    EXPECT_EQ(unlockChecks, (std::vector<int32_t>{Crate, Stone, 999}));
    EXPECT_EQ(guideChecks, unlockChecks);
    // A stack that grows keeps its range.
    SceneLogic::AddCard(Campfire, 1);
    const int64_t rangeKey = SceneData::GetCard(Scene().SceneList(), Campfire)->CurFuncId();
    SceneLogic::AddCard(Campfire, 1);
    EXPECT_EQ(SceneData::GetCard(Scene().SceneList(), Campfire)->CurFuncId(), rangeKey);
    // Still one range: the second campfire joined the stack and did not leave a range of its own
    // behind.
    EXPECT_EQ(Scene().CurCookingMap().Count(), 1u);
}

TEST_F(SceneTest, RoutingByRowNeverLosesACard) {
    // A carried container takes both halves: the card as a stack in the bag, and its store given
    // to StoreLogic, where it is found by KeyId.
    auto crate = NewCard(Crate);
    auto store = std::make_shared<StoreData>(crate);
    StoreLogic::OnBagAddCard(0, std::make_shared<CardData>(crate));
    StoreLogic::AddStore(store);
    {
        LogCapture log;
        SceneLogic::AddCard(std::make_shared<CardData>(Knife, 1), TagType::Container, store->KeyId());
        SceneLogic::AddCard(NewCard(Stone), TagType::Container, store->KeyId());
        EXPECT_NE(store->GetCard(Knife), nullptr);  // a carried container takes it, as a normal add
        EXPECT_NE(store->GetCard(Stone), nullptr);
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    }
    // No range has the key 12345, and the next call names no row at all. Both cards must end up on
    // the ground.
    SceneLogic::AddCard(NewCard(Axe), TagType::Cooking, 12345);
    SceneLogic::AddCard(NewCard(Meat), TagType::None, 0);
    {
        LogCapture log;
        // An unknown container is logged, but the berries are not lost with it: they go to the
        // ground too.
        SceneLogic::AddCard(std::make_shared<CardData>(Berry, 2), TagType::Container, 4444);
        EXPECT_TRUE(log.Contains("StoreLogic AddCardToStore store is null, 4444"));
    }
    SceneLogic::AddNewCardList({TempData(Satchel, 1)});  // a hand card: laid on the ground
    for (int32_t id : {Axe, Meat, Berry, Satchel})
        EXPECT_NE(SceneData::GetCard(Scene().GroundList(), id), nullptr) << id;

    // Taking is routed like adding: the row says what kind of holder it is and the key says which
    // one.
    auto fromStore = SceneLogic::RemoveCard(Knife, 1, TagType::Container, store->KeyId());
    ASSERT_TRUE(fromStore);
    EXPECT_EQ(fromStore->size(), 1u);
    EXPECT_FALSE(SceneLogic::RemoveCard(Knife, 1, TagType::Cooking, 0));
    SceneLogic::RemoveCard(SceneData::GetCard(Scene().GroundList(), Axe)->GetDefaultCardBase(),
                           TagType::Ground);
    EXPECT_EQ(SceneData::GetCard(Scene().GroundList(), Axe), nullptr);
}

TEST_F(SceneTest, FindingCardsMaterialsAndTheBestWeapon) {
    Scene().AddCard(TempData(Knife, 1), TagType::Ground);
    StoreLogic::OnBagAddCard(1, std::make_shared<CardData>(Axe, 1));
    // The Knife on the ground is picked over the Axe in the bag, so being carried does not decide
    // the choice.
    MaterialCardData weapon = SceneLogic::FilterCard();
    EXPECT_EQ(weapon.CurTagType(), TagType::Ground);
    EXPECT_EQ(weapon.CurCardData()->ItemId(), Knife);

    auto crate = NewCard(Crate);
    auto store = std::make_shared<StoreData>(crate);
    store->InputCard(NewCard(Torch));
    store->InputCard(TempData(Stone, 1));
    StoreLogic::OnBagAddCard(0, std::make_shared<CardData>(crate));
    StoreLogic::AddStore(store);
    // The cast selects the lookup by card id; with an int64_t, as in the last check of this test,
    // GetCard looks for a key. The torch is found although it lies inside a carried crate.
    EXPECT_EQ(SceneLogic::GetCard(static_cast<int32_t>(Torch)), store->GetCard(Torch));
    // Starts as true, so the false checked below can only have come from the callback.
    bool torch = true;
    GameLogic::s_OnRefreshLight = [&torch](bool has) { torch = has; };
    SceneLogic::CheckTorchEvent();  // only cards 350 and 427 count as torches
    EXPECT_FALSE(torch);
    GameLogic::s_OnRefreshLight = nullptr;

    // The default stone on the ground comes first, then the one in the carried crate, which is
    // reported with the crate's key so that it can be taken from there.
    auto materials = SceneLogic::FilterMaterial(Stone);
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].CurTagType(), TagType::Ground);
    EXPECT_EQ(materials[1].CurTagType(), TagType::Container);
    EXPECT_EQ(materials[1].CurFuncId(), store->KeyId());
    EXPECT_EQ(SceneLogic::GetCard(store->KeyId()), crate);
}

TEST_F(SceneTest, ChangingACardCarriesWaterUncapped) {
    cards.push_back(
        {.Id = 80,
         .Name = "Flask",
         .Type = CardType::LiquidCantainer,
         .Weight = 1,
         .AttributeList = {A(C::ContainingWater, 1), A(C::DefaultWater, 0), A(C::WaterCapacity, 20)}});
    // Row 80 was added after SetUp, so the world is started again to have it in the tables.
    Start();
    guideChecks.clear();
    auto bottle = NewCard(Bottle);
    Scene().AddCard(bottle);
    auto flask = SceneLogic::ChangeCardData(bottle, TagType::Ground, 0, 80);
    // The flask holds 20, yet the 30 from the bottle is carried over whole: the change does not
    // cut the water to the new capacity.
    EXPECT_EQ(flask->GetAttributeValue(C::DefaultWater), 30.0f);
    EXPECT_EQ(SceneData::GetCard(Scene().GroundList(), Bottle), nullptr);
    EXPECT_NE(SceneData::GetCard(Scene().GroundList(), 80), nullptr);
    EXPECT_EQ(guideChecks, (std::vector<int32_t>{80}));
}

// The holder id of a changed card says where the old card lay (a hand slot, a container's key);
// it is not an identity for the new card, which keeps the old card's own.
TEST_F(SceneTest, AChangedCardKeepsItsOwnIdentityWhereverItLay) {
    cards.push_back(
        {.Id = 80,
         .Name = "Flask",
         .Type = CardType::LiquidCantainer,
         .Weight = 1,
         .AttributeList = {A(C::ContainingWater, 1), A(C::DefaultWater, 0), A(C::WaterCapacity, 20)}});
    // Loads the row just added, as the flask must be known before a card can become one.
    Start();
    auto held = NewCard(Bottle);
    StoreLogic::OnBagAddCard(3, std::make_shared<CardData>(held));
    auto fromHand = SceneLogic::ChangeCardData(held, TagType::Hand, 3, 80);
    EXPECT_EQ(fromHand->CurFuncId(), 0) << "not hand slot 3";
    EXPECT_EQ(StoreLogic::GetCardFromBag(static_cast<int32_t>(Bottle)), nullptr);

    auto crate = NewCard(Crate);
    auto store = std::make_shared<StoreData>(crate);
    Scene().AddCard(crate);
    // This store was made by the test, so it is handed to the scene beside its card; both share
    // one key.
    Scene().AddStore(store);
    auto boxed = NewCard(Bottle);
    store->InputCard(boxed);
    auto fromCrate = SceneLogic::ChangeCardData(boxed, TagType::Container, store->KeyId(), 80);
    EXPECT_EQ(fromCrate->CurFuncId(), 0) << "not the crate's key: the crate alone is the crate";
    EXPECT_EQ(store->GetCard(Bottle), nullptr);
    // If the flask had taken over the crate's key, this lookup would have two cards to choose
    // from.
    EXPECT_EQ(SceneLogic::GetCard(store->KeyId()), crate);
}

TEST_F(SceneTest, AnUnfinishedAdvertisementLeavesTheGateOpen) {
    int asked = 0;
    SDKMain::s_FullScreenPresenter = [&asked](std::function<void()>) { ++asked; };  // never completes
    SceneLogic::SwitchScene(2);
    SceneLogic::SwitchScene(1);
    // The next time is set when the advertisement reports its end, not when it is asked for.
    // Without that report it stays 0, so the second journey asks again.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(AirdropLogic::NextSwitchSceneTime(), 0);
}

TEST_F(SceneTest, MaterialsAreGatheredInSpendingOrder) {
    // A crate in each place, each holding a stone, and a loose stone beside each crate.
    const auto crateWithStone = [] {
        // Fills the store before anything is placed and returns both halves, because the caller
        // puts card and store in different places.
        auto crate = NewCard(Crate);
        auto store = std::make_shared<StoreData>(crate);
        store->InputCard(TempData(Stone, 1));
        return std::make_pair(crate, store);
    };
    auto [sceneCrate, sceneStore] = crateWithStone();
    // The row is named because a crate added without one goes to the ground, as the next crate
    // does.
    Scene().AddCard(std::make_shared<CardData>(sceneCrate), TagType::Scene);
    Scene().AddStore(sceneStore);
    Scene().AddCard(TempData(Stone, 1), TagType::Scene);
    SceneLogic::AddCard(Crate, 1);  // on the ground, next to the default stone
    const int64_t groundKey = SceneData::GetCard(Scene().GroundList(), Crate)->CurFuncId();
    // SceneLogic::AddCard has made this crate's store already, so the stone goes into that one.
    Scene().GetStore(groundKey)->InputCard(TempData(Stone, 1));
    auto [handCrate, handStore] = crateWithStone();
    StoreLogic::OnBagAddCard(4, std::make_shared<CardData>(handCrate));
    StoreLogic::AddStore(handStore);
    StoreLogic::OnBagAddCard(1, std::make_shared<CardData>(Stone, 2));

    std::vector<std::pair<TagType, int64_t>> order;
    for (const auto& material : SceneLogic::FilterMaterial(Stone)) {
        EXPECT_EQ(material.CurCardData()->ItemId(), Stone);
        order.emplace_back(material.CurTagType(), material.CurFuncId());
    }
    // Place by place, the scene row, the ground and then the hand, with loose cards before those
    // in the containers of that place. Loose cards have key 0, in the hand too, where it is not
    // the slot number.
    EXPECT_EQ(order, (std::vector<std::pair<TagType, int64_t>>{{TagType::Scene, 0},
                                                               {TagType::Container, sceneStore->KeyId()},
                                                               {TagType::Ground, 0},
                                                               {TagType::Container, groundKey},
                                                               {TagType::Hand, 0},
                                                               {TagType::Container, handStore->KeyId()}}));
    SceneLogic::SwitchScene(2);  // materials come from where the player is
    // What is left is what the player carries: the stack in the hand and the stone in the carried
    // crate.
    EXPECT_EQ(SceneLogic::FilterMaterial(Stone).size(), 2u);
}

TEST_F(SceneTest, RemovingByKeyTakesTheLastMatchingStack) {
    Scene().AddCard(TempData(Spear, 2), TagType::Ground);  // two stacks, both without a key
    auto keyed = NewCard(Knife, 77);
    Scene().AddCard(std::make_shared<CardData>(keyed), TagType::Ground);
    ASSERT_EQ(Ids(Scene().GroundList()), (std::vector<int32_t>{Stone, Spear, Spear, Knife}));
    // Kept to tell the two spears apart, as their ids are the same.
    const CardDataPtr firstSpear = Scene().GroundList()[1];
    // Key 0 fits each stack without a key. Removal takes the last of them, the second spear, and
    // passes over the knife with its key 77, whereas GetCard with key 0 finds the first.
    EXPECT_TRUE(Scene().RemoveCard(TagType::Ground, 0));
    EXPECT_EQ(Ids(Scene().GroundList()), (std::vector<int32_t>{Stone, Spear, Knife}));
    EXPECT_EQ(Scene().GroundList()[1], firstSpear);
    // The knife lies on the ground, so its key finds nothing in the scene row.
    EXPECT_FALSE(Scene().RemoveCard(TagType::Scene, 77));
    SceneLogic::RemoveCard(static_cast<int64_t>(77), TagType::Ground);
    EXPECT_EQ(Ids(Scene().GroundList()), (std::vector<int32_t>{Stone, Spear}));
}

TEST_F(SceneTest, ReplacementCardsAreAppendedAfterTheDeadAreRemoved) {
    auto berry = NewCard(Berry);
    berry->ChangeAttribute(C::Freshness, 10);
    Scene().AddCard(berry);
    Scene().AddCard(TempData(Knife, 1), TagType::Ground);
    Scene().CheckSpendEvent(15);  // the berry is new this tick
    unlockChecks.clear();
    guideChecks.clear();
    Scene().CheckSpendEvent(15);
    // The berry lay between Stone and Knife. Its Rot does not take that position: the dead card is
    // removed, Knife moves up and Rot goes to the end.
    EXPECT_EQ(Ids(Scene().GroundList()), (std::vector<int32_t>{Stone, Knife, Rot}));
    EXPECT_TRUE(unlockChecks.empty());  // replacements of the tick run no unlock or guide check
    EXPECT_TRUE(guideChecks.empty());
}

TEST_F(SceneTest, RemovalsReachSceneAndCarriedContainers) {
    SceneLogic::AddCard(Crate, 1);  // stands in the scene
    auto standing = Scene().GetStore(SceneData::GetCard(Scene().GroundList(), Crate)->CurFuncId());
    auto crate = NewCard(Crate);
    auto carried = std::make_shared<StoreData>(crate);
    StoreLogic::OnBagAddCard(0, std::make_shared<CardData>(crate));
    StoreLogic::AddStore(carried);
    // Both get the same contents and the same removals, one kept by the scene and the other by
    // StoreLogic, to show that one SceneLogic call reaches either by its key.
    for (const auto& store : {standing, carried}) {
        store->InputCard(TempData(Stone, 3));
        store->InputCard(TempData(Knife, 1));
    }
    for (const auto& store : {standing, carried}) {
        const int64_t key = store->KeyId();
        SceneLogic::RemoveCard(store->GetCard(Knife)->GetDefaultCardBase(), TagType::Container, key);
        EXPECT_EQ(store->GetCard(Knife), nullptr);
        // Two of the three stones, given as single cards: one stays, and with a weight of 2 each
        // the load falls to 2.
        const CardBaseList two = store->GetCard(Stone)->GetCardBase(2);
        SceneLogic::RemoveCard(two, TagType::Container, key);
        EXPECT_EQ(store->GetCard(Stone)->CurNum(), 1);
        EXPECT_EQ(store->CurBearing(), 2.0f);  // the load follows the contents
        // Asks for 5 where one is left: that one comes back and the store is empty, with no load
        // remaining.
        auto last = SceneLogic::RemoveCard(Stone, 5, TagType::Container, key);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->size(), 1u);
        EXPECT_TRUE(store->CardList().empty());
        EXPECT_EQ(store->CurBearing(), 0.0f);
    }
    EXPECT_EQ(PlayerLogic::CurWeight(), 4.0f);  // only the crate itself is carried weight
}
