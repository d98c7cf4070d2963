// One 15-minute tick of the world: every scene's rows, containers and cooking ranges, the hand
// and its containers, and the player's attributes, on 50 visited scenes of 40 stacks each; and
// the same on 5 to 200 scenes, whose cost per scene ("per_scene") should stay flat.

#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "common/GameRandom.h"
#include "common/Log.h"
#include "data/StaticData.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"

namespace {

using namespace benchworld;

void BM_WorldTick(benchmark::State& state) {
    BuildWorld(50, [] {});
    GameLogic::SetDaily(state.range(0) == 1);
    int64_t stacks = 0;
    for (const auto& [id, scene] : SceneLogic::SceneMap())
        stacks += static_cast<int64_t>(scene->SceneList().size() + scene->GroundList().size());
    LogCapture quiet;
    for (auto _ : state) {
        StoreLogic::CheckStoveEvent(15);
        SceneLogic::CheckSpendEvent(15);
        PlayerLogic::CheckSpendTime(15);
    }
    state.counters["stacks"] = static_cast<double>(stacks);
    SceneLogic::OnDestroy();
    StoreLogic::OnDestroy();
    PlayerLogic::OnDestroy();
    StaticData::OnDestroy();
}
BENCHMARK(BM_WorldTick)->Arg(1)->Arg(0)->ArgName("day")->Unit(benchmark::kMicrosecond);

void BM_WorldTickScenes(benchmark::State& state) {
    const auto scenes = static_cast<int32_t>(state.range(0));
    BuildWorld(scenes, [] {});
    GameLogic::SetDaily(true);
    LogCapture quiet;
    for (auto _ : state) {
        StoreLogic::CheckStoveEvent(15);
        SceneLogic::CheckSpendEvent(15);
        PlayerLogic::CheckSpendTime(15);
    }
    // The processor time of one tick per scene.
    state.counters["per_scene"] = benchmark::Counter(
        scenes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    SceneLogic::OnDestroy();
    StoreLogic::OnDestroy();
    PlayerLogic::OnDestroy();
    StaticData::OnDestroy();
}
BENCHMARK(BM_WorldTickScenes)
    ->Arg(5)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->ArgName("scenes")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
