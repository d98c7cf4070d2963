#pragma once

#include <cstdint>
#include <string_view>

// A colour with components stored as fractions of 1.
struct GameColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr GameColor FromBytes(int red, int green, int blue) {
        return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                static_cast<float>(blue) / 255.0f, 1.0f};
    }
    bool operator==(const GameColor&) const = default;
};

// Fixed constants of the game; tunable ones live in the common-value table.
struct GameValue {
    static constexpr int32_t EACH_TIME = 15;  // minutes in one time unit
    static constexpr int32_t YEAR_TO_MONTH = 12;
    static constexpr int32_t ATTRIBUTE_BLOOD = 1;
    static constexpr int32_t ATTRIBUTE_TIME = 999;
    static constexpr int32_t CARD_TORCH_ID = 350;
    static constexpr int32_t CARD_SMALLTORCH_ID = 427;
    static constexpr int32_t CARD_AIRDROP_ID = 411;
    static constexpr int32_t CARD_GUIDE_ID = 415;
    static constexpr int32_t CARD_DISTILLER_ID = 366;

    static constexpr std::string_view STATIC_DATA_SYSTEM_TIPS = "systemtips";
    static constexpr std::string_view SCENE_CARD_NAME = "sceneCard";
    static constexpr std::string_view Airdrop_BTN_NAME = "AirdropIcon";
    static constexpr std::string_view NORMAL_CARD_NAME = "NormalCardCom";
    static constexpr std::string_view STOVE_BEARING_SIGN = "StoreKgTipsCom";
    static constexpr std::string_view COOKING_WORK_SIGN = "workSignCom";
    static constexpr std::string_view COOKING_CAP_SIGN = "storeSignCom";
    static constexpr std::string_view GUIDE_TIPS_SIGN = "TipsCom";

    static constexpr GameColor COLOR_BLUEPRINT_ATTRIBUTE = GameColor::FromBytes(185, 240, 53);
    static constexpr GameColor COLOR_BLUEPRINT_NUM = GameColor::FromBytes(89, 122, 9);
    static constexpr GameColor COLOR_BLUEPRINT_LESS = GameColor::FromBytes(255, 0, 0);

    // The local wall-clock reading of the Unix epoch, as milliseconds after the Unix epoch:
    // the device's standard (daylight-saving free) offset from UTC. Fixed at first use.
    static int64_t UNIX_START_TIME();
    // The same reading for a zone whose standard time is `standardOffsetSeconds` east of UTC.
    static constexpr int64_t LocalEpochMs(int64_t standardOffsetSeconds) {
        return standardOffsetSeconds * 1000;
    }
    // Seconds east of UTC of the zone's standard time; exposed for tests of other zones.
    static int64_t StandardUtcOffsetSeconds();
};
