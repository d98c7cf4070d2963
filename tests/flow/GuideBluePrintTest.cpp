// The quest guide, blueprint study and unlocking, materials, and the advertisement counters.

#include "flow/FlowFixture.h"

using namespace flow;

// ---------------------------------------------------------------------------------------------
// Guide

class GuideTest : public FlowTest {};

// CheckFinishGuide matches a quest by card and by the context passed as second argument. It
// finishes one quest per call, the first match in the pending order.
TEST_F(GuideTest, QuestsCompleteInIdOrderAndOnlyInTheirContext) {
    NewGame();
    const auto& pending = GuideLogic::AllGuideList();
    ASSERT_EQ(pending.size(), 4u);
    EXPECT_EQ(pending[0]->Id, 10);                   // sorted by id, not file order
    EXPECT_EQ(GuideLogic::CurFroceInfo(), nullptr);  // chosen at the first completion

    GuideLogic::CheckFinishGuide(Plank);       // plain arrival: not the distiller quest
    GuideLogic::CheckFinishGuide(Berry, 366);  // distiller context: not the berry quests
    EXPECT_TRUE(GuideLogic::CurFinishGuideList().empty());

    // Quests 20 and 30 both want a Berry; 20 comes first in the pending list, and 30 stays for the
    // next arrival.
    GuideLogic::CheckFinishGuide(Berry);
    EXPECT_EQ(GuideLogic::CurFinishGuideList(), (std::vector<int32_t>{20}));
    EXPECT_EQ(GuideLogic::CurFinishId(), 20);
    EXPECT_TRUE(GuideLogic::IsGuideTips());
    EXPECT_EQ(windows->tips, (std::vector<std::string>{"Berries found"}));
    // The completion also picks the forced quest: the first forced one among the pending 10, 30
    // and 40.
    ASSERT_NE(GuideLogic::CurFroceInfo(), nullptr);
    EXPECT_EQ(GuideLogic::CurFroceInfo()->Id, 10);

    GuideLogic::CheckFinishGuide(Berry);  // the second berry quest
    GuideLogic::CheckFinishGuide(Plank, 366);
    GuideLogic::CheckFinishGuide(Stone);
    // The finished list is in order of completion, not of id. With nothing pending, the forced
    // pointer goes back to null.
    EXPECT_EQ(GuideLogic::CurFinishGuideList(), (std::vector<int32_t>{20, 30, 40, 10}));
    EXPECT_TRUE(GuideLogic::AllGuideList().empty());
    EXPECT_EQ(GuideLogic::CurFroceInfo(), nullptr);
}

TEST_F(GuideTest, TipsFlagAndForcedPointer) {
    NewGame();
    int redraws = 0;
    // Kept in a variable because the same object has to be handed to RemoveListener. It refers to
    // a local, so it must be removed before the test ends.
    auto listener = Callback<>([&redraws] { ++redraws; });
    Messenger<>::AddListener(MessengerEventDef::GUIDE_FINISH_TIPS, listener);
    GuideLogic::FinishGuideTips();  // nothing to acknowledge
    EXPECT_EQ(redraws, 0);
    // A first visit raises the tips flag although no quest was finished.
    GuideLogic::EnterNewScene(1);
    EXPECT_TRUE(GuideLogic::IsGuideTips());
    GuideLogic::FinishGuideTips();
    EXPECT_FALSE(GuideLogic::IsGuideTips());
    EXPECT_EQ(redraws, 1);
    ASSERT_NE(GuideLogic::CurFroceInfo(), nullptr);  // acknowledging chooses the forced quest
    EXPECT_EQ(GuideLogic::CurFroceInfo()->Id, 10);
    GuideLogic::EnterNewScene(1);  // already visited
    EXPECT_FALSE(GuideLogic::IsGuideTips());
    // Clears the forced pointer directly, so that the null after the scene change below does not
    // depend on quest 10 having been completed.
    GuideLogic::FinishForce();
    EXPECT_EQ(GuideLogic::CurFroceInfo(), nullptr);
    // The scene is switched before the acknowledgement, because the forced quest is chosen for the
    // scene the player is in, and the quest rows all belong to scene 1.
    SceneLogic::SwitchScene(2);
    GuideLogic::EnterNewScene(2);
    GuideLogic::FinishGuideTips();
    EXPECT_EQ(GuideLogic::CurFroceInfo(), nullptr);  // no forced quest in scene 2
    Messenger<>::RemoveListener(MessengerEventDef::GUIDE_FINISH_TIPS, listener);
}

