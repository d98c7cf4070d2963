/*
 * Gives the flow tests fresh tables, a save folder of their own and windows that log calls instead
 * of drawing. FlowTest::SetUp only fills vectors of rows; the game sees them once LoadFlowTables
 * or NewGame turns them into table bytes, so a test can edit rows in between but must load again
 * afterwards. SetClock moves the time through a restored record, and StartNewDay adds real ticks
 * that clear the day flags. The window log and the stored callbacks let a test follow the flow and
 * decide when a dialogue ends.
 */
#pragma once

// The small world of the world-model tests, with blueprints, quests and a timed find added, a
// save folder of its own and windows that record what the game flow opens.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/CryptConvert.h"
#include "common/GameFunc.h"
#include "common/MainCoroutine.h"
#include "logic/WorldFixture.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/home/HomeLogic.h"

// Records every window the flow opens; the main view shows after `viewFrames` frames.
class FlowWindows : public RecordingWindows {
public:
    void ShowLoginWindow() override { calls.push_back("login"); }
    void ShowHomeWindow() override { calls.push_back("home"); }
    void ShowContinueWindow() override { calls.push_back("continue"); }
    void ShowStartDailgueWindow(std::function<void()> cb) override {
        calls.push_back("start");
        // The callback is kept, not called, so the flow stays at the dialogue until the test runs
        // it.
        startCallback = std::move(cb);
    }
    void ShowEndDailgueWindow(std::function<void()> cb) override {
        calls.push_back("end");
        endCallback = std::move(cb);
    }
    // A plus marks showing and a minus hiding, so the order and pairing can be read from the one
    // log.
    void ShowBigLoading() override { calls.push_back("cover+"); }
    void HideBigLoading() override { calls.push_back("cover-"); }
    void ShowAdLoading() override {
        calls.push_back("adloading+");
        // Kept beside the log because the game asks for this state through IsAdLoading.
        adLoading = true;
    }
    void HideAdLoading() override {
        calls.push_back("adloading-");
        adLoading = false;
    }
    bool IsAdLoading() const override { return adLoading; }
    Routine ShowUISync(std::string_view package, std::string_view view) override {
        // This is a plain function returning a routine, so the call is logged at once and not when
        // the routine first runs. The views are copied into a string, since the text behind them
        // may not outlive the call.
        calls.push_back("show " + std::string(package) + "/" + std::string(view));
        return WaitFrames(viewFrames);
    }
    void HideUI(std::string_view package, std::string_view view) override {
        calls.push_back("hide " + std::string(package) + "/" + std::string(view));
    }

    // The count is a parameter by value, so the coroutine keeps its own copy and a later change of
    // viewFrames does not affect a wait under way. Zero frames finishes without waiting.
    static Routine WaitFrames(int frames) {
        for (int i = 0; i < frames; ++i) co_await NextFrame();
    }

    std::vector<std::string> calls;
    std::function<void()> startCallback;
    std::function<void()> endCallback;
    bool adLoading = false;
    int viewFrames = 1;
};

namespace flow {

using namespace world;

enum FlowCard : int32_t {
    Plank = 40,
    Hammer = 41,
    Clue = 42,
    TorchA = 350,
    TorchB = 427,
    // A card id that happens to equal the id of the scene it stands for; the scene row in SetUp
    // names both separately.
    Cave = 3,
};

}  // namespace flow

