#pragma once

#include <string_view>

// Names of the files and bundles the game loads.
class AssetBundleDir {
public:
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
