// Mods: a folder of table sources over the shipped world, checked at start with the content
// compiler's own checks. A good one adds a place the player walks to; a broken one is left out
// with its file:line on the screen, and the game starts without it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/GameMods.h"
#include "support/RunCommand.h"
#include "support/TestFolder.h"
#include "tablec/Model.h"

namespace fs = std::filesystem;

namespace {

const fs::path kWaterfall = fs::path(EW_SOURCE_DIR) / "tests/mods/waterfall";

int ExitCode(const CommandRun& run) {
    return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
}

// The waterfall mod, copied, with one text replaced in one of its files.
void CopyMod(const fs::path& to, const std::string& file = "", const std::string& find = "",
             const std::string& replace = "") {
    fs::create_directories(to.parent_path());
    fs::copy(kWaterfall, to, fs::copy_options::recursive);
    if (file.empty()) return;
    std::ifstream in(to / file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t at = text.find(find);
    ASSERT_NE(at, std::string::npos) << find;
    text.replace(at, find.size(), replace);
    std::ofstream(to / file, std::ios::trunc) << text;
}

const std::string kToTheFalls =
    "tap LoginWindow/startBtn\nsettle\ntap HomeView/startBtn\nsettle\ntap "
    "StartDialogueWindow/startBtn\nsettle\n"
    "tap GameUI/scene/list/[Up to the falls]\nsettle\ntap CardDetailWindow/operateList/[Climb to the "
    "falls]\nsettle\n"
    "expect GameUI/scene/scene/name Frozen waterfall\n";

}  // namespace

TEST(Mods, AModInTheModsFolderAddsAPlaceThePlayerWalksTo) {
    TestFolder folder("mods-");
    CopyMod(folder.Path() / "saves/mods/waterfall");
    folder.Write("falls.script", kToTheFalls);
    CommandRun run =
        RunGame(folder.Slashed() + "saves/", "--seed 1 --script '" + folder.Slashed() + "falls.script'");
    EXPECT_EQ(ExitCode(run), 0) << run.output;
    EXPECT_NE(run.output.find("the mod waterfall (The frozen waterfall) is in the world"), std::string::npos)
        << run.output;
    // An author's --mod does the same from anywhere, in Chinese too (the mod's own texts stay
    // in its language).
    TestFolder empty("mods-flag-");
    run = RunGame(empty.Slashed(), "--seed 1 --lang zh --mod '" + kWaterfall.string() + "' --script '" +
                                       folder.Slashed() + "falls.script'");
    EXPECT_EQ(ExitCode(run), 0) << run.output;
}

TEST(Mods, ABrokenModIsShownWithItsFileAndLineAndTheGameStartsWithoutIt) {
    TestFolder folder("mods-broken-");
    CopyMod(folder.Path() / "saves/mods/waterfall");
    // A second mod that takes a shipped scene's id without saying so.
    fs::create_directories(folder.Path() / "saves/mods/zz_broken/tables");
    folder.Write("saves/mods/zz_broken/mod.toml", "name = \"Broken\"\nids = [3000, 3099]\n");
    folder.Write("saves/mods/zz_broken/tables/scene.toml", "[[scene]]\nSceneId = 2\nMainId = 102\n");
    folder.Write("broken.script",
                 "expect CommonWindow/title The mod zz_broken is left out.\n"
                 "expect CommonWindow/title tables/scene.toml:1: scene 2 is already in the world\n"
                 "tap CommonWindow/closeBtn\nsettle\n" +
                     kToTheFalls);
    CommandRun run =
        RunGame(folder.Slashed() + "saves/", "--seed 1 --script '" + folder.Slashed() + "broken.script'");
    EXPECT_EQ(ExitCode(run), 0) << run.output;
}

// What the checks refuse, each where it is written.
TEST(Mods, AModIsHeldToItsRangeAndToWhatItSaysItReplaces) {
    struct Case {
        const char* file;
        std::string find, replace, message;
    };
    const Case cases[] = {
        {"tables/card.toml", "Id = 2004", "Id = 3004",
         "tables/card.toml:34: error: card 3004: a new card of this mod takes an id in its range 2000 to "
         "2099"},
        {"mod.toml", "replace = [\"scene 1\"]", "",
         "tables/scene.toml:2: error: scene 1 is already in the world; a mod adds rows with ids of its own"},
        {"mod.toml", "ids = [2000, 2099]", "ids = [2099, 2000]",
         "mod.toml:3: error: ids [2099, 2000] is no range"},
        {"tables/act.toml", "Param = 2001 }", "Param = 2002 }",
         "tables/act.toml:4: error: action #1 (CardId 2002): ActItemInfo Goto Param names scene 2002"},
        {"tables/card.toml", "Icon = \"icicle\"", "Icon = \"icikle\"",
         "tables/card.toml:37: error: card 2004: Icon \"icikle\" is not a picture"},
    };
    const std::string staticData = std::string(EW_ASSETS_DIR) + "/Res_Android/StaticData/";
    const std::string bundle = std::string(EW_ASSETS_DIR) + "/Res_Android/UIs/package_game.ui";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TestFolder folder("mods-check-");
        CopyMod(folder.Path() / "mods/waterfall", c.file, c.find, c.replace);
        GameMods::Discover(folder.Slashed(), {}, {});
        EXPECT_EQ(GameMods::Build(staticData, bundle), staticData) << "the world stays the shipped one";
        ASSERT_EQ(GameMods::Entries().size(), 1u);
        const auto& errors = GameMods::Entries()[0].errors;
        const std::string expected = (folder.Path() / "mods/waterfall").string() + "/" + c.message;
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.rfind(expected, 0) == 0;
        })) << (errors.empty() ? "no error" : errors.front());
    }
    GameMods::Reset();
}

