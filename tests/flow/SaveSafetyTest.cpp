// No save is lost to a damaged file, and a save that cannot be written or deleted tells the
// player why.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "data/tips/SystemTips.h"
#include "flow/FlowFixture.h"
#include "loader/TextLoader.h"

using namespace flow;
namespace fs = std::filesystem;

namespace {

// A UTF-8 byte order mark and plain text, which the tests expect the loader to refuse. Tests that
// must tell several copies apart append a round number or a case name.
const std::string kDamaged =
    "\xEF\xBB\xBF"
    "this page got wet";

// Puts HOME and XDG_DATA_HOME back as they were.
class HomeGuard {
public:
    HomeGuard() : m_Home(Get("HOME")), m_DataHome(Get("XDG_DATA_HOME")) {}
    // Runs on every way out of the test's scope, including the early return of a failed ASSERT. It
    // restores the two variables only; the hook and the writable folder that NoHome() changes are
    // not put back here.
    ~HomeGuard() {
        Put("HOME", m_Home);
        Put("XDG_DATA_HOME", m_DataHome);
    }
    static void NoHome() {
        ::unsetenv("HOME");
        ::unsetenv("XDG_DATA_HOME");
        // The hook answers with an empty path, so with both variables gone there is no second
        // source for a home folder either.
        GameFunc::s_UserRecordHome = [] { return std::string(); };
        GameFunc::SetWritableDir("");
    }

private:
    // Copies the value, because the pointer from getenv may not survive a later setenv or
    // unsetenv. An unset variable becomes nullopt, which keeps it apart from one set to an empty
    // string.
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> m_Home, m_DataHome;
};

}  // namespace

// Runs each test on a new game with the shipped tip texts loaded. Tests damage, age or lock files
// in the save folder, drive DataRecordLogic, then compare the files, the log and the recorded
// tips.
class SaveSafetyTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        NewGame();
        // The shipped tips: the player reads these words.
        TextLoader::OnDestroy();
        TextLoader::InitTextLoader(std::string(EW_ASSETS_DIR) + "/Res_Android/StaticData/");
        SystemTips::UnLoadSysTips();
        SystemTips::LoadTips();
        // If the lookup gave back the key itself, later comparisons would match key against key
        // and prove nothing about the words, so the set-up stops here.
        ASSERT_NE(SystemTips::GetTipsContent("GameRecord_Save_Fail"), "GameRecord_Save_Fail");
    }
    void TearDown() override {
        std::error_code ignored;
        // A test may have made the folder read-only, so write permission returns before the base
        // class tears down. The error code overload is used because some tests delete the folder,
        // and a missing one must not throw.
        fs::permissions(Folder(), fs::perms::owner_all, fs::perm_options::add, ignored);
        FlowTest::TearDown();
    }

    static std::string Manual() { return DataRecordLogic::GAMING_DATA_CACHA(); }
    static std::string Day() { return DataRecordLogic::GAMING_DATA_DAYCACHA(); }
    // Asked anew on each call, since the writable folder can change within a test.
    static fs::path Folder() { return fs::path(GameFunc::GetWritableDir()); }

    // A good save of the running game at `path`, written with the game's own writer.
    static void SaveAt(const std::string& path) {
        // Brings the record up to date with the running game first; SaveGamingRecord then writes
        // that record.
        DataRecordLogic::SavePalyerData();
        // A failed ASSERT in a helper returns from the helper only: the test is marked as failed,
        // but its next line still runs.
        ASSERT_TRUE(DataRecordLogic::SaveGamingRecord(path));
    }
    // Minutes since midnight in the record now held, with the day left out: 06:30 gives 6 * 60 +
    // 30 = 390. A record must be held, as nothing here checks for null.
    static int32_t HeldMinutes() {
        const auto& t = DataRecordLogic::CurGameDataRecord()->m_CurTime;
        return t->m_Hours * 60 + t->m_Minutes;
    }
    // Builds the full sentence the player should see: the reason's text is looked up first, then
    // passed as the argument of the tip's text.
    static std::string Tip(const std::string& key, const std::string& reasonKey) {
        return SystemTips::GetTipsContent(key, {SystemTips::GetTipsContent(reasonKey)});
    }
};

