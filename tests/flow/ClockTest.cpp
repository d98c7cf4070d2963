// The game clock: calendar, light, the tick's order and the day flags.

#include "flow/FlowFixture.h"

using namespace flow;
using namespace std::chrono;

// Exercises the game clock by placing it at a time, spending minutes and reading back the
// calendar, the light, the day flags and the day save. The rows a test edits take effect when
// NewGame loads them; SetClock then moves the time and leaves the day flags alone, while
// StartNewDay clears them too. OnSpendTime runs the tick, whose effects show through Messenger
// listeners, the light hook and the save file on disk. Clock, hook and listeners are static, so a
// listener that captures a local has to be removed before the test returns.
class ClockTest : public FlowTest {};

TEST_F(ClockTest, NewGameStartsOnDayOneAtFourInTheDark) {
    NewGame();
    EXPECT_EQ(GameLogic::TotalDailys(), 1);
    EXPECT_EQ(GameLogic::TotalHours(), 4);
    EXPECT_EQ(GameLogic::TotalMinutes(), 0);
    // ZeroDate is midnight of day 1, so four hours after it must agree with the separate day, hour
    // and minute above.
    EXPECT_EQ(GameLogic::CurDateTime(), GameLogic::ZeroDate() + hours(4));
    EXPECT_EQ(GameLogic::CurLightType(), DailySignType::Night);  // daylight begins at 6
    EXPECT_FALSE(GameLogic::IsDaily());
    EXPECT_FALSE(GameLogic::HasGainTimeSearch());
}

TEST_F(ClockTest, DaylightRunsFromTheFirstHourUpToNight) {
    NewGame();
    struct Case {
        int hour;
        bool daily;
        DailySignType light;
    };
    // Day is the half-open range from hour 6 up to, but not including, hour 18: 17:30 is still
    // day, 18:30 already night. The half hour added to each case shows that the minutes play no
    // part.
    for (const Case& c : {Case{5, false, DailySignType::Night}, Case{6, true, DailySignType::Daily},
                          Case{17, true, DailySignType::Daily}, Case{18, false, DailySignType::Night},
                          Case{23, false, DailySignType::Night}, Case{0, false, DailySignType::Night}}) {
        // No CheckLight follows, so applying the record alone has to bring the light up to date.
        SetClock(2, c.hour, 30);
        EXPECT_EQ(GameLogic::IsDaily(), c.daily) << c.hour;
        EXPECT_EQ(GameLogic::CurLightType(), c.light) << c.hour;
    }
}

TEST_F(ClockTest, ASceneWithoutSunIsDarkAtNoonAndTorchesLightIt) {
    NewGame();
    SetClock(1, 12);
    // The fixture's scene 3 has IsSun false. Switching scenes works the light out again without a
    // tick.
    SceneLogic::SwitchScene(3);
    EXPECT_EQ(GameLogic::CurLightType(), DailySignType::Hole);
    EXPECT_TRUE(GameLogic::IsDaily());  // the hour alone decides
    // A lamp (427) in the bag counts as a torch, and CheckLight then moves the light from Hole to
    // HoleByFire.
    StoreLogic::OnBagAddCard(0, std::make_shared<CardData>(TorchB, 1));
    GameLogic::CheckLight();
    EXPECT_EQ(GameLogic::CurLightType(), DailySignType::HoleByFire);
    // The lamp is still in the bag, but at noon in a sunlit place it changes nothing: the light is
    // Daily, with no fire variant.
    SceneLogic::SwitchScene(1);
    EXPECT_EQ(GameLogic::CurLightType(), DailySignType::Daily);
    SetClock(1, 22);
    GameLogic::CheckLight();
    EXPECT_EQ(GameLogic::CurLightType(), DailySignType::NightByFire);
}

