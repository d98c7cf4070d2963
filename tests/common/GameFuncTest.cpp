/*
 * Checks the id generator, the asset and save folder lookup, layer setting, folder creation and
 * the time texts. The id tests run on a hand-moved clock and take the packed id apart again with
 * small bit helpers. The folder tests swap in a made-up executable path, user record or
 * environment. They then set the folder to an empty string, which makes the lookup run again.
 * Paths, clock source and id sequence are static state that outlives a single call, so a test has
 * to set its inputs before it reads a result.
 */
#include "common/GameFunc.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

#include "common/FileHelper.h"
#include "common/GameValue.h"
#include "common/Log.h"
#include "common/WallClock.h"
#include "data/tips/SystemTips.h"
#include "loader/TextLoader.h"
#include "support/StartState.h"

namespace fs = std::filesystem;

namespace {

// Together with UNIX_START_TIME this is the moment that ids count from. A clock at that sum plus
// 12345 gives an id whose time part is 12345.
constexpr int64_t kTwepoch = 1500000000000;

// A clock the test moves by hand; each reading can also move it on by itself.
struct FakeClock {
    int64_t now = 0;
    int64_t stepEvery = 0;  // move on by 1 ms every this many readings (0: never)
    int64_t reads = 0;

    // The source captures this object's address, so a FakeClock must stay where it was built for
    // as long as the clock is read. The generator is reset as well, because it carries its
    // sequence from one call to the next.
    FakeClock() {
        WallClock::SetSource([this] {
            ++reads;
            // The step comes before the return, so the reading that completes a group already sees
            // the new time. With stepEvery at 50, readings 1 to 49 return the old millisecond and
            // reading 50 the next one.
            if (stepEvery > 0 && reads % stepEvery == 0) ++now;
            return now;
        });
        GameFunc::ResetIdGenerator();
    }
    ~FakeClock() {
        // The source has to go before the object does, or the next reading would use a dead clock.
        WallClock::SetSource(nullptr);
        GameFunc::ResetIdGenerator();
    }
};

// An id holds the time from bit 22 up, ten bits of worker from bit 12 and twelve bits of sequence
// below. These helpers undo that packing.
int64_t TimestampOf(int64_t id) {
    return id >> 22;
}
int64_t WorkerOf(int64_t id) {
    // The mask drops the sign, so a worker of -1 would read back as 1023. That is why the negative
    // case below compares the whole id.
    return (id >> 12) & 1023;
}
int64_t SequenceOf(int64_t id) {
    return id & 4095;
}

}  // namespace

TEST(GameFuncNextId, PacksTimeWorkerAndSequence) {
    FakeClock clock;
    clock.now = GameValue::UNIX_START_TIME() + kTwepoch + 12345;
    int64_t first = GameFunc::NextId(5);
    int64_t second = GameFunc::NextId(5);
    // Worker 5 adds 5 * 4096 = 20480 to the shifted time, and the first id of a millisecond has
    // sequence 0.
    EXPECT_EQ(first, (int64_t{12345} << 22) | (5 << 12) | 0);
    EXPECT_EQ(second, first | 1);  // same millisecond: only the sequence differs

    struct Case {
        int64_t workerId;
        int64_t field;
    };
    // The worker is the truncating remainder of 1023 (not 1024).
    const Case cases[] = {{1024, 1}, {1023, 0}, {1022, 1022}, {2047, 1}, {350, 350}};
    for (const Case& c : cases) {
        ++clock.now;
        EXPECT_EQ(WorkerOf(GameFunc::NextId(c.workerId)), c.field) << c.workerId;
    }
    // A negative worker keeps the sign of its remainder, as ids stored in saves did.
    ++clock.now;
    int64_t negative = GameFunc::NextId(-1);
    // Shifting -1 left by 12 sets every bit from 12 up, which swamps the time part. The expression
    // holds only for an id of -4096, whatever the clock says.
    EXPECT_EQ(negative, (TimestampOf(negative) << 22 | int64_t{-1} << 12) | 0);

    // A new millisecond restarts the sequence; so does a clock that went back.
    ++clock.now;
    EXPECT_EQ(SequenceOf(GameFunc::NextId(5)), 0);
    // The fake clock stands still here, so a generator that waited for the old time to come back
    // would never return.
    clock.now -= 10;
    EXPECT_EQ(SequenceOf(GameFunc::NextId(5)), 0);
}

