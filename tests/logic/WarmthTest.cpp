// Warmth: the night's cold, the place, a lit fire, a shelter and a cloak, every quarter hour;
// a night in the open costs health, one by a kept fire does not; a world without warmth and a
// save from before it.
#include "WorldFixture.h"
#include "logic/player/WarmthRule.h"

using namespace world;
using C = ComAttributeType;

namespace {

constexpr int32_t kShelter = 60, kCloak = 61;

class WarmthTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        attributes.push_back({.Id = 6, .Name = "Warmth", .PunishList = {{1, 15, -2}}});
        commons[CommonType::WarmthNight] = -3;
        commons[CommonType::WarmthDay] = 2;
        for (CardRow& card : cards) {
            if (card.Id == Fire) card.AttributeList.push_back(A(C::Warmth, 4));
            if (card.Id == Marsh) card.AttributeList = {A(C::Warmth, -2)};
            if (card.Id == Campfire)
                card.AttributeList = {A(C::ProcessField, 1), A(C::FuelCapacity, 500), A(C::Warmth, 9)};
        }
        cards.push_back({.Id = kShelter,
                         .Name = "Shelter",
                         .DefaultTagId = kScene,
                         .TagList = {kScene},
                         .AttributeList = {A(C::Warmth, 1)}});
        cards.push_back({.Id = kCloak,
                         .Name = "Cloak",
                         .Weight = 1,
                         .TagList = {kGround, kHand},
                         .AttributeList = {A(C::Warmth, 2)}});
        Start();
        GameLogic::SetDaily(false);
    }

    static float Value(AttributeType type) { return PlayerLogic::GetAttributeData(type)->CurValue(); }

    CookingRangePtr PutFire() {
        SceneLogic::AddCard(Campfire, 1);
        return Scene().GetCooking(Scene().SceneList().back()->CurFuncId());
    }
    // Game time as the game spends it: a quarter hour a step.
    static void Spend(int32_t hours) {
        for (int32_t quarter = 0; quarter < hours * 4; ++quarter) GameLogic::OnSpendTime(15, false);
    }
};

}  // namespace

TEST_F(WarmthTest, EachQuarterAddsTheAirThePlaceWhatLiesThereAndWhatIsCarried) {
    EXPECT_FLOAT_EQ(WarmthRule::QuarterChange(), -3) << "the night's cold";
    GameLogic::SetDaily(true);
    EXPECT_FLOAT_EQ(WarmthRule::QuarterChange(), 2) << "the day's sun";
    GameLogic::SetDaily(false);

    // Two shelters keep no better than one.
    SceneLogic::AddCard(kShelter, 2);
    EXPECT_FLOAT_EQ(WarmthRule::QuarterChange(), -2);
    // A range warms only while it burns, with its burning form's warmth (not the unlit card's).
    CookingRangePtr range = PutFire();
    EXPECT_FLOAT_EQ(WarmthRule::QuarterChange(), -2);
    range->AddFuelling(100);
    range->IgniteFire(Fire);
    EXPECT_FLOAT_EQ(WarmthRule::QuarterChange(), 2);
    range->DownFire();
    EXPECT_FLOAT_EQ(WarmthRule::QuarterChange(), -2);
    // Carried in hand.
    StoreLogic::OnBagAddCard(0, std::make_shared<CardData>(kCloak, 1));
    EXPECT_FLOAT_EQ(WarmthRule::QuarterChange(), 0);
    // The place itself: a cold one takes (the cloak goes along, the camp's fire and shelter stay).
    SceneLogic::SwitchScene(2);
    EXPECT_FLOAT_EQ(WarmthRule::QuarterChange(), -3);

    // Applied in whole quarters, losses down to nothing, gains up to the maximum.
    PlayerLogic::GetAttributeData(AttributeType::Warmth)->ApplyData(5);
    WarmthRule::CheckSpendTime(25);
    EXPECT_FLOAT_EQ(Value(AttributeType::Warmth), 2);
    WarmthRule::CheckSpendTime(10);
    EXPECT_FLOAT_EQ(Value(AttributeType::Warmth), 2) << "no whole quarter";
    WarmthRule::CheckSpendTime(60);
    EXPECT_FLOAT_EQ(Value(AttributeType::Warmth), 0);
    GameLogic::SetDaily(true);
    PlayerLogic::GetAttributeData(AttributeType::Warmth)->ApplyData(98);
    WarmthRule::CheckSpendTime(60);
    EXPECT_FLOAT_EQ(Value(AttributeType::Warmth), 100);
}

TEST_F(WarmthTest, ANightInTheOpenCostsHealthAndANightByAKeptFireDoesNot) {
    Spend(12);
    EXPECT_FLOAT_EQ(Value(AttributeType::Warmth), 0);
    // 100 lasts 33 quarters of -3; the last 15 of the 48 cost 2 health each.
    EXPECT_FLOAT_EQ(Value(AttributeType::Blood), 70);
    EXPECT_EQ(PlayerLogic::LastDeathCause().Name(), "") << "hurt, not dead";

    ResetToStartState();
    SetUp();
    CookingRangePtr range = PutFire();
    range->AddFuelling(500);
    range->IgniteFire(Fire);
    Spend(12);
    EXPECT_FLOAT_EQ(Value(AttributeType::Warmth), 100);
    EXPECT_FLOAT_EQ(Value(AttributeType::Blood), 100);
    // The fire burnt its fuel all night with nothing to cook: 2 every 15 minutes.
    EXPECT_TRUE(range->IsFire());
    EXPECT_FLOAT_EQ(range->CurCard()->GetAttributeValue(C::FuelValue), 500 - 2 * 48);
}