// A fire burning in the place lights its night as a torch does, but not a place without sun.
TEST_F(ClockTest, AFireInThePlaceLightsItsNightButNotTheDarkOfACave) {
    NewGame();
    SetClock(1, 22);
    // Sets up a burning campfire in the current scene. The new card is the last in the scene list,
    // so back() finds it and its function id leads to its cooking range, which is returned so that
    // the caller can put out that same fire later.
    const auto lightAFire = [] {
        SceneLogic::AddCard(Campfire, 1);
        CookingRangePtr range = SceneLogic::CurSceneData()->GetCooking(
            SceneLogic::CurSceneData()->SceneList().back()->CurFuncId());
        range->AddFuelling(40);
        range->IgniteFire(Fire);
        GameLogic::CheckLight();
        return range;
    };
    GameLogic::CheckLight();
    EXPECT_EQ(GameLogic::CurLightType(), DailySignType::Night);
    CookingRangePtr camp = lightAFire();
    EXPECT_EQ(GameLogic::CurLightType(), DailySignType::NightByFire);

    // The cave gets a fire of its own, so the dark here is not just the first fire being left
    // behind in the other scene.
    SceneLogic::SwitchScene(3);
    lightAFire();
    EXPECT_EQ(GameLogic::CurLightType(), DailySignType::Hole) << "the cave's passages stay dark";

    // No time has passed, so the first campfire still burns here and lights the night again on
    // arrival.
    SceneLogic::SwitchScene(1);
    EXPECT_EQ(GameLogic::CurLightType(), DailySignType::NightByFire);
    // With its only fire out and no torch in the bag, the place falls back to plain Night.
    camp->DownFire();
    GameLogic::CheckLight();
    EXPECT_EQ(GameLogic::CurLightType(), DailySignType::Night);
}

TEST_F(ClockTest, TorchLightFollowsTheTorch) {
    struct Case {
        DailySignType from;
        bool torch;
        DailySignType to;
    };
    using D = DailySignType;
    // A torch toggles Night with NightByFire and Hole with HoleByFire. Daily ignores it, and a
    // light that already matches the torch stays as it is, as in the last two cases.
    for (const Case& c : {Case{D::Night, true, D::NightByFire}, Case{D::NightByFire, false, D::Night},
                          Case{D::Hole, true, D::HoleByFire}, Case{D::HoleByFire, false, D::Hole},
                          Case{D::Daily, true, D::Daily}, Case{D::Night, false, D::Night},
                          Case{D::HoleByFire, true, D::HoleByFire}}) {
        // The starting light is set directly and no game is begun, so the result depends on this
        // value and the torch flag alone, not on hour or scene.
        GameLogic::SetCurLightType(c.from);
        GameLogic::RefreshLightEvent(c.torch);
        EXPECT_EQ(GameLogic::CurLightType(), c.to) << static_cast<int>(c.from) << c.torch;
    }
}

TEST_F(ClockTest, TheTickAgesTheWorldBeforeItSavesAndAnnounces) {
    NewGame();
    // Half an hour before the sunrise hour 7, with the day flags cleared, so the next long tick is
    // the one that writes the day save.
    StartNewDay(3, 6, 30);
    std::vector<std::string> order;
    // The listeners join after the new game and the day change, so announcements made by those do
    // not get into the list.
    Messenger<>::AddListener(MessengerEventDef::REFRESH_TIME,
                             Callback<>([&order] { order.push_back("time"); }));
    Messenger<>::AddListener(MessengerEventDef::MAINUI_REFRESH_CARD,
                             Callback<>([&order] { order.push_back("cards"); }));
    auto bp = BluePrintLogic::GetBluePrint(2);
    // The blueprint is put straight into the studyable state, so the test needs no plank to unlock
    // it.
    bp->ChangeStudyProgress(BluePrintStudyProgress::CanStudy);
    BluePrintLogic::StartBluePrint(bp);
    const float food = PlayerLogic::GetAttributeData(AttributeType::Food)->CurValue();
    GameLogic::OnSpendTime(60, true);  // 06:30 -> 07:30, past sunrise
    EXPECT_EQ(order, (std::vector<std::string>{"time", "cards"}));
    // With the second argument false the tick adds one announcement instead of two: 2 + 1 = 3.
    GameLogic::OnSpendTime(15, false);
    EXPECT_EQ(order.size(), 3u);
    // The callbacks were passed as temporaries, so there is no handle to give RemoveListener.
    // Dropping the whole event entries keeps references to the local `order` from outliving the
    // test.
    MessengerInternal::Table().erase(std::string(MessengerEventDef::REFRESH_TIME));
    MessengerInternal::Table().erase(std::string(MessengerEventDef::MAINUI_REFRESH_CARD));

    // The day save holds the state after this tick's work: clock, study and the player's needs.
    std::string error;
    auto saved = DataRecordLogic::ReadFile(DataRecordLogic::GAMING_DATA_DAYCACHA(), error);
    ASSERT_TRUE(saved) << error;
    // The clock has since moved on to 07:45, but the file still says 07:30, because the second
    // tick found the day already saved.
    EXPECT_EQ((*saved)->m_CurTime->m_Hours, 7);
    EXPECT_EQ((*saved)->m_CurTime->m_Minutes, 30);
    for (const auto& b : (*saved)->m_BluePrintManagerData->m_BlueList)
        if (b->m_nId == 2) {
            // The whole first tick counts as study, 60 of the 120 minutes needed; the 15 minutes
            // spent after the save are not in it.
            EXPECT_EQ(b->m_StudyTime, 60);
        }
    for (const auto& a : (*saved)->m_PlayerData->m_List)
        if (a->m_AttributeId == static_cast<int32_t>(AttributeType::Food)) {
            // Food was read before the tick, and the hour costs 5 points.
            EXPECT_EQ(a->m_nValue, food - 5);
        }
    EXPECT_TRUE(GameLogic::HasSave());
}

