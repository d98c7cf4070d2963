/*
 * Builds the game's tables from rows held in memory, loads them into the static managers and
 * records what the rules call back. SetUp only fills the row lists; a test may change them and
 * then calls Start, which loads the tables and sets up scenes, player and store from them. Rows
 * changed after that have no effect until LoadTables runs again and the logic concerned is set up
 * anew. The managers are static and shared by the tests of a process, so they are reset both
 * before and after each test.
 */
#pragma once

// A small world for the rules: a handful of cards, two scenes, a search or two, the five
// attributes and a campfire recipe, written with the test table writer. Each test starts from
// the one reset of every static manager.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/GameRandom.h"
#include "common/Log.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "common/UIWindows.h"
#include "common/WallClock.h"
#include "data/StaticData.h"
#include "data/TableWriter.h"
#include "data/tips/SystemTips.h"
#include "loader/TextLoader.h"
#include "logic/airdrop/AirdropLogic.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/game/GameLogic.h"
#include "logic/guide/GuideLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"
#include "support/StartState.h"
#include "thirdtool/SDKMain.h"

// Records what the rules ask of the windows.
class RecordingWindows : public IUIWindows {
public:
    // The callback is dropped without being called, so whatever a rule would do after the tip does
    // not happen in these tests.
    void ShowFadeTips(const std::string& text, std::function<void()>) override { tips.push_back(text); }
    // Counted rather than flagged, so a test can tell a window shown twice from one shown once.
    void ShowLoseWindow() override { ++loseWindows; }
    std::vector<std::string> tips;
    int loseWindows = 0;
};

