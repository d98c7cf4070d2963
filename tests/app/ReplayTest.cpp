// A game's inputs are written beside its save as it is played, across a close and a continue in
// a later run of the program, and `--replay` plays them back to the state the game was in.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "support/RunCommand.h"
#include "support/TestFolder.h"

namespace {

struct Result {
    int exitCode = -1;
    std::string output;
};

Result Game(const std::string& args) {
    const CommandRun run = RunCommand(std::string(EW_BUILD_DIR) + "/emberwild --headless " + args);
    return {WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1, run.output};
}

std::string Play(const TestFolder& folder, const std::string& name, const std::string& script) {
    folder.Write(name, script);
    return "--save-dir '" + folder.Slashed() + "saves/' --script '" + (folder.Path() / name).string() + "'";
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Replay, AGameClosedAndContinuedInALaterRunReplaysToItsState) {
    TestFolder folder("replay-");
    const std::string first =
        "tap LoginWindow/startBtn\nsettle\ntap HomeView/startBtn\nsettle\ntap StartDialogueWindow/startBtn\n"
        "settle\ntap GameUI/RoleNode/freeBtn\nsettle\ntap RestWindow/list/[Sleep in the open]\nsettle\n"
        "tap GameUI/scene/scene\nsettle\ntap CardDetailWindow/operateList/[Search the gravel bank]\n"
        "frames 240\nclose\n";
    Result played = Game("--seed 11 " + Play(folder, "first.script", first));
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const auto replay = folder.Path() / "saves" / "replay.script";
    ASSERT_TRUE(std::filesystem::exists(replay));
    EXPECT_NE(ReadFile(replay).find("# journal 0000-000B 11 "), std::string::npos) << ReadFile(replay);

    // A later run goes on from the save, a key opens the pause page and closes it again.
    const std::string again =
        "tap LoginWindow/startBtn\nsettle\ntap HomeView/continueBtn\n"
        "settle\ntap GameUI/RoleNode/freeBtn\nsettle\ntap RestWindow/list/[Nap]\nsettle\nkey Escape\nsettle\n"
        "key Escape\nsettle\ntap GameUI/RoleNode/freeBtn\nsettle\ntap RestWindow/list/[Nap]\nsettle\nclose\n";
    played = Game(Play(folder, "again.script", again));
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string text = ReadFile(replay);
    EXPECT_NE(text.find("close\ncontinue cacha.byte\n"), std::string::npos) << text;
    EXPECT_NE(text.find("key Escape\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# ends "), std::string::npos) << text;

    Result replayed = Game("--save-dir '" + folder.Slashed() + "watch/' --replay '" + replay.string() + "'");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("the replay ended in the state it was recorded in"), std::string::npos)
        << replayed.output;
    EXPECT_EQ(replayed.output.find("may end elsewhere"), std::string::npos) << replayed.output;

    // Recorded by another version with other tables: said before it starts.
    std::string other = text;
    other.replace(other.find("# version "), 10, "# version 9.9.9-");
    other.replace(other.find("# content "), 10, "# content 00");
    folder.Write("other.script", other);
    replayed = Game("--save-dir '" + folder.Slashed() + "other/' --replay '" +
                    (folder.Path() / "other.script").string() + "'");
    EXPECT_NE(replayed.output.find("recorded by version 9.9.9-"), std::string::npos) << replayed.output;
    EXPECT_NE(replayed.output.find("recorded with other tables or texts"), std::string::npos)
        << replayed.output;
    EXPECT_LT(replayed.output.find("recorded by version"), replayed.output.find("replaying journal"))
        << replayed.output;

    // What is no replay, or a replay that goes on from a file of its own choosing, is refused.
    const std::string header = text.substr(0, text.find("\nsettle\n") + 1);
    for (const std::string& bad :
         {std::string("tap LoginWindow/startBtn\n"), text + "continue ../../x\n",
          header + "shot /etc/elsewhere.png\n", header + "use other.script\n", header + "give 301 5\n"}) {
        folder.Write("bad.script", bad);
        replayed = Game("--save-dir '" + folder.Slashed() + "bad/' --replay '" +
                        (folder.Path() / "bad.script").string() + "'");
        EXPECT_EQ(replayed.exitCode, 1) << replayed.output;
    }
}

}  // namespace