TEST_F(ClockTest, TheTickRunsLightThenTheTimedFindThenTheSaveThenTheAnnouncements) {
    NewGame();
    StartNewDay(3, 6, 45);  // (a clock put past sunrise would have had its day saved)
    auto bp = BluePrintLogic::GetBluePrint(2);
    bp->ChangeStudyProgress(BluePrintStudyProgress::CanStudy);
    BluePrintLogic::StartBluePrint(bp);
    const float food = PlayerLogic::GetAttributeData(AttributeType::Food)->CurValue();
    // Looks for the file rather than the flag, so each listener can tell whether the save was
    // already on disk when it was called.
    const auto daySaved = [] { return std::filesystem::exists(DataRecordLogic::GAMING_DATA_DAYCACHA()); };
    // Any file from earlier ticks must go first, or the listeners would take it for this tick's
    // save.
    std::filesystem::remove(DataRecordLogic::GAMING_DATA_DAYCACHA());
    std::vector<std::string> order;
    GameLogic::s_OnCheckLight = [&] {
        // The light is worked out at the new hour, after the study and the player have aged.
        order.push_back(
            "light " + std::to_string(GameLogic::TotalHours()) + " " + std::to_string(bp->CurStudyTime()) +
            (PlayerLogic::GetAttributeData(AttributeType::Food)->CurValue() < food ? " fed" : " unfed"));
    };
    auto find = Callback<TempList>([&](TempList) { order.push_back(daySaved() ? "find saved" : "find"); });
    auto time = Callback<>([&] { order.push_back(daySaved() ? "time saved" : "time"); });
    auto cards = Callback<>([&] { order.push_back("cards"); });
    Messenger<TempList>::AddListener(MessengerEventDef::SCENE_ADD_NEWCARD, find);
    Messenger<>::AddListener(MessengerEventDef::REFRESH_TIME, time);
    Messenger<>::AddListener(MessengerEventDef::MAINUI_REFRESH_CARD, cards);
    // One tick crosses both hour 7 and hour 8, so the save and the timed find fall due in the same
    // call and their order can be seen.
    GameLogic::OnSpendTime(105, true);  // 06:45 -> 08:30: the refresh hour and past sunrise
    // The hook captures locals by reference and is static, so it must be cleared before they go
    // out of scope.
    GameLogic::s_OnCheckLight = nullptr;
    Messenger<TempList>::RemoveListener(MessengerEventDef::SCENE_ADD_NEWCARD, find);
    Messenger<>::RemoveListener(MessengerEventDef::REFRESH_TIME, time);
    Messenger<>::RemoveListener(MessengerEventDef::MAINUI_REFRESH_CARD, cards);
    // "light 8 105 fed" means hour 8, all 105 minutes studied and food already lower. "find" comes
    // without "saved" and "time saved" with it, which places the save between the two.
    EXPECT_EQ(order, (std::vector<std::string>{"light 8 105 fed", "find", "time saved", "cards"}));
}

TEST_F(ClockTest, TheDayChangeIsNoticedByTheTickAfterMidnight) {
    NewGame();
    StartNewDay(4, 23, 30);
    // 23:31 is past both hour 7 and hour 8, so this single minute triggers the save and the roll
    // together.
    GameLogic::OnSpendTime(1, false);  // day 4 is saved and its timed find rolled
    ASSERT_TRUE(GameLogic::HasSave());
    ASSERT_TRUE(GameLogic::HasGainTimeSearch());
    std::filesystem::remove(DataRecordLogic::GAMING_DATA_DAYCACHA());
    // A value other than zero serves as a marker: the start of a new day sets it back to 0, so it
    // tells when that happened.
    AirdropLogic::SetDoubleDaily(2);
    // The tick compares days before it moves the clock, so landing exactly on midnight changes the
    // date but still leaves the old flags standing.
    GameLogic::OnSpendTime(29, false);  // 23:31 -> 00:00 of day 5, under day 4's flags
    EXPECT_EQ(GameLogic::TotalDailys(), 5);
    EXPECT_EQ(AirdropLogic::DoubleDaily(), 2);
    EXPECT_TRUE(GameLogic::HasSave());
    EXPECT_TRUE(GameLogic::HasGainTimeSearch());
    // At 00:15 the flags are cleared, and since neither hour has come yet, nothing sets them again
    // and the deleted file is not rewritten.
    GameLogic::OnSpendTime(15, false);  // the next tick starts the new day
    EXPECT_EQ(AirdropLogic::DoubleDaily(), 0);
    EXPECT_FALSE(GameLogic::HasSave());
    EXPECT_FALSE(GameLogic::HasGainTimeSearch());
    EXPECT_FALSE(std::filesystem::exists(DataRecordLogic::GAMING_DATA_DAYCACHA()));
    GameLogic::OnSpendTime(7 * 60, false);  // 00:15 -> 07:15: sunrise
    EXPECT_TRUE(GameLogic::HasSave());
    EXPECT_TRUE(std::filesystem::exists(DataRecordLogic::GAMING_DATA_DAYCACHA()));
}

