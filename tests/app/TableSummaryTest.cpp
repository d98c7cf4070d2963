/*
 * Runs the table summary on the shipped content, on a folder that does not exist and on a copy
 * with two damaged tables. The verdict is the return code, 0 or 1; row counts are looked for in
 * one stream and complaints in the other.
 */
#include "app/TableSummary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/GameFunc.h"
#include "data/StaticData.h"
#include "data/tips/SystemTips.h"
#include "loader/TextLoader.h"
#include "support/StartState.h"

namespace {

using TableSummaryTest = StartStateTest;

}  // namespace

TEST_F(TableSummaryTest, PrintsEveryTableOfTheShippedContent) {
    GameOptions options;
    options.assetsDir = EW_ASSETS_DIR;
    std::ostringstream out, err;
    EXPECT_EQ(RunTableSummary(options, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    // The two spaces in front of the name matter: without them "search: " would also be found
    // inside "timesearch: ".
    for (const char* table : {"scene", "search", "card", "rest", "attribute", "common", "act", "blueprint",
                              "stove", "timesearch", "quest"}) {
        EXPECT_NE(out.str().find(std::string("  ") + table + ": "), std::string::npos) << table;
    }
    // The colon keeps counts such as "10 rows" from matching.
    EXPECT_EQ(out.str().find(": 0 rows"), std::string::npos) << out.str();
}

TEST_F(TableSummaryTest, MissingAssetFolderFailsWithAHint) {
    GameOptions options;
    options.assetsDir = "/nonexistent-emberwild-assets";
    std::ostringstream out, err;
    EXPECT_EQ(RunTableSummary(options, out, err), 1);
    EXPECT_NE(err.str().find("cannot find its tables"), std::string::npos);
    EXPECT_NE(err.str().find("--assets"), std::string::npos);
}

TEST_F(TableSummaryTest, TablesThatHoldNoWorldFailTheSummary) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(EW_BUILD_DIR) / "test-tmp" / "summary-no-world";
    // Clears what an interrupted run may have left; a folder that is not there is no error.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(EW_ASSETS_DIR) / "Res_Android", dir / "Res_Android", fs::copy_options::recursive);
    // Opening with trunc and closing at once leaves an empty file.
    std::ofstream(dir / "Res_Android/StaticData/card.bytes", std::ios::trunc);
    // As a little-endian signed 32-bit row count these four bytes are -2.
    std::ofstream(dir / "Res_Android/StaticData/scene.bytes", std::ios::trunc) << "\xfe\xff\xff\xff";
    GameOptions options;
    options.assetsDir = dir.string() + "/";
    std::ostringstream out, err;
    EXPECT_EQ(RunTableSummary(options, out, err), 1);
    EXPECT_NE(err.str().find("card.bytes is empty: the game cannot start a game from these tables"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("scene.bytes declares -2 rows"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("  card: 0 rows"), std::string::npos) << out.str();
    // Points the static app folder at the shipped content before the copy is deleted, so that
    // later tests do not look for files in it.
    GameFunc::SetAppDir(std::string(EW_ASSETS_DIR) + "/");
    fs::remove_all(dir);
}
