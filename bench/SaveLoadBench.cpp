// Saving and loading the game: the whole save tree to JSON, enciphered and written to disk
// (flushed and renamed over the old file), and read back and applied to every manager, on the
// world of the tick benchmark (50 visited scenes of 40 stacks each) and a mid-game world of 10.
// Each save and load is timed beside the game's parallel cipher on the same bytes (the counters
// ms, cipher_ms and x_cipher); the goal is a save or load within twice the cipher's time.
// BM_CipherFloor runs Triple-DES alone on one core: the format's floor.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "BenchWorld.h"
#include "common/CryptConvert.h"
#include "common/GameFunc.h"
#include "common/GameRandom.h"
#include "common/Log.h"
#include "data/StaticData.h"
#include "logic/airdrop/AirdropLogic.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/datarecord/RecordJson.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"

namespace {

void BuildWorld(int32_t scenes) {
    benchworld::BuildWorld(scenes, [] {
        AirdropLogic::OnInit();
        GameLogic::OnInit();
    });
}

struct SaveFolder {
    SaveFolder() {
        dir = std::filesystem::temp_directory_path() / ("ew_bench_save_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        GameFunc::SetWritableDir(dir.string());
    }
    ~SaveFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

void TearDownWorld() {
    SceneLogic::OnDestroy();
    StoreLogic::OnDestroy();
    PlayerLogic::OnDestroy();
    AirdropLogic::OnDestroy();
    StaticData::OnDestroy();
    DataRecordLogic::SetGameDataRecord(nullptr);
}

void Sizes(benchmark::State& state) {
    DataRecordLogic::SavePalyerData();
    const std::string json = RecordJson::Write(*DataRecordLogic::CurGameDataRecord());
    state.counters["json_bytes"] = static_cast<double>(json.size());
    state.counters["file_bytes"] =
        static_cast<double>(DataRecordLogic::EncodeFile(*DataRecordLogic::CurGameDataRecord())->size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
}

// Milliseconds `work` takes.
template <class F>
double TimeMs(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each save or load is timed beside the game's parallel cipher on the same bytes, in turns, so
// the two figures see the same machine: "x_cipher" is the save (or load) time over the cipher's.
void CipherCounters(benchmark::State& state, const std::vector<double>& work,
                    const std::vector<double>& cipher) {
    state.counters["ms"] = Median(work);
    state.counters["cipher_ms"] = Median(cipher);
    state.counters["x_cipher"] = Median(cipher) > 0 ? Median(work) / Median(cipher) : 0;
}

void BM_SaveGame(benchmark::State& state) {
    SaveFolder folder;
    BuildWorld(static_cast<int32_t>(state.range(0)));
    LogCapture quiet;
    DataRecordLogic::SavePalyerData();
    const std::string json = RecordJson::Write(*DataRecordLogic::CurGameDataRecord());
    std::vector<double> saves, ciphers;
    for (auto _ : state) {
        saves.push_back(TimeMs([&] {
            DataRecordLogic::SavePalyerData();
            if (!DataRecordLogic::SaveGamingRecord()) state.SkipWithError("the save failed");
        }));
        state.PauseTiming();
        ciphers.push_back(TimeMs([&] { benchmark::DoNotOptimize(CryptConvert::EncryptBytes(json)); }));
        state.ResumeTiming();
    }
    CipherCounters(state, saves, ciphers);
    Sizes(state);
    TearDownWorld();
}
BENCHMARK(BM_SaveGame)->Arg(50)->Arg(10)->ArgName("scenes")->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
    SaveFolder folder;
    BuildWorld(static_cast<int32_t>(state.range(0)));
    LogCapture quiet;
    DataRecordLogic::SavePalyerData();
    DataRecordLogic::SaveGamingRecord();
    const std::string cipher =
        *CryptConvert::EncryptBytes(RecordJson::Write(*DataRecordLogic::CurGameDataRecord()));
    std::vector<double> loads, ciphers;
    for (auto _ : state) {
        loads.push_back(TimeMs([&] {
            if (!DataRecordLogic::TryLoadGamingData()) state.SkipWithError("the load failed");
            DataRecordLogic::ApplyRecord();
        }));
        state.PauseTiming();
        ciphers.push_back(TimeMs([&] { benchmark::DoNotOptimize(CryptConvert::DecryptBytes(cipher)); }));
        state.ResumeTiming();
    }
    CipherCounters(state, loads, ciphers);
    Sizes(state);
    TearDownWorld();
}
BENCHMARK(BM_LoadGame)->Arg(200)->Arg(50)->Arg(10)->ArgName("scenes")->Unit(benchmark::kMillisecond);

// The format's floor: Triple-DES in one pass on one core, on as many bytes as the save's JSON.
void BM_CipherFloor(benchmark::State& state) {
    BuildWorld(static_cast<int32_t>(state.range(0)));
    LogCapture quiet;
    DataRecordLogic::SavePalyerData();
    const std::string json = RecordJson::Write(*DataRecordLogic::CurGameDataRecord());
    std::string out(json.size() + 16, '\0');
    const std::string key(CryptConvert::DEFAULT_KEY);
    for (auto _ : state) {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        int n = 0, m = 0;
        EVP_EncryptInit_ex(ctx, EVP_des_ede_ecb(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()), nullptr);
        EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                          reinterpret_cast<const unsigned char*>(json.data()), static_cast<int>(json.size()));
        EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &m);
        EVP_CIPHER_CTX_free(ctx);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
    TearDownWorld();
}
BENCHMARK(BM_CipherFloor)->Arg(50)->Arg(10)->ArgName("scenes")->Unit(benchmark::kMillisecond);

// The game's cipher (in pieces side by side for large saves): encipher and decipher.
void BM_Cipher(benchmark::State& state) {
    BuildWorld(static_cast<int32_t>(state.range(0)));
    LogCapture quiet;
    DataRecordLogic::SavePalyerData();
    const std::string json = RecordJson::Write(*DataRecordLogic::CurGameDataRecord());
    const std::string cipher = *CryptConvert::EncryptBytes(json);
    const bool decrypt = state.range(1) == 1;
    for (auto _ : state) {
        auto out = decrypt ? CryptConvert::DecryptBytes(cipher) : CryptConvert::EncryptBytes(json);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
    TearDownWorld();
}
BENCHMARK(BM_Cipher)
    ->Args({50, 0})
    ->Args({50, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->ArgNames({"scenes", "decrypt"})
    ->Unit(benchmark::kMillisecond);

// The parts of a load: the JSON text to records (with the checks), and the records applied.
void BM_LoadParts(benchmark::State& state) {
    BuildWorld(static_cast<int32_t>(state.range(0)));
    LogCapture quiet;
    DataRecordLogic::SavePalyerData();
    const std::string json = RecordJson::Write(*DataRecordLogic::CurGameDataRecord());
    const bool apply = state.range(1) == 1;
    std::string error;
    auto record = RecordJson::Read(json, error);
    for (auto _ : state) {
        if (apply) {
            (*record)->ApplyData();
        } else {
            auto read = RecordJson::Read(json, error);
            if (!read || !RecordJson::Validate(**read, error)) state.SkipWithError("the read failed");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
    TearDownWorld();
}
BENCHMARK(BM_LoadParts)
    ->Args({50, 0})
    ->Args({50, 1})
    ->ArgNames({"scenes", "apply"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
