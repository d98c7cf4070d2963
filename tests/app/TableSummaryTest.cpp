/*
 * Runs RunTableSummary on the shipped assets, on a folder that does not exist and on damaged
 * copies of the tables, and checks its return code, its report and its error text. The damaged
 * copies are built in scratch folders under EW_BUILD_DIR, so the shipped tables are only read. The
 * app directory is state shared by the whole process, so tests that use a scratch folder point it
 * back at the shipped assets before going on.
 */
#include "app/TableSummary.h"

#include <gtest/gtest.h>
#include <algorithm>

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
    for (const char* table : {"scene", "search", "card", "rest", "attribute", "common", "act", "blueprint",
                              "stove", "timesearch", "quest"}) {
        // The two leading spaces and the colon pin the whole name: "  search: " is not satisfied
        // by the line for timesearch.
        EXPECT_NE(out.str().find(std::string("  ") + table + ": "), std::string::npos) << table;
    }
    // The colon keeps this to a count of exactly zero: ": 10 rows" does not contain ": 0 rows".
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
    // A run that stopped before its cleanup may have left the folder behind, so it is cleared
    // first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(EW_ASSETS_DIR) / "Res_Android", dir / "Res_Android", fs::copy_options::recursive);
    // Opening with trunc and writing nothing leaves a file of zero bytes. The temporary stream
    // closes at the end of the statement, so the change is on disk before the summary runs.
    std::ofstream(dir / "Res_Android/StaticData/card.bytes", std::ios::trunc);
    // Read as a little-endian signed 32-bit number, these four bytes are -2, the row count the
    // error must quote.
    std::ofstream(dir / "Res_Android/StaticData/scene.bytes", std::ios::trunc) << "\xfe\xff\xff\xff";
    GameOptions options;
    options.assetsDir = dir.string() + "/";
    std::ostringstream out, err;
    EXPECT_EQ(RunTableSummary(options, out, err), 1);
    EXPECT_NE(err.str().find("card.bytes is empty: the game cannot start a game from these tables"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("scene.bytes declares -2 rows"), std::string::npos) << err.str();
    // The report still lists the empty table although the run as a whole fails.
    EXPECT_NE(out.str().find("  card: 0 rows"), std::string::npos) << out.str();
    GameFunc::SetAppDir(std::string(EW_ASSETS_DIR) + "/");
    fs::remove_all(dir);
}

TEST_F(TableSummaryTest, ADamagedTableFailsTheSummaryNamingTheFile) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(EW_ASSETS_DIR) / "Res_Android/StaticData";
    // The cases that keep the checksums expect a mismatch against this file, so without it they
    // could not give their message.
    ASSERT_TRUE(fs::exists(shipped / "tables.sha256")) << "tablec writes the checksums beside the tables";
    const auto bytesOf = [&](const std::string& table) {
        std::ifstream in(shipped / (table + ".bytes"), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    struct Case {
        const char* name;
        std::string table;
        std::string bytes;
        // True leaves tables.sha256 in the copy, so the mismatch is what gets reported; false
        // removes it, so the refusal has to come from the table's own structure.
        bool keepChecksums;
        std::string reason;  // what the refusal must say; one of several texts split by |
    };
    std::string flipped = bytesOf("card");
    // One bit changes and the length stays the same.
    flipped[flipped.size() / 2] ^= 0x10;
    const Case cases[] = {
        // Cut in half, the table ends inside a row, or inside a list whose count then runs past the
        // end; which of the two depends on where the half falls.
        {"cut inside a row", "rest", bytesOf("rest").substr(0, bytesOf("rest").size() / 2), false,
         "rest.bytes ends inside a row|rest.bytes is damaged or cut short"},
        {"cut inside a row, checked", "attribute",
         bytesOf("attribute").substr(0, bytesOf("attribute").size() - 9), true,
         "attribute.bytes does not match its checksum in tables.sha256"},
        {"bytes after the last row", "quest", bytesOf("quest") + "abc", false,
         "quest.bytes has 3 bytes after its last row"},
        {"a flipped bit", "card", flipped, true, "card.bytes does not match its checksum in tables.sha256"},
        {"half the common values", "common", bytesOf("common").substr(0, bytesOf("common").size() / 2), false,
         "common.bytes ends inside a row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = fs::path(EW_BUILD_DIR) / "test-tmp" / "summary-damaged";
        // Each case starts from a fresh copy, so the damage of the one before does not carry over.
        fs::remove_all(dir);
        fs::create_directories(dir / "Res_Android");
        fs::copy(shipped, dir / "Res_Android/StaticData", fs::copy_options::recursive);
        std::ofstream(dir / "Res_Android/StaticData" / (c.table + ".bytes"),
                      std::ios::binary | std::ios::trunc)
            << c.bytes;
        if (!c.keepChecksums) fs::remove(dir / "Res_Android/StaticData/tables.sha256");
        GameOptions options;
        options.assetsDir = dir.string() + "/";
        std::ostringstream out, err;
        EXPECT_EQ(RunTableSummary(options, out, err), 1) << out.str() << err.str();
        bool named = false;
        // Tries each text between bars until one is found. With no bar left, find gives npos, min
        // cuts it to the length, and from then passes the end: for "a|b" from goes 0, 2, 4 and the
        // loop stops at 4 > 3.
        for (size_t from = 0; !named && from <= c.reason.size();) {
            const size_t bar = std::min(c.reason.find('|', from), c.reason.size());
            named = err.str().find(c.reason.substr(from, bar - from)) != std::string::npos;
            from = bar + 1;
        }
        EXPECT_TRUE(named) << c.reason << "\n" << err.str();
        GameFunc::SetAppDir(std::string(EW_ASSETS_DIR) + "/");
    }
}