// --watch: a change to a mod's file is noticed and its world built again.
TEST(Mods, AChangedModIsBuiltAgain) {
    TestFolder folder("mods-watch-");
    CopyMod(folder.Path() / "mods/waterfall");
    const std::string staticData = std::string(EW_ASSETS_DIR) + "/Res_Android/StaticData/";
    GameMods::Discover(folder.Slashed(), {}, {});
    GameMods::SetWatching(true);
    const std::string world =
        GameMods::Build(staticData, std::string(EW_ASSETS_DIR) + "/Res_Android/UIs/package_game.ui");
    ASSERT_NE(world, staticData);
    EXPECT_FALSE(GameMods::Changed());
    // File times have a coarse grain on some file systems: the change comes a moment later.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const fs::path cards = folder.Path() / "mods/waterfall/tables/card.toml";
    std::ifstream in(cards);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    text.replace(text.find("Name = \"Icicle\""), 15, "Name = \"Long icicle\"");
    std::ofstream(cards, std::ios::trunc) << text;
    EXPECT_TRUE(GameMods::Changed());
    ASSERT_EQ(GameMods::Rebuild(), world);
    std::vector<tablec::Table> tables;
    std::string why;
    ASSERT_TRUE(tablec::DecodeWorld(world, tables, why)) << why;
    bool found = false;
    for (const auto& row : tables[2].sections[0].rows) found |= row.Get("Name").s == "Long icicle";
    EXPECT_TRUE(found);
    GameMods::Reset();
}

