// A journal's seed and code, the past journals file, and a continued game that draws and numbers
// its cards as the uninterrupted one does.

#include <fstream>

#include "common/GameRandom.h"
#include "common/WallClock.h"
#include "flow/FlowFixture.h"
#include "logic/datarecord/RecordJson.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/run/RunHistory.h"
#include "logic/run/RunLogic.h"
#include "logic/run/RunSeed.h"

using namespace flow;

namespace {

// Checks that a journal can be replayed from its seed, resumed from a save and recorded once in
// the past journals file. A test picks a RunStart, calls InitNewGame, which uses that choice,
// spends time, and then compares whole records as JSON or loads RunHistory from disk. The fixture
// gives each test a folder named after it and feeds WallClock from nowMs, so changing that number
// moves the date. The RunSeed tests need no game and stand outside the fixture.
class RunJournalTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The past journals stay in the build folder.
        journalDir =
            std::filesystem::path(EW_BUILD_DIR) / "test-tmp" /
            ("run-journal-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(journalDir);
        // Must follow the base set-up, which points the writable folder at its own directory.
        GameFunc::SetWritableDir(journalDir.string() + "/");
        // The lambda reads nowMs on each call, so a test can move time forward at any point.
        WallClock::SetSource([this] { return nowMs; });
    }
    void TearDown() override {
        // The source captures this fixture, so it is taken away before the fixture is destroyed.
        WallClock::SetSource(nullptr);
        FlowTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(journalDir, ignored);
    }

    static RunEntry Entry(int64_t started, RunEnd end, int64_t minutes) {
        RunEntry e;
        e.startedAt = started;
        e.endedAt = started + 100;
        // Gives entries with different start times different seeds.
        e.seed = static_cast<uint64_t>(started) * 7;
        e.end = end;
        e.minutes = minutes;
        return e;
    }

    std::filesystem::path journalDir;
    // Milliseconds since 1970. The 64-bit type comes before the multiplication, which would
    // overflow a 32-bit int.
    int64_t nowMs = int64_t{1799000000} * 1000;  // 2027-01-03, in the middle of the day
};

TEST(RunSeed, CodesReadBackAndForgiveHowPeopleCopyThem) {
    // Zero and the mask are the two ends of the range a code can carry.
    for (uint64_t seed : {uint64_t{0}, uint64_t{1}, uint64_t{123456789}, RunSeed::kSeedMask}) {
        const std::string code = RunSeed::Code(seed);
        // Eight symbols and the dash between the groups of four.
        EXPECT_EQ(code.size(), 9u) << code;
        EXPECT_EQ(RunSeed::Parse(code), seed) << code;
    }
    const uint64_t seed = *RunSeed::Parse("K7QX-2M9P");
    struct Case {
        const char* text;
        bool reads;
    } cases[] = {{"k7qx2m9p", true},    {" K7QX 2M9P\n", true}, {"K7QX-2M9", false},
                 {"K7QX-2M9PP", false}, {"K7QX-2M9U", false},   {"", false}};
    // Lower case, spaces, a line break and a missing dash are forgiven. Seven or nine symbols, an
    // empty text and the letter U are refused.
    for (const auto& c : cases) {
        const auto read = RunSeed::Parse(c.text);
        EXPECT_EQ(read.has_value(), c.reads) << c.text;
        if (read) {
            EXPECT_EQ(*read, seed) << c.text;
        }
    }
    // O, I and L are read as the digits they look like.
    EXPECT_EQ(RunSeed::Parse("OOOO-OOIL"), RunSeed::Parse("0000-0011"));
}

TEST(RunSeed, TheDayHasOneSeedForEveryone) {
    EXPECT_EQ(RunSeed::UtcDay(0), 19700101);
    // The day is packed as year * 10000 + month * 100 + day, which gives 20270103 here.
    EXPECT_EQ(RunSeed::UtcDay(int64_t{1799000000} * 1000), 20270103);
    EXPECT_EQ(RunSeed::DayText(20270103), "2027-01-03");
    EXPECT_EQ(RunSeed::DailySeed(20270103), RunSeed::DailySeed(20270103));
    EXPECT_NE(RunSeed::DailySeed(20270103), RunSeed::DailySeed(20270104));
    // The daily seed stays within the mask, so it too can be written as a code.
    EXPECT_LE(RunSeed::DailySeed(20270103), RunSeed::kSeedMask);
}

