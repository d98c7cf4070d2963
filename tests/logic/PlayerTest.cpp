/*
 * Checks how the player's attributes rise, fall and lead to death, how carried weight falls into
 * bands, and how the state is saved and announced. PlayerLogic is used without an instance, so its
 * state is shared by all calls: each test starts from a fresh world and then sets the values it
 * needs. Tests that change a table row call LoadTables and then PlayerLogic::OnInit before they
 * rely on it. Single gains and costs are tried on their own first; CheckSpendTime then joins
 * drift, punishment and the death check in one tick.
 */
#include "WorldFixture.h"

using namespace world;

class PlayerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Comes after the base's setup, so each test begins with a running world and may still
        // change the tables and load them again.
        Start();
    }
    static float Value(AttributeType type) { return PlayerLogic::GetAttributeData(type)->CurValue(); }
    // Puts a value in place without AddAttribute or ReduceAttribute, so the starting point of a
    // test does not depend on the rules it is about to check.
    static void Set(AttributeType type, float value) {
        PlayerLogic::GetAttributeData(type)->ApplyData(value);
    }
};

TEST_F(PlayerTest, PunishmentCountsWholeIntervalsAndAddsUp) {
    struct Case {
        float food, water;
        int32_t minutes;
        float blood;
    };
    // Food punishes -5 and water -3 per 60 minutes while exactly 0; drift is turned off here.
    for (auto& row : attributes) row.BaseChange.clear();
    // The cleared drift counts only after the rows are loaded and the player is set up from them
    // again.
    LoadTables();
    PlayerLogic::OnInit();
    // 120 minutes without food are two intervals: 100 - 2 x 5 = 90. 45 minutes hold no whole
    // interval, and food at 0.5 is not 0, so both leave 100. With both at 0 an hour costs 5 + 3 =
    // 8. 6000 minutes would cost 800, and blood stops at 0.
    for (const Case& c : {Case{0, 50, 120, 90}, Case{0, 50, 45, 100}, Case{0.5f, 50, 120, 100},
                          Case{0, 0, 60, 92}, Case{0, 0, 6000, 0}}) {
        Set(AttributeType::Blood, 100);
        Set(AttributeType::Food, c.food);
        Set(AttributeType::Water, c.water);
        PlayerLogic::PunishEvent(c.minutes);
        EXPECT_EQ(Value(AttributeType::Blood), c.blood) << c.minutes;
    }
}

TEST_F(PlayerTest, GainsRespectTheMaximumUnlessBeyond) {
    Set(AttributeType::Food, 100);
    PlayerLogic::AddAttribute(AttributeType::Food, 10);
    EXPECT_EQ(Value(AttributeType::Food), 100.0f);
    // Only part of the gain fits: 95 + 10 would be 105 and is cut to the maximum of 100.
    Set(AttributeType::Food, 95);
    PlayerLogic::AddAttribute(AttributeType::Food, 10);
    EXPECT_EQ(Value(AttributeType::Food), 100.0f);

    // Row 1 is Food. With IsBeyond a gain that starts below the maximum is given in full, 95 + 10
    // = 105.
    attributes[1].IsBeyond = true;
    LoadTables();
    PlayerLogic::OnInit();
    Set(AttributeType::Food, 95);
    PlayerLogic::AddAttribute(AttributeType::Food, 10);
    EXPECT_EQ(Value(AttributeType::Food), 105.0f);
    PlayerLogic::AddAttribute(AttributeType::Food, 10);  // already above: nothing
    EXPECT_EQ(Value(AttributeType::Food), 105.0f);

    attributes[1].BaseChange = {{15, 20}};  // time may carry a value above its maximum
    LoadTables();
    PlayerLogic::OnInit();
    // OnInit has put Food back to 100, so two intervals of 15 minutes at +20 make 140. The rule
    // that stops a gain above the maximum does not hold for time.
    PlayerLogic::CheckSpendTime(30);
    EXPECT_EQ(Value(AttributeType::Food), 140.0f);
    PlayerLogic::CheckSpendTime(10);  // no whole interval
    EXPECT_EQ(Value(AttributeType::Food), 140.0f);
}

