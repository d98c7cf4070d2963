#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/RunCommand.h"
#include "support/TestFolder.h"

namespace {

struct Result {
    int exitCode = -1;
    std::string output;
};

Result RunProgram(const TestFolder& folder, const std::string& script, int seed = 3) {
    folder.Write("run.script", script);
    const CommandRun run =
        RunGame(folder.Slashed() + "saves/", "--seed " + std::to_string(seed) + " --script '" +
                                                 (folder.Path() / "run.script").string() + "'");
    return {WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1, run.output};
}

}  // namespace

// The program itself: the first failing step is reported with its file and line and fails the
// run; a file that does not parse fails before the game starts.
TEST(ScriptProgram, AFailingStepEndsTheRunWithItsFileAndLine) {
    TestFolder folder("script-program-");
    const std::string file = (folder.Path() / "run.script").string();

    Result ok = RunProgram(folder, "expect LoginWindow/startBtn Begin\ntap LoginWindow/startBtn\nsettle\n");
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_NE(ok.output.find("3 of 3 steps passed"), std::string::npos) << ok.output;

    Result failed =
        RunProgram(folder, "# the title\nexpect LoginWindow/title Welcome\ntap LoginWindow/startBtn\n");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.output.find(file + ":2: expect LoginWindow/title Welcome: expected \"Welcome\" at "
                                        "LoginWindow/title, found \"EMBERWILD\""),
              std::string::npos)
        << failed.output;
    EXPECT_NE(failed.output.find("0 of 2 steps passed"), std::string::npos)
        << "the tap after it never ran: " << failed.output;

    Result unparsed = RunProgram(folder, "settle\nfly away\n");
    EXPECT_EQ(unparsed.exitCode, 1);
    EXPECT_EQ(unparsed.output.rfind(file + ":2: unknown step \"fly\"", 0), 0u)
        << "the first line out is the error: " << unparsed.output;
    EXPECT_EQ(unparsed.output.find("steps passed"), std::string::npos) << "the game never started";
}

// The game may close before the script is played out (the pause page's "close the game"): the
// steps left unplayed fail the run at the first of them, instead of passing unchecked.
TEST(ScriptProgram, AGameThatClosesBeforeTheLastStepFailsTheRun) {
    TestFolder folder("script-program-");
    const std::string file = (folder.Path() / "run.script").string();
    Result closed =
        RunProgram(folder,
                   "tap LoginWindow/startBtn\nsettle\ntap HomeView/startBtn\nsettle\n"
                   "tap StartDialogueWindow/startBtn\nsettle\ntap GameUI/RoleNode/setBtn\nsettle\n"
                   "tap SettingWindow/exitBtn\nframes 5\nexpect GameUI/sceneName Nowhere\n");
    EXPECT_EQ(closed.exitCode, 1) << closed.output;
    EXPECT_NE(closed.output.find(file + ":10: frames 5: the game closed before this step ended"),
              std::string::npos)
        << closed.output;
    EXPECT_NE(closed.output.find("9 of 11 steps passed"), std::string::npos) << closed.output;
}

// Closing the game saves a game in progress. When that save cannot be written, the first close
// keeps the player in the game (the save's tip says why), as "save and leave" does; a second
// close ends it all the same.
TEST(ScriptProgram, AGameWhoseSaveFailsOnCloseStaysOpenUntilClosedAgain) {
    TestFolder folder("script-program-");
    const std::string file = (folder.Path() / "run.script").string();
    // A folder where the save goes: no save can be written over it.
    std::filesystem::create_directories(folder.Path() / "saves" / "cacha.byte");
    Result result =
        RunProgram(folder,
                   "tap LoginWindow/startBtn\nsettle\ntap HomeView/startBtn\nsettle\n"
                   "tap StartDialogueWindow/startBtn\nsettle\ntap GameUI/RoleNode/setBtn\nsettle\n"
                   "tap SettingWindow/exitBtn\nframes 5\nvisible GameUI\n"
                   "expect FadeWindow/tips The journal could not be saved\n"
                   "tap SettingWindow/exitBtn\nframes 5\n");
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find(file + ":14: frames 5: the game closed before this step ended"),
              std::string::npos)
        << "the second close ends the game: " << result.output;
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "saves" / "cacha.byte"));
}