TEST_F(WarmthTest, AWorldWithoutWarmthPlaysAsBefore) {
    attributes.pop_back();
    LoadTables();
    PlayerLogic::OnInit();
    EXPECT_EQ(PlayerLogic::GetAttributeData(AttributeType::Warmth), nullptr);
    PlayerLogic::CheckSpendTime(120);
    EXPECT_FLOAT_EQ(Value(AttributeType::Blood), 100);
    EXPECT_FLOAT_EQ(Value(AttributeType::Food), 90);
    EXPECT_FLOAT_EQ(Value(AttributeType::Strength), 84);
}

TEST_F(WarmthTest, ASaveFromBeforeWarmthLoadsItAtItsStartValue) {
    PlayerLogic::GetAttributeData(AttributeType::Warmth)->ApplyData(12);
    PlayerLogic::GetAttributeData(AttributeType::Food)->ApplyData(42);
    auto record = PlayerLogic::SaveRecord();
    ASSERT_EQ(record->m_List.size(), 6u);
    EXPECT_EQ(record->m_List.back()->m_AttributeId, 6);
    EXPECT_FLOAT_EQ(record->m_List.back()->m_nValue, 12) << "warmth is saved";
    record->m_List.pop_back();  // as an older game saved it

    PlayerLogic::OnDestroy();
    PlayerLogic::ApplyRecord(record);
    ASSERT_EQ(PlayerLogic::AttributeList().size(), 6u);
    EXPECT_FLOAT_EQ(Value(AttributeType::Food), 42);
    EXPECT_EQ(PlayerLogic::AttributeList().back()->AttributeId(), AttributeType::Warmth);
    EXPECT_FLOAT_EQ(Value(AttributeType::Warmth), 100);
    EXPECT_EQ(PlayerLogic::SaveRecord()->m_List.size(), 6u) << "and saved from then on";
}

TEST_F(WarmthTest, ADeathIsPutDownToWhatTookTheLastHealth) {
    struct Case {
        std::vector<AttributeType> empty;  // attributes at nothing while time passes
        std::string cause;
    };
    // Per hour: hunger drains 5, thirst 3, cold 8.
    for (const Case& c : {Case{{AttributeType::Food}, "hunger"}, Case{{AttributeType::Water}, "thirst"},
                          Case{{AttributeType::Food, AttributeType::Warmth}, "cold"},
                          Case{{AttributeType::Water, AttributeType::Food}, "hunger"}}) {
        SCOPED_TRACE(c.cause);
        PlayerLogic::OnInit();
        GameLogic::SetDaily(true);  // the sun keeps warmth from running out by itself
        PlayerLogic::GetAttributeData(AttributeType::Blood)->ApplyData(3);
        for (AttributeType a : c.empty) PlayerLogic::GetAttributeData(a)->ApplyData(0);
        if (std::find(c.empty.begin(), c.empty.end(), AttributeType::Warmth) != c.empty.end())
            GameLogic::SetDaily(false);
        PlayerLogic::CheckSpendTime(60);
        ASSERT_TRUE(PlayerLogic::IsDeath());
        EXPECT_EQ(PlayerLogic::LastDeathCause().Name(), c.cause);
    }
    // A night of cold took most of it; the morning's hunger took the last: the cold is why.
    PlayerLogic::OnInit();
    GameLogic::SetDaily(false);
    PlayerLogic::GetAttributeData(AttributeType::Blood)->ApplyData(40);
    PlayerLogic::GetAttributeData(AttributeType::Warmth)->ApplyData(0);
    PlayerLogic::CheckSpendTime(4 * 60);
    ASSERT_FLOAT_EQ(Value(AttributeType::Blood), 8);
    GameLogic::SetDaily(true);
    PlayerLogic::GetAttributeData(AttributeType::Warmth)->ApplyData(50);
    PlayerLogic::GetAttributeData(AttributeType::Food)->ApplyData(0);
    PlayerLogic::CheckSpendTime(60);
    PlayerLogic::CheckSpendTime(60);
    ASSERT_TRUE(PlayerLogic::IsDeath());
    EXPECT_EQ(PlayerLogic::LastDeathCause().Name(), "cold");

    PlayerLogic::OnInit();
    PlayerLogic::WoundInFight(150);
    EXPECT_EQ(PlayerLogic::LastDeathCause().Name(), "fight");
    PlayerLogic::OnInit();
    PlayerLogic::ReduceAttribute(std::vector<ItemInfo>{{static_cast<int32_t>(AttributeType::Blood), 150}});
    EXPECT_EQ(PlayerLogic::LastDeathCause(), (DeathCause{AttributeType::Blood, false}));
    EXPECT_EQ(PlayerLogic::LastDeathCause().Name(), "wounds");
}
