/*
 * Checks that all table managers can be emptied and filled again with the same result as a single
 * load, and that the registry lists them in a fixed order. The samples go straight from memory to
 * each manager, so no files are involved. Managers keep the first of two equal rows and log the
 * second, so rows surviving a destroy would show up in the log.
 */
#include <gtest/gtest.h>

#include "common/Log.h"
#include "data/SampleTables.h"
#include "data/StaticData.h"
#include "support/StartState.h"

using TableReload = StartStateTest;

TEST_F(TableReload, DestroyThenLoadGivesTheStateOfOneLoad) {
    auto loadAll = [] {
        for (const StaticData::Table& table : StaticData::Tables())
            LoadBytes(*table.mgr, SampleTableBytes(table.fileName));
    };
    loadAll();
    std::vector<size_t> once;
    for (const StaticData::Table& table : StaticData::Tables()) once.push_back(table.mgr->RowCount());

    // Created after the first load, so it holds only what the destroy and the second load report.
    LogCapture log;
    StaticData::OnDestroy();
    for (const StaticData::Table& table : StaticData::Tables())
        EXPECT_EQ(table.mgr->RowCount(), 0u) << table.fileName;
    loadAll();
    EXPECT_TRUE(log.Lines().empty());  // no duplicate left over from the first load
    size_t i = 0;
    // EXPECT_EQ evaluates its arguments once, so i++ moves on by one entry per table.
    for (const StaticData::Table& table : StaticData::Tables())
        EXPECT_EQ(table.mgr->RowCount(), once[i++]) << table.fileName;

    // The derived stores are rebuilt, not added to.
    EXPECT_EQ(StaticData::GuideMgr().GetSceneList(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(StaticData::BluePrintMgr().BluePrintList().size(), 2u);
    EXPECT_EQ(StaticData::AttributeMgr().AllAttributes().size(), 2u);
    ASSERT_NE(StaticData::ActMgr().GetActList(100), nullptr);
    EXPECT_EQ(StaticData::ActMgr().GetActList(100)->size(), 2u);
    // "Rest" is written after "Explore" yet comes out in front, so this list does not keep the
    // file's order.
    EXPECT_EQ(StaticData::ActMgr().GetActList(100)->front()->StrName, "Rest");
    EXPECT_EQ(StaticData::TimeSearchMgr().TimeSearchList().size(), 1u);
    // Of the two sample rests only the first is marked as a default.
    EXPECT_EQ(StaticData::RestMgr().GetDefaultList().size(), 1u);
}

TEST_F(TableReload, RegistryHoldsTheTablesInLoadOrder) {
    std::vector<std::string_view> names;
    for (const StaticData::Table& table : StaticData::Tables()) names.push_back(table.fileName);
    EXPECT_EQ(names, (std::vector<std::string_view>{"scene", "search", "card", "rest", "common", "attribute",
                                                    "act", "blueprint", "stove", "timesearch", "quest"}));
    // Position 2 is "card" in the list above; the entry must point at the very object the accessor
    // returns.
    EXPECT_EQ(StaticData::Tables()[2].mgr, &StaticData::CardMgr());
    EXPECT_EQ(&StaticData::CardMgr(), &StaticData::CardMgr());  // made once, kept
}