// Closing the window in the middle of a search saves the game with the search seen through: its
// half hour has passed and what it found lies on the ground, whether the time was still passing
// or the find was waiting to be taken. Continuing brings both back.
TEST(ScriptProgram, ClosingTheWindowMidSearchKeepsTheTimeAndTheFind) {
    const std::string start =
        "tap LoginWindow/startBtn\nsettle\ntap HomeView/startBtn\nsettle\ntap StartDialogueWindow/startBtn\n"
        "settle\ntap GameUI/RoleNode/freeBtn\nsettle\ntap RestWindow/list/[Nap]\nsettle\n"
        "tap GameUI/scene/scene\nsettle\ntap CardDetailWindow/operateList/[Search the gravel bank]\n";
    const std::string again =
        "tap LoginWindow/startBtn\nsettle\ntap HomeView/continueBtn\n"
        "settle\nexpect GameUI/RoleNode/TimeNode/Time 06:30\nvisible GameUI/groundList/[Firewood]\n"
        "visible GameUI/groundList/[Lingonberries]\n";
    const struct {
        const char* when;
        std::string wait;
    } cases[] = {{"while the time passes", "frames 3\nvisible SpendTimeWindow\n"},
                 {"with the find to take", "frames 240\nvisible DoubleItemWindow\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        TestFolder folder("close-mid-search-");
        Result closed = RunProgram(folder, start + c.wait + "close\n", 1);
        EXPECT_EQ(closed.exitCode, 0) << closed.output;
        Result continued = RunProgram(folder, again, 1);
        EXPECT_EQ(continued.exitCode, 0) << continued.output;
    }
}

// The example of README's Scripts section, played as it stands: every path it names exists.
TEST(ScriptProgram, TheReadmeExamplePlays) {
    std::ifstream in(std::filesystem::path(EW_SOURCE_DIR) / "README.md");
    std::string script, line;
    bool inSection = false, inBlock = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Scripts";
        if (!inSection) continue;
        if (line.rfind("    ", 0) == 0) {
            inBlock = true;
            script += line.substr(4) + "\n";
        } else if (inBlock && !line.empty()) {
            break;
        }
    }
    ASSERT_NE(script.find("expect "), std::string::npos) << script;
    TestFolder folder("script-readme-");
    script.replace(script.find("shot river_bank.png"), 19, "shot " + folder.Slashed() + "river_bank.png");
    Result r = RunProgram(folder, script, 1);
    EXPECT_EQ(r.exitCode, 0) << script << r.output;
}

// The game in Chinese: --lang for one run, or the settings' language, chosen on the pause page
// and kept in settings.cfg for the next start; a language the game lacks ends the run naming
// those it has.
TEST(ScriptProgram, TheGameSpeaksTheLanguageChosenAndRemembersIt) {
    TestFolder folder("script-lang-");
    const std::string toMainScreen =
        "tap LoginWindow/startBtn\nsettle\ntap HomeView/startBtn\nsettle\ntap "
        "StartDialogueWindow/startBtn\nsettle\n";
    folder.Write("zh.script",
                 "expect LoginWindow/title 余烬荒野\n" + toMainScreen +
                     "expect GameUI/scene/scene/name 河岸\nexpect GameUI/RoleNode/blueprintBtn 构想\n");
    CommandRun run = RunGame(folder.Slashed() + "saves/",
                             "--seed 1 --lang zh --script '" + folder.Slashed() + "zh.script'");
    EXPECT_EQ(WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1, 0) << run.output;

    // English for this run still, the choice kept for the next.
    folder.Write("choose.script",
                 toMainScreen +
                     "tap GameUI/RoleNode/setBtn\nsettle\ntap SettingWindow/langBtn\n"
                     "expect SettingWindow/langBtn \"Language: 中文 (from the next start)\"\n"
                     "expect SettingWindow/title The fire is banked\n");
    run = RunGame(folder.Slashed() + "saves/", "--seed 1 --script '" + folder.Slashed() + "choose.script'");
    EXPECT_EQ(WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1, 0) << run.output;
    std::ifstream settings(folder.Path() / "saves/settings.cfg");
    std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("language=zh\n"), std::string::npos) << text;

    folder.Write("next.script", "expect LoginWindow/title 余烬荒野\n");
    run = RunGame(folder.Slashed() + "saves/", "--seed 1 --script '" + folder.Slashed() + "next.script'");
    EXPECT_EQ(WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1, 0) << run.output;

    run = RunGame(folder.Slashed() + "saves/", "--lang tlh");
    EXPECT_EQ(WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1, 2) << run.output;
    EXPECT_NE(run.output.find("--lang tlh: the game has no such language; it speaks en, zh"),
              std::string::npos)
        << run.output;
}

