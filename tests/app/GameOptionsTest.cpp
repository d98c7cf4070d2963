/*
 * Turns lists of argument strings into options through ParseGameOptions and checks both halves of
 * the result. A good list leaves error empty and fills options; a bad one is recognised by a piece
 * of its error text. Nothing is started, so rules on single values and on flags that exclude or
 * need each other are tested on the parser alone.
 */
#include "app/GameOptions.h"

#include <gtest/gtest.h>

TEST(GameOptions, UnderstandsEveryFlag) {
    // Both spellings are mixed on purpose: "--frames=30" carries its value, while "--seed" takes
    // the next argument, "42".
    auto parsed = ParseGameOptions({"--headless", "--screenshot", "out.png", "--frames=30", "--seed", "42",
                                    "--assets", "/tmp/a", "--save-dir=/tmp/s", "--tables", "--tap",
                                    "LoginWindow/startBtn", "--tap=HomeView/startBtn", "--show-tip",
                                    "Cold water.", "--show-message=Saved.", "--verbose"});
    ASSERT_EQ(parsed.error, "");
    const GameOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.screenshotFile, "out.png");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_EQ(o.saveDir, "/tmp/s");
    EXPECT_FALSE(o.showHelp);
    EXPECT_TRUE(o.tables);
    // A repeated --tap adds to the list instead of replacing the earlier one, and the order given
    // is kept.
    EXPECT_EQ(o.taps, (std::vector<std::string>{"LoginWindow/startBtn", "HomeView/startBtn"}));
    EXPECT_EQ(o.showTip, "Cold water.");
    EXPECT_EQ(o.showMessage, "Saved.");
    // Parsed apart from the long list above, whose --tap and --screenshot are each refused beside
    // --script.
    EXPECT_EQ(ParseGameOptions({"--headless", "--script", "tests/scenarios/boot.script"}).options.scriptFile,
              "tests/scenarios/boot.script");
    EXPECT_TRUE(o.verbose);
    EXPECT_FALSE(ParseGameOptions({}).options.verbose);
    EXPECT_TRUE(ParseGameOptions({"--no-sound"}).options.noSound);
    const GameOptions replay = ParseGameOptions({"--replay", "r.script", "--speed=8"}).options;
    EXPECT_EQ(replay.replayFile, "r.script");
    EXPECT_EQ(replay.speed, 8);
    EXPECT_FALSE(ParseGameOptions({}).options.noSound);
    // speak is an optional with three states. An empty one equals neither true nor false, so these
    // comparisons also prove that a value was set, and "off" stays distinct from the flag not
    // being given.
    EXPECT_EQ(ParseGameOptions({"--speak", "on"}).options.speak, true);
    EXPECT_EQ(ParseGameOptions({"--speak=off"}).options.speak, false);
    EXPECT_FALSE(ParseGameOptions({}).options.speak.has_value());
    EXPECT_EQ(ParseGameOptions({"--speak-log", "spoken.txt"}).options.speakLog, "spoken.txt");
    EXPECT_EQ(ParseGameOptions({"--lang", "zh"}).options.language, "zh");
    EXPECT_FALSE(ParseGameOptions({}).options.language.has_value());
}

TEST(GameOptions, BadFlagsGetAClearError) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    // Numbers are tried just outside their limits and with trailing text: --speed takes 1 to 64,
    // so 0 and 65 fail, and "12x" is refused whole instead of being read as 12. A new flag that
    // takes a value belongs here twice, once with the value missing and once with another flag in
    // its place.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--lang"}, "--lang needs a language"},
        {{"--frames", "0"}, "--frames needs"},
        {{"--frames", "-3"}, "--frames needs"},
        {{"--frames", "12x"}, "--frames needs"},
        {{"--seed"}, "--seed needs"},
        {{"--seed", "-1"}, "--seed needs"},
        {{"--screenshot"}, "--screenshot needs"},
        {{"--assets="}, "--assets needs"},
        {{"--tap"}, "--tap needs"},
        {{"--show-tip"}, "--show-tip needs"},
        {{"--script"}, "--script needs a script file"},
        {{"--script", "a.script", "--tap", "LoginWindow/startBtn"}, "--tap and --script do not go together"},
        {{"--script=a.script", "--screenshot", "s.png"}, "--screenshot and --script do not go together"},
        // A flag where a value belongs is the value left out: the flag before it says so.
        {{"--tap", "--frames", "100"}, "--tap needs"},
        {{"--frames", "--tap", "LoginWindow/startBtn"}, "--frames needs"},
        {{"--screenshot", "--headless"}, "--screenshot needs"},
        {{"--save-dir", "--seed", "4"}, "--save-dir needs"},
        {{"--assets", "-h"}, "--assets needs"},
        {{"--show-message", "--verbose"}, "--show-message needs"},
        {{"--script", "--headless"}, "--script needs"},
        {{"--new-game", "--scene", "--frames", "5"}, "--scene needs"},
        {{"--new-game", "--scene"}, "--scene needs the SceneId of a scene"},
        {{"--new-game", "--scene", "cave"}, "--scene needs the SceneId of a scene"},
        {{"--scene", "3"}, "--scene says where a new game starts: give --new-game too"},
        {{"--replay"}, "--replay needs a replay file"},
        {{"--replay", "r.script", "--script", "s.script"}, "--replay plays a game of its own"},
        {{"--replay", "r.script", "--new-game"}, "--replay plays a game of its own"},
        {{"--speed", "0"}, "--speed needs a whole number from 1 to 64"},
        {{"--speed", "65"}, "--speed needs a whole number from 1 to 64"},
        // A flag without a value is not switched by one ("--tables=no" is no way to say no).
        {{"--tables=no"}, "--tables takes no value"},
        {{"--headless=0", "--frames", "5"}, "--headless takes no value"},
        {{"--new-game=1"}, "--new-game takes no value"},
        {{"--no-sound=off"}, "--no-sound takes no value"},
        {{"--speak"}, "--speak needs on or off"},
        {{"--speak", "yes"}, "--speak needs on or off"},
        {{"--speak-log"}, "--speak-log needs a file name"},
        {{"--speak-log", "--speak", "on"}, "--speak-log needs a file name"},
    };
    for (const auto& c : cases) {
        auto parsed = ParseGameOptions(c.args);
        // The fragment may stand anywhere in the message, so the rest of the wording can change
        // freely. A list accepted by mistake fails too, since its empty error contains no
        // fragment.
        EXPECT_NE(parsed.error.find(c.fragment), std::string::npos) << parsed.error;
    }
}

TEST(GameOptions, AValueThatStartsWithDashesIsJoinedToItsFlag) {
    // As a separate argument this text would be taken for a flag; after the equals sign its dashes
    // and spaces arrive unchanged.
    auto parsed = ParseGameOptions({"--show-tip=--- cold ---", "--frames", "5"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.showTip, "--- cold ---");
    EXPECT_EQ(parsed.options.frames, 5);
}

TEST(GameOptions, ANewGameForAuthorsInAScene) {
    // --scene comes before the --new-game it depends on, so the parser can judge the pair only
    // once the whole list is read.
    auto parsed = ParseGameOptions({"--scene=3", "--new-game"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.newGame);
    EXPECT_EQ(parsed.options.startScene, 3);
    // Without --scene the start scene stays empty, which tells "not chosen" from any SceneId.
    EXPECT_FALSE(ParseGameOptions({"--new-game"}).options.startScene.has_value());
    EXPECT_FALSE(ParseGameOptions({}).options.newGame);
}