// The record carries both lists, the visited scenes, the last finished id and the tips flag. On
// load the pending list is rebuilt in the record's order, without sorting by id again.
TEST_F(GuideTest, SavedOrderIsKeptAndUnknownQuestsSkipped) {
    NewGame();
    GuideLogic::EnterNewScene(1);
    GuideLogic::CheckFinishGuide(Berry);
    auto record = GuideLogic::SaveRecord();
    EXPECT_EQ(record->m_FinishList, (std::vector<int32_t>{20}));
    EXPECT_EQ(record->m_UnFinishList, (std::vector<int32_t>{10, 30, 40}));
    EXPECT_EQ(record->m_SceneList, (std::vector<int32_t>{1}));
    EXPECT_EQ(record->m_CurFinishId, 20);
    EXPECT_TRUE(record->m_IsGuideTips);
    // 999 has no row in the quest table and is dropped. 40 is first but not forced, so 30 becomes
    // the forced quest ahead of 10.
    record->m_UnFinishList = {40, 999, 30, 10};
    // Empties the manager first, so that what is seen afterwards can only come from the record.
    GuideLogic::OnDestroy();
    GuideLogic::ApplyRecord(record);
    std::vector<int32_t> ids;
    for (const GuideInfo* info : GuideLogic::AllGuideList()) ids.push_back(info->Id);
    EXPECT_EQ(ids, (std::vector<int32_t>{40, 30, 10}));
    EXPECT_EQ(GuideLogic::CurFinishGuideList(), (std::vector<int32_t>{20}));
    ASSERT_NE(GuideLogic::CurFroceInfo(), nullptr);
    EXPECT_EQ(GuideLogic::CurFroceInfo()->Id, 30);  // first forced quest of the saved order
}

// ---------------------------------------------------------------------------------------------
// Blueprints

class BluePrintTest : public FlowTest {};

TEST_F(BluePrintTest, UnlockingHappensOnceAndFollowsTheStudyTime) {
    NewGame();
    EXPECT_EQ(BluePrintLogic::GetBluePrint(1)->CurProgress(), BluePrintStudyProgress::CanMake);
    // Mind the sense of IsLock: it gives 1 for the blueprint open from the start and 0 for the one
    // still waiting for its card.
    EXPECT_EQ(BluePrintLogic::GetBluePrint(1)->IsLock(), 1);
    EXPECT_EQ(BluePrintLogic::GetBluePrint(2)->CurProgress(), BluePrintStudyProgress::Lock);
    EXPECT_EQ(BluePrintLogic::GetBluePrint(2)->IsLock(), 0);
    SceneLogic::AddCard(Plank);  // the world reports every arriving card
    // One card opens both blueprints. Study time decides the next state: 120 leads to CanStudy, 0
    // goes straight to CanMake.
    EXPECT_EQ(BluePrintLogic::GetBluePrint(2)->CurProgress(), BluePrintStudyProgress::CanStudy);
    EXPECT_EQ(BluePrintLogic::GetBluePrint(3)->CurProgress(), BluePrintStudyProgress::CanMake);
    EXPECT_EQ(windows->tips.size(), 2u);
    // The card's entry leaves the map once used. That is why the blueprint locked again by hand
    // below stays locked when the Plank is reported a second time.
    EXPECT_FALSE(BluePrintLogic::UnlockMap().count(Plank));
    BluePrintLogic::GetBluePrint(2)->ChangeStudyProgress(BluePrintStudyProgress::Lock);
    BluePrintLogic::CheckUnlockBluePrint(Plank);  // a card unlocks only once per game
    EXPECT_EQ(BluePrintLogic::GetBluePrint(2)->CurProgress(), BluePrintStudyProgress::Lock);

    auto byType = BluePrintLogic::GetBluePrintListByType(BluePrintType::Settlement);
    std::vector<int32_t> ids;
    for (const auto& bp : byType) ids.push_back(bp->NID());
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 4}));
}