TEST(GameFuncNextId, AFullMillisecondWaitsForTheNext) {
    FakeClock clock;
    clock.now = GameValue::UNIX_START_TIME() + kTwepoch + 777;
    std::set<int64_t> ids;
    // 4096 ids use up all values of the twelve-bit sequence while the clock stays on one
    // millisecond.
    for (int i = 0; i < 4096; ++i) ids.insert(GameFunc::NextId(9));
    EXPECT_EQ(ids.size(), 4096u);
    // The set is ordered and the ids share time and worker, so the last one carries the highest
    // sequence.
    EXPECT_EQ(SequenceOf(*ids.rbegin()), 4095);

    // Zeroed after the 4096 calls above, so that the count covers only the next call.
    clock.reads = 0;
    clock.stepEvery = 50;  // the clock moves on after 50 readings
    int64_t next = GameFunc::NextId(9);
    EXPECT_EQ(TimestampOf(next), 778);
    EXPECT_EQ(SequenceOf(next), 0);
    EXPECT_EQ(clock.reads, 50);  // it spun until the millisecond changed
}

// Runs on the real clock. The 12000 ids exceed the 4096 that one millisecond can hold for a
// worker, so uniqueness must also survive the step to a new millisecond.
TEST(GameFuncNextId, IsUniqueAcrossThreads) {
    std::vector<std::vector<int64_t>> made(4);
    std::vector<std::thread> threads;
    for (auto& list : made)
        threads.emplace_back([&list] {
            // Each thread fills its own list, and the outer vector no longer changes size, so the
            // test needs no lock around the lists.
            for (int i = 0; i < 3000; ++i) list.push_back(GameFunc::NextId(42));
        });
    // The lists may be read only after every thread has ended.
    for (auto& thread : threads) thread.join();
    std::set<int64_t> all;
    for (const auto& list : made) all.insert(list.begin(), list.end());
    EXPECT_EQ(all.size(), 12000u);
}

using GameFuncFolders = StartStateTest;
using GameFuncTimeTexts = StartStateTest;

TEST_F(GameFuncFolders, DefaultsSettersAndTheBundlePath) {
    // With no folder set, the default comes from the running executable and not from the current
    // folder.
    std::string exeDir = fs::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(GameFunc::GetAppDir(), exeDir + "/assets/");
    GameFunc::SetAppDir("/opt/game/assets");
    EXPECT_EQ(GameFunc::GetAppDir(), "/opt/game/assets/");
    // The bundle path follows the asset folder until it is given a value of its own.
    EXPECT_EQ(GameFunc::GetBundleResPath(), "/opt/game/assets/Res_Android/");
    GameFunc::SetBundleResPath("/elsewhere/");
    EXPECT_EQ(GameFunc::GetBundleResPath(), "/elsewhere/");

    GameFunc::SetWritableDir("/tmp/saves");
    EXPECT_EQ(GameFunc::GetWritableDir(), "/tmp/saves/");
}