// --paths: the run ends by naming what is on the screen the way scripts name it.
TEST(ScriptProgram, PathsNameWhatIsOnTheScreenAsScriptsDo) {
    TestFolder folder("script-paths-");
    folder.Write("run.script", "tap LoginWindow/startBtn\nsettle\ntap HomeView/startBtn\nsettle\n");
    const CommandRun run = RunGame(folder.Slashed() + "saves/",
                                   "--seed 1 --paths --script '" + folder.Slashed() + "run.script'");
    EXPECT_EQ(WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1, 0) << run.output;
    for (const char* line :
         {"\nStartDialogueWindow/heading  \"The first night\"\n", "\nStartDialogueWindow/startBtn",
          "\nGameUI/RoleNode/blueprintBtn", "\nGameUI/scene/list/0\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output.substr(0, 3000);
}

// A picture or a state that cannot be written whole fails the run with the system's reason,
// never "wrote ..." and exit 0. The full disk is a link to /dev/full in the test's folder.
TEST(ScriptProgram, AShotOrStateThatCannotBeWrittenFailsTheRunWithTheReason) {
    TestFolder folder("script-write-");
    const std::filesystem::path full = folder.Path() / "full";
    std::filesystem::create_symlink("/dev/full", full);
    for (const char* step : {"shot", "state"}) {
        SCOPED_TRACE(step);
        const Result run =
            RunProgram(folder, "tap LoginWindow/startBtn\nsettle\ntap HomeView/startBtn\nsettle\n" +
                                   std::string(step) + " " + full.string() + "\n");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(":5: " + std::string(step) + " " + full.string()), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("No space left on device"), std::string::npos) << run.output;
        EXPECT_TRUE(std::filesystem::is_symlink(full)) << "written through, never replaced";
    }
    const CommandRun shot =
        RunGame(folder.Slashed() + "saves/", "--frames 3 --screenshot '" + full.string() + "'");
    EXPECT_EQ(WEXITSTATUS(shot.status), 1) << shot.output;
    EXPECT_NE(shot.output.find("No space left on device"), std::string::npos) << shot.output;
    EXPECT_EQ(shot.output.find("wrote"), std::string::npos) << shot.output;
}

// What a script's error line quotes from the script goes to a terminal: a control byte in it is
// shown escaped, never sent to the terminal to act on.
TEST(ScriptProgram, ControlBytesInAnErrorAreShownEscaped) {
    TestFolder folder("script-control-");
    const Result run = RunProgram(folder,
                                  "expect LoginWindow/title \x1b"
                                  "c\x07gone\r\n");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("\\x1bc\\x07gone"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\x07'), std::string::npos) << run.output;
    const Result parse = RunProgram(folder, "frob\x1b]0;title\x07nicate\n");
    EXPECT_EQ(parse.exitCode, 1) << parse.output;
    EXPECT_EQ(parse.output.find('\x1b'), std::string::npos) << parse.output;
    EXPECT_NE(parse.output.find("frob\\x1b]0;title\\x07nicate"), std::string::npos) << parse.output;
}
