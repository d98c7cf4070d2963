#include "app/ScriptParser.h"

#include <gtest/gtest.h>

#include "support/TestFolder.h"

namespace {

using Kind = ScriptStep::Kind;

ScriptStep ParseOne(const std::string& line) {
    ParsedScript parsed = ParseScript(line, "t.script");
    EXPECT_EQ(parsed.error, "") << line;
    EXPECT_EQ(parsed.script.steps.size(), 1u) << line;
    return parsed.script.steps.empty() ? ScriptStep{} : parsed.script.steps.front();
}

}  // namespace

TEST(ScriptParser, ReadsEveryStepWithItsArguments) {
    ScriptStep s = ParseOne("tap LoginWindow/startBtn");
    EXPECT_EQ(s.kind, Kind::Tap);
    EXPECT_EQ(s.path, "LoginWindow/startBtn");

    s = ParseOne("hold GameUI/groundList/2 0.5");
    EXPECT_EQ(s.kind, Kind::Hold);
    EXPECT_EQ(s.path, "GameUI/groundList/2");
    EXPECT_FLOAT_EQ(s.seconds, 0.5f);

    s = ParseOne("drag GameUI/groundList/[Spruce log] GameUI/sceneList");
    EXPECT_EQ(s.kind, Kind::Drag);
    EXPECT_EQ(s.path, "GameUI/groundList/[Spruce log]") << "a card name keeps its spaces";
    EXPECT_EQ(s.to, "GameUI/sceneList");
    EXPECT_FLOAT_EQ(s.seconds, 0.2f) << "the default hold before a drag moves";
    EXPECT_FLOAT_EQ(ParseOne("drag A/b A/c 1.5").seconds, 1.5f);

    EXPECT_EQ(ParseOne("frames 120").count, 120);
    EXPECT_EQ(ParseOne("frames 0").count, 0);
    EXPECT_EQ(ParseOne("settle").kind, Kind::Settle);

    s = ParseOne("expect GameUI/day   Day 1   # the first morning");
    EXPECT_EQ(s.kind, Kind::Expect);
    EXPECT_EQ(s.text, "Day 1") << "the rest of the line, without the comment";
    EXPECT_EQ(ParseOne("expect GameUI/clock \" 04:00 \"").text, " 04:00 ") << "quotes keep the spaces";
    s = ParseOne("  \t expect GameUI/day Day 1");
    EXPECT_EQ(s.text, "Day 1") << "an indented line";
    EXPECT_EQ(s.source, "expect GameUI/day Day 1");
    EXPECT_EQ(ParseOne("expect GameUI/note \"#1\" and more").text, "\"#1\" and more")
        << "a # in quotes is text; quotes inside a longer text stay";

    EXPECT_EQ(ParseOne("visible GameUI").kind, Kind::Visible);
    EXPECT_EQ(ParseOne("hidden StartDialogueWindow").kind, Kind::Hidden);

    s = ParseOne("give 122 3");
    EXPECT_EQ(s.kind, Kind::Give);
    EXPECT_EQ(s.id, 122);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(ParseOne("give 122").count, 1);

    s = ParseOne("attr Health 42.5");
    EXPECT_EQ(s.text, "Health");
    EXPECT_FLOAT_EQ(s.value, 42.5f);
    EXPECT_EQ(ParseOne("travel 2").id, 2);
    EXPECT_EQ(ParseOne("shot out/login.png").text, "out/login.png");
    EXPECT_EQ(ParseOne("state \"my state.json\"").text, "my state.json");
}

TEST(ScriptParser, KeepsLineNumbersAcrossCommentsAndBlankLines) {
    ParsedScript parsed = ParseScript(
        "\xEF\xBB\xBF# boot to the login screen\r\n\n   \ttap LoginWindow/startBtn\r\n# wait\nsettle   # for "
        "the home\n",
        "boot.script");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.script.steps.size(), 2u);
    EXPECT_EQ(parsed.script.steps[0].line, 3);
    EXPECT_EQ(parsed.script.steps[0].source, "tap LoginWindow/startBtn");
    EXPECT_EQ(parsed.script.steps[1].line, 5);
    EXPECT_EQ(parsed.script.steps[1].source, "settle");
    EXPECT_EQ(parsed.script.file, "boot.script");

    EXPECT_EQ(ParseScript("", "empty.script").error, "") << "an empty script runs nothing";
    EXPECT_EQ(ParseScript("# only a comment", "c.script").script.steps.size(), 0u);
}

