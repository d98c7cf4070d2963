// The simulator reads a panel's cards from the container or fire it saw opened. A drag starts on
// a card that the screen also offers as a tap; taking the drag for a tap once read the key of the
// stack the drag had just emptied, and the check then found the open panel showing a card that
// "the row" (no container at all) did not hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "the world no longer holds: " << from;
    text.replace(at, from.size(), to);
}

// A world where the pine forest is searched faster and its basket turns up sooner: the careless
// player of seed 95 then opens a basket in hand and drags it to another hand slot.
TEST(SimPanels, ADragOfAnOpenContainerBetweenHandSlotsIsNotTakenForATapOnIt) {
    const fs::path dir = fs::path(EW_BUILD_DIR) / "test-tmp" / "sim-panels";
    fs::remove_all(dir);
    const fs::path tables = dir / "tables";
    fs::create_directories(tables);
    for (const auto& entry : fs::directory_iterator(fs::path(EW_SOURCE_DIR) / "content" / "tables"))
        if (entry.path().extension() == ".toml")
            fs::copy_file(entry.path(), tables / entry.path().filename());
    std::string search = ReadFile(tables / "search.toml");
    Replace(search, "SearchId = 2\nEachProgress = 5\n", "SearchId = 2\nEachProgress = 10\n");
    Replace(search, "ItemId = 151\nIncreaseParam = [1, 2]\nWeight = 18\nSearch = 60\n",
            "ItemId = 151\nIncreaseParam = [1, 2]\nWeight = 18\nSearch = 40\n");
    std::ofstream(tables / "search.toml", std::ios::binary) << search;

    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "Res_Android");
    fs::copy(fs::path(EW_ASSETS_DIR) / "Res_Android" / "UIs", assets / "Res_Android" / "UIs",
             fs::copy_options::recursive);
    const std::string content = std::string(EW_SOURCE_DIR) + "/content";
    CommandRun tablec =
        RunCommand(std::string(EW_BUILD_DIR) + "/tools/tablec/tablec --tips '" + content +
                   "/tips/systemtips.txt' --pictures '" + content + "/ui/package_game/package.xml' '" +
                   tables.string() + "' '" + (assets / "Res_Android" / "StaticData").string() + "'");
    ASSERT_EQ(tablec.status, 0) << tablec.output;

    CommandRun sim = RunCommand(std::string(EW_BUILD_DIR) +
                                "/tools/sim/sim --seeds 95 --days 4 --policy careless --assets '" +
                                assets.string() + "' --fail-dir '" + dir.string() + "'");
    EXPECT_EQ(sim.status, 0) << sim.output;
    EXPECT_EQ(sim.output.find("storeNode/list shows"), std::string::npos) << sim.output;
}

}  // namespace
