// The same seed and the same inputs give the same game: the simulator plays twenty seeds twice,
// each game in a process of its own, and every game's end state is the same to the byte, ids
// included. Only the two wall-clock moments kept in a save (when the journal began, the last
// travel's advertisement gate) are the machine's time and are left out of the comparison.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

std::string GameState(const fs::path& file) {
    std::ifstream in(file);
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(in, nullptr, false);
    if (!j.is_object()) return {};
    if (j.contains("m_AdDataRecord") && j["m_AdDataRecord"].is_object())
        j["m_AdDataRecord"].erase("m_DateTime");
    if (j.contains("m_RunData") && j["m_RunData"].is_object()) j["m_RunData"].erase("m_StartedAt");
    return j.dump();
}

TEST(Determinism, TwentySeedsPlayedTwiceEndInTheSameStateToTheByte) {
    const fs::path dir = fs::path(EW_BUILD_DIR) / "test-tmp" / "determinism";
    fs::remove_all(dir);
    for (const char* run : {"first", "second"}) {
        const fs::path out = dir / run;
        const CommandRun sim = RunCommand(
            std::string(EW_BUILD_DIR) + "/tools/sim/sim --seeds 1..20 --days 3 --policy both --jobs 3 " +
            "--quiet --trace '" + (out / "game.script").string() + "' --fail-dir '" + out.string() + "'");
        ASSERT_EQ(sim.status, 0) << sim.output;
    }
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(dir / "first")) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 11 || name.substr(name.size() - 11) != ".state.json") continue;
        const std::string first = GameState(entry.path());
        const std::string second = GameState(dir / "second" / name);
        ASSERT_FALSE(first.empty()) << name;
        EXPECT_EQ(first, second) << name << ": the same seed played twice ended in different states";
        // The inputs were the same too: the traces match line for line.
        std::ifstream a(dir / "first" / (name.substr(0, name.size() - 11) + ".script"));
        std::ifstream b(dir / "second" / (name.substr(0, name.size() - 11) + ".script"));
        std::stringstream ta, tb;
        ta << a.rdbuf();
        tb << b.rdbuf();
        EXPECT_EQ(ta.str(), tb.str()) << name;
        ++compared;
    }
    EXPECT_EQ(compared, 40);
    fs::remove_all(dir);
}

}  // namespace