TEST(ScriptParser, BadLinesNameTheFileTheLineAndWhatIsWrong) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"settle\ntpa LoginWindow/startBtn",
         "s.script:2: unknown step \"tpa\" (the steps are tap, hold, drag, frames, settle, expect, visible, "
         "hidden, "
         "give, attr, travel, shot, state, key, assists, close)"},
        {"Tap X",
         "s.script:1: unknown step \"Tap\" (the steps are tap, hold, drag, frames, settle, expect, "
         "visible, hidden, give, attr, travel, shot, state, key, assists, close)"},
        {"tap", "s.script:1: missing argument (usage: tap PATH)"},
        {"hold GameUI/x", "s.script:1: missing argument (usage: hold PATH SECONDS)"},
        {"drag GameUI/x", "s.script:1: missing argument (usage: drag PATH TO [SECONDS])"},
        {"expect GameUI/day", "s.script:1: missing argument (usage: expect PATH TEXT)"},
        {"expect GameUI/day \"\"", "s.script:1: expect: TEXT is empty"},
        {"give", "s.script:1: missing argument (usage: give CARD_ID [COUNT])"},
        {"attr Health", "s.script:1: missing argument (usage: attr NAME VALUE)"},
        {"tap A B", "s.script:1: too many arguments (\"B\") (usage: tap PATH)"},
        {"settle now", "s.script:1: too many arguments (\"now\") (usage: settle)"},
        {"hold A/b -1", "s.script:1: hold: SECONDS must be a number of seconds from 0 to 3600, found \"-1\""},
        {"hold A/b soon",
         "s.script:1: hold: SECONDS must be a number of seconds from 0 to 3600, found \"soon\""},
        {"hold A/b nan",
         "s.script:1: hold: SECONDS must be a number of seconds from 0 to 3600, found \"nan\""},
        {"drag A/b A/c 99999",
         "s.script:1: drag: SECONDS must be a number of seconds from 0 to 3600, found \"99999\""},
        {"frames -5",
         "s.script:1: frames: N must be a whole number of frames from 0 to 1000000, found \"-5\""},
        {"frames 2.5",
         "s.script:1: frames: N must be a whole number of frames from 0 to 1000000, found \"2.5\""},
        {"frames 99999999999",
         "s.script:1: frames: N must be a whole number of frames from 0 to 1000000, found "
         "\"99999999999\""},
        {"give log", "s.script:1: give: CARD_ID must be a card id (a whole number above 0), found \"log\""},
        {"give 122 -2",
         "s.script:1: give: COUNT must be a whole number of cards from 1 to 999, found \"-2\""},
        {"give 122 0", "s.script:1: give: COUNT must be a whole number of cards from 1 to 999, found \"0\""},
        {"give 122 1000",
         "s.script:1: give: COUNT must be a whole number of cards from 1 to 999, found \"1000\""},
        {"attr Health -3", "s.script:1: attr: VALUE must be a number from 0 up, found \"-3\""},
        {"key Esc4pe", "s.script:1: key: NAME must name a key (Escape, Return, F11, ...), not \"Esc4pe\""},
        {"key", "s.script:1: missing argument (usage: key NAME)"},
        {"close\nsettle", "s.script:2: close ends the run: no step can follow it"},
        {"travel north",
         "s.script:1: travel: SCENE_ID must be a scene id (a whole number above 0), found \"north\""},
        {"tap GameUI//x", "s.script:1: tap: PATH \"GameUI//x\" has an empty part (a / too many)"},
        {"tap GameUI/list/", "s.script:1: tap: PATH \"GameUI/list/\" has an empty part (a / too many)"},
        {"tap GameUI/list/[Spruce log", "s.script:1: a [ is not closed by ]"},
        {"tap GameUI/list/x[Spruce log]",
         "s.script:1: tap: PATH \"GameUI/list/x[Spruce log]\": a card name goes in [ ] as a whole part, e.g. "
         "GameUI/groundList/[Spruce log]"},
        {"tap GameUI/list/[]",
         "s.script:1: tap: PATH \"GameUI/list/[]\": a card name goes in [ ] as a whole part, e.g. "
         "GameUI/groundList/[Spruce log]"},
        {"visible [Spruce log]",
         "s.script:1: visible: PATH \"[Spruce log]\" must start with the name of a view or window"},
        {"drag A/b A//c", "s.script:1: drag: TO \"A//c\" has an empty part (a / too many)"},
        {"expect GameUI/day \"Day 1", "s.script:1: a quote is not closed"},
        {"shot \"a.png\"b", "s.script:1: put a space after the closing quote"},
    };
    for (const auto& c : cases) {
        ParsedScript parsed = ParseScript(c.text, "s.script");
        EXPECT_EQ(parsed.error, c.error) << c.text;
        EXPECT_TRUE(parsed.script.steps.empty()) << "nothing of a bad file runs: " << c.text;
    }
}

TEST(ScriptParser, ACardNameMayHoldASlash) {
    EXPECT_EQ(SplitScriptPath("GameUI/list/[Salt/pepper]/name"),
              (std::vector<std::string>{"GameUI", "list", "[Salt/pepper]", "name"}));
    EXPECT_EQ(ParseOne("tap GameUI/list/[Salt/pepper]").path, "GameUI/list/[Salt/pepper]");
}

TEST(ScriptParser, AFileThatCannotBeReadIsNamed) {
    TestFolder folder("script-");
    EXPECT_EQ(LoadScript((folder.Path() / "none.script").string()).error,
              (folder.Path() / "none.script").string() + ": no such script file");
    EXPECT_EQ(LoadScript(folder.Path().string()).error, folder.Path().string() + ": no such script file");
    folder.Write("ok.script", "settle\nframes 2\n");
    ParsedScript parsed = LoadScript((folder.Path() / "ok.script").string());
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.script.steps.size(), 2u);
}
