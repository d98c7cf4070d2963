// A game of the simulator replays: its trace, played by the game's own script driver at the
// normal time scale, ends in the state the simulator ended in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

// Instance ids come from the wall clock, so two runs of one game give them different values:
// each is replaced by the order in which it first appears.
void NumberIds(nlohmann::json& j, std::map<int64_t, int64_t>& ids) {
    if (j.is_object() || j.is_array()) {
        for (auto& item : j) NumberIds(item, ids);
    } else if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v > (int64_t{1} << 40)) j = ids.emplace(v, static_cast<int64_t>(ids.size()) + 1).first->second;
    }
}

nlohmann::json ReadState(const fs::path& file) {
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    // The last travel's wall-clock second (the advertisement gate) is the machine's time, not
    // the game's.
    if (j.is_object() && j.contains("m_AdDataRecord") && j["m_AdDataRecord"].is_object())
        j["m_AdDataRecord"].erase("m_DateTime");
    // So is the moment the journal began (it names the journal among the past ones).
    if (j.is_object() && j.contains("m_RunData") && j["m_RunData"].is_object())
        j["m_RunData"].erase("m_StartedAt");
    std::map<int64_t, int64_t> ids;
    NumberIds(j, ids);
    return j;
}

TEST(SimReplay, ATraceReplaysToTheStateTheSimulatorEndedIn) {
    const fs::path dir = fs::path(EW_BUILD_DIR) / "test-tmp" / "sim-replay";
    fs::remove_all(dir);
    fs::create_directories(dir / "saves");
    for (const char* policy : {"careless", "careful"}) {
        const fs::path trace = dir / (std::string(policy) + ".script");
        CommandRun run =
            RunCommand(std::string(EW_BUILD_DIR) + "/tools/sim/sim --seeds 4 --max-steps 400 --policy " +
                       policy + " --trace '" + trace.string() + "' --fail-dir '" + dir.string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        ASSERT_TRUE(fs::exists(trace)) << run.output;
        fs::path simState = trace;
        simState.replace_extension(".state.json");
        ASSERT_TRUE(fs::exists(simState)) << run.output;

        const fs::path replayState = dir / (std::string(policy) + "-replay.json");
        {
            std::ofstream add(trace, std::ios::app);
            add << "state " << replayState.string() << "\n";
        }
        const fs::path saves = dir / (std::string("saves-") + policy);
        fs::create_directories(saves);
        run = RunGame(saves.string(), "--seed 4 --script '" + trace.string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        const nlohmann::json sim = ReadState(simState), replay = ReadState(replayState);
        ASSERT_FALSE(sim.is_discarded());
        EXPECT_EQ(sim, replay) << policy << ": the replay ended elsewhere";
    }
    fs::remove_all(dir);
}

// A game of the simulator closed halfway (which saves it) and continued in a later run of the
// program, as a player would: the replay the game wrote beside its save across both runs plays
// back to the state the continued game ended in. (A continued game is not the uninterrupted one:
// every card restored from a save skips its first tick.)
TEST(SimReplay, AGameSavedAndContinuedReplaysFromItsOwnRecording) {
    const fs::path dir = fs::path(EW_BUILD_DIR) / "test-tmp" / "sim-replay-continued";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* policy : {"careless", "careful"}) {
        SCOPED_TRACE(policy);
        const fs::path trace = dir / (std::string(policy) + ".script");
        CommandRun run =
            RunCommand(std::string(EW_BUILD_DIR) + "/tools/sim/sim --seeds 6 --days 2 --policy " + policy +
                       " --trace '" + trace.string() + "' --fail-dir '" + dir.string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        std::vector<std::string> lines;
        {
            std::ifstream in(trace);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
        // Halfway, where the game was at rest after a step and the next one starts from the main
        // screen itself (what only the screen holds, a card picked or a panel open, is not saved).
        const auto startsFromTheScreen = [](const std::string& line) {
            return line.rfind("tap GameUI/", 0) == 0 && line.find("operate") == std::string::npos &&
                   line.find("Panel") == std::string::npos;
        };
        size_t half = lines.size() / 2;
        while (half + 1 < lines.size() && !(lines[half] == "settle" && startsFromTheScreen(lines[half + 1])))
            ++half;
        ASSERT_LT(half + 1, lines.size());
        std::string first, second = "tap LoginWindow/startBtn\nsettle\ntap HomeView/continueBtn\nsettle\n";
        for (size_t i = 0; i <= half; ++i) first += lines[i] + "\n";
        for (size_t i = half + 1; i < lines.size(); ++i) second += lines[i] + "\n";
        first += "close\n";
        second += "settle\n";
        const fs::path saves = dir / (std::string("saves-") + policy);
        for (const auto& [name, text] :
             {std::pair{"first.script", first}, std::pair{"second.script", second}}) {
            const fs::path file = dir / (std::string(policy) + "-" + name);
            std::ofstream(file) << text;
            run = RunGame(saves.string(), "--seed 6 --script '" + file.string() + "'");
            ASSERT_EQ(run.status, 0) << name << ": " << run.output;
        }
        const fs::path replay = saves / "replay.script";
        ASSERT_TRUE(fs::exists(replay));
        run =
            RunGame((dir / (std::string("watch-") + policy)).string(), "--replay '" + replay.string() + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("the replay ended in the state it was recorded in"), std::string::npos)
            << run.output;
    }
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