TEST_F(PlayerTest, NoChangeLeavesAnAttributeBelowZero) {
    // A negative gain (a table's PostiveList entry of -30) costs, down to 0 and no further.
    Set(AttributeType::Food, 20);
    // The 2 is the attribute id of Food: 20 - 30 would be -10, and the value stops at 0.
    PlayerLogic::AddAttribute(std::vector<ItemInfo>{{2, -30}});
    EXPECT_EQ(Value(AttributeType::Food), 0.0f);
    Set(AttributeType::Food, 20);
    PlayerLogic::AddAttribute(AttributeType::Food, -5);
    EXPECT_EQ(Value(AttributeType::Food), 15.0f);
    // A negative cost gives, as the sign says; a cost larger than the value stops at 0.
    PlayerLogic::ReduceAttribute(AttributeType::Food, -5);
    EXPECT_EQ(Value(AttributeType::Food), 20.0f);
    PlayerLogic::ReduceAttribute(AttributeType::Food, 500);
    EXPECT_EQ(Value(AttributeType::Food), 0.0f);
    // A revival factor below 0 revives at 0, not below.
    commons[CommonType::Revive] = -1;
    LoadTables();
    PlayerLogic::OnInit();
    PlayerLogic::Revive();
    for (const auto& attribute : PlayerLogic::AttributeList()) EXPECT_EQ(attribute->CurValue(), 0.0f);
}

TEST_F(PlayerTest, DeathOpensTheLoseWindowEveryTimeAndReviveRestores) {
    LogCapture log;
    PlayerLogic::ReduceAttribute(AttributeType::Blood, 150);
    EXPECT_TRUE(PlayerLogic::IsDeath());
    EXPECT_EQ(Value(AttributeType::Blood), 0.0f);
    // 999 is no attribute and 2 is Food, so this costs no blood. The player is already dead,
    // though, and the call opens the window again: once for the call, not once for each entry.
    PlayerLogic::ReduceAttribute(std::vector<ItemInfo>{{999, 30}, {2, 10}});
    EXPECT_EQ(windows->loseWindows, 2);
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"death", "death"}));
    PlayerLogic::Revive();
    EXPECT_FALSE(PlayerLogic::IsDeath());
    // Each attribute comes back at half of its maximum of 100, Blood included.
    for (const auto& attribute : PlayerLogic::AttributeList()) EXPECT_EQ(attribute->CurValue(), 50.0f);
}

TEST_F(PlayerTest, ExhaustionLooksAheadWithoutChangingValues) {
    Set(AttributeType::Strength, 3);
    Set(AttributeType::Energy, 50);
    EXPECT_TRUE(PlayerLogic::CheckBeatEvent({}, 30));  // 3 - 2 x 2 < 0 by time alone
    EXPECT_FALSE(PlayerLogic::CheckBeatEvent({}, 15));
    // 15 minutes leave Strength at 3 - 2 = 1, and a further cost of 2 (id 5) takes it below 0. In
    // the next check 60 of Energy (id 4) is more than the 50 there is.
    EXPECT_TRUE(PlayerLogic::CheckBeatEvent({{5, 2}}, 15));
    EXPECT_TRUE(PlayerLogic::CheckBeatEvent({{4, 60}}, 15));
    EXPECT_EQ(Value(AttributeType::Strength), 3.0f);
}

