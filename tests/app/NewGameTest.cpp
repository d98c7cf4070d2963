// `emberwild --new-game --scene N`, the way an author runs it to look at a place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

CommandRun Emberwild(const std::string& args) {
    // A folder of each test's own: the tests run side by side, and a save folder holds one game.
    const fs::path saves =
        fs::path(EW_BUILD_DIR) / "test-tmp" /
        ("new-game-saves-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(saves);
    fs::create_directories(saves);
    return RunGame(saves.string(), args);
}

}  // namespace

TEST(NewGameFlag, StartsANewGameInTheSceneWithoutTheLoginOrHome) {
    // No taps are given, so reaching GameUI shows that the flag itself gets past the login and
    // home screens.
    const CommandRun run = Emberwild("--seed 3 --new-game --scene 3 --frames 120");
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    EXPECT_NE(run.output.find("emberwild: a new game in scene 3 (Granite cave)"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("(views: GameUI)"), std::string::npos) << run.output;
    // Without --scene it starts where every new game starts.
    EXPECT_NE(Emberwild("--new-game --frames 60").output.find("a new game in scene 1 (River bank)"),
              std::string::npos);
}

// The scene number is well formed, so the command line accepts it; only the loaded tables can show
// that scene 99 is absent. The exit status is therefore 1, and not the 2 of a refused command
// line.
TEST(NewGameFlag, ASceneTheTablesLackEndsTheRunWithTheScenesThereAre) {
    const CommandRun run = Emberwild("--new-game --scene 99 --frames 600");
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
    // Matches just the start of the scene list, so scenes added after the second do not break the
    // test.
    EXPECT_NE(
        run.output.find("emberwild: --scene 99: the tables have no scene 99 (their scenes: 1 River bank, "
                        "2 Pine forest"),
        std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("a new game"), std::string::npos) << run.output;
}

TEST(NewGameFlag, TablesThatHoldNoWorldStartNoGame) {
    // The boot refuses them with its message; an author's new game must not open over it.
    const fs::path assets = fs::path(EW_BUILD_DIR) / "test-tmp" / "new-game-no-world";
    fs::remove_all(assets);
    fs::create_directories(assets);
    fs::copy(fs::path(EW_ASSETS_DIR) / "Res_Android", assets / "Res_Android", fs::copy_options::recursive);
    // Only the file's content is replaced, so the table is present but declares no rows.
    std::ofstream(assets / "Res_Android" / "StaticData" / "act.bytes", std::ios::trunc)
        << std::string(8, '\0');
    const CommandRun run = Emberwild("--assets '" + assets.string() + "' --new-game --frames 60");
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
    EXPECT_NE(run.output.find("act.bytes has no rows"), std::string::npos) << run.output;
    // Both signs of a started game must be absent: the line that announces it and the view it
    // opens.
    EXPECT_EQ(run.output.find("a new game in scene"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("GameUI"), std::string::npos) << run.output;
    fs::remove_all(assets);
}