TEST_F(ClockTest, TheCalendarRunsThroughMonthsAndTheGameDayCountsOn) {
    NewGame();
    SetClock(31, 23, 50);
    GameLogic::OnSpendTime(20, false);
    EXPECT_EQ(GameLogic::TotalDailys(), 1);  // 1 February
    // January's 31 days plus one; the day of the month starts again while this count goes on.
    EXPECT_EQ(GameLogic::GameDay(), 32);
    EXPECT_EQ(year_month_day(floor<days>(GameLogic::CurDateTime())).month(), February);
    // From 1 February 00:10, two days, ten hours and twenty minutes.
    GameLogic::OnSpendTime(2 * 24 * 60 + 10 * 60 + 20, false);  // 3 February, 10:30
    auto record = GameLogic::SaveRecord();
    EXPECT_EQ(record->m_Days, 3);  // still the day of the month, for every reader of the field
    EXPECT_EQ(record->m_Hours, 10);
    EXPECT_EQ(record->m_Minutes, 30);
    EXPECT_EQ(record->m_GameDay, 34);
    // Game day 34 falls on the 3rd of February and agrees with m_Days, so the month survives the
    // round trip.
    GameLogic::ApplyRecord(record);
    EXPECT_EQ(year_month_day(floor<days>(GameLogic::CurDateTime())).month(), February);
    EXPECT_EQ(GameLogic::GameDay(), 34);
    EXPECT_EQ(GameLogic::TotalDailys(), 3);
    EXPECT_EQ(GameLogic::TotalHours(), 10);
    EXPECT_EQ(GameLogic::TotalMinutes(), 30);
    // 28 days of February in year 1: 28 February is followed by 1 March, day 60 of the game.
    SetClock(31, 0);
    GameLogic::OnSpendTime(28 * 24 * 60, false);
    EXPECT_EQ(GameLogic::TotalDailys(), 28);
    GameLogic::OnSpendTime(24 * 60, false);
    EXPECT_EQ(GameLogic::TotalDailys(), 1);
    EXPECT_EQ(GameLogic::GameDay(), 60);

    // A save from before the game day was kept has only the day of the month: January, as it
    // always resumed. A game day that does not fall on the saved day of the month was not
    // written by the game (the day was edited): the day of the month is what counts.
    const struct {
        int32_t days, gameDay, resumes;
    } cases[] = {{3, 0, 3}, {31, 0, 31}, {2, 61, 61}, {1, 61, 1}, {1, 366, 366}};
    // Day 61 is 2 March (31 + 28 + 2), so it fits a saved 2 but not a saved 1, which resumes on 1
    // January. Day 366 is 1 January of the second year and fits a saved 1.
    for (const auto& c : cases) {
        auto saved = std::make_shared<GameTimeRecord>();
        saved->m_Days = c.days;
        saved->m_GameDay = c.gameDay;
        GameLogic::ApplyRecord(saved);
        EXPECT_EQ(GameLogic::GameDay(), c.resumes) << c.days << " " << c.gameDay;
        EXPECT_EQ(GameLogic::TotalDailys(), c.days) << c.days << " " << c.gameDay;
    }
}

