#pragma once

#include <string>
#include <string_view>

// Names of the files and bundles the game loads.
class AssetBundleDir {
public:
    // Folders under the bundle resource path.
    static constexpr std::string_view BUNDLE_PATH_UI = "UIs/";
    static constexpr std::string_view BUNDLE_PATH_SHADER = "Shaders/";
    static constexpr std::string_view BUNDLE_PATH_FONT = "Fonts/";
    static constexpr std::string_view BUNDLE_PATH_STATIC_DATA = "StaticData/";
    static constexpr std::string_view BUNDLE_PATH_CONFIG = "Config/";
    static constexpr std::string_view LANGUAGE_CN = "CN/";
    static constexpr std::string_view LANGUAGE_EN = "EN/";

    // The manual save and the sunrise save, in the writable folder.
    static const std::string& GAMING_DATA_CACHA();
    static const std::string& GAMING_DATA_DAYCACHA();

    // The table files, each "<name>.bytes" in the static-data folder.
    static constexpr std::string_view TABLE_SCENE_ASSET = "scene";
    static constexpr std::string_view TABLE_SEARCH_ASSET = "search";
    static constexpr std::string_view TABLE_CARD_ASSET = "card";
    static constexpr std::string_view TABLE_REST_ASSET = "rest";
    static constexpr std::string_view TABLE_COMMON_ASSET = "common";
    static constexpr std::string_view TABLE_ATTRIBUTE_ASSET = "attribute";
    static constexpr std::string_view TABLE_ACT_ASSET = "act";
    static constexpr std::string_view TABLE_BLUEPRINT_ASSET = "blueprint";
    static constexpr std::string_view TABLE_COOKING_ASSRT = "stove";
    static constexpr std::string_view TABLE_TIMESEARCH_ASSET = "timesearch";
    static constexpr std::string_view TABLE_GUIDE_ASSET = "quest";
};
