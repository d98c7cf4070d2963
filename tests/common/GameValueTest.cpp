/*
 * Checks the local epoch against several time zones, and the enumerations against the numbers and
 * names that tables and saves use. The zone tests change the TZ variable of the whole process and
 * put it back after each case. The enumeration tests pass a value only to carry its type, so one
 * generic check serves them all.
 */
#include "common/GameValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <type_traits>
#include <utility>

#include "common/GameEnums.h"

namespace {

// Formats milliseconds after the Unix epoch as a calendar reading, without any zone applied.
std::string Reading(int64_t ms) {
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    // Read as UTC, so the result shows just the offset contained in the value and not the
    // machine's own zone.
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

// Runs `f` with the process's zone set to `tz`, then puts the old zone back.
template <typename F>
void InZone(const char* tz, F&& f) {
    const char* old = std::getenv("TZ");
    // The copy is needed because setenv may invalidate the pointer from getenv. The pointer itself
    // serves later only to tell an unset variable from an empty one.
    std::string saved = old ? old : "";
    setenv("TZ", tz, 1);
    f();
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // Makes the C library take up the restored zone at once, so that later tests do not run in the
    // one set here.
    tzset();
}

}  // namespace

TEST(GameValue, TheLocalEpochUsesTheZonesStandardOffset) {
    // Eight hours are 28800 seconds, and that many after the epoch reads as 08:00 on the first
    // day.
    EXPECT_EQ(Reading(GameValue::LocalEpochMs(8 * 3600)), "1970-01-01 08:00:00");
    struct Case {
        const char* tz;
        // Seconds east of UTC. POSIX zone strings count the other way, so "CST-8" means +28800 and
        // "IST-5:30" means 18000 + 1800 = 19800.
        int64_t offset;
    };
    // Zones with daylight saving count their standard offset, whatever the date.
    const Case cases[] = {{"CST-8", 8 * 3600},
                          {"UTC0", 0},
                          {"EST5EDT,M3.2.0,M11.1.0", -5 * 3600},
                          {"CET-1CEST,M3.5.0,M10.5.0/3", 3600},
                          {"IST-5:30", 5 * 3600 + 1800}};
    for (const Case& c : cases)
        InZone(c.tz, [&] { EXPECT_EQ(GameValue::StandardUtcOffsetSeconds(), c.offset) << c.tz; });
    EXPECT_EQ(GameValue::UNIX_START_TIME(), GameValue::UNIX_START_TIME());  // fixed once read
}

TEST(GameEnums, ValuesReadFromTablesKeepWhatTheirWidthHolds) {
    // This type is four bytes wide, so 1003 survives, where a byte would cut it to 235.
    EXPECT_EQ(EnumFromInt<ActType>(1003), ActType::Loot);
    EXPECT_EQ(EnumFromInt<CardType>(0x107), CardType::Normal);  // low byte 7
    EXPECT_EQ(EnumFromInt<TagType>(-254), TagType::Ground);     // 0xFFFFFF02
    EXPECT_EQ(EnumFromInt<AttributeType>(999), AttributeType::SpendTime);
    // 356 does not fit a byte and wraps to 100.
    EXPECT_EQ(EnumName(EnumFromInt<ComAttributeType>(100 + 256)), "CombustionStatus");
    // A value without an entry is still converted; its name is empty and nothing is thrown.
    EXPECT_EQ(EnumName(EnumFromInt<MaterialType>(1)), "");  // there is no material kind 1
    EXPECT_EQ(EnumValue(MaterialType::Tool) - 2, 1);        // views pick their style by value - 2
    // The fallback prints the stored number when there is no name.
    EXPECT_EQ(EnumNameOrNumber(EnumFromInt<CardType>(200)), "200");
}

TEST(GameEnums, EveryNameLeadsBackToItsValue) {
    // Going both ways also catches duplicates: two entries with the same value could not both get
    // their own name back.
    auto check = []<typename E>(E) {
        for (const auto& entry : EnumTraits<E>::Entries) {
            EXPECT_EQ(EnumFromName<E>(entry.name), entry.value) << EnumTraits<E>::Name << "." << entry.name;
            EXPECT_EQ(EnumName(entry.value), entry.name);
        }
    };
    // Each enumeration is listed by hand, so a new one is checked only once it is added here.
    check(SceneType{});
    check(IconType{});
    check(CardType{});
    check(TagType{});
    check(WaterType{});
    check(ComAttributeType{});
    check(AttributeType{});
    check(SearchType{});
    check(CommonType{});
    check(ActType{});
    check(BluePrintType{});
    check(MaterialType{});
    check(BluePrintStudyProgress{});
    check(ShowAttributeType{});
    check(DailySignType{});
    check(BearingType{});
    check(TimeSearchType{});
    check(GameLayer{});
    EXPECT_FALSE(EnumFromName<CardType>("cantainer").has_value());  // names are case-sensitive
}

TEST(GameEnums, EachEnumerationKeepsTheWidthTheFilesStoreItIn) {
    // Tables and saves hold these values; a change of width or sign would misread them.
    auto width = []<typename E>(E) {
        using U = std::underlying_type_t<E>;
        return std::pair{sizeof(U), std::is_signed_v<U>};
    };
    // Size in bytes, then whether the type is signed.
    const std::pair<size_t, bool> byte{1, false}, int32{4, true};
    EXPECT_EQ(width(SceneType{}), byte);
    EXPECT_EQ(width(IconType{}), byte);
    EXPECT_EQ(width(CardType{}), byte);
    EXPECT_EQ(width(TagType{}), byte);
    EXPECT_EQ(width(WaterType{}), int32);
    EXPECT_EQ(width(ComAttributeType{}), byte);
    EXPECT_EQ(width(AttributeType{}), int32);
    EXPECT_EQ(width(SearchType{}), byte);
    EXPECT_EQ(width(CommonType{}), byte);
    EXPECT_EQ(width(ActType{}), int32);
    EXPECT_EQ(width(BluePrintType{}), byte);
    EXPECT_EQ(width(MaterialType{}), byte);
    EXPECT_EQ(width(BluePrintStudyProgress{}), byte);
    EXPECT_EQ(width(ShowAttributeType{}), byte);
    EXPECT_EQ(width(DailySignType{}), byte);
    EXPECT_EQ(width(BearingType{}), byte);
    EXPECT_EQ(width(TimeSearchType{}), int32);
    EXPECT_EQ(width(GameLayer{}), int32);
}
