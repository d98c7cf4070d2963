#include "app/TableSummary.h"

#include <gtest/gtest.h>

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
    for (const char* table : {"scene", "search", "card", "rest", "attribute", "common", "act", "blueprint",
                              "stove", "timesearch", "quest"}) {
        EXPECT_NE(out.str().find(std::string("  ") + table + ": "), std::string::npos) << table;
    }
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
