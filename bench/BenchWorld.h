// The benchmark world: 50 (or any number of) visited scenes of 40 stacks each, with perishables,
// vessels, fires, containers and lit cooking ranges, and a full hand with a carried chest. The
// tick and the save benchmarks run on the same world.
#pragma once

#include "../tests/data/TableWriter.h"
#include "common/GameRandom.h"
#include "common/Log.h"
#include "data/StaticData.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"

namespace benchworld {

using C = ComAttributeType;
// Builds one attribute entry for a card row, with the attribute's id first and its value second,
// so the tables below can name attributes by their enum instead of by number.
inline ItemInfo A(C type, int32_t value) {
    return {static_cast<int32_t>(type), value};
}

// Cards are addressed as base plus index here and in the fill code, so the gaps between bases
// matter: a 21st food kind would get id 120, the first vessel's.
constexpr int32_t kFood = 100;    // 10 perishable kinds: 100..109
constexpr int32_t kVessel = 120;  // 8 vessel kinds: 120..127
constexpr int32_t kTorch = 140, kChest = 141, kStove = 142, kFire = 143, kStone = 144, kMeat = 145,
                  kStew = 146;
// All the scenes share this one main card; only their scene ids differ.
constexpr int32_t kSceneCard = 1;

// Turns rows written in code into table bytes and loads them into the static data managers. The
// cards made later refer to these rows by id, so this runs before any scene is filled.
inline void LoadWorldTables(int32_t sceneCount) {
    // A billion still fits in int32_t, whose maximum is 2,147,483,647; three times as much would
    // not.
    const int32_t kLong = 1'000'000'000;  // nothing spoils or burns out while the benchmark runs
    std::vector<CardRow> cards;
    cards.push_back(
        {.Id = kSceneCard, .Name = "Place", .Type = CardType::Scene, .DefaultTagId = TagType::Scene});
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
             .Type = CardType::LiquidCantainer,
             .Weight = 1,
             .TagList = {2, 3, 4},
             .AttributeList = {A(C::ContainingWater, 1), A(C::DefaultWater, kLong),
                               A(C::WaterCapacity, kLong), A(C::Evaporation, 1), A(C::SuppleWater, 2)}});
    cards.push_back({.Id = kTorch,
                     .Name = "Torch",
                     .Type = CardType::Burner,
                     .IsPile = true,
                     .Weight = 1,
                     .TagList = {2, 3},
                     .AttributeList = {A(C::CombustionStatus, 2), A(C::FuelValue, kLong),
                                       A(C::FuelCapacity, kLong), A(C::FuelConsumption, 1)}});
    // The bearing leaves ample room: a filled chest gets 5 stacks of 2 cards, each of weight 1, so
    // 10 against 1000.
    cards.push_back({.Id = kChest,
                     .Name = "Chest",
                     .Type = CardType::Cantainer,
                     .IsPile = true,
                     .Weight = 5,
                     .TagList = {2, 3},
                     .AttributeList = {A(C::Bearing, 1000)}});
    // The process field of 2 matches the two pieces of meat put on each stove, and the fuel
    // capacity matches the fuel added there.
    cards.push_back({.Id = kStove,
                     .Name = "Stove",
                     .Type = CardType::CookingRange,
                     .IsPile = true,
                     .DefaultTagId = 1,
                     .TagList = {1},
                     .AttributeList = {A(C::ProcessField, 2), A(C::FuelCapacity, kLong)}});
    // The fire is a card of its own, separate from the stove: the stove is ignited with this id,
    // and the recipe below is keyed by it too. Its limit of 100 lies above the recipe's
    // temperature of 10.
    cards.push_back({.Id = kFire,
                     .Name = "Stove fire",
                     .Type = CardType::CookingRange,
                     .AttributeList = {A(C::FuelConsumption, 1), A(C::TemperatureLimit, 100)}});
    cards.push_back({.Id = kStone, .Name = "Stone", .IsPile = true, .Weight = 2, .TagList = {1, 2, 3, 4}});
    cards.push_back({.Id = kMeat, .Name = "Meat", .Weight = 1, .TagList = {2, 3}});
    cards.push_back({.Id = kStew, .Name = "Stew", .Weight = 1, .TagList = {2, 3}});
    LoadBytes(StaticData::CardMgr(), TableBytes<CardRow>(cards));

    // Scene ids run from 1 to sceneCount without gaps, the same range that BuildWorld switches
    // through.
    std::vector<SceneRow> scenes;
    for (int32_t i = 1; i <= sceneCount; ++i) scenes.push_back({.SceneId = i, .MainId = kSceneCard});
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
inline void FillScene(SceneData& scene) {
    for (int32_t i = 0; i < 10; ++i) scene.AddCard(TempData(kFood + i, 3), TagType::Ground);
    for (int32_t i = 0; i < 8; ++i) scene.AddCard(TempData(kVessel + i, 2), TagType::Ground);
    scene.AddCard(TempData(kTorch, 6), TagType::Ground);
    for (int32_t i = 0; i < 6; ++i) {
        // Chests are added one at a time because each needs its own store. front() requires the
        // add to have returned at least one stack.
        auto chest = scene.AddCard(TempData(kChest, 1), TagType::Ground, -1).front();
        auto store = scene.AddStore(chest->GetDefaultCardBase());
        // For k = 0 to 2 this stores foods 100 to 102, and for k = 3 and 4 vessels 123 and 124,
        // two of each, so chests also hold contents that change with time.
        for (int32_t k = 0; k < 5; ++k) store->InputCard(TempData(k < 3 ? kFood + k : kVessel + k, 2));
    }
    for (int32_t i = 0; i < 4; ++i) {
        auto stove = scene.AddCard(TempData(kStove, 1), TagType::Scene, -1).front();
        auto range = scene.AddCookingRange(stove->GetDefaultCardBase());
        // The same amount as kLong, written as a float, which holds this value exactly.
        range->AddFuelling(1'000'000'000.0f);
        range->IgniteFire(kFire);
        // Each piece is a separate new card, so the two cook as separate items.
        range->AddCard(NewCard(kMeat));
        range->AddCard(NewCard(kMeat));
    }
    scene.AddCard(TempData(kStone, 6), TagType::Scene);
}

// Tables, scenes and hand of the benchmark world; `initManagers` starts the managers a caller
// needs beyond the scenes, the player and the hand (it runs before the scenes are filled).
template <typename InitManagers>
void BuildWorld(int32_t sceneCount, InitManagers initManagers) {
    // Held until the function returns, so it covers the logging of the whole build.
    LogCapture quiet;
    // Drops the tables of an earlier run first, since one process builds worlds of different
    // sizes, such as 50 scenes and then 10.
    StaticData::OnDestroy();
    LoadWorldTables(sceneCount);
    // A fixed seed makes random draws during the build repeat from run to run, so timings compare
    // like with like.
    GameRandom::SetSeed(7);
    SceneLogic::OnInit();
    PlayerLogic::OnInit();
    StoreLogic::OnInit();
    initManagers();
    for (int32_t id = 1; id <= sceneCount; ++id) {
        // The switch has to come before the fill, which works on whichever scene is current. After
        // the loop the last scene stays current.
        SceneLogic::SwitchScene(id);
        FillScene(*SceneLogic::CurSceneData());
    }
    // Slots 0 to 2 get foods 100 to 102 and slots 3 and 4 get vessels 123 and 124, two cards each;
    // slot 5 is left for the chest.
    for (int32_t slot = 0; slot < 5; ++slot)
        StoreLogic::OnBagAddCard(slot,
                                 std::make_shared<CardData>(slot < 3 ? kFood + slot : kVessel + slot, 2));
    auto chest = std::make_shared<CardData>(kChest, 1);
    // This chest belongs to no scene, so its store is built by hand from the chest's card and
    // registered with StoreLogic below, where FillScene uses the scene's AddStore.
    auto store = std::make_shared<StoreData>(chest->GetDefaultCardBase());
    store->InputCard(TempData(kFood + 5, 3));
    StoreLogic::OnBagAddCard(5, chest);
    StoreLogic::AddStore(store);
}

}  // namespace benchworld
