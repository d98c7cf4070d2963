/*
 * Gives the game's numbered kinds fixed types and lets generic code turn them into names and back.
 * Each enumeration fixes its storage width, then a macro builds a table of name and value pairs
 * for it in EnumTraits. EnumName and EnumFromName search that table in opposite directions, and
 * EnumNameOrNumber falls back to digits when the search finds nothing. EnumFromInt and EnumValue
 * convert plain numbers without looking at the table, so a number that matches no enumerator
 * passes through them unnoticed.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// The game's shared vocabulary. Every number here is stored in the table files and the save
// file, so no value may ever be renumbered.

enum class SceneType : uint8_t { None = 0, MainScene = 1, SubScene = 2, Max = 3 };

enum class IconType : uint8_t { None = 0, Scene = 1, Item = 2, Ad = 3, Max = 4 };

// The values run without gaps from 0 to 14, and Max is one past the last kind. Max is a bound and
// not a kind of card, yet it has a name entry like the others.
enum class CardType : uint8_t {
    None = 0,
    Scene = 1,
    RoadSign = 2,
    CanSearch = 3,
    Cantainer = 4,
    CookingRange = 5,
    Tool = 6,
    Normal = 7,
    LiquidCantainer = 8,
    Burner = 9,
    Monster = 10,
    Airdrop = 11,
    ForceWindow = 12,
    Precious = 13,
    Guide = 14,
    Max = 15,
};

enum class TagType : uint8_t {
    None = 0,
    Scene = 1,
    Ground = 2,
    Hand = 3,
    Container = 4,
    Cooking = 5,
    Max = 6
};

// Stored in 32 bits, unlike most neighbours here, so EnumFromInt keeps the full number for this
// type instead of its low byte.
enum class WaterType : int32_t { None = 0, Water = 1, Sea = 2, Dirty = 3, Oil = 4, Max = 5 };

// Values come in three runs, 1 to 7, 50 to 54 and 100 to 109, and there is no Max. Looping over
// the numbers would therefore meet values without a name, such as 8 or 60; walk
// EnumTraits<ComAttributeType>::Entries instead. The width is one byte, so a new value cannot
// exceed 255.
enum class ComAttributeType : uint8_t {
    None = 0,
    ContainingWater = 1,
    DefaultWater = 2,
    Evaporation = 3,
    WaterCapacity = 4,
    SuppleWater = 5,
    Freshness = 6,
    FreshConsumption = 7,
    Bearing = 50,
    ToolPower = 51,
    Hunting = 52,
    HuntingDifficult = 53,
    Attack = 54,
    CombustionStatus = 100,
    FuelValue = 101,
    FuelCapacity = 102,
    FuelConsumption = 103,
    ProcessField = 104,
    TemperatureLimit = 105,
    Brightness = 106,
    NoWaterChange = 107,
    NoFireChange = 108,
    Warmth = 109,
};

// SpendTime stands apart at 999, with 7 to 998 unused, which is why a byte would be too narrow.
// Names shared with ComAttributeType do not share numbers: Warmth is 6 here and 109 there, so
// never convert between the two by value.
enum class AttributeType : int32_t {
    None = 0,
    Blood = 1,
    Food = 2,
    Water = 3,
    Energy = 4,
    Strength = 5,
    Warmth = 6,
    SpendTime = 999,
    Max = 1000,
};

// Has no Max, so a range check must name SceneLimit, the highest value, and needs changing if a
// kind is added after it.
enum class SearchType : uint8_t { None = 0, MaxLimit = 1, EachDay = 2, Decline = 3, SceneLimit = 4 };

// WaterWeight to OilWeight (11 to 14) follow the order of WaterType's Water to Oil (1 to 4), each
// ten higher. SuppleWater is 20 here but 5 in ComAttributeType; the scoped enumerations keep the
// compiler from mixing them up, but a raw number carries no such protection.
enum class CommonType : uint8_t {
    None = 0,
    SearchMax = 1,
    DrinkMax = 2,
    NormalBearing = 3,
    RedBearing = 4,
    OverWeight = 5,
    WeightMax = 6,
    YearSpeed = 7,
    RedSpeed = 8,
    HandNum = 9,
    EachDrink = 10,
    WaterWeight = 11,
    SeaWeight = 12,
    DirtyWaterWeight = 13,
    OilWeight = 14,
    StoveUse = 15,
    FuelTemperature = 16,
    WaterEvaportaion = 17,
    MudPitAddWater = 18,
    MudPitStop = 19,
    SuppleWater = 20,
    BrightMax = 21,
    Sunrise = 22,
    BrightSunrise = 23,
    Sunset = 24,
    BrightSunset = 25,
    DefaultScene = 26,
    Revive = 27,
    DoubleDaily = 28,
    AirdropLeft = 29,
    AirdropRight = 30,
    CutScene = 31,
    WarmthNight = 32,
    WarmthDay = 33,
    Max = 34,
};

// Two runs of numbers, 0 to 19 and 1001 to 1015, with nothing between them; the second needs more
// than a byte. Max is therefore a bound but not a count: an array indexed by the value would need
// 1016 places for 35 actions, None included.
enum class ActType : int32_t {
    None = 0,
    Goto = 1,
    Search = 2,
    LootSelf = 3,
    ConsumeSelf = 4,
    Drink = 5,
    Work = 6,
    Unload = 7,
    UnloadAll = 8,
    LootPick = 9,
    Eat = 10,
    Quench = 11,
    TakeAll = 12,
    LootWater = 13,
    Rest = 14,
    End = 15,
    SearchFind = 16,
    SearchFindAdd = 17,
    InHand = 18,
    Fight = 19,
    Load_liquid = 1001,
    unload_liquid = 1002,
    Loot = 1003,
    Reduce_durability = 1004,
    Hunt = 1005,
    Change = 1006,
    LootWater2 = 1007,
    Fuelling = 1008,
    IgniteSelf = 1009,
    Ignite = 1010,
    Fill = 1011,
    UnloadChange = 1012,
    ConsumeSelf2 = 1013,
    DoubleLootWater2 = 1014,
    DoubleLoot = 1015,
    Max = 1016,
};

// Tool is 3 both here and in MaterialType, but Material is 6 here and 2 there, so the two sets of
// numbers are not interchangeable.
enum class BluePrintType : uint8_t {
    None = 0,
    Survive = 1,
    Settlement = 2,
    Tool = 3,
    PotteryMaking = 4,
    Cooking = 5,
    Material = 6,
    Max = 7,
};

// There is no value 1: material views pick their style by value minus 2.
enum class MaterialType : uint8_t { None = 0, Material = 2, Tool = 3, Max = 4 };

// The numbers are not a ranking of progress: PauseStudy is 5, above CanMake and Making, so a test
// such as "at least CanMake" would also accept a paused study. Zero is Lock, which makes a
// zero-initialised value a locked one.
enum class BluePrintStudyProgress : uint8_t {
    Lock = 0,
    CanStudy = 1,
    Studying = 2,
    CanMake = 3,
    Making = 4,
    PauseStudy = 5,
    Max = 6,
};

enum class ShowAttributeType : uint8_t {
    None = 0,
    Freshness = 1,
    Duration = 2,
    SpecifyProduct = 3,
    FuelValue = 4,
    Water = 5,
    Temperature = 6,
    Max = 7,
};

// There is no None: zero is Daily, so a value that was only zero-initialised cannot be told from a
// deliberate Daily.
enum class DailySignType : uint8_t {
    Daily = 0,
    Night = 1,
    NightByFire = 2,
    Hole = 3,
    HoleByFire = 4,
    Max = 5
};

// Zero is Normal rather than an absent value, and the numbers rise from Normal through Yellow and
// Red to OverWeight.
enum class BearingType : uint8_t { Normal = 0, Yellow = 1, Red = 2, OverWeight = 3, Max = 4 };

enum class TimeSearchType : int32_t { None = 0, TimeSearch = 1, Max = 2 };

// These are layer numbers and not bit masks: UI is 5, where a mask for that layer alone would be 1
// << 5, or 32. GameFunc::SetLayer hands the number on unchanged.
enum class GameLayer : int32_t {
    Default = 0,
    TransparentFX = 1,
    IgnoreRaycast = 2,
    System0 = 3,
    Water = 4,
    UI = 5,
    System1 = 6,
    System2 = 7,
    Scene = 8,
    MapUI = 9,
    VUI = 10,
    HiddenVUI = 11,
};

// ---------------------------------------------------------------------------------------------
// Names of the enumeration values, for logs, the content compiler and the dump tool.

template <typename E>
struct EnumEntry {
    // Views the string literal made by the macro, which lives as long as the program, so a
    // returned name may be kept without copying.
    std::string_view name;
    E value;
};

// Declared without a body on purpose of the lookup: asking for the name of an enumeration that has
// no specialisation stops the build instead of yielding an empty table.
template <typename E>
struct EnumTraits;  // specialised below: static constexpr std::string_view Name; Entries

// Writes one specialisation, with the enumeration's own identifier as Name and the remaining
// arguments as the array. The static constexpr members are implicitly inline, so this header can
// be included in many source files without a separate definition.
#define EW_ENUM_TRAITS(E, ...)                                   \
    template <>                                                  \
    struct EnumTraits<E> {                                       \
        static constexpr std::string_view Name = #E;             \
        static constexpr EnumEntry<E> Entries[] = {__VA_ARGS__}; \
    };

// Spells the name from the enumerator itself: EW_E(CardType, Tool) becomes the pair "Tool" and
// CardType::Tool, so text and value cannot drift apart. Renaming an enumerator therefore also
// changes the text that EnumFromName accepts.
#define EW_E(E, N) \
    EnumEntry<E> { \
#N, E::N   \
    }

// The tables are kept by hand beside the enumerations. A new enumerator missing from its list
// still compiles, but EnumName then returns an empty view and EnumFromName does not know it. Both
// macros are undefined after the last table, so further tables belong above that point.
EW_ENUM_TRAITS(SceneType, EW_E(SceneType, None), EW_E(SceneType, MainScene), EW_E(SceneType, SubScene),
               EW_E(SceneType, Max))
EW_ENUM_TRAITS(IconType, EW_E(IconType, None), EW_E(IconType, Scene), EW_E(IconType, Item),
               EW_E(IconType, Ad), EW_E(IconType, Max))
EW_ENUM_TRAITS(CardType, EW_E(CardType, None), EW_E(CardType, Scene), EW_E(CardType, RoadSign),
               EW_E(CardType, CanSearch), EW_E(CardType, Cantainer), EW_E(CardType, CookingRange),
               EW_E(CardType, Tool), EW_E(CardType, Normal), EW_E(CardType, LiquidCantainer),
               EW_E(CardType, Burner), EW_E(CardType, Monster), EW_E(CardType, Airdrop),
               EW_E(CardType, ForceWindow), EW_E(CardType, Precious), EW_E(CardType, Guide),
               EW_E(CardType, Max))
EW_ENUM_TRAITS(TagType, EW_E(TagType, None), EW_E(TagType, Scene), EW_E(TagType, Ground), EW_E(TagType, Hand),
               EW_E(TagType, Container), EW_E(TagType, Cooking), EW_E(TagType, Max))
EW_ENUM_TRAITS(WaterType, EW_E(WaterType, None), EW_E(WaterType, Water), EW_E(WaterType, Sea),
               EW_E(WaterType, Dirty), EW_E(WaterType, Oil), EW_E(WaterType, Max))
EW_ENUM_TRAITS(ComAttributeType, EW_E(ComAttributeType, None), EW_E(ComAttributeType, ContainingWater),
               EW_E(ComAttributeType, DefaultWater), EW_E(ComAttributeType, Evaporation),
               EW_E(ComAttributeType, WaterCapacity), EW_E(ComAttributeType, SuppleWater),
               EW_E(ComAttributeType, Freshness), EW_E(ComAttributeType, FreshConsumption),
               EW_E(ComAttributeType, Bearing), EW_E(ComAttributeType, ToolPower),
               EW_E(ComAttributeType, Hunting), EW_E(ComAttributeType, HuntingDifficult),
               EW_E(ComAttributeType, Attack), EW_E(ComAttributeType, CombustionStatus),
               EW_E(ComAttributeType, FuelValue), EW_E(ComAttributeType, FuelCapacity),
               EW_E(ComAttributeType, FuelConsumption), EW_E(ComAttributeType, ProcessField),
               EW_E(ComAttributeType, TemperatureLimit), EW_E(ComAttributeType, Brightness),
               EW_E(ComAttributeType, NoWaterChange), EW_E(ComAttributeType, NoFireChange),
               EW_E(ComAttributeType, Warmth))
EW_ENUM_TRAITS(AttributeType, EW_E(AttributeType, None), EW_E(AttributeType, Blood),
               EW_E(AttributeType, Food), EW_E(AttributeType, Water), EW_E(AttributeType, Energy),
               EW_E(AttributeType, Strength), EW_E(AttributeType, Warmth), EW_E(AttributeType, SpendTime),
               EW_E(AttributeType, Max))
EW_ENUM_TRAITS(SearchType, EW_E(SearchType, None), EW_E(SearchType, MaxLimit), EW_E(SearchType, EachDay),
               EW_E(SearchType, Decline), EW_E(SearchType, SceneLimit))
EW_ENUM_TRAITS(CommonType, EW_E(CommonType, None), EW_E(CommonType, SearchMax), EW_E(CommonType, DrinkMax),
               EW_E(CommonType, NormalBearing), EW_E(CommonType, RedBearing), EW_E(CommonType, OverWeight),
               EW_E(CommonType, WeightMax), EW_E(CommonType, YearSpeed), EW_E(CommonType, RedSpeed),
               EW_E(CommonType, HandNum), EW_E(CommonType, EachDrink), EW_E(CommonType, WaterWeight),
               EW_E(CommonType, SeaWeight), EW_E(CommonType, DirtyWaterWeight), EW_E(CommonType, OilWeight),
               EW_E(CommonType, StoveUse), EW_E(CommonType, FuelTemperature),
               EW_E(CommonType, WaterEvaportaion), EW_E(CommonType, MudPitAddWater),
               EW_E(CommonType, MudPitStop), EW_E(CommonType, SuppleWater), EW_E(CommonType, BrightMax),
               EW_E(CommonType, Sunrise), EW_E(CommonType, BrightSunrise), EW_E(CommonType, Sunset),
               EW_E(CommonType, BrightSunset), EW_E(CommonType, DefaultScene), EW_E(CommonType, Revive),
               EW_E(CommonType, DoubleDaily), EW_E(CommonType, AirdropLeft), EW_E(CommonType, AirdropRight),
               EW_E(CommonType, CutScene), EW_E(CommonType, WarmthNight), EW_E(CommonType, WarmthDay),
               EW_E(CommonType, Max))
EW_ENUM_TRAITS(ActType, EW_E(ActType, None), EW_E(ActType, Goto), EW_E(ActType, Search),
               EW_E(ActType, LootSelf), EW_E(ActType, ConsumeSelf), EW_E(ActType, Drink), EW_E(ActType, Work),
               EW_E(ActType, Unload), EW_E(ActType, UnloadAll), EW_E(ActType, LootPick), EW_E(ActType, Eat),
               EW_E(ActType, Quench), EW_E(ActType, TakeAll), EW_E(ActType, LootWater), EW_E(ActType, Rest),
               EW_E(ActType, End), EW_E(ActType, SearchFind), EW_E(ActType, SearchFindAdd),
               EW_E(ActType, InHand), EW_E(ActType, Fight), EW_E(ActType, Load_liquid),
               EW_E(ActType, unload_liquid), EW_E(ActType, Loot), EW_E(ActType, Reduce_durability),
               EW_E(ActType, Hunt), EW_E(ActType, Change), EW_E(ActType, LootWater2), EW_E(ActType, Fuelling),
               EW_E(ActType, IgniteSelf), EW_E(ActType, Ignite), EW_E(ActType, Fill),
               EW_E(ActType, UnloadChange), EW_E(ActType, ConsumeSelf2), EW_E(ActType, DoubleLootWater2),
               EW_E(ActType, DoubleLoot), EW_E(ActType, Max))
EW_ENUM_TRAITS(BluePrintType, EW_E(BluePrintType, None), EW_E(BluePrintType, Survive),
               EW_E(BluePrintType, Settlement), EW_E(BluePrintType, Tool), EW_E(BluePrintType, PotteryMaking),
               EW_E(BluePrintType, Cooking), EW_E(BluePrintType, Material), EW_E(BluePrintType, Max))
EW_ENUM_TRAITS(MaterialType, EW_E(MaterialType, None), EW_E(MaterialType, Material), EW_E(MaterialType, Tool),
               EW_E(MaterialType, Max))
EW_ENUM_TRAITS(BluePrintStudyProgress, EW_E(BluePrintStudyProgress, Lock),
               EW_E(BluePrintStudyProgress, CanStudy), EW_E(BluePrintStudyProgress, Studying),
               EW_E(BluePrintStudyProgress, CanMake), EW_E(BluePrintStudyProgress, Making),
               EW_E(BluePrintStudyProgress, PauseStudy), EW_E(BluePrintStudyProgress, Max))
EW_ENUM_TRAITS(ShowAttributeType, EW_E(ShowAttributeType, None), EW_E(ShowAttributeType, Freshness),
               EW_E(ShowAttributeType, Duration), EW_E(ShowAttributeType, SpecifyProduct),
               EW_E(ShowAttributeType, FuelValue), EW_E(ShowAttributeType, Water),
               EW_E(ShowAttributeType, Temperature), EW_E(ShowAttributeType, Max))
EW_ENUM_TRAITS(DailySignType, EW_E(DailySignType, Daily), EW_E(DailySignType, Night),
               EW_E(DailySignType, NightByFire), EW_E(DailySignType, Hole), EW_E(DailySignType, HoleByFire),
               EW_E(DailySignType, Max))
EW_ENUM_TRAITS(BearingType, EW_E(BearingType, Normal), EW_E(BearingType, Yellow), EW_E(BearingType, Red),
               EW_E(BearingType, OverWeight), EW_E(BearingType, Max))
EW_ENUM_TRAITS(TimeSearchType, EW_E(TimeSearchType, None), EW_E(TimeSearchType, TimeSearch),
               EW_E(TimeSearchType, Max))
EW_ENUM_TRAITS(GameLayer, EW_E(GameLayer, Default), EW_E(GameLayer, TransparentFX),
               EW_E(GameLayer, IgnoreRaycast), EW_E(GameLayer, System0), EW_E(GameLayer, Water),
               EW_E(GameLayer, UI), EW_E(GameLayer, System1), EW_E(GameLayer, System2),
               EW_E(GameLayer, Scene), EW_E(GameLayer, MapUI), EW_E(GameLayer, VUI),
               EW_E(GameLayer, HiddenVUI))

#undef EW_E
#undef EW_ENUM_TRAITS

// The name of a value, or an empty view when the value has no name.
template <typename E>
constexpr std::string_view EnumName(E value) {
    // A linear search that can also run at compile time. Were two enumerators to share a value,
    // the one listed first would supply the name.
    for (const auto& entry : EnumTraits<E>::Entries)
        if (entry.value == value) return entry.name;
    return {};
}

// The name of a value, or its decimal digits when it has no name.
template <typename E>
std::string EnumNameOrNumber(E value) {
    std::string_view name = EnumName(value);
    if (!name.empty()) return std::string(name);
    // Widening to 64 bits gives one conversion for every underlying type used here: ActType 500
    // has no entry and becomes "500", while 1003 becomes "Loot".
    return std::to_string(static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value)));
}

// The match is exact, including case and underscores: for ActType, "Load_liquid" is found and
// "load_liquid" is not. "None" and "Max" are found like other names where the table lists them, so
// a caller that wants only real kinds must reject those itself. Unknown or empty text gives no
// value.
template <typename E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumTraits<E>::Entries)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// A 32-bit value read into an enumeration keeps what its width can hold (a byte-wide
// enumeration keeps the low byte).
template <typename E>
constexpr E EnumFromInt(int32_t value) {
    // Going through the underlying type gives the wrap: for CardType, 261 keeps 5 and becomes
    // CookingRange, and -1 becomes 255, which has no name. Nothing checks that the result is an
    // enumerator; EnumName returning an empty view is the way to find out.
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(value));
}

// The result has the enumeration's own width. For a byte-wide type that is uint8_t, which a stream
// prints as a character, so widen it before printing.
template <typename E>
constexpr auto EnumValue(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}