// Where the assets are found without --assets: beside the executable first, then where an
// install puts them, both from the executable's own folder; never the current folder.
TEST_F(GameFuncFolders, TheAssetsAreBesideTheProgramElseWhereItIsInstalled) {
    // The process id keeps two test runs at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("ew-assets-" + std::to_string(::getpid()));
    const fs::path beside = root / "bin" / "assets", installed = root / "share" / "emberwild" / "assets";
    struct Case {
        // A folder "holds" the assets when it contains Res_Android; existing alone is not enough.
        bool besideHolds, besideExists, installedHolds;
        std::string expected;  // "" : not found
    };
    const Case cases[] = {
        {true, true, true, beside.string() + "/"},     {false, false, true, installed.string() + "/"},
        {false, true, true, installed.string() + "/"},  // an empty assets/ folder is not the assets
        {true, true, false, beside.string() + "/"},    {false, false, false, ""},
    };
    // The lambda refers to the local root, so it must be replaced before this test returns.
    GameFunc::s_ExecutablePath = [&root] { return (root / "bin" / "emberwild").string(); };
    // The current folder holds assets too, and is never used.
    const fs::path cwd = fs::current_path();
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        fs::create_directories(root / "work" / "assets" / "Res_Android");
        fs::current_path(root / "work");
        if (c.besideExists) fs::create_directories(beside);
        if (c.besideHolds) fs::create_directories(beside / "Res_Android");
        if (c.installedHolds) fs::create_directories(installed / "Res_Android");
        // The lookup has to run again after the folders are built, or the answer of the previous
        // case would stay.
        GameFunc::SetAppDir("");
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(GameFunc::AppDirFound(), !c.expected.empty());
        // When nothing is found the getter still names the folder beside the program, so only
        // AppDirFound tells the two results apart.
        EXPECT_EQ(GameFunc::GetAppDir(), c.expected.empty() ? beside.string() + "/" : c.expected);
        // Leaves the work folder before the next round deletes it.
        fs::current_path(cwd);
    }
    // Nowhere: the message names both places, in the order they were tried.
    const std::string message = GameFunc::AssetsNotFoundMessage("emberwild");
    const size_t first = message.find(beside.string() + "/ (beside the program)");
    const size_t second = message.find(installed.string() + "/ (where an installed game keeps them)");
    EXPECT_NE(first, std::string::npos) << message;
    EXPECT_NE(second, std::string::npos) << message;
    EXPECT_LT(first, second);
    EXPECT_NE(message.find("--assets DIR"), std::string::npos);

    // A folder that is set counts as found, whatever it holds; "" looks again.
    GameFunc::SetAppDir((root / "elsewhere").string());
    EXPECT_TRUE(GameFunc::AppDirFound());
    GameFunc::SetAppDir("");
    EXPECT_FALSE(GameFunc::AppDirFound());

    // Without the program's own path there is nowhere to look, not even the current folder.
    GameFunc::s_ExecutablePath = [] { return std::string("emberwild"); };
    GameFunc::SetAppDir("");
    EXPECT_TRUE(GameFunc::AssetFolderCandidates().empty());
    EXPECT_FALSE(GameFunc::AppDirFound());
    EXPECT_NE(GameFunc::AssetsNotFoundMessage("emberwild").find("--assets DIR"), std::string::npos);
    fs::remove_all(root);
}

// Where the saves go, from the environment and the system's user record. Never the current
// folder: without any home the game has no save folder at all.
TEST_F(GameFuncFolders, TheSaveFolderComesFromTheEnvironmentOrTheUserRecord) {
    // XDG_DATA_HOME wins, then HOME, then the user record. An unset, empty or relative value
    // passes the choice on to the next. A home folder gets .local/share/emberwild/ appended, while
    // the data folder gets only emberwild/.
    struct Case {
        const char* dataHome;  // nullptr: not set
        const char* home;
        std::string userRecord;
        std::string expected;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "/home/rec", "/data/emberwild/"},
        {"relative/data", "/home/ann", "/home/rec", "/home/ann/.local/share/emberwild/"},
        {nullptr, "/home/ann/", "/home/rec", "/home/ann/.local/share/emberwild/"},
        {nullptr, nullptr, "/home/rec", "/home/rec/.local/share/emberwild/"},
        {nullptr, "", "/home/rec", "/home/rec/.local/share/emberwild/"},
        {nullptr, "relative", "/home/rec", "/home/rec/.local/share/emberwild/"},
        {nullptr, nullptr, "", ""},
        {nullptr, nullptr, "relative", ""},
    };
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // Copied into a string because a later setenv may invalidate the pointer that getenv
        // returned.
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    const auto home = saved("HOME"), dataHome = saved("XDG_DATA_HOME");
    for (const Case& c : cases) {
        set("XDG_DATA_HOME", c.dataHome);
        set("HOME", c.home);
        GameFunc::s_UserRecordHome = [&c] { return c.userRecord; };
        // Forces a new lookup with the environment of this case.
        GameFunc::SetWritableDir("");
        EXPECT_EQ(GameFunc::GetWritableDir(), c.expected)
            << (c.dataHome ? c.dataHome : "-") << " " << (c.home ? c.home : "-") << " " << c.userRecord;
    }
    // The real user record: this user's home folder.
    set("XDG_DATA_HOME", nullptr);
    set("HOME", nullptr);
    // Clearing the hook brings back the system's own user record, which also drops the reference
    // to the loop's last case.
    GameFunc::s_UserRecordHome = nullptr;
    GameFunc::SetWritableDir("");
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(GameFunc::GetWritableDir(), std::string(user->pw_dir) + "/.local/share/emberwild/");
    set("HOME", home ? home->c_str() : nullptr);
    set("XDG_DATA_HOME", dataHome ? dataHome->c_str() : nullptr);
}