TEST_F(RunJournalTest, AJournalFromASeedIsTheSameWorldEveryTime) {
    LoadFlowTables();
    std::string first;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The source starts each attempt in a different state, 100 and then 101, so equal worlds
        // can only come from the chosen seed.
        GameRandom::SetSeed(attempt + 100);  // whatever the source held before
        (void)GameRandom::Range(0, 10);
        RunLogic::ChooseNextStart(RunStart{*RunSeed::Parse("K7QX-2M9P")});
        GameLogic::InitNewGame();
        EXPECT_EQ(RunLogic::SeedCode(), "K7QX-2M9P");
        // Ten hours of play bring what happens after the start into the comparison as well.
        GameLogic::OnSpendTime(600, false);
        GameDataRecord record;
        record.SavePalyerData();
        // The moment of starting is not part of the world, so it is blanked before comparing.
        record.m_RunData->m_StartedAt = 0;
        const std::string state = RecordJson::Write(record);
        // The first attempt sets the text that the second has to match.
        if (attempt == 0) first = state;
        EXPECT_EQ(state, first) << "attempt " << attempt;
        GameLogic::DestroyGame();
    }
}

TEST_F(RunJournalTest, AContinuedGameDrawsAndNumbersAsIfItHadNeverStopped) {
    LoadFlowTables();
    // Plays the same stretch for both games and returns eight draws with the whole record. The
    // draws show whether the random source resumed; the record shows everything else, card ids
    // included.
    const auto play = [] {
        GameLogic::OnSpendTime(300, false);
        // New cards take new ids, so a counter that did not resume would make the two records
        // differ.
        Scene().AddCard(TempData(Berry, 3), TagType::Ground);
        std::vector<int32_t> draws;
        for (int i = 0; i < 8; ++i) draws.push_back(GameRandom::Range(0, 1000000));
        GameDataRecord record;
        record.SavePalyerData();
        record.m_RunData->m_StartedAt = 0;
        return std::make_pair(draws, RecordJson::Write(record));
    };
    RunLogic::ChooseNextStart(RunStart{42});
    GameLogic::InitNewGame();
    GameLogic::OnSpendTime(60, false);
    // The state is gathered into the record first and then written to disk. Both must happen
    // before the straight play, which moves the game past the saved point.
    DataRecordLogic::SavePalyerData();
    ASSERT_TRUE(DataRecordLogic::SaveGamingRecord());
    const auto straight = play();

    // The same game continued from its save, after the source and the ids went elsewhere.
    GameLogic::DestroyGame();
    GameRandom::SetSeed(999);
    (void)GameRandom::Range(0, 10);
    // With the record in memory dropped, the load has to bring the game back from the file.
    DataRecordLogic::SetGameDataRecord(nullptr);
    ASSERT_TRUE(DataRecordLogic::TryLoadGamingData());
    DataRecordLogic::ApplyRecord();
    EXPECT_EQ(RunLogic::Seed(), 42u);
    const auto continued = play();
    EXPECT_EQ(continued.first, straight.first);
    EXPECT_EQ(continued.second, straight.second);
}

TEST_F(RunJournalTest, TodaysJournalIsRecordedOnceAndLaterTriesArePractice) {
    LoadFlowTables();
    const RunStart first = RunLogic::TodaysJournal();
    EXPECT_EQ(first.daily, 20270103);
    EXPECT_FALSE(first.practice);
    EXPECT_EQ(first.seed, RunSeed::DailySeed(20270103));
    RunLogic::ChooseNextStart(first);
    GameLogic::InitNewGame();
    // Starting the game used up the day's one recorded try, so the same seed is now offered as
    // practice.
    const RunStart again = RunLogic::TodaysJournal();
    EXPECT_EQ(again.seed, first.seed);
    EXPECT_TRUE(again.practice);
    // The next day has a try of its own.
    nowMs += int64_t{86400} * 1000;
    EXPECT_FALSE(RunLogic::TodaysJournal().practice);
}

TEST_F(RunJournalTest, EndsAreRecordedWithTheirCauseAndALaterEndReplacesTheEarlier) {
    LoadFlowTables();
    RunLogic::ChooseNextStart(RunStart{7});
    GameLogic::InitNewGame();
    // The game starts at 04:00 on day 1, so 2910 minutes later it is 04:30 on day 3.
    GameLogic::OnSpendTime(2 * 1440 + 30, false);  // day 3
    PlayerLogic::GetAttributeData(AttributeType::Food)->ApplyData(50);
    // Water is empty while food is at 50, which makes thirst the cause to be recorded.
    PlayerLogic::GetAttributeData(AttributeType::Water)->ApplyData(0);
    PlayerLogic::ReduceAttribute(AttributeType::Blood, 1000);
    ASSERT_TRUE(PlayerLogic::IsDeath());
    auto loaded = RunHistory::Load();
    ASSERT_EQ(loaded.entries.size(), 1u);
    EXPECT_EQ(loaded.entries[0].end, RunEnd::Thirst);
    EXPECT_EQ(loaded.entries[0].Day(), 3);
    EXPECT_EQ(loaded.entries[0].seed, 7u);
    EXPECT_GE(loaded.entries[0].places, 1);

    // Up again (back at sunrise, say), and this time rescued: one journal, one end.
    PlayerLogic::Revive();
    GameLogic::FinishGame();
    loaded = RunHistory::Load();
    // Still one entry: the rescue takes the place of the death, because both belong to the same
    // run.
    ASSERT_EQ(loaded.entries.size(), 1u);
    EXPECT_EQ(loaded.entries[0].end, RunEnd::Rescued);
}