// A journal kept with a mod notes it beside the save; without the mod the home says so plainly
// and keeps the journal as it is, and with the mod back it goes on where it was.
TEST(Mods, AJournalKeptWithAModWaitsForIt) {
    TestFolder folder("mods-save-");
    const std::string saves = folder.Slashed() + "saves/";
    const std::string mod = " --mod '" + kWaterfall.string() + "'";
    folder.Write("keep.script", kToTheFalls + "give 2004 2\nsettle\nclose\n");
    CommandRun run = RunGame(saves, "--seed 1" + mod + " --script '" + folder.Slashed() + "keep.script'");
    ASSERT_EQ(ExitCode(run), 0) << run.output;
    const std::string saved = folder.Slashed() + "saves/cacha.byte";
    std::ifstream note(saved + ".mods");
    std::string names((std::istreambuf_iterator<char>(note)), std::istreambuf_iterator<char>());
    EXPECT_EQ(names, "waterfall\n");
    std::ifstream before(saved, std::ios::binary);
    const std::string journal((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());

    folder.Write("without.script",
                 "tap LoginWindow/startBtn\nsettle\ntap HomeView/startBtn\nsettle\n"
                 "expect CommonWindow/title This journal was kept with the mod waterfall, which is not in "
                 "the game now\n"
                 "tap CommonWindow/closeBtn\nsettle\nvisible HomeView/startBtn\n");
    run = RunGame(saves, "--seed 1 --script '" + folder.Slashed() + "without.script'");
    EXPECT_EQ(ExitCode(run), 0) << run.output;
    std::ifstream after(saved, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), journal)
        << "the journal stays as it was";

    folder.Write("with.script",
                 "tap LoginWindow/startBtn\nsettle\ntap HomeView/continueBtn\n"
                 "settle\nexpect GameUI/scene/scene/name Frozen waterfall\nexpect GameUI/groundList/[Icicle] "
                 "Icicle\n");
    run = RunGame(saves, "--seed 1" + mod + " --script '" + folder.Slashed() + "with.script'");
    EXPECT_EQ(ExitCode(run), 0) << run.output;
}

// The Mods page of the home lists the mods with their on/off; a mod turned off stays out of the
// world from the next start.
TEST(Mods, TheModsPageTurnsAModOffForTheNextStart) {
    TestFolder folder("mods-page-");
    CopyMod(folder.Path() / "saves/mods/waterfall");
    folder.Write("page.script",
                 "tap LoginWindow/startBtn\nsettle\ntap HomeView/modsBtn\nsettle\n"
                 "expect ModsWindow/list/0 The frozen waterfall (waterfall)\n"
                 "expect ModsWindow/tips from the next start\ntap ModsWindow/list/0\nsettle\n");
    CommandRun run =
        RunGame(folder.Slashed() + "saves/", "--seed 1 --script '" + folder.Slashed() + "page.script'");
    EXPECT_EQ(ExitCode(run), 0) << run.output;
    std::ifstream settings(folder.Path() / "saves/settings.cfg");
    std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("mods_off=waterfall\n"), std::string::npos) << text;
    folder.Write("next.script", "settle\n");
    run = RunGame(folder.Slashed() + "saves/", "--seed 1 --script '" + folder.Slashed() + "next.script'");
    EXPECT_EQ(ExitCode(run), 0) << run.output;
    EXPECT_EQ(run.output.find("is in the world"), std::string::npos) << run.output;
}

// The gallery draws every card of the world, the mods' too, page by page; a page past the
// last is refused.
TEST(Mods, TheGalleryShowsEveryCardWithTheMods) {
    TestFolder folder("gallery-");
    const std::string shot = folder.Slashed() + "cards.png";
    const std::string mod = "--mod '" + kWaterfall.string() + "' ";
    CommandRun run = RunGame(folder.Slashed() + "saves/", mod + "--gallery 1 --frames 30");
    EXPECT_EQ(ExitCode(run), 0) << run.output;
    const size_t of = run.output.find("emberwild: gallery page 1 of ");
    ASSERT_NE(of, std::string::npos) << run.output;
    const int pages = std::stoi(run.output.substr(of + 29));
    // The last page, with the mod's cards; a page past it is refused.
    run = RunGame(folder.Slashed() + "saves/",
                  mod + "--gallery " + std::to_string(pages) + " --frames 30 --screenshot '" + shot + "'");
    EXPECT_EQ(ExitCode(run), 0) << run.output;
    EXPECT_TRUE(fs::exists(shot));
    run = RunGame(folder.Slashed() + "saves/", "--gallery " + std::to_string(pages + 1) + " --frames 30");
    EXPECT_EQ(ExitCode(run), 1) << run.output;
    EXPECT_NE(run.output.find(": no such page"), std::string::npos) << run.output;
}