TEST(GameFuncLayer, SetsTheLayerOnTheTargetAndOnlyWhenAskedOnItsChildren) {
    struct Node : LayerObject {
        int32_t layer = -1;
        std::vector<Node*> children;
        void ApplyLayer(int32_t value) override { layer = value; }
        // Visits direct children only, so a grandchild is reached only if SetLayer goes down level
        // by level.
        void ForEachLayerChild(const std::function<void(LayerObject&)>& visit) override {
            for (Node* child : children) visit(*child);
        }
    };
    Node root, child, grandchild;
    root.children = {&child};
    child.children = {&grandchild};
    GameFunc::SetLayer(root, GameLayer::MapUI, false);
    EXPECT_EQ(root.layer, 9);
    EXPECT_EQ(child.layer, -1);
    GameFunc::SetLayer(root, GameLayer::HiddenVUI, true);
    EXPECT_EQ(grandchild.layer, 11);
}

TEST(FileHelper, CreatesEveryFolderOnTheWayToAFile) {
    fs::path base = fs::path(EW_BUILD_DIR) / "test-tmp" / "folder-depth";
    fs::remove_all(base);
    // Both kinds of slash separate folders. The part after the last one is a file name and is not
    // created.
    EXPECT_TRUE(FileHelper::CreateFolderDepth(base.string() + "\\a/b\\save.byte"));
    EXPECT_TRUE(fs::is_directory(base / "a" / "b"));
    EXPECT_FALSE(fs::exists(base / "a" / "b" / "save.byte"));
    // With a slash at the end there is no file name, so d is made as a folder too.
    EXPECT_TRUE(FileHelper::CreateFolderDepth(base.string() + "/c/d/"));
    EXPECT_TRUE(fs::is_directory(base / "c" / "d"));
    // A name without any folder leaves nothing to create and counts as success.
    EXPECT_TRUE(FileHelper::CreateFolderDepth("plain-name.byte"));

    // A plain file where a folder is needed makes the next creation fail.
    std::ofstream(base / "file") << "x";
    LogCapture log;
    EXPECT_FALSE(FileHelper::CreateFolderDepth(base.string() + "/file/inner/x.byte"));
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind(
                  "FileHelper CreateFolderDepth failed : " + base.string() + "/file/", 0),
              0u);
    fs::remove_all(base);
}

TEST_F(GameFuncTimeTexts, PickHoursOrMinutesFromTheTips) {
    fs::path dir = fs::path(EW_BUILD_DIR) / "test-tmp" / "time-texts";
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader reads it.
    std::ofstream(dir / "systemtips.txt")
        << "Rest_Time_Hour={#0} h\nRest_Time_Second={#0} min\n"
           "Cooking_Make_Hour=cook {#0}h\nCooking_Make_Second=cook {#0}m\n"
           "Time_Hour={#0}h\nTime_Second={#0}m\n"
           "BluePrint_Study_ProgressTips= to study\nBluePrint_Make_Time=Make:\n";
    // The loader needs its folder before LoadTips runs, and the cases below need the tips while
    // the array is being built.
    TextLoader::InitTextLoader(dir.string() + "/");
    SystemTips::LoadTips();

    struct Case {
        std::string actual;
        std::string expected;
    };
    // Inputs are minutes. The short forms drop the rest after whole hours, so 135 gives 2 h, while
    // the detailed form gives 2h15m and leaves out a part that is zero. At 0 the study text is
    // empty as a whole, but the make text keeps its prefix.
    const Case cases[] = {
        {GameFunc::GetSpendTimeTips(59), "59 min"},
        {GameFunc::GetSpendTimeTips(60), "1 h"},
        {GameFunc::GetSpendTimeTips(135), "2 h"},
        {GameFunc::GetSpendTimeCookingTips(45), "cook 45m"},
        {GameFunc::GetSpendTimeCookingTips(180), "cook 3h"},
        {GameFunc::GetSpendTimeDetailTips(135), "2h15m"},
        {GameFunc::GetSpendTimeDetailTips(120), "2h"},
        {GameFunc::GetSpendTimeDetailTips(15), "15m"},
        {GameFunc::GetSpendTimeDetailTips(0), ""},
        {GameFunc::GetSpendTimeDetailTips(-30), ""},
        {GameFunc::GetSpendTimeBluePrintStudyTips(90), "1h30m to study"},
        {GameFunc::GetSpendTimeBluePrintStudyTips(0), ""},
        {GameFunc::GetSpendTimeBluePrintMakeTips(75), "Make:1h15m"},
        {GameFunc::GetSpendTimeBluePrintMakeTips(0), "Make:"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
    fs::remove_all(dir);
}