namespace world {

// Unscoped with a fixed int32_t base, so the names serve directly as table ids. Scenes have cards
// as well: Camp and Marsh are the main cards of scenes 1 and 2. Cards added by a test need ids not
// used here.
enum Card : int32_t {
    Camp = 1,
    Marsh = 2,
    Bottle = 10,
    EmptyBottle = 11,
    Berry = 12,
    Rot = 13,
    Torch = 14,
    BurntStick = 15,
    Knife = 16,
    Axe = 17,
    Stone = 18,
    Crate = 19,
    Campfire = 20,
    Fire = 21,
    Ash = 22,
    Meat = 23,
    CookedMeat = 24,
    Bush = 25,
    Spear = 26,
    Pond = 27,
    Satchel = 28,
};

// Tags as the table writes them.
constexpr int32_t kScene = 1, kGround = 2, kHand = 3, kContainer = 4;

// Attributes are stored in the table as plain id and value pairs; this spares each row the cast.
inline ItemInfo A(ComAttributeType type, int32_t value) {
    return {static_cast<int32_t>(type), value};
}

// Returns a new list each time, so a test can change its rows freely. Several cards name the one
// they turn into: Bottle and EmptyBottle, Berry and Rot, Torch and BurntStick, Fire and Ash.
// Remove or renumber such a target only together with the card that points to it.
inline std::vector<CardRow> DefaultCards() {
    using C = ComAttributeType;
    // Designated initializers must follow the order in which CardRow declares its members, and
    // what a row leaves out keeps its default. Campfire and Fire are one hearth in two forms: the
    // unlit card has the fuel capacity, the burning one the consumption. At 2 a quarter hour, a
    // full load of 50 lasts 25 quarters.
    return {
        {.Id = Camp, .Name = "Camp", .Type = CardType::Scene, .DefaultTagId = kScene},
        {.Id = Marsh, .Name = "Marsh", .Type = CardType::Scene, .DefaultTagId = kScene},
        {.Id = Bottle,
         .Name = "Bottle",
         .Type = CardType::LiquidCantainer,
         .Weight = 1,
         .TagList = {kGround, kHand, kContainer},
         .AttributeList = {A(C::ContainingWater, 1), A(C::DefaultWater, 30), A(C::WaterCapacity, 100),
                           A(C::NoWaterChange, EmptyBottle)}},
        {.Id = EmptyBottle,
         .Name = "Empty bottle",
         .Type = CardType::LiquidCantainer,
         .Weight = 1,
         .TagList = {kGround, kHand, kContainer},
         .AttributeList = {A(C::WaterCapacity, 100)}},
        {.Id = Berry,
         .Name = "Berry",
         .Weight = 1,
         .TagList = {kGround, kHand, kContainer},
         .AttributeList = {A(C::Freshness, 200), A(C::FreshConsumption, 1)},
         .ProductList = {{Rot, 1}}},
        {.Id = Rot, .Name = "Rot", .Weight = 1, .TagList = {kGround, kHand, kContainer}},
        {.Id = Torch,
         .Name = "Torch",
         .Type = CardType::Burner,
         .Weight = 1,
         .TagList = {kGround, kHand},
         .AttributeList = {A(C::CombustionStatus, 2), A(C::FuelValue, 7), A(C::FuelCapacity, 10),
                           A(C::FuelConsumption, 1), A(C::NoFireChange, BurntStick)}},
        {.Id = BurntStick, .Name = "Burnt stick", .Weight = 1, .TagList = {kGround, kHand}},
        {.Id = Knife,
         .Name = "Knife",
         .Type = CardType::Tool,
         .Duration = 10,
         .DurationConsume = {{1, 4}},
         .Weight = 1,
         .TagList = {kGround, kHand, kContainer},
         .AttributeList = {A(C::Attack, 5)},
         .ProductList = {{Stone, 1}}},
        {.Id = Axe,
         .Name = "Axe",
         .Type = CardType::Tool,
         .Duration = 10,
         .Weight = 3,
         .TagList = {kGround, kHand, kContainer},
         .AttributeList = {A(C::Attack, 5)}},
        {.Id = Stone, .Name = "Stone", .Weight = 2, .TagList = {kScene, kGround, kHand, kContainer}},
        {.Id = Crate,
         .Name = "Crate",
         .Type = CardType::Cantainer,
         .IsPile = true,
         .Weight = 4,
         .TagList = {kGround, kHand},
         .AttributeList = {A(C::Bearing, 10)}},
        {.Id = Campfire,
         .Name = "Campfire",
         .Type = CardType::CookingRange,
         .DefaultTagId = kScene,
         .TagList = {kScene},
         .AttributeList = {A(C::ProcessField, 1), A(C::FuelCapacity, 50)}},
        {.Id = Fire,
         .Name = "Fire",
         .Type = CardType::CookingRange,
         .DefaultTagId = kScene,
         .AttributeList = {A(C::FuelConsumption, 2), A(C::TemperatureLimit, 100), A(C::NoFireChange, Ash)}},
        {.Id = Ash, .Name = "Ash heap", .DefaultTagId = kScene, .TagList = {kScene}},
        {.Id = Meat, .Name = "Meat", .Weight = 1, .TagList = {kGround, kHand}},
        {.Id = CookedMeat, .Name = "Cooked meat", .Weight = 1, .TagList = {kGround, kHand}},
        {.Id = Bush,
         .Name = "Bush",
         .Type = CardType::CanSearch,
         .DefaultTagId = kScene,
         .TagList = {kScene}},
        {.Id = Spear,
         .Name = "Spear",
         .Type = CardType::Tool,
         .IsPile = true,
         .Duration = 5,
         .Weight = 2,
         .TagList = {kGround, kHand}},
        {.Id = Pond,
         .Name = "Pond",
         .Type = CardType::LiquidCantainer,
         .DefaultTagId = kScene,
         .TagList = {kScene},
         .AttributeList = {A(C::SuppleWater, 10), A(C::DefaultWater, 20), A(C::WaterCapacity, 50)}},
        {.Id = Satchel,
         .Name = "Satchel",
         .Type = CardType::Cantainer,
         .Weight = 1,
         .DefaultTagId = kHand,
         .TagList = {kHand}},
    };
}

// A map, so a test replaces one value by assigning to its key and no type can occur twice.
// DefaultScene is 1, the camp's SceneId below.
inline std::map<CommonType, float> DefaultCommons() {
    return {
        {CommonType::DrinkMax, 3},     {CommonType::EachDrink, 10},       {CommonType::WaterWeight, 1},
        {CommonType::SeaWeight, 1},    {CommonType::DirtyWaterWeight, 1}, {CommonType::OilWeight, 1},
        {CommonType::StoveUse, 15},    {CommonType::FuelTemperature, 4},  {CommonType::WaterEvaportaion, 15},
        {CommonType::SuppleWater, 30}, {CommonType::DefaultScene, 1},     {CommonType::NormalBearing, 10},
        {CommonType::RedBearing, 20},  {CommonType::OverWeight, 30},      {CommonType::Revive, 0.5f},
        {CommonType::CutScene, 600}};
}

// BaseChange is minutes and change: Strength loses 2 every 15 minutes, so two hours take it from
// 100 to 84. PunishList names the attribute that suffers once this one is empty, then minutes and
// change: with no Food, attribute 1, Blood, loses 5 an hour.
inline std::vector<AttributeRow> DefaultAttributes() {
    return {{.Id = 1, .Name = "Blood"},
            {.Id = 2, .Name = "Food", .BaseChange = {{60, -5}}, .PunishList = {{1, 60, -5}}},
            {.Id = 3, .Name = "Water", .BaseChange = {{60, -5}}, .PunishList = {{1, 60, -3}}},
            {.Id = 4, .Name = "Energy", .BaseChange = {{60, -1}}},
            {.Id = 5, .Name = "Strength", .BaseChange = {{15, -2}}}};
}

}  // namespace world