TEST_F(BluePrintTest, StudyCountsWholeStepsAndAdvertisementsHalveWhatIsLeft) {
    NewGame();
    BluePrintLogic::CheckUnlockBluePrint(Plank);
    auto bp = BluePrintLogic::GetBluePrint(2);
    BluePrintLogic::StartBluePrint(bp);
    ASSERT_EQ(BluePrintLogic::CurStudyingBluePrint(), bp);
    // Two steps of 45 give 90 of 120, so 30 are left.
    for (int step = 0; step < 2; ++step) BluePrintLogic::CheckBluePrintProgress(45);
    EXPECT_EQ(bp->CurStudyTime(), 90);
    EXPECT_EQ(bp->SubStudyTime(), 30);
    BluePrintLogic::CheckBluePrintProgress(45);  // 135 >= 120
    EXPECT_EQ(bp->CurProgress(), BluePrintStudyProgress::CanMake);
    // Finishing resets the studied time and does not keep the 15 minutes of surplus.
    EXPECT_EQ(bp->CurStudyTime(), 0);
    EXPECT_EQ(BluePrintLogic::CurStudyingBluePrint(), nullptr);

    auto fresh = std::make_shared<BluePrintData>(StaticData::BluePrintMgr().GetBluePrintInfo(2));
    // A separate object, outside the manager, so its state has to be set by hand before study
    // events count.
    fresh->ChangeStudyProgress(BluePrintStudyProgress::Studying);
    fresh->OnStudyEvent(30);
    fresh->AdSpeedStudy();
    // 30 of 120 done leaves 90; half of that is 45, giving 75. The next one halves the remaining
    // 45 to 22, rounded down, giving 97.
    EXPECT_EQ(fresh->CurStudyTime(), 75);
    fresh->AdSpeedStudy();
    EXPECT_EQ(fresh->CurStudyTime(), 97);
    EXPECT_EQ(fresh->CurAdNum(), 2);
}

TEST_F(BluePrintTest, AnAbsurdSavedStudyTimeStillCompletes) {
    // A save may carry any non-negative study time; adding a step to it must not wrap around.
    NewGame();
    auto record = std::make_shared<BluePrintDataRecord>();
    record->m_nId = 2;
    record->m_eState = static_cast<int32_t>(BluePrintStudyProgress::Studying);
    // Adding 45 to this would exceed the int32_t range by 35. A wrapped sum would be negative and
    // the study would never finish.
    record->m_StudyTime = std::numeric_limits<int32_t>::max() - 10;
    BluePrintData bp(record);
    // OnStudyEvent returns true when the step completes the study.
    EXPECT_TRUE(bp.OnStudyEvent(45));
    EXPECT_EQ(bp.CurProgress(), BluePrintStudyProgress::CanMake);
    EXPECT_EQ(bp.CurStudyTime(), 0);
}

