/*
 * Holds the single instance of each table manager and runs loading, dropping and checking over all
 * of them through one list. Tables() pairs each manager with its file name, and the loops below
 * take their order from it. WhyNoWorld reads the state that loading left in the managers, so it is
 * meaningful only after a load has finished.
 */
#include "data/StaticData.h"

#include <algorithm>

#include "loader/AssetBundleDir.h"
#include "loader/TextLoader.h"

// Function-local statics: made on first use, kept until the process ends.
SceneDataMgr& StaticData::SceneMgr() {
    static SceneDataMgr mgr;
    return mgr;
}

SearchDataMgr& StaticData::SearchMgr() {
    static SearchDataMgr mgr;
    return mgr;
}

CardDataMgr& StaticData::CardMgr() {
    static CardDataMgr mgr;
    return mgr;
}

RestDataMgr& StaticData::RestMgr() {
    static RestDataMgr mgr;
    return mgr;
}

CommonDataMgr& StaticData::CommonMgr() {
    static CommonDataMgr mgr;
    return mgr;
}

AttributeDataMgr& StaticData::AttributeMgr() {
    static AttributeDataMgr mgr;
    return mgr;
}

ActDataMgr& StaticData::ActMgr() {
    static ActDataMgr mgr;
    return mgr;
}

BluePrintDataMgr& StaticData::BluePrintMgr() {
    static BluePrintDataMgr mgr;
    return mgr;
}

CookingDataMgr& StaticData::CookingMgr() {
    static CookingDataMgr mgr;
    return mgr;
}

TimeSearchDataMgr& StaticData::TimeSearchMgr() {
    static TimeSearchDataMgr mgr;
    return mgr;
}

GuideDataMgr& StaticData::GuideMgr() {
    static GuideDataMgr mgr;
    return mgr;
}

// Building the list also creates any manager not made yet. Keep the entries and kTableCount in
// step: too many do not compile, but too few would leave null mgr pointers at the end, which the
// loops dereference.
std::array<StaticData::Table, StaticData::kTableCount> StaticData::Tables() {
    using D = AssetBundleDir;
    return {{
        {D::TABLE_SCENE_ASSET, &SceneMgr()},
        {D::TABLE_SEARCH_ASSET, &SearchMgr()},
        {D::TABLE_CARD_ASSET, &CardMgr()},
        {D::TABLE_REST_ASSET, &RestMgr()},
        {D::TABLE_COMMON_ASSET, &CommonMgr()},
        {D::TABLE_ATTRIBUTE_ASSET, &AttributeMgr()},
        {D::TABLE_ACT_ASSET, &ActMgr()},
        {D::TABLE_BLUEPRINT_ASSET, &BluePrintMgr()},
        {D::TABLE_COOKING_ASSRT, &CookingMgr()},
        {D::TABLE_TIMESEARCH_ASSET, &TimeSearchMgr()},
        {D::TABLE_GUIDE_ASSET, &GuideMgr()},
    }};
}

void StaticData::LoadStaticData() {
    for (const Table& table : Tables()) table.mgr->Load(std::string(table.fileName));
}

// The array returned by Tables() lives in the coroutine frame for the whole loop, so table stays
// valid across each suspension.
Routine StaticData::LoadStaticDataSync() {
    for (const Table& table : Tables()) co_await table.mgr->LoadSync(std::string(table.fileName));
}

void StaticData::OnDestroy() {
    for (const Table& table : Tables()) table.mgr->Destroy();
}

std::vector<StaticData::TableProblem> StaticData::WhyNoWorld() {
    using D = AssetBundleDir;
    const std::pair<std::string_view, StaticDataMgrBase*> needed[] = {
        {D::TABLE_CARD_ASSET, &CardMgr()},
        {D::TABLE_SCENE_ASSET, &SceneMgr()},
        {D::TABLE_ACT_ASSET, &ActMgr()},
    };
    std::vector<TableProblem> problems;
    // Managers already reported for having no rows, so that the second pass does not list the same
    // file twice.
    std::vector<const StaticDataMgrBase*> named;
    for (const auto& [name, mgr] : needed) {
        auto why = mgr->WhyNoRows();
        if (!why) continue;
        const std::string file = std::string(name) + "." + mgr->m_Extension;
        problems.push_back({file, TextLoader::BundlePath() + file, *why});
        named.push_back(mgr);
    }
    // Any other table that is not whole keeps the game from starting too, named with what is
    // wrong with it.
    for (const Table& table : Tables()) {
        // A needed table that has rows but is damaged was not put in named, so it is still
        // reported here. If the card table has no rows and the guide table is damaged, the result
        // is card first, then guide, one entry each.
        if (!table.mgr->Damage() || std::find(named.begin(), named.end(), table.mgr) != named.end()) continue;
        const std::string file = std::string(table.fileName) + "." + table.mgr->m_Extension;
        problems.push_back({file, TextLoader::BundlePath() + file, *table.mgr->Damage()});
    }
    return problems;
}