class WorldTest : public ::testing::Test {
protected:
    // Loads no card tables yet. A derived fixture calls this first, then changes the rows, then
    // calls Start.
    void SetUp() override {
        using namespace world;
        // Comes before everything else, because static state outlives a test and would carry over
        // into this one.
        ResetToStartState();
        // The test shares ownership with UIWindows, so it can read the recorded tips while the
        // rules write them.
        windows = std::make_shared<RecordingWindows>();
        UIWindows::Install(windows);
        // A fixed seed gives the same draws on every run, so failures repeat.
        GameRandom::SetSeed(12345);
        GameLogic::SetDaily(true);
        GameLogic::SetTotalDailys(1);
        // The clock reads the member at each call, so a test moves time by changing now; the start
        // value of 1'000'000 is handed out as 1'000'000'000. Like the two hooks below, the lambda
        // holds this and is valid only as long as the fixture.
        WallClock::SetSource([this] { return now * 1000; });
        LoadTips();
        BluePrintLogic::s_OnCheckUnlock = [this](int32_t id) { unlockChecks.push_back(id); };
        GuideLogic::s_OnCheckFinish = [this](int32_t id, int32_t) { guideChecks.push_back(id); };
        cards = DefaultCards();
        commons = DefaultCommons();
        // No card has the id 999, so every start also passes over a default list with an unknown
        // entry.
        scenes = {{.SceneId = 1, .MainId = Camp, .DefaultList = {Bush, Stone, 999}},
                  {.SceneId = 2, .MainId = Marsh, .DefaultList = {Pond}}};
        // Each search offers a single item, so whatever is drawn, it can only be Stone from the
        // first and Berry from the second. The second is keyed by the id of the Bush card.
        searches = {
            {.SearchId = 1,
             .EachProgress = 40,
             .SearchParam = {100},
             .SearchItemList = {{.SearchId = 1, .ItemId = Stone, .IncreaseParam = {1, 2}, .Weight = 10}}},
            {.SearchId = Bush,
             .EachProgress = 50,
             .SearchParam = {100},
             .SearchItemList = {{.SearchId = Bush, .ItemId = Berry, .IncreaseParam = {1, 2}, .Weight = 10}}}};
        attributes = DefaultAttributes();
        // Keyed by Fire, the burning form, not by the unlit Campfire. Its 60 degrees lie below
        // Fire's limit of 100, so the recipe is within the fire's reach.
        recipes = {
            {.CardId = Fire, .Temperature = 60, .SpendTime = 30, .OriId = Meat, .TargetId = CookedMeat}};
    }

