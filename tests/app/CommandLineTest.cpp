// The program's command line, run the way a player or a script runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/SaveFolderLock.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

CommandRun RunProgram(const std::string& args) {
    // A folder per test: each test runs in its own process, side by side with the others, and a
    // save folder takes one game at a time.
    const fs::path saves = fs::path(EW_BUILD_DIR) / "test-tmp" /
                           ("command-line-saves-" +
                            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(saves);
    return RunGame(saves.string(), args);
}

}  // namespace

TEST(CommandLine, ATapThatIsNeverMadeFailsTheRunWhateverTheFrames) {
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        // Long enough for the wait on the missing object to give up during the run.
        {"--frames 900 --tap LoginWindow/noSuchButton",
         "--tap LoginWindow/noSuchButton: nothing to tap there"},
        // The run ends first: the tap still never happened.
        {"--frames 40 --tap LoginWindow/noSuchButton",
         "--tap LoginWindow/noSuchButton: nothing to tap there"},
        // The button is there, but the run ends before its turn.
        {"--frames 30 --tap LoginWindow/startBtn", "--tap LoginWindow/startBtn: not tapped in 30 frames"},
    };
    for (const Case& c : cases) {
        const CommandRun run = RunProgram(c.args);
        EXPECT_NE(run.status, 0) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
    const CommandRun made = RunProgram("--frames 60 --tap LoginWindow/startBtn");
    EXPECT_EQ(made.status, 0) << made.output;
}

TEST(CommandLine, VerboseShowsTheDeveloperLinesOfTheLog) {
    // The desktop host's advertisement start-up is a developer line of every boot.
    const CommandRun quiet = RunProgram("--frames 20");
    const CommandRun verbose = RunProgram("--frames 20 --verbose");
    EXPECT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(verbose.status, 0) << verbose.output;
    EXPECT_EQ(quiet.output.find("AdListener OnInitSuc"), std::string::npos) << quiet.output;
    EXPECT_NE(verbose.output.find("AdListener OnInitSuc"), std::string::npos) << verbose.output;
}

TEST(CommandLine, AFlagInPlaceOfAValueIsRefusedBeforeAnythingRuns) {
    const CommandRun run = RunProgram("--tap --frames 100");
    EXPECT_EQ(WEXITSTATUS(run.status), 2) << run.output;
    EXPECT_NE(run.output.find("--tap needs"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ran "), std::string::npos) << run.output;
}

TEST(CommandLine, ASaveFolderThatIsAFileIsRefusedAtStart) {
    const fs::path file = fs::path(EW_BUILD_DIR) / "test-tmp" / "save-dir-is-a-file";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "not a folder";
    const CommandRun run = RunProgram("--frames 5 --save-dir '" + file.string() + "'");
    EXPECT_EQ(WEXITSTATUS(run.status), 2) << run.output;
    EXPECT_NE(run.output.find("--save-dir " + file.string() + ": this is a file, not a folder"),
              std::string::npos)
        << run.output;
    fs::remove(file);
}

static std::string Output(const std::string& command) {
    return RunCommand(command).output;
}

TEST(CommandLine, WithoutAnyHomeTheStartSaysTheGameCannotSave) {
    const std::string game = std::string(EW_BUILD_DIR) + "/emberwild --headless --frames 5";
    // Without HOME the user record has the home folder: nothing to say.
    EXPECT_EQ(Output("env -u HOME -u XDG_DATA_HOME " + game).find("no home folder"), std::string::npos);
    // A user the system does not list has no home at all.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run the game as a user the system does not list";
    uid_t unlisted = 4242;
    while (::getpwuid(unlisted)) ++unlisted;
    const std::string id = std::to_string(unlisted);
    const std::string output = Output("cd /tmp && setpriv --reuid " + id + " --regid " + id +
                                      " --clear-groups env -u HOME -u XDG_DATA_HOME " + game);
    EXPECT_NE(output.find("emberwild: no home folder"), std::string::npos) << output;
    EXPECT_NE(output.find("--save-dir"), std::string::npos) << output;
}

TEST(CommandLine, RunsNobodyListensToOpenNoAudioDevice) {
    // SDL's disk driver stands in for a speaker: a device opened writes into the file. The window
    // runs use the dummy video driver, so they are desktop runs but for the screen.
    const fs::path folder = fs::path(EW_BUILD_DIR) / "test-tmp" / "silent-runs";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "boot.script") << "tap LoginWindow/startBtn\nsettle\n";
    const fs::path played = folder / "played.raw";
    const std::string env =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + played.string() + "' ";
    const std::string game =
        std::string(EW_BUILD_DIR) + "/emberwild --verbose --save-dir '" + (folder / "saves").string() + "' ";
    const std::string runs[] = {
        "--headless --frames 60",
        "--headless --script '" + (folder / "boot.script").string() + "'",
        "--script '" + (folder / "boot.script").string() + "'",
        "--frames 60 --screenshot '" + (folder / "shot.png").string() + "'",
    };
    for (const std::string& run : runs) {
        SCOPED_TRACE(run);
        const std::string output = Output(env + game + run);
        EXPECT_EQ(output.find("sound:"), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(played));
    }
    EXPECT_TRUE(fs::exists(folder / "shot.png")) << "the window runs did run";
    fs::remove_all(folder);
}

// One game at a time on a save folder: a second start on it says so and does not start, and
// once the first is gone the folder is free again (a crash frees it too).
TEST(CommandLine, ASecondGameOnTheSameSaveFolderDoesNotStart) {
    const fs::path saves = fs::path(EW_BUILD_DIR) / "test-tmp" / "one-game-per-folder";
    fs::remove_all(saves);
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t first = ::fork();
    if (first == 0) {
        // The first game, as far as the folder can tell.
        const bool held = SaveFolderLock::Take(saves.string() + "/") == SaveFolderLock::Result::Held;
        (void)!::write(ready[1], held ? "1" : "0", 1);
        char c;
        (void)!::read(release[0], &c, 1);
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, '1');
    const CommandRun second = RunGame(saves.string(), "--frames 5");
    EXPECT_EQ(WEXITSTATUS(second.status), 1) << second.output;
    EXPECT_NE(second.output.find("Another Emberwild is playing from the save folder " + saves.string()),
              std::string::npos)
        << second.output;
    ::kill(first, SIGKILL);  // however the first one ends
    ::waitpid(first, nullptr, 0);
    const CommandRun later = RunGame(saves.string(), "--frames 5");
    EXPECT_EQ(WEXITSTATUS(later.status), 0) << later.output;
}