TEST_F(BluePrintTest, StartingAnotherBlueprintPausesTheFirst) {
    NewGame();
    BluePrintLogic::CheckUnlockBluePrint(Plank);
    BluePrintLogic::CheckUnlockBluePrint(Clue);
    auto a = BluePrintLogic::GetBluePrint(2);
    auto b = BluePrintLogic::GetBluePrint(4);
    // Only a blueprint that can be studied may become current. 1 is makeable from the start, and 3
    // became so with the Plank since it has no study time.
    BluePrintLogic::StartBluePrint(BluePrintLogic::GetBluePrint(1));  // CanMake: nothing
    BluePrintLogic::StartBluePrint(BluePrintLogic::GetBluePrint(3));
    EXPECT_EQ(BluePrintLogic::CurStudyingBluePrint(), nullptr);
    BluePrintLogic::StartBluePrint(a);
    BluePrintLogic::CheckBluePrintProgress(50);
    // Only one study runs at a time. Starting b pauses a but keeps its 50 minutes.
    BluePrintLogic::StartBluePrint(b);
    EXPECT_EQ(a->CurProgress(), BluePrintStudyProgress::PauseStudy);
    EXPECT_EQ(a->CurStudyTime(), 50);
    EXPECT_EQ(BluePrintLogic::CurStudyingBluePrint(), b);
    BluePrintLogic::StopBluePrint();
    EXPECT_EQ(b->CurProgress(), BluePrintStudyProgress::PauseStudy);
    BluePrintLogic::StartBluePrint(a);
    EXPECT_EQ(a->CurProgress(), BluePrintStudyProgress::Studying);
    // 50 kept plus 70 is exactly 120: reaching the study time is enough, it need not be passed.
    BluePrintLogic::CheckBluePrintProgress(70);
    EXPECT_EQ(a->CurProgress(), BluePrintStudyProgress::CanMake);

    // Loaded back: states kept, the studying one current, the locked ones waiting for their card.
    BluePrintLogic::StartBluePrint(b);
    auto record = BluePrintLogic::SaveRecord();
    // Without clearing first, the checks below could pass on the old state.
    BluePrintLogic::OnDestroy();
    BluePrintLogic::ApplyRecord(record);
    EXPECT_EQ(BluePrintLogic::CurStudyingBluePrint()->NID(), 4);
    EXPECT_EQ(BluePrintLogic::GetBluePrint(2)->CurProgress(), BluePrintStudyProgress::CanMake);
    BluePrintLogic::CheckUnlockBluePrint(Plank);  // not locked any more: untouched
    EXPECT_EQ(BluePrintLogic::GetBluePrint(2)->CurProgress(), BluePrintStudyProgress::CanMake);
}

TEST_F(BluePrintTest, MaterialsAreSpentInGatheringOrder) {
    NewGame();
    Scene().AddCard(TempData(Stone, 3), TagType::Scene);
    Scene().AddCard(TempData(Stone, 2), TagType::Ground);
    StoreLogic::OnBagAddCard(2, std::make_shared<CardData>(Stone, 4));
    // The sources are gathered on construction, in the order scene, ground, hand. SpendMaterial
    // walks that same order, so stones in the player's bag go last.
    MaterialData stones(Stone, MaterialType::Material);
    ASSERT_EQ(stones.CardList().size(), 3u);
    EXPECT_EQ(stones.CardList()[0].CurTagType(), TagType::Scene);
    EXPECT_EQ(stones.CardList()[1].CurTagType(), TagType::Ground);
    EXPECT_EQ(stones.CardList()[2].CurTagType(), TagType::Hand);
    // Stack sizes are read back, not assumed to be the 3 and 2 added above, so stones already
    // lying in the scene do not upset the sums.
    const int32_t inScene = stones.CardList()[0].CurCardData()->CurNum();
    const int32_t onGround = stones.CardList()[1].CurCardData()->CurNum();
    const int32_t total = inScene + onGround + 4;
    EXPECT_EQ(stones.CurNum(), total);
    EXPECT_EQ(stones.CheckMaterial(), total);
    stones.SpendMaterial(inScene + onGround + 2);  // the scene and ground stacks whole, 2 from the hand
    EXPECT_EQ(SceneLogic::CaculateItemNumInScene(Stone), 0);
    EXPECT_EQ(SceneData::GetCard(Scene().GroundList(), Stone), nullptr);
    ASSERT_NE(StoreLogic::GetCardFromBag(static_cast<int32_t>(Stone)), nullptr);
    EXPECT_EQ(StoreLogic::GetCardFromBag(static_cast<int32_t>(Stone))->CurNum(), 2);
    // CheckMaterial counts what is there now, and also removes the used-up sources from CardList.
    // CurNum keeps the number found at construction, so it is no guide to what can still be spent.
    EXPECT_EQ(stones.CheckMaterial(), 2);  // vanished sources are dropped
    EXPECT_EQ(stones.CardList().size(), 1u);
    EXPECT_EQ(stones.CurNum(), total);  // the gathered count stays
    // Only 2 are left for the 5 asked: both are taken and the rest of the request is given up.
    stones.SpendMaterial(5);            // more than there is: spending stops
    EXPECT_EQ(stones.CheckMaterial(), 0);
}