class FlowTest : public WorldTest {
protected:
    void SetUp() override {
        // The base goes first, because the lines below replace its windows and add to its rows.
        WorldTest::SetUp();
        using namespace flow;
        flowWindows = std::make_shared<FlowWindows>();
        // The base's pointer and the typed one share a single object, so tips and window calls are
        // recorded in the same place the game writes to.
        windows = flowWindows;
        UIWindows::Install(flowWindows);
        // These hooks are static and could still hold a lambda from an earlier test whose locals
        // are gone.
        BluePrintLogic::s_OnCheckUnlock = nullptr;
        GuideLogic::s_OnCheckFinish = nullptr;
        // Inside the build folder, as every test writes.
        saveDir =
            std::filesystem::path(EW_BUILD_DIR) / "test-tmp" / ("ew_flow_save_" + std::to_string(::getpid()));
        // The process id keeps test runs side by side apart, but ids are reused, so a folder left
        // by an older run is removed.
        std::filesystem::remove_all(saveDir);
        // The nested folder does not exist at this point, so the save code has to create its own
        // path.
        GameFunc::SetWritableDir(saveDir.string() + "/nested/");
        // The key is global state; setting it again keeps one test's change from reaching the
        // next.
        CryptConvert::SetKey(std::string(CryptConvert::DEFAULT_KEY));
        cards.push_back({.Id = Plank, .Name = "Plank", .Weight = 1, .TagList = {kGround, kHand, kContainer}});
        cards.push_back({.Id = Hammer,
                         .Name = "Hammer",
                         .Type = CardType::Tool,
                         .Duration = 2,
                         .DurationConsume = {{1, 1}},
                         .Weight = 1,
                         .TagList = {kGround, kHand, kContainer}});
        cards.push_back({.Id = Clue, .Name = "Clue", .Weight = 1, .TagList = {kGround, kHand}});
        cards.push_back({.Id = TorchA, .Name = "Torch", .Weight = 1, .TagList = {kGround, kHand}});
        cards.push_back({.Id = TorchB, .Name = "Lamp", .Weight = 1, .TagList = {kGround, kHand}});
        cards.push_back({.Id = Cave, .Name = "Cave", .Type = CardType::Scene, .DefaultTagId = kScene});
        // IsSun false makes this the dark place of the light tests.
        scenes.push_back({.SceneId = 3, .MainId = Cave, .IsSun = false});
        commons[CommonType::MudPitStop] = 6;       // first hour of daylight
        commons[CommonType::MudPitAddWater] = 18;  // first hour of night
        commons[CommonType::Sunrise] = 7;          // the day save
        commons[CommonType::DoubleDaily] = 3;
        commons[CommonType::AirdropLeft] = 1;
        commons[CommonType::AirdropRight] = Bush;
        // Blueprint 2 needs 120 minutes of study, so a tick of 60 or 105 leaves it partway and its
        // progress can be read. Blueprint 3 needs none at all.
        blueprints = {
            {.ID = 1,
             .CardId = Spear,
             .Name = "Spear",
             .Type = BluePrintType::Survive,
             .UnlockInfo = {1, 0},
             .MakeTime = 30,
             .MaterialList = {{.Type = MaterialType::Material, .Num = 5, .CardList = {Stone}},
                              {.Type = MaterialType::Tool, .Num = 1, .CardList = {Hammer}}}},
            {.ID = 2,
             .CardId = Crate,
             .Name = "Crate",
             .Type = BluePrintType::Survive,
             .UnlockInfo = {0, Plank},
             .StudyTime = 120},
            {.ID = 3,
             .CardId = Torch,
             .Name = "Torch",
             .Type = BluePrintType::Settlement,
             .UnlockInfo = {0, Plank},
             .StudyTime = 0},
            {.ID = 4,
             .CardId = Satchel,
             .Name = "Satchel",
             .Type = BluePrintType::Settlement,
             .UnlockInfo = {0, Clue},
             .StudyTime = 60},
        };
        // The rows stand out of id order, 20 before 10, and two of them share Berry as their
        // target.
        guides = {
            {.Id = 20, .SceneId = 1, .TargetId = Berry, .FinishTips = "Berries found"},
            {.Id = 10,
             .SceneId = 1,
             .IsForceTips = true,
             .OrigialList = {Bush},
             .TargetId = Stone,
             .FinishTips = "Stone found"},
            {.Id = 30, .SceneId = 1, .IsForceTips = true, .TargetId = Berry, .FinishTips = "More berries"},
            {.Id = 40, .SceneId = 1, .TargetId = Plank, .Param = 366, .FinishTips = "Distilled"},
        };
        // Refresh hour 8 and a probability of 100 make the find certain: two berries on the first
        // tick that reaches the hour.
        timeSearches = {{.RefreshList = {{1, 8}}, .Probability = 100, .Quantity = 2, .ItemId = Berry}};
    }

    void TearDown() override {
        WorldTest::TearDown();
        std::error_code ignored;
        // The error code form does not throw, so a folder that cannot be deleted does not fail a
        // test that passed.
        std::filesystem::remove_all(saveDir, ignored);
    }

    void LoadFlowTables() {
        LoadTables();
        LoadBytes(StaticData::BluePrintMgr(), TableBytes<BluePrintRow>(blueprints));
        LoadBytes(StaticData::GuideMgr(), TableBytes<GuideRow>(guides));
        LoadBytes(StaticData::TimeSearchMgr(), TableBytes<TimeSearchRow>(timeSearches));
    }

    // A new game through every manager, in the game's order.
    void NewGame() {
        // The tables must be in place before the new game, which is built from them.
        LoadFlowTables();
        GameLogic::InitNewGame();
        // Tips raised while the game starts are dropped, so a test sees only those it causes.
        windows->tips.clear();
    }

    // Puts the clock at a day of January and an hour, through a saved time.
    static void SetClock(int32_t day, int32_t hour, int32_t minute = 0) {
        // The game day is left unset, so the day of the month alone counts and the date falls in
        // January.
        auto record = std::make_shared<GameTimeRecord>();
        record->m_Days = day;
        record->m_Hours = hour;
        record->m_Minutes = minute;
        GameLogic::ApplyRecord(record);
    }

    // Crosses midnight into `day` and lets a tick notice it: the day flags are cleared, as at
    // the start of every game day. Then puts the clock at the given time of that day.
    static void StartNewDay(int32_t day, int32_t hour, int32_t minute = 0) {
        // The day must be 2 or more, since the day before it has to exist in January. The first
        // tick reaches midnight under the old flags, and the tick of zero minutes then notices the
        // new date.
        SetClock(day - 1, 23, 59);
        GameLogic::OnSpendTime(1, false);
        GameLogic::OnSpendTime(0, false);
        SetClock(day, hour, minute);
    }

    static std::string ReadAll(const std::filesystem::path& path) {
        // Binary mode keeps the bytes as they are on every platform. A file that cannot be opened
        // reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteAll(const std::filesystem::path& path, const std::string& content) {
        std::filesystem::create_directories(path.parent_path());
        // Replaces the old content; the temporary stream closes at the end of the statement, so
        // the file is complete when this returns.
        std::ofstream(path, std::ios::binary) << content;
    }

    std::shared_ptr<FlowWindows> flowWindows;
    std::filesystem::path saveDir;
    std::vector<BluePrintRow> blueprints;
    std::vector<GuideRow> guides;
    std::vector<TimeSearchRow> timeSearches;
};
