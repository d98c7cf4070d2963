// A game of the simulator replays: its trace, played by the game's own script driver at the
// normal time scale, ends in the state the simulator ended in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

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

}  // namespace