TEST_F(PlayerTest, BearingBandsAndReduction) {
    struct Case {
        float weight;
        BearingType type;
    };
    // A band begins at its threshold: 10 is already Yellow, 20 Red and 30 OverWeight, while 9.9 is
    // still Normal.
    for (const Case& c : {Case{9.9f, BearingType::Normal}, Case{10, BearingType::Yellow},
                          Case{20, BearingType::Red}, Case{30, BearingType::OverWeight}}) {
        PlayerLogic::ChangeBearing(c.weight);
        EXPECT_EQ(PlayerLogic::CurBearingType(), c.type) << c.weight;
    }
    // One reduction may go below zero, 2 - 3 = -1; the next one, which starts below zero, ends at
    // 0 and not at -4.
    PlayerLogic::ChangeBearing(2);
    PlayerLogic::ReduceBearing(3);
    EXPECT_EQ(PlayerLogic::CurWeight(), -1.0f);
    PlayerLogic::ReduceBearing(3);
    EXPECT_EQ(PlayerLogic::CurWeight(), 0.0f);
}

TEST_F(PlayerTest, RecordRoundTrip) {
    Set(AttributeType::Food, 42.5f);
    auto record = PlayerLogic::SaveRecord();
    ASSERT_EQ(record->m_List.size(), 5u);
    // Clears the live state, so the 42.5 read below can only come from the record.
    PlayerLogic::OnDestroy();
    PlayerLogic::ApplyRecord(record);
    EXPECT_EQ(Value(AttributeType::Food), 42.5f);
    EXPECT_EQ(PlayerLogic::GetAttributeData(AttributeType::Food)->MaxValue(), 100);
}

TEST_F(PlayerTest, WeightChangesAndDeathAreAnnounced) {
    // This attributes is a counter and hides the fixture's table of the same name within the test.
    int bearing = 0, attributes = 0;
    // Kept in variables because RemoveListener needs the same callback that was added. They refer
    // to local counters, so they must be removed before the test ends.
    Callback<> onBearing([&bearing] { ++bearing; });
    Callback<> onAttributes([&attributes] { ++attributes; });
    Messenger<>::AddListener(MessengerEventDef::PLAYER_BEARING_REFRESH, onBearing);
    Messenger<>::AddListener(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH, onAttributes);
    StoreLogic::OnBagAddCard(0, std::make_shared<CardData>(Stone, 1));
    StoreLogic::RemoveCardFromBag(Stone, 1);
    PlayerLogic::ReduceAttribute(AttributeType::Blood, 500);
    Messenger<>::RemoveListener(MessengerEventDef::PLAYER_BEARING_REFRESH, onBearing);
    Messenger<>::RemoveListener(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH, onAttributes);
    EXPECT_EQ(bearing, 2);  // the add, then the recount after taking
    EXPECT_EQ(attributes, 1);
}

TEST_F(PlayerTest, ATickDriftsThenPunishesThenChecksDeath) {
    // Food falls from 5 to 0 in this very hour, so the hour already costs blood for it.
    Set(AttributeType::Blood, 7);
    Set(AttributeType::Food, 5);
    Set(AttributeType::Water, 50);
    // The order shows in the numbers: drift takes Food to 0 and Water to 45, punishment then takes
    // 7 - 5 = 2 blood, and the death check finds the player alive. Punishing first would have left
    // blood at 7.
    PlayerLogic::CheckSpendTime(60);
    EXPECT_EQ(Value(AttributeType::Food), 0.0f);
    EXPECT_EQ(Value(AttributeType::Water), 45.0f);
    EXPECT_EQ(Value(AttributeType::Blood), 2.0f);
    EXPECT_FALSE(PlayerLogic::IsDeath());
    PlayerLogic::CheckSpendTime(60);  // -5 again: blood floors at 0 and the player dies
    EXPECT_EQ(Value(AttributeType::Blood), 0.0f);
    EXPECT_TRUE(PlayerLogic::IsDeath());
    // Both ticks cost blood, but only the second brought it to 0, so there is one window.
    EXPECT_EQ(windows->loseWindows, 1);
    EXPECT_EQ(Value(AttributeType::Strength), 84.0f);  // 8 quarter hours of -2
}