TEST_F(SaveSafetyTest, ADamagedManualSaveFallsBackToTheGoodDaySave) {
    SaveAt(Day());
    const int32_t dayMinutes = HeldMinutes();
    WriteAll(Manual(), kDamaged);
    // Drops the held record, so the minutes compared below can only come from what
    // ContinueGameData() loads.
    DataRecordLogic::SetGameDataRecord(nullptr);
    LogCapture log;
    ASSERT_TRUE(DataRecordLogic::ContinueGameData());
    EXPECT_EQ(HeldMinutes(), dayMinutes);
    // One line names the damaged file and why; the player is told what is offered instead.
    const auto errors = log.Texts(LogLevel::Error);
    // ASSERT rather than EXPECT, because errors[0] is read next and must exist.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(Manual()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("refused"), std::string::npos) << errors[0];
    EXPECT_EQ(windows->tips,
              (std::vector<std::string>{SystemTips::GetTipsContent("GameRecord_Load_Fallback")}));
    // Nothing moved yet: a player who fixes the file (or the key) before the next save loses nothing.
    EXPECT_EQ(ReadAll(Manual()), kDamaged);
}

TEST_F(SaveSafetyTest, AnUnreadableSaveIsKeptAsideBeforeAnythingReplacesOrDeletesIt) {
    struct Case {
        const char* name;
        bool damageManual, damageDay;
        std::function<void()> replace;  // what would overwrite or delete the damaged file
    };
    const Case cases[] = {
        {"the sunrise save deletes the manual save", true, false, [] { DataRecordLogic::SaveTodayRecord(); }},
        {"the sunrise save overwrites the day save", false, true, [] { DataRecordLogic::SaveTodayRecord(); }},
        {"a manual save overwrites the manual save", true, false,
         [] { DataRecordLogic::SaveGamingRecord(); }},
        {"starting over deletes both", true, true, [] { DataRecordLogic::DelectContinueFile(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so copies kept aside by the case before cannot
        // add to the count of one.
        fs::remove_all(Folder());
        SaveAt(Day());
        // The damage is done after the good day save is written, so a case that damages only the
        // manual save still has a good day save to fall back on.
        if (c.damageDay) WriteAll(Day(), kDamaged);
        if (c.damageManual) WriteAll(Manual(), kDamaged);
        LogCapture log;
        // The result is not checked because it differs by case: when both files are damaged there
        // is no good save to continue.
        DataRecordLogic::ContinueGameData();  // finds what it cannot read
        DataRecordLogic::SavePalyerData();
        // Forgets the errors logged while continuing, so the count below covers only the lines
        // written by the replacing step.
        log.Clear();
        c.replace();
        for (const std::string& path : {Manual(), Day()}) {
            const bool damaged = path == Manual() ? c.damageManual : c.damageDay;
            if (!damaged) continue;
            const auto copies = DataRecordLogic::UnreadableCopies(path);
            ASSERT_EQ(copies.size(), 1u) << path;
            EXPECT_EQ(ReadAll(copies[0]), kDamaged) << "the very bytes, for savetool";
            // The test can expect a fixed date in the name because that date follows the test's
            // clock, not the machine's.
            EXPECT_NE(copies[0].find(".unreadable-19700112-"), std::string::npos) << copies[0];
            // Both outcomes are allowed, as some cases delete the file and others write a good
            // save over it. What may not remain under the save's own name is the damaged content.
            EXPECT_TRUE(!fs::exists(path) || ReadAll(path) != kDamaged) << path;
            int lines = 0;
            for (const auto& line : log.Texts(LogLevel::Error))
                if (line.find("kept the unreadable save " + path + " aside as " + copies[0]) !=
                    std::string::npos)
                    ++lines;
            EXPECT_EQ(lines, 1) << ::testing::PrintToString(log.Texts());
        }
    }
}

TEST_F(SaveSafetyTest, OnlyTheNewestFewUnreadableCopiesAreKept) {
    LogCapture log;
    for (int round = 0; round < 5; ++round) {
        // The round number makes each damaged file different, so the check at the end can tell
        // which copies survived.
        WriteAll(Manual(), kDamaged + std::to_string(round));
        DataRecordLogic::ContinueGameData();
        now += 3600;  // an hour later each time
        SaveAt(Manual());
    }
    const auto copies = DataRecordLogic::UnreadableCopies(Manual());
    ASSERT_EQ(copies.size(), DataRecordLogic::kKeptUnreadable);
    // Copies are listed oldest first. Five rounds write 0 to 4 and the survivors must be 2, 3 and
    // 4, hence i + 2. The offset fits a limit of three and must change along with kKeptUnreadable
    // or the number of rounds.
    for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(ReadAll(copies[i]), kDamaged + std::to_string(i + 2));
}

TEST_F(SaveSafetyTest, AGameStoppedAtAnyStepOfTheSunriseSaveLosesNoSavedHour) {
    // Day 13: the sunrise save at 06:00, then a manual save at 12:00; the game goes on to the
    // sunrise of day 14, whose save is stopped at each of its steps in turn.
    const auto playTo = [](int32_t day, int32_t hour) {
        // Turns a day and hour into minutes since the start of day 1 and plays only the
        // difference. Day 13 at 06:00 is 12 * 1440 + 360 = 17640 and at 12:00 is 18000, so the
        // second call plays 360 minutes. This local `now` hides the fixture's clock.
        const int64_t now = GameLogic::SavedMinutes(*GameLogic::SaveRecord());
        GameLogic::OnSpendTime(static_cast<int32_t>((day - 1) * 1440 + hour * 60 - now), false);
    };
    std::vector<std::string> steps;
    // A trial run that only notes the step names; returning false lets the save carry on. Taking
    // the steps from the save itself means that a step added later is tested without a change
    // here.
    DataRecordLogic::s_Interruption = [&steps](std::string_view step) {
        steps.emplace_back(step);
        return false;
    };
    DataRecordLogic::SavePalyerData();
    DataRecordLogic::SaveTodayRecord();
    DataRecordLogic::s_Interruption = nullptr;
    // Guards against a hook that is hardly called: with few or no steps the loop below would pass
    // while testing next to nothing.
    ASSERT_GE(steps.size(), 4u) << ::testing::PrintToString(steps);
    // Gives day, hour and minute without padding, so 06:00 on day 14 reads "14 6:0".
    const auto savedAt = [] {
        const auto& t = DataRecordLogic::CurGameDataRecord()->m_CurTime;
        return std::to_string(GameLogic::SavedGameDay(*t)) + " " + std::to_string(t->m_Hours) + ":" +
               std::to_string(t->m_Minutes);
    };
    for (const std::string& stop : steps) {
        SCOPED_TRACE("stopped after: " + stop);
        fs::remove_all(Folder());
        // Emptying the folder does not reset the running game, which the previous pass left on a
        // later day. playTo needs a game that stands before day 13.
        NewGame();
        playTo(13, 6);
        DataRecordLogic::SavePalyerData();
        DataRecordLogic::SaveTodayRecord();
        playTo(13, 12);
        SaveAt(Manual());
        playTo(14, 6);
        DataRecordLogic::SavePalyerData();
        bool renamed = false;
        DataRecordLogic::s_Interruption = [&](std::string_view step) {
            // Noted before the stop is decided, so a save stopped right at "renamed" counts as
            // renamed and the new day save is expected.
            if (step == "renamed") renamed = true;
            return step == stop;
        };
        DataRecordLogic::SaveTodayRecord();
        DataRecordLogic::s_Interruption = nullptr;
        // What Continue offers is the furthest the files on disk hold: the new day save once it
        // has its name, else the manual save.
        DataRecordLogic::SetGameDataRecord(nullptr);
        ASSERT_TRUE(DataRecordLogic::ContinueGameData());
        EXPECT_EQ(savedAt(), renamed ? "14 6:0" : "13 12:0");
        // The other save is still there until the continued game saves again.
        EXPECT_TRUE(fs::exists(Manual()));
        EXPECT_TRUE(fs::exists(Day()));
        // Puts the loaded record into the running game, which still stands at the sunrise of day
        // 14. Without this the next save would store that state instead of the continued one.
        DataRecordLogic::ApplyRecord();
        DataRecordLogic::SavePalyerData();
        DataRecordLogic::SaveTodayRecord();
        // This sunrise save runs without interruption, and only a completed one removes the manual
        // save.
        EXPECT_FALSE(fs::exists(Manual()));
        DataRecordLogic::SetGameDataRecord(nullptr);
        ASSERT_TRUE(DataRecordLogic::ContinueGameData());
        // No time was played after continuing, so the saved hour must be the same as before.
        EXPECT_EQ(savedAt(), renamed ? "14 6:0" : "13 12:0");
    }
}

TEST_F(SaveSafetyTest, OfTwoSavesOfTheSameMinuteContinueTakesTheOneWrittenLast) {
    SaveAt(Day());
    // Changes health without spending time, so the two saves share a minute but can be told apart.
    PlayerLogic::GetAttributeData(AttributeType::Blood)->ReduceValue(10);
    SaveAt(Manual());
    const auto health = [] {
        for (const auto& a : DataRecordLogic::CurGameDataRecord()->m_PlayerData->m_List)
            if (a->m_AttributeId == static_cast<int32_t>(AttributeType::Blood)) return a->m_nValue;
        // No real match: a record without the attribute gives -1.
        return -1.0f;
    };
    const float manualHealth = health();
    // The order is switched back and forth, so neither a fixed preference for one file nor the
    // order of the first writing can pass.
    for (const bool dayLast : {true, false, true}) {
        const auto first = fs::last_write_time(dayLast ? Manual() : Day());
        // Sets the file times outright, one second apart, instead of relying on two quick writes
        // getting different times. With dayLast true, the day save becomes one second newer than
        // the manual save.
        fs::last_write_time(dayLast ? Day() : Manual(), first + std::chrono::seconds(1));
        DataRecordLogic::SetGameDataRecord(nullptr);
        ASSERT_TRUE(DataRecordLogic::ContinueGameData());
        // One check for both directions: the health must equal the manual save's exactly when the
        // day save is not the newer file.
        EXPECT_EQ(health() == manualHealth, !dayLast);
    }
}

TEST_F(SaveSafetyTest, CopiesKeptAsideWithinOneSecondKeepDistinctNamesAndTheNewestStays) {
    LogCapture log;
    // Unlike the hourly test, `now` is never moved on, so a name built from the time alone would
    // collide. Rounds 0 to 5 leave 3, 4 and 5, hence i + 3 below.
    for (int round = 0; round < 6; ++round) {  // all in the same second
        WriteAll(Manual(), kDamaged + std::to_string(round));
        DataRecordLogic::ContinueGameData();
        SaveAt(Manual());
    }
    const auto copies = DataRecordLogic::UnreadableCopies(Manual());
    ASSERT_EQ(copies.size(), DataRecordLogic::kKeptUnreadable) << ::testing::PrintToString(copies);
    for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(ReadAll(copies[i]), kDamaged + std::to_string(i + 3));
}

TEST_F(SaveSafetyTest, ADamagedSaveIsKeptAsideWhetherOrNotTheGameHasReadIt) {
    // A damaged day save beside a good manual save: Continue takes the manual one, and the day
    // save must not be lost to the next sunrise or to starting over. Nor may a damaged file the
    // game never looked at (put there while it ran) be written over or deleted unseen.
    struct Case {
        const char* name;
        bool continueFirst;
        std::function<void()> replace;
    };
    const Case cases[] = {
        {"continued, then the sunrise", true, [] { DataRecordLogic::SaveTodayRecord(); }},
        {"continued, then starting over", true, [] { DataRecordLogic::DelectContinueFile(); }},
        {"never read, the sunrise", false, [] { DataRecordLogic::SaveTodayRecord(); }},
        {"never read, starting over", false, [] { DataRecordLogic::DelectContinueFile(); }},
        {"never read, a manual save over a damaged one", false, [] { DataRecordLogic::SaveGamingRecord(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        SaveAt(Manual());
        // The case is recognised by its text, so renaming it in the table means changing it here
        // as well. Only that case damages the file that the manual save is about to replace.
        const std::string damagedPath =
            c.name == std::string("never read, a manual save over a damaged one") ? Manual() : Day();
        WriteAll(damagedPath, kDamaged + c.name);
        // When this is false nothing has tried to load the damaged file, so the replacing step
        // itself has to find out that it is unreadable.
        if (c.continueFirst) {
            ASSERT_TRUE(DataRecordLogic::ContinueGameData());
        }
        DataRecordLogic::SavePalyerData();
        LogCapture log;
        c.replace();
        const auto copies = DataRecordLogic::UnreadableCopies(damagedPath);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadAll(copies[0]), kDamaged + c.name);
    }
}

TEST_F(SaveSafetyTest, AGoodSaveIsWrittenOverAsBeforeAndLogsNoErrors) {
    SaveAt(Day());
    ASSERT_TRUE(DataRecordLogic::ContinueGameData());
    LogCapture log;
    // Half an hour passes, so the new day save differs from the one it replaces.
    GameLogic::OnSpendTime(30, false);
    DataRecordLogic::SavePalyerData();
    DataRecordLogic::SaveTodayRecord();
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(DataRecordLogic::UnreadableCopies(Day()).empty());
    EXPECT_TRUE(windows->tips.empty());
}

TEST_F(SaveSafetyTest, StaleTemporaryFilesGoAtTheNextSaveAndALinkThereIsNotFollowed) {
    SaveAt(Day());
    // The suffix a temporary file of this very process carries. The test uses it both for a
    // leftover file and for the planted link.
    const std::string mine = ".tmp-" + std::to_string(::getpid());
    // An older game's temporary file, one of this process and one of a process long gone.
    const std::vector<std::string> stale = {Manual() + ".tmp", Day() + ".tmp", Day() + mine,
                                            Manual() + ".tmp-999999999"};
    // One save must clear the leftovers of both files: SaveAt(Manual()) below is also expected to
    // remove those beside the day save.
    for (const std::string& temp : stale) WriteAll(temp, "half a save");
    // A running program's own temporary file is its own: it may be writing it now.
    const std::string running = Manual() + ".tmp-" + std::to_string(::getppid());
    WriteAll(running, "being written");
    const fs::path outside = saveDir / "outside.txt";
    WriteAll(outside, "not the game's");
    LogCapture log;
    SaveAt(Manual());
    for (const std::string& temp : stale) EXPECT_FALSE(fs::exists(temp)) << temp;
    EXPECT_EQ(ReadAll(running), "being written");
    // A link planted under the temporary name is replaced, never written through.
    fs::create_symlink(outside, Day() + mine);
    fs::create_symlink(outside, Day() + ".tmp");
    SaveAt(Day());
    EXPECT_EQ(ReadAll(outside), "not the game's");
    // symlink_status looks at the link itself. A plain exists() on the path would follow the link
    // to the outside file, which is still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Day() + mine)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Day() + ".tmp")));
    ASSERT_TRUE(DataRecordLogic::TryLoadGamingData(Day()));
}

// Runs `body` in a child process that cannot write where its user may not (root drops to the
// unprivileged user for it) and returns what it wrote to the pipe.
static std::string RunUnprivileged(const std::function<std::string()>& body) {
    // The pipe is the only way back: after fork the child changes its own copy of memory, so a
    // failed check or recorded tip there stays unseen by the parent unless `body` returns it as
    // text.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string result;
        // The group is given up first, because a process that is no longer root may not change it.
        // If either call fails the body is not run, and the message makes the caller's comparison
        // fail.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            result = "cannot drop privileges";
        else
            result = body();
        (void)!::write(pipeFds[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buffer[512];
    // Reads until every write end is closed, which is why the parent closes its own end first.
    // Reading before waitpid matters too: a child with a long result would block on a full pipe
    // while the parent waited for it.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return out;
}

TEST_F(SaveSafetyTest, AReadOnlySaveFolderTellsThePlayerOnceAndTheGameGoesOn) {
    SaveAt(Day());
    SaveAt(Manual());
    const std::string daySave = ReadAll(Day());
    // Every folder on the way can be entered by anyone; the save folder itself is read-only.
    for (fs::path p = Folder(); p != saveDir.parent_path(); p = p.parent_path())
        fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    // The loop above left writing to the owner alone, so taking that away leaves a folder that can
    // be listed and entered but in which no file can be created, renamed or deleted by an ordinary
    // user.
    fs::permissions(Folder(), fs::perms::owner_write, fs::perm_options::remove);
    const std::string seen = RunUnprivileged([] {
        LogCapture log;
        // The child installs its own recorder, so `seen` holds only the tips shown during this
        // run.
        auto recorder = std::make_shared<RecordingWindows>();
        UIWindows::Install(recorder);
        GameLogic::OnSpendTime(15, false);
        DataRecordLogic::SavePalyerData();
        DataRecordLogic::SaveTodayRecord();     // the sunrise save
        GameLogic::OnSpendTime(15, false);      // the game goes on
        DataRecordLogic::DelectContinueFile();  // starting over
        std::string tips;
        for (const auto& tip : recorder->tips) tips += tip + "\n";
        return tips;
    });
    // The whole text is compared, which fixes number and order: one tip for the failed save, then
    // one for the failed delete, and none in between.
    EXPECT_EQ(seen, Tip("GameRecord_Save_Fail", "GameRecord_Reason_ReadOnly") + "\n" +
                        Tip("GameRecord_Delete_Fail", "GameRecord_Reason_ReadOnly") + "\n");
    EXPECT_NE(seen.find("the save folder cannot be written to"), std::string::npos) << seen;
    EXPECT_EQ(ReadAll(Day()), daySave);
    EXPECT_TRUE(fs::exists(Manual()));
    // A leftover temporary file would show up here: the extension of "daycacha.byte.tmp-123" is
    // ".tmp-123", not ".byte".
    for (const auto& entry : fs::directory_iterator(Folder()))
        EXPECT_EQ(entry.path().extension(), ".byte") << entry.path();
}

TEST_F(SaveSafetyTest, EverySaveFailureReachesThePlayerWithItsReason) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& saveDir)> arrange;
        std::string reasonKey;
    };
    const Case cases[] = {
        {"the disk fills up halfway",
         [](const fs::path&) {
             // Returns true while less than half is written. With a total of 1000 bytes it turns
             // false from byte 500 on, so the save fails with part of its data already out.
             DataRecordLogic::s_WriteFault = [](size_t written, size_t total) { return written < total / 2; };
         },
         "GameRecord_Reason_Full"},
        {"the save folder is a file",
         [](const fs::path& saves) {
             fs::remove_all(saves);
             WriteAll(saves / "nested", "a file where the folder should be");
         },
         "GameRecord_Reason_NotFolder"},
        {"there is no home folder", [](const fs::path&) { HomeGuard::NoHome(); },
         "GameRecord_Reason_NoFolder"},
    };
    HomeGuard home;
    // Remembered before any case runs, because NoHome() empties the writable folder and it has to
    // be set again afterwards.
    const std::string folder = GameFunc::GetWritableDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows->tips.clear();
        c.arrange(saveDir);
        LogCapture log;
        DataRecordLogic::SavePalyerData();
        DataRecordLogic::SaveTodayRecord();
        // Comparing the whole list also shows that the failure is reported once, not once for each
        // attempt or file.
        EXPECT_EQ(windows->tips, (std::vector<std::string>{Tip("GameRecord_Save_Fail", c.reasonKey)}));
        EXPECT_FALSE(log.Texts(LogLevel::Error).empty());
        // A save that failed halfway must also clear away its own temporary file.
        EXPECT_FALSE(fs::exists(folder + "daycacha.byte.tmp-" + std::to_string(::getpid())));
        // Undoes what any of the cases may have arranged, so the next one fails for its own reason
        // only.
        DataRecordLogic::s_WriteFault = nullptr;
        GameFunc::s_UserRecordHome = nullptr;
        GameFunc::SetWritableDir(folder);
        fs::remove_all(saveDir);
    }
}

TEST_F(SaveSafetyTest, WithoutAHomeFolderNothingIsReadOrWrittenInTheCurrentFolder) {
    const fs::path here = saveDir / "current";
    fs::create_directories(here);
    // A bait: with an empty writable folder, a path made by simply joining folder and file name
    // would be "cacha.byte" in the current folder and would hit this file.
    WriteAll(here / "cacha.byte", kDamaged);
    const fs::path before = fs::current_path();
    fs::current_path(here);
    HomeGuard home;
    HomeGuard::NoHome();
    LogCapture log;
    EXPECT_EQ(GameFunc::GetWritableDir(), "");
    EXPECT_FALSE(DataRecordLogic::ContinueGameData());
    DataRecordLogic::SavePalyerData();
    EXPECT_FALSE(DataRecordLogic::SaveGamingRecord());
    DataRecordLogic::DelectContinueFile();
    EXPECT_EQ(ReadAll(here / "cacha.byte"), kDamaged);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(here)) ++files;
    // Just the bait is left, so neither a save, a temporary file nor a copy kept aside was put
    // here.
    EXPECT_EQ(files, 1u);
    // The current folder belongs to the whole process and would carry over to later tests. The
    // checks above are EXPECTs, so a failing one does not skip this line.
    fs::current_path(before);
}
