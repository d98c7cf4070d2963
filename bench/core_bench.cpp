// Costs of the core services that run often: ids for new holders, a broadcast heard by the
// main screen's views, and reading the shipped tips.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "common/GameFunc.h"
#include "common/Messenger.h"
#include "data/tips/SystemTips.h"

// Times three core calls, each in a loop of its own: making an id, a broadcast to five listeners,
// and parsing tips from memory. Adding the listeners and reading the file come before the timed
// loops.
static void BM_NextId(benchmark::State& state) {
    int64_t worker = 0;
    for (auto _ : state) benchmark::DoNotOptimize(GameFunc::NextId(++worker));
}
BENCHMARK(BM_NextId);

static void BM_BroadcastToFiveListeners(benchmark::State& state) {
    int64_t heard = 0;
    for (int i = 0; i < 5; ++i)
        Messenger<TagType>::AddListener("BENCH_REFRESH", Callback<TagType>([&heard](TagType) { ++heard; }));
    for (auto _ : state)
        Messenger<TagType>::Broadcast("BENCH_REFRESH", TagType::Ground, MessengerMode::DONT_REQUIRE_LISTENER);
    // Using the count here keeps the compiler from dropping the listeners' work as unused.
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_BroadcastToFiveListeners);

static void BM_ParseShippedTips(benchmark::State& state) {
    std::ifstream in(EW_SOURCE_DIR "/content/tips/systemtips.txt", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        // A new dictionary on each pass makes every parse fill an empty one; making and freeing it
        // is part of the measured time.
        SystemTips::Dictionary dic;
        SystemTips::ParseTips(bytes, dic);
        benchmark::DoNotOptimize(dic.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseShippedTips);

BENCHMARK_MAIN();