TEST_F(BluePrintTest, ToolsWearOncePerItemAndBreak) {
    NewGame();
    StoreLogic::OnBagAddCard(0, std::make_shared<CardData>(Hammer, 1));
    MaterialData hammer(Hammer, MaterialType::Tool);
    ASSERT_EQ(hammer.CheckMaterial(), 1);
    // For a tool the amount means uses, not pieces: the hammer stays in the bag and its duration
    // drops from 2 to 1.
    hammer.SpendMaterial(1);
    ASSERT_NE(StoreLogic::GetCardFromBag(static_cast<int32_t>(Hammer)), nullptr);
    EXPECT_EQ(StoreLogic::GetCardFromBag(static_cast<int32_t>(Hammer))->GetDefaultCardBase()->CurDuration(),
              1);
    // Starts here so that the message can only come from the second spend.
    LogCapture log;
    hammer.SpendMaterial(2);  // breaks on the first wear, then nothing is left
    EXPECT_EQ(StoreLogic::GetCardFromBag(static_cast<int32_t>(Hammer)), nullptr);
    EXPECT_TRUE(log.Contains("MaterialCardData SpendMaterial card is null"));
}

// ---------------------------------------------------------------------------------------------
// Airdrops and the advertisement counters

class AirdropTest : public FlowTest {};

TEST_F(AirdropTest, DoublingsAreCountedPerGameDay) {
    NewGame();
    EXPECT_TRUE(AirdropLogic::CanDouble());
    // 3 is the daily limit set in the fixture; reaching it is enough to refuse another doubling.
    AirdropLogic::SetDoubleDaily(3);
    EXPECT_FALSE(AirdropLogic::CanDouble());
    GameLogic::OnSpendTime(60, false);
    EXPECT_FALSE(AirdropLogic::CanDouble());  // same day
    // The count is cleared by the change of game day, not by hours passed.
    StartNewDay(2, 1);
    EXPECT_TRUE(AirdropLogic::CanDouble());
    AirdropLogic::SetDoubleDaily(1);
    auto record = AirdropLogic::SaveRecord();
    AirdropLogic::OnDestroy();
    AirdropLogic::ApplyRecord(record);
    EXPECT_EQ(AirdropLogic::DoubleDaily(), 1);  // kept across a continue
}

TEST_F(AirdropTest, TheTravelGateUsesRealTimeAndSurvivesASave) {
    NewGame();  // arms the gate: CutScene 600 seconds from now
    // The gate works on the fixture's `now`, a clock in seconds that the test moves by hand. Game
    // time plays no part.
    EXPECT_EQ(AirdropLogic::NextSwitchSceneTime(), now + 600);
    EXPECT_FALSE(AirdropLogic::SwitchScene());
    now += 600;
    // Opens at exactly the stored second.
    EXPECT_TRUE(AirdropLogic::SwitchScene());
    // Arms the gate again, 600 seconds from the current time.
    AirdropLogic::SaveSwitchSceneTime();
    auto record = AirdropLogic::SaveRecord();
    EXPECT_EQ(record->m_DateTime, now + 600);
    AirdropLogic::OnDestroy();
    AirdropLogic::ApplyRecord(record);
    // The stored time is now 4200 seconds ahead. Adding 3600 + 600 below lands exactly on it.
    now -= 3600;  // the device clock set back: the gate stays closed until the stored time
    EXPECT_FALSE(AirdropLogic::SwitchScene());
    now += 3600 + 600;
    EXPECT_TRUE(AirdropLogic::SwitchScene());
}

TEST_F(AirdropTest, OffersAreFreshDrawsFromTheirSearches) {
    NewGame();
    auto left = AirdropLogic::GenerateLeft();
    auto right = AirdropLogic::GenerateRight();
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty());
    // The two sides draw from different searches: left from search 1, right from the Bush.
    EXPECT_EQ(left[0].Id(), Stone);
    EXPECT_EQ(right[0].Id(), Berry);
    EXPECT_FALSE(AirdropLogic::GenerateLeft().empty());  // every opening draws anew
    commons[CommonType::AirdropLeft] = 404;
    // Changing the row alone has no effect on the loaded table. With 404 as the left search, the
    // draw comes back empty instead of failing.
    LoadFlowTables();
    LogCapture log;
    EXPECT_TRUE(AirdropLogic::GenerateLeft().empty());
}