    // Resets once more, so that tests with another fixture in the same process do not inherit this
    // world.
    void TearDown() override {
        ResetToStartState();
        // With an error code remove_all does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(TipsDir(), ignored);
    }

    // Writes the tables and starts a new game: scenes, player, hand.
    void Start() {
        // The tables go first, as the three set-ups below work from their rows.
        LoadTables();
        SceneLogic::OnInit();
        PlayerLogic::OnInit();
        StoreLogic::OnInit();
        // Drops tips shown while starting, so a test sees just its own. The unlockChecks and
        // guideChecks lists are not cleared here.
        windows->tips.clear();
    }

    // Can also be called alone in the middle of a test, after changing rows; the logic that uses
    // them then needs its OnInit again.
    void LoadTables() {
        // Old tables are dropped first, so a row taken out of a list is really gone after loading.
        StaticData::OnDestroy();
        LoadBytes(StaticData::CardMgr(), TableBytes<CardRow>(cards));
        std::vector<CommonRow> commonRows;
        for (const auto& [type, value] : commons) commonRows.push_back({type, value});
        LoadBytes(StaticData::CommonMgr(), TableBytes<CommonRow>(commonRows));
        LoadBytes(StaticData::SceneMgr(), TableBytes<SceneRow>(scenes));
        LoadBytes(StaticData::SearchMgr(), TableBytes<SearchRow>(searches));
        LoadBytes(StaticData::AttributeMgr(), TableBytes<AttributeRow>(attributes));
        LoadBytes(StaticData::CookingMgr(), TableBytes<CookingRow>(recipes));
    }

    // One folder per test process: CTest runs the cases in parallel.
    static std::filesystem::path TipsDir() {
        // The process id stays the same throughout a run, so LoadTips and TearDown arrive at the
        // same folder.
        return std::filesystem::temp_directory_path() / ("ew_world_tips_" + std::to_string(::getpid()));
    }

    // The tips the world shows, in short test wording.
    static void LoadTips() {
        const auto dir = TipsDir();
        std::filesystem::create_directories(dir);
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the loader below reads it. {#0} marks where the first argument goes.
        std::ofstream(dir / "systemtips.txt") << "Card_Attribute={#0}%\nCooking_NoFire={#0} burnt out\n"
                                                 "Duration_Less={#0} broke\nFreshness_Less={#0} spoiled\n"
                                                 "Time_Hour= {#0} h\nTime_Second= {#0} min\n";
        // Both stores are emptied before refilling, and the text loader is pointed at the folder
        // before the tips are loaded.
        TextLoader::OnDestroy();
        TextLoader::InitTextLoader(dir.string() + "/");
        SystemTips::UnLoadSysTips();
        SystemTips::LoadTips();
    }

    // Needs a current scene, so call it after Start. It looks the scene up each time; a reference
    // kept across SwitchScene would still mean the old one.
    static SceneData& Scene() { return *SceneLogic::CurSceneData(); }

    std::shared_ptr<RecordingWindows> windows;
    int64_t now = 1'000'000;
    std::vector<int32_t> unlockChecks;
    std::vector<int32_t> guideChecks;
    // This list and those below are the source for LoadTables; changing them does not touch tables
    // already loaded.
    std::vector<CardRow> cards;
    std::map<CommonType, float> commons;
    std::vector<SceneRow> scenes;
    std::vector<SearchRow> searches;
    std::vector<AttributeRow> attributes;
    std::vector<CookingRow> recipes;
};