// The journal and the lose window agree: thirst took most of the health and then hunger the
// last of it, so both say thirst, though only the food is empty at the end.
TEST_F(RunJournalTest, ADeathIsRecordedAsTheLoseWindowNamesIt) {
    LoadFlowTables();
    RunLogic::ChooseNextStart(RunStart{7});
    GameLogic::InitNewGame();
    auto blood = PlayerLogic::GetAttributeData(AttributeType::Blood);
    ASSERT_TRUE(blood);
    // Hourly steps with no water bring the health down to 10 or less but not to death.
    PlayerLogic::GetAttributeData(AttributeType::Water)->ApplyData(0);
    while (blood->CurValue() > 10 && !PlayerLogic::IsDeath()) PlayerLogic::CheckSpendTime(60);
    ASSERT_FALSE(PlayerLogic::IsDeath());
    // The needs change places here, so only the small rest of the health is lost to hunger. The
    // cause goes by the larger share, not by the final blow.
    PlayerLogic::GetAttributeData(AttributeType::Water)->ApplyData(100);
    PlayerLogic::GetAttributeData(AttributeType::Food)->ApplyData(0);
    // The limit of 48 hours ends the loop even if hunger does not kill, and the assertion after it
    // then fails instead of the test hanging.
    for (int hour = 0; hour < 48 && !PlayerLogic::IsDeath(); ++hour) PlayerLogic::CheckSpendTime(60);
    ASSERT_TRUE(PlayerLogic::IsDeath());
    ASSERT_EQ(PlayerLogic::LastDeathCause().Name(), "thirst");
    auto loaded = RunHistory::Load();
    ASSERT_EQ(loaded.entries.size(), 1u);
    EXPECT_EQ(loaded.entries[0].end, RunEnd::Thirst);
}

TEST_F(RunJournalTest, ADamagedEntryIsSkippedAndKeptAsideTheRestStays) {
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(RunHistory::Record(Entry(i * 1000, RunEnd::Hunger, i * 600)));
    // The middle line is cut short, as a crash of another program might leave it.
    std::string text = ReadAll(RunHistory::FilePath());
    // Index of the first character of the second line, just past the first line break.
    const size_t second = text.find('\n') + 1;
    // Keeps the first 20 characters of that line and its line break, so the third entry still
    // starts on a line of its own.
    text.erase(second + 20, text.find('\n', second) - second - 20);
    WriteAll(RunHistory::FilePath(), text + "not json at all\n");

    auto loaded = RunHistory::Load();
    ASSERT_EQ(loaded.entries.size(), 2u);
    // The shortened line and the added one.
    EXPECT_EQ(loaded.broken, 2u);
    EXPECT_EQ(loaded.entries[0].startedAt, 1000);
    EXPECT_EQ(loaded.entries[1].startedAt, 3000);
    const std::string aside = ReadAll(RunHistory::BrokenPath());
    EXPECT_NE(aside.find("not json at all"), std::string::npos);
    // Kept aside once: the file holds the good journals only now.
    EXPECT_EQ(RunHistory::Load().broken, 0u);
    // Loading also rewrote the file, and the two good entries are still there.
    EXPECT_EQ(RunHistory::Load().entries.size(), 2u);
}

TEST_F(RunJournalTest, TheOldestGoBeyondTheLimitAndTheBestComeFirst) {
    for (size_t i = 0; i < RunHistory::kMaxEntries + 5; ++i)
        ASSERT_TRUE(RunHistory::Record(Entry(static_cast<int64_t>(i + 1), RunEnd::Cold, 100)));
    auto loaded = RunHistory::Load();
    ASSERT_EQ(loaded.entries.size(), RunHistory::kMaxEntries);
    // Starts run from 1 to the limit plus 5, so 1 to 5 are dropped and 6 is the oldest left, at
    // the front.
    EXPECT_EQ(loaded.entries.front().startedAt, 6);

    // Rescues come before deaths. Among rescues the quicker is better, 7000 before 9000; among
    // deaths the longer life is, 8000 before 5000. That gives 3, 2, 4, 1.
    const auto best = RunHistory::Best({Entry(1, RunEnd::Hunger, 5000), Entry(2, RunEnd::Rescued, 9000),
                                        Entry(3, RunEnd::Rescued, 7000), Entry(4, RunEnd::Fight, 8000)});
    std::vector<int64_t> order;
    for (const auto& e : best) order.push_back(e.startedAt);
    EXPECT_EQ(order, (std::vector<int64_t>{3, 2, 4, 1}));
}

}  // namespace
