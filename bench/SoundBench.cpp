// The game's sound: what making every sound costs at start (on a thread of its own, before the
// device opens), and what the audio thread spends on one buffer of the mixer at its busiest.
#include <benchmark/benchmark.h>

#include <vector>

#include "sound/SoundMixer.h"
#include "sound/SoundSynth.h"

static void BM_RenderEverySound(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SoundSynth::RenderBank());
}
BENCHMARK(BM_RenderEverySound)->Unit(benchmark::kMillisecond);

// One device buffer (1024 samples, about 21 ms at 48 kHz) with every voice busy and two beds
// crossing: it must stay a small part of those 21 ms.
static void BM_MixOneBufferAtItsBusiest(benchmark::State& state) {
    SoundMixer mixer(SoundSynth::RenderBank());
    std::vector<int16_t> out(1024);
    mixer.SetAmbient(AmbientBed::DayWind);
    mixer.MixS16(out.data(), out.size());
    mixer.SetAmbient(AmbientBed::NightWind);
    uint64_t buffers = 0;
    for (auto _ : state) {
        // Keep every voice taken: the cues that ended are started again.
        if (buffers++ % 16 == 0)
            for (int c = 1; c < kSoundCueCount; ++c) mixer.Play(static_cast<SoundCue>(c));
        mixer.MixS16(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneBufferAtItsBusiest)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
