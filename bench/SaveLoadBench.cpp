// Saving and loading the game: the whole save tree to JSON, enciphered and written to disk
// (flushed and renamed over the old file), and read back and applied to every manager, on the
// world of the tick benchmark (50 visited scenes of 40 stacks each) and a mid-game world of 10.
// BM_Cipher runs Triple-DES alone on the same number of bytes: the format's floor.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <filesystem>
#include <unistd.h>

#include "../tests/data/TableWriter.h"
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


using C = ComAttributeType;
ItemInfo A(C type, int32_t value) {
    return {static_cast<int32_t>(type), value};
}

int32_t kScenes = 50;  // set per benchmark
constexpr int32_t kFood = 100;    // 10 perishable kinds: 100..109
constexpr int32_t kVessel = 120;  // 8 vessel kinds: 120..127
constexpr int32_t kTorch = 140, kChest = 141, kStove = 142, kFire = 143, kStone = 144, kMeat = 145,
                  kStew = 146;
constexpr int32_t kSceneCard = 1;

void LoadWorldTables() {
    const int32_t kLong = 1'000'000'000;  // nothing spoils or burns out while the benchmark runs
    std::vector<CardRow> cards;
    cards.push_back({.Id = kSceneCard, .Name = "Place", .Type = 1, .DefaultTagId = 1});
    for (int32_t i = 0; i < 10; ++i)
        cards.push_back({.Id = kFood + i,
                         .Name = "Food",
                         .Weight = 1,
                         .TagList = {2, 3, 4},
                         .AttributeList = {A(C::Freshness, kLong), A(C::FreshConsumption, 1)},
                         .ProductList = {{kStone, 1}}});
    for (int32_t i = 0; i < 8; ++i)
        cards.push_back(
            {.Id = kVessel + i,
             .Name = "Vessel",
             .Type = 8,
             .Weight = 1,
             .TagList = {2, 3, 4},
             .AttributeList = {A(C::ContainingWater, 1), A(C::DefaultWater, kLong),
                               A(C::WaterCapacity, kLong), A(C::Evaporation, 1), A(C::SuppleWater, 2)}});
    cards.push_back({.Id = kTorch,
                     .Name = "Torch",
                     .Type = 9,
                     .IsPile = true,
                     .Weight = 1,
                     .TagList = {2, 3},
                     .AttributeList = {A(C::CombustionStatus, 2), A(C::FuelValue, kLong),
                                       A(C::FuelCapacity, kLong), A(C::FuelConsumption, 1)}});
    cards.push_back({.Id = kChest,
                     .Name = "Chest",
                     .Type = 4,
                     .IsPile = true,
                     .Weight = 5,
                     .TagList = {2, 3},
                     .AttributeList = {A(C::Bearing, 1000)}});
    cards.push_back({.Id = kStove,
                     .Name = "Stove",
                     .Type = 5,
                     .IsPile = true,
                     .DefaultTagId = 1,
                     .TagList = {1},
                     .AttributeList = {A(C::ProcessField, 2), A(C::FuelCapacity, kLong)}});
    cards.push_back({.Id = kFire,
                     .Name = "Stove fire",
                     .Type = 5,
                     .AttributeList = {A(C::FuelConsumption, 1), A(C::TemperatureLimit, 100)}});
    cards.push_back({.Id = kStone, .Name = "Stone", .IsPile = true, .Weight = 2, .TagList = {1, 2, 3, 4}});
    cards.push_back({.Id = kMeat, .Name = "Meat", .Weight = 1, .TagList = {2, 3}});
    cards.push_back({.Id = kStew, .Name = "Stew", .Weight = 1, .TagList = {2, 3}});
    LoadBytes(StaticData::CardMgr(), TableBytes<CardRow>(cards));

    std::vector<SceneRow> scenes;
    for (int32_t i = 1; i <= kScenes; ++i) scenes.push_back({.SceneId = i, .MainId = kSceneCard});
    LoadBytes(StaticData::SceneMgr(), TableBytes<SceneRow>(scenes));
    LoadBytes(StaticData::CommonMgr(),
              TableBytes<CommonRow>(
                  {{15, 15}, {16, 2}, {17, 15}, {20, 30}, {11, 1}, {26, 1}, {3, 40}, {4, 60}, {5, 80}}));
    LoadBytes(StaticData::AttributeMgr(),
              TableBytes<AttributeRow>({{.Id = 1},
                                        {.Id = 2, .BaseChange = {{60, -1}}, .PunishList = {{1, 60, -1}}},
                                        {.Id = 3, .BaseChange = {{30, -1}}},
                                        {.Id = 4},
                                        {.Id = 5, .BaseChange = {{15, -1}}}}));
    // Slow recipes, so the ranges keep cooking through the whole run.
    LoadBytes(
        StaticData::CookingMgr(),
        TableBytes<CookingRow>(
            {{.CardId = kFire, .Temperature = 10, .SpendTime = kLong, .OriId = kMeat, .TargetId = kStew}}));
}

