// The tables the build compiles from the content sources load cleanly through the game's readers.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/Log.h"
#include "data/StaticData.h"
#include "loader/TextLoader.h"
#include "support/StartState.h"

using ShippedTables = StartStateTest;

// Runs on real compiled content and skips itself where card.bytes has not been built, so a
// checkout without content does not fail.
TEST_F(ShippedTables, LoadWithoutAnyComplaintAndHoldTheFixedCards) {
    const std::string dir = std::string(EW_ASSETS_DIR) + "/Res_Android/StaticData/";
    if (!std::filesystem::exists(dir + "card.bytes")) GTEST_SKIP() << "no compiled content in " << dir;

    TextLoader::InitTextLoader(dir);
    // Capturing has to start before the load, or complaints made while reading would be missed.
    LogCapture log;
    StaticData::LoadStaticData();
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
    for (const StaticData::Table& table : StaticData::Tables())
        EXPECT_GT(table.mgr->RowCount(), 0u) << table.fileName;

    // Cards the rules name by id.
    for (int32_t id : {350, 427, 366}) EXPECT_NE(StaticData::CardMgr().GetCardInfo(id), nullptr) << id;
    const std::pair<int32_t, CardType> typed[] = {{411, CardType::Airdrop}, {415, CardType::Guide}};
    for (auto [id, type] : typed) {
        const CardInfo* card = StaticData::CardMgr().GetCardInfo(id);
        // Stops the test on a missing card, because the next line dereferences it.
        ASSERT_NE(card, nullptr) << id;
        EXPECT_EQ(card->Type, type) << id;
    }
    // The common table stores its values as floats, so the scene id is cast back to an integer
    // before the lookup.
    const auto start = static_cast<int32_t>(StaticData::CommonMgr().GetCommonValue(CommonType::DefaultScene));
    EXPECT_TRUE(StaticData::SceneMgr().GetSceneName(start).has_value());
    EXPECT_NE(StaticData::RestMgr().GetRestInfo(3), nullptr);
    EXPECT_NE(StaticData::TimeSearchMgr().GetTimeSearchInfo(TimeSearchType::TimeSearch), nullptr);
}