TEST_F(ClockTest, TheTimedFindRollsOnceADayFromItsHour) {
    NewGame();
    std::vector<TempList> finds;
    auto listener = Callback<TempList>([&finds](TempList list) { finds.push_back(std::move(list)); });
    Messenger<TempList>::AddListener(MessengerEventDef::SCENE_ADD_NEWCARD, listener);
    GameLogic::OnSpendTime(60, false);  // 05:00, before the refresh hour 8
    EXPECT_TRUE(finds.empty());
    EXPECT_FALSE(GameLogic::HasGainTimeSearch());
    // Landing exactly on the hour is enough; the find does not wait for the hour to pass.
    GameLogic::OnSpendTime(3 * 60, false);  // 08:00
    ASSERT_EQ(finds.size(), 1u);
    ASSERT_EQ(finds[0].size(), 1u);
    EXPECT_EQ(finds[0][0].Id(), Berry);
    EXPECT_EQ(finds[0][0].Num(), 2);
    GameLogic::OnSpendTime(60, false);
    EXPECT_EQ(finds.size(), 1u);  // once a day
    Messenger<TempList>::RemoveListener(MessengerEventDef::SCENE_ADD_NEWCARD, listener);
}

TEST_F(ClockTest, TheTimedFindGrantsWithProbabilityPlusOneIn101) {
    struct Case {
        int32_t probability;
        int low, high;  // grants out of 1010 days
    };
    // Hours run from 0 to 23, so a sunrise of 24 never comes. It has to be set before NewGame
    // loads the row.
    commons[CommonType::Sunrise] = 24;  // no day saves: only the rolls matter here
    // A roll has 101 equally likely values and grants up to and including the probability. 100
    // always grants; 0 grants 1 in 101, about 10 of 1010; 49 grants 50 in 101, about 500. The
    // bands leave room for chance around those means.
    for (const Case& c : {Case{100, 1010, 1010}, Case{0, 2, 22}, Case{49, 440, 560}}) {
        timeSearches[0].Probability = c.probability;
        NewGame();
        // Seeded after NewGame, so that whatever the start draws does not shift the sequence of
        // rolls.
        GameRandom::SetSeed(99);
        int grants = 0;
        auto listener = Callback<TempList>([&grants](TempList) { ++grants; });
        Messenger<TempList>::AddListener(MessengerEventDef::SCENE_ADD_NEWCARD, listener);
        SetClock(1, 12);
        for (int day = 0; day < 1010; ++day) {
            // Midnight is before hour 8, so this half of the day never rolls.
            GameLogic::OnSpendTime(12 * 60, false);  // to midnight
            GameLogic::OnSpendTime(12 * 60, false);  // new day noticed, then noon: one roll
        }
        Messenger<TempList>::RemoveListener(MessengerEventDef::SCENE_ADD_NEWCARD, listener);
        EXPECT_GE(grants, c.low) << c.probability;
        EXPECT_LE(grants, c.high) << c.probability;
    }
}

TEST_F(ClockTest, NoTimedFindWithoutItsRowOrAnHour) {
    // First a table with no rows at all, then one row whose refresh list is empty.
    for (auto rows : {std::vector<TimeSearchRow>{}, std::vector<TimeSearchRow>{{.RefreshList = {}}}}) {
        timeSearches = rows;
        NewGame();
        int grants = 0;
        auto listener = Callback<TempList>([&grants](TempList) { ++grants; });
        Messenger<TempList>::AddListener(MessengerEventDef::SCENE_ADD_NEWCARD, listener);
        // 04:00 -> 16:00, well past the hour at which the fixture's usual row would have granted.
        GameLogic::OnSpendTime(12 * 60, false);
        Messenger<TempList>::RemoveListener(MessengerEventDef::SCENE_ADD_NEWCARD, listener);
        EXPECT_EQ(grants, 0);
    }
}

TEST_F(ClockTest, MissingDaylightRowsMeanEndlessNight) {
    // These two rows hold the first hour of daylight and the first hour of night. Without them no
    // hour counts as day, not even noon.
    commons.erase(CommonType::MudPitStop);
    commons.erase(CommonType::MudPitAddWater);
    NewGame();
    for (int hour : {0, 12, 23}) {
        SetClock(1, hour);
        EXPECT_FALSE(GameLogic::IsDaily());
        EXPECT_EQ(GameLogic::CurLightType(), DailySignType::Night);
    }
}

TEST_F(ClockTest, ContinuingKeepsTheDayFlagsOfTheProcess) {
    NewGame();
    StartNewDay(3, 6);
    GameLogic::OnSpendTime(3 * 60, false);  // the day changed: sunrise save and timed roll of day 3
    ASSERT_TRUE(GameLogic::HasSave());
    // The flag stays set while the file is gone, so a second save on the same day would show up as
    // a new file.
    std::filesystem::remove(DataRecordLogic::GAMING_DATA_DAYCACHA());
    SetClock(3, 9);  // restoring resets neither flag
    GameLogic::OnSpendTime(60, false);
    EXPECT_FALSE(std::filesystem::exists(DataRecordLogic::GAMING_DATA_DAYCACHA()));
    EXPECT_TRUE(GameLogic::HasGainTimeSearch());
}