// 40 stacks: 10 perishables, 8 vessels, 6 torches, 6 chests of 5 stacks, 4 lit stoves, 6 stones.
void FillScene(SceneData& scene) {
    for (int32_t i = 0; i < 10; ++i) scene.AddCard(TempData(kFood + i, 3), TagType::Ground);
    for (int32_t i = 0; i < 8; ++i) scene.AddCard(TempData(kVessel + i, 2), TagType::Ground);
    scene.AddCard(TempData(kTorch, 6), TagType::Ground);
    for (int32_t i = 0; i < 6; ++i) {
        auto chest = scene.AddCard(TempData(kChest, 1), TagType::Ground, -1).front();
        auto store = scene.AddStore(chest->GetDefaultCardBase());
        for (int32_t k = 0; k < 5; ++k) store->InputCard(TempData(k < 3 ? kFood + k : kVessel + k, 2));
    }
    for (int32_t i = 0; i < 4; ++i) {
        auto stove = scene.AddCard(TempData(kStove, 1), TagType::Scene, -1).front();
        auto range = scene.AddCookingRange(stove->GetDefaultCardBase());
        range->AddFuelling(1'000'000'000.0f);
        range->IgniteFire(kFire);
        range->AddCard(NewCard(kMeat));
        range->AddCard(NewCard(kMeat));
    }
    scene.AddCard(TempData(kStone, 6), TagType::Scene);
}

void BuildWorld(int32_t scenes) {
    kScenes = scenes;
    LogCapture quiet;
    StaticData::OnDestroy();
    LoadWorldTables();
    GameRandom::SetSeed(7);
    SceneLogic::OnInit();
    PlayerLogic::OnInit();
    StoreLogic::OnInit();
    AirdropLogic::OnInit();
    GameLogic::OnInit();
    for (int32_t id = 1; id <= kScenes; ++id) {
        SceneLogic::SwitchScene(id);
        FillScene(*SceneLogic::CurSceneData());
    }
    for (int32_t slot = 0; slot < 5; ++slot)
        StoreLogic::OnBagAddCard(slot,
                                 std::make_shared<CardData>(slot < 3 ? kFood + slot : kVessel + slot, 2));
    auto chest = std::make_shared<CardData>(kChest, 1);
    auto store = std::make_shared<StoreData>(chest->GetDefaultCardBase());
    store->InputCard(TempData(kFood + 5, 3));
    StoreLogic::OnBagAddCard(5, chest);
    StoreLogic::AddStore(store);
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
    state.counters["file_bytes"] = static_cast<double>(DataRecordLogic::EncodeFile(*DataRecordLogic::CurGameDataRecord())->size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
}

void BM_SaveGame(benchmark::State& state) {
    SaveFolder folder;
    BuildWorld(static_cast<int32_t>(state.range(0)));
    LogCapture quiet;
    for (auto _ : state) {
        DataRecordLogic::SavePalyerData();
        if (!DataRecordLogic::SaveGamingRecord()) state.SkipWithError("the save failed");
    }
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
    for (auto _ : state) {
        if (!DataRecordLogic::TryLoadGamingData()) state.SkipWithError("the load failed");
        DataRecordLogic::ApplyRecord();
    }
    Sizes(state);
    TearDownWorld();
}
BENCHMARK(BM_LoadGame)->Arg(50)->Arg(10)->ArgName("scenes")->Unit(benchmark::kMillisecond);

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
        EVP_EncryptInit_ex(ctx, EVP_des_ede_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr);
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
BENCHMARK(BM_Cipher)->Args({50, 0})->Args({50, 1})->Args({10, 0})->Args({10, 1})->ArgNames({"scenes", "decrypt"})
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
BENCHMARK(BM_LoadParts)->Args({50, 0})->Args({50, 1})->ArgNames({"scenes", "apply"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
