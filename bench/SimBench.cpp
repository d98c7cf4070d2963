// The simulator's pace: a ten-day game played through the real screens, headless at the instant
// time scale, in a process of its own (the way the simulator plays every game). The goal is a
// ten-day game in under ten seconds of one core; the counters say how many in-game days a
// second of computation plays, and how many frames a day takes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

void PlayTenDays(benchmark::State& state, const char* policy, int seed) {
    const std::filesystem::path report =
        std::filesystem::temp_directory_path() / ("emberwild-simbench-" + std::string(policy) + ".json");
    const std::string command = std::string(EW_ASSETS_DIR) + "/../tools/sim/sim --quiet --days 10 --seeds " +
                                std::to_string(seed) + " --policy " + policy + " --report '" +
                                report.string() + "' > /dev/null 2>&1";
    double days = 0, seconds = 0, frames = 0;
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("sim did not run, or a check failed");
            break;
        }
        std::ifstream in(report);
        const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
        if (r.is_discarded() || !r.contains("games") || r["games"].empty()) {
            state.SkipWithError("no report");
            break;
        }
        const auto& game = r["games"][0];
        days += game.value("days", 0.0);
        seconds += game.value("seconds", 0.0);
        frames += game.value("frames", 0.0);
    }
    std::filesystem::remove(report);
    if (seconds > 0) state.counters["in-game days per CPU second"] = days / seconds;
    if (days > 0) state.counters["frames per in-game day"] = frames / days;
    state.counters["in-game days"] = days / static_cast<double>(state.iterations());
}

// Seeds whose games last the ten days.
void BM_SimCarefulTenDays(benchmark::State& state) {
    PlayTenDays(state, "careful", 6);
}
BENCHMARK(BM_SimCarefulTenDays)->Unit(benchmark::kMillisecond)->Iterations(3);

// A careless player dies within three days: its game is the busiest per day.
void BM_SimCarelessGame(benchmark::State& state) {
    PlayTenDays(state, "careless", 1);
}
BENCHMARK(BM_SimCarelessGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
