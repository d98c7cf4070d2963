/*
 * Checks how script text becomes a list of steps, and the exact messages for text that is refused.
 * ParseScript works on a string and LoadScript on a file, whose use lines pull in the steps of
 * other files. Either way the result holds an error or the steps, and a refused script yields no
 * steps at all. ParseOne serves the tests of single good lines, and AllSteps builds the list of
 * step names from the parser's own table so that the expected messages follow it.
 */
#include "app/ScriptParser.h"

#include "app/ScriptSteps.h"

#include <gtest/gtest.h>

#include "support/TestFolder.h"

namespace {

// Parses a line that must give exactly one step. The checks are EXPECT because ASSERT cannot be
// used in a function that returns a value, so the last line guards against taking the front of an
// empty list and returns a blank step instead.
ScriptStep ParseOne(const std::string& line) {
    ParsedScript parsed = ParseScript(line, "t.script");
    EXPECT_EQ(parsed.error, "") << line;
    EXPECT_EQ(parsed.script.steps.size(), 1u) << line;
    return parsed.script.steps.empty() ? ScriptStep{} : parsed.script.steps.front();
}

// The names of the steps, as the error for an unknown one lists them.
std::string AllSteps() {
    std::string names;
    // The separator goes before each name but the first, which gives "tap, hold, drag" with no
    // comma at the end.
    for (const ScriptStepRow& row : ScriptStepRows())
        names += (names.empty() ? "" : ", ") + std::string(row.name);
    return names;
}

}  // namespace

TEST(ScriptParser, ReadsEveryStepWithItsArguments) {
    ScriptStep s = ParseOne("tap LoginWindow/startBtn");
    EXPECT_EQ(s.name, "tap");
    EXPECT_EQ(s.path, "LoginWindow/startBtn");

    s = ParseOne("hold GameUI/groundList/2 0.5");
    EXPECT_EQ(s.name, "hold");
    EXPECT_EQ(s.path, "GameUI/groundList/2");
    EXPECT_FLOAT_EQ(s.seconds, 0.5f);

    // Spaces separate the arguments, except inside [ ], so this line has two paths and not three.
    s = ParseOne("drag GameUI/groundList/[Spruce log] GameUI/sceneList");
    EXPECT_EQ(s.name, "drag");
    EXPECT_EQ(s.path, "GameUI/groundList/[Spruce log]") << "a card name keeps its spaces";
    EXPECT_EQ(s.to, "GameUI/sceneList");
    EXPECT_FLOAT_EQ(s.seconds, 0.2f) << "the default hold before a drag moves";
    EXPECT_FLOAT_EQ(ParseOne("drag A/b A/c 1.5").seconds, 1.5f);

    // Zero frames is allowed: the range starts at 0, unlike the count of give, which starts at 1.
    EXPECT_EQ(ParseOne("frames 120").count, 120);
    EXPECT_EQ(ParseOne("frames 0").count, 0);
    EXPECT_EQ(ParseOne("settle").name, "settle");

    // The spaces before the text and before the # are dropped, but the single space inside "Day 1"
    // stays.
    s = ParseOne("expect GameUI/day   Day 1   # the first morning");
    EXPECT_EQ(s.name, "expect");
    EXPECT_EQ(s.text, "Day 1") << "the rest of the line, without the comment";
    // Quotes around the whole text are taken off, and what is inside is kept as written. This is
    // the way to expect text that begins or ends with a space.
    EXPECT_EQ(ParseOne("expect GameUI/clock \" 04:00 \"").text, " 04:00 ") << "quotes keep the spaces";
    s = ParseOne("  \t expect GameUI/day Day 1");
    EXPECT_EQ(s.text, "Day 1") << "an indented line";
    // The source is the line without its indent, ready to be shown in messages.
    EXPECT_EQ(s.source, "expect GameUI/day Day 1");
    EXPECT_EQ(ParseOne("expect GameUI/note \"#1\" and more").text, "\"#1\" and more")
        << "a # in quotes is text; quotes inside a longer text stay";

    EXPECT_EQ(ParseOne("visible GameUI").name, "visible");
    EXPECT_EQ(ParseOne("hidden StartDialogueWindow").name, "hidden");

    // The card goes into id and the number into count, which is 1 when it is left out.
    s = ParseOne("give 122 3");
    EXPECT_EQ(s.name, "give");
    EXPECT_EQ(s.id, 122);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(ParseOne("give 122").count, 1);

    // The attribute's name goes into text and the number into value. The parser does not check
    // whether such an attribute exists; that is found out when the step runs.
    s = ParseOne("attr Health 42.5");
    EXPECT_EQ(s.text, "Health");
    EXPECT_FLOAT_EQ(s.value, 42.5f);
    EXPECT_EQ(ParseOne("travel 2").id, 2);
    EXPECT_EQ(ParseOne("shot out/login.png").text, "out/login.png");
    // Quotes let a file name hold a space, which would otherwise begin another argument.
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

    // Text without steps is no error, whether it is empty or holds only comments.
    EXPECT_EQ(ParseScript("", "empty.script").error, "") << "an empty script runs nothing";
    EXPECT_EQ(ParseScript("# only a comment", "c.script").script.steps.size(), 0u);
}

TEST(ScriptParser, BadLinesNameTheFileTheLineAndWhatIsWrong) {
    const std::string kSteps = AllSteps();
    // The first 40 characters are the first six names with their commas, so a change in the order
    // of the table's first rows shows up here.
    EXPECT_EQ(kSteps.substr(0, 40), "tap, hold, drag, frames, settle, expect,") << "in the order of the rows";
    struct Case {
        std::string text;
        std::string error;
    };
    // The messages are compared whole, so a change of wording in the parser has to be made here as
    // well. A missing or extra argument brings the usage line, while an argument of the wrong kind
    // names the argument, its allowed range and what was found. Step names are case-sensitive, so
    // "Tap" is unknown. "nan" is in the list because number parsing functions commonly accept it,
    // and 99999999999 because it does not fit in 32 bits.
    const Case cases[] = {
        {"settle\ntpa LoginWindow/startBtn",
         "s.script:2: unknown step \"tpa\" (the steps are " + kSteps + ")"},
        {"Tap X", "s.script:1: unknown step \"Tap\" (the steps are " + kSteps + ")"},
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
    // A slash inside [ ] is part of the card name, so this path has four parts and not five. The
    // brackets stay on the part, which tells a card name from an ordinary name.
    EXPECT_EQ(SplitScriptPath("GameUI/list/[Salt/pepper]/name"),
              (std::vector<std::string>{"GameUI", "list", "[Salt/pepper]", "name"}));
    EXPECT_EQ(ParseOne("tap GameUI/list/[Salt/pepper]").path, "GameUI/list/[Salt/pepper]");
}

TEST(ScriptParser, AFileThatCannotBeReadIsNamed) {
    TestFolder folder("script-");
    EXPECT_EQ(LoadScript((folder.Path() / "none.script").string()).error,
              (folder.Path() / "none.script").string() + ": no such script file");
    // A folder exists but cannot be read as a script, so it gets the same message as a missing
    // file.
    EXPECT_EQ(LoadScript(folder.Path().string()).error, folder.Path().string() + ": no such script file");
    folder.Write("ok.script", "settle\nframes 2\n");
    ParsedScript parsed = LoadScript((folder.Path() / "ok.script").string());
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.script.steps.size(), 2u);
}

// A use line is replaced by the steps of the file it names, so the steps end up in one flat list
// in playing order. Each step keeps in where the chain of use lines that led to it, outermost
// first, so that a failure can be traced through the files.
TEST(ScriptParser, AUsedFilePlaysInPlaceOfItsUseAndFailuresNameBothLines) {
    TestFolder folder("script-");
    std::filesystem::create_directories(folder.Path() / "lib" / "more");
    folder.Write("lib/start.script", "# into a game\ntap LoginWindow/startBtn\nuse more/wait.script\n");
    folder.Write("lib/more/wait.script", "settle\nframes 2\n");
    folder.Write("a.script", "frames 1\nuse lib/start.script\nexpect GameUI/day Day 1\n");
    const std::string a = (folder.Path() / "a.script").string();
    const std::string lib = (folder.Path() / "lib").generic_string();
    ParsedScript parsed = LoadScript(a);
    ASSERT_EQ(parsed.error, "");
    std::vector<std::string> names, wheres;
    for (const ScriptStep& s : parsed.script.steps) {
        names.emplace_back(s.name);
        wheres.push_back(s.where);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"frames", "tap", "settle", "frames", "expect"}));
    EXPECT_EQ(wheres[0], a + ":1");
    EXPECT_EQ(wheres[1], a + ":2: use lib/start.script: " + lib + "/start.script:2");
    EXPECT_EQ(wheres[3], a + ":2: use lib/start.script: " + lib +
                             "/start.script:3: use more/wait.script: " + lib + "/more/wait.script:2")
        << "a path is read from the folder of the file that says use";
    EXPECT_EQ(wheres[4], a + ":3");

    struct Case {
        std::string name;
        std::string text;
        std::string error;  // after "<folder>/"
    };
    // A cycle is found by looking at the files still being read. loop.script leads to loop_b, then
    // loop_a, then loop_b again, so the message names loop_b although the script loaded first was
    // loop.script. The rule that nothing follows close holds across files: a use after close is
    // refused at the use line, and a close inside a used file refuses the next step of the file
    // that used it.
    const Case cases[] = {
        {"bad.script", "settle\nuse lib/broken.script",
         "bad.script:2: use lib/broken.script: " + lib +
             "/broken.script:2: unknown step \"tpa\" (the steps are " + AllSteps() + ")"},
        {"missing.script", "use lib/none.script",
         "missing.script:1: use lib/none.script: " + lib + "/none.script: no such script file"},
        {"absolute.script", "use /etc/hostname",
         "absolute.script:1: use: FILE must be a path from this script's folder, not \"/etc/hostname\""},
        {"self.script", "settle\nuse self.script",
         "self.script:2: use self.script: " + folder.Path().generic_string() +
             "/self.script is being read already: a script cannot use itself, not even through another"},
        {"loop.script", "use lib/loop_b.script",
         "loop.script:1: use lib/loop_b.script: " + lib + "/loop_b.script:1: use loop_a.script: " + lib +
             "/loop_a.script:1: use loop_b.script: " + lib +
             "/loop_b.script is being read already: a script cannot use itself, not even through another"},
        {"after_close.script", "close\nuse lib/more/wait.script",
         "after_close.script:2: close ends the run: no step can follow it"},
        {"close_inside.script", "use lib/closes.script\nsettle",
         "close_inside.script:2: close ends the run: no step can follow it"},
        {"usage.script", "use", "usage.script:1: missing argument (usage: use FILE)"},
    };
    // The used files must be there before the loop loads the scripts that name them. The loop
    // writes each case's own file itself.
    folder.Write("lib/broken.script", "settle\ntpa X\n");
    folder.Write("lib/loop_a.script", "use loop_b.script\n");
    folder.Write("lib/loop_b.script", "use loop_a.script\n");
    folder.Write("lib/closes.script", "close\n");
    for (const Case& c : cases) {
        folder.Write(c.name, c.text);
        ParsedScript bad = LoadScript((folder.Path() / c.name).string());
        // The messages begin with the full path of the loaded script, which differs from run to
        // run, so the cases leave the folder out and it is put in front here.
        EXPECT_EQ(bad.error, folder.Path().string() + "/" + c.error) << c.name;
        EXPECT_TRUE(bad.script.steps.empty()) << c.name;
    }
}

// Two limits are tried, one on the uses in all and one on how deep they nest. Neither can stand in
// for the other: the first set of files is shallow but wide, the second has a single use in each
// file.
TEST(ScriptParser, UsesThatMultiplyAreStoppedBeforeTheyFillTheMemory) {
    TestFolder folder("script-");
    // Each file uses the next one ten times: ten to the sixth uses of an empty file.
    for (int i = 0; i < 6; ++i) {
        // f0 uses f1 ten times, f1 uses f2 ten times, and so on to f6, which is used a million
        // times. Using a file again after it has been read to its end is no cycle, so the check
        // for cycles does not stop this.
        std::string text;
        for (int k = 0; k < 10; ++k) text += "use f" + std::to_string(i + 1) + ".script\n";
        folder.Write("f" + std::to_string(i) + ".script", text);
    }
    // The last file has no steps, so the list would stay empty however often it is read. The limit
    // therefore has to count uses and not steps.
    folder.Write("f6.script", "# nothing\n");
    ParsedScript parsed = LoadScript((folder.Path() / "f0.script").string());
    EXPECT_NE(parsed.error.find("use: more than 10000 uses in all"), std::string::npos) << parsed.error;
    EXPECT_TRUE(parsed.script.steps.empty());

    // A chain of files, each using the next: 16 deep is the most.
    for (int i = 0; i < 20; ++i)
        folder.Write("d" + std::to_string(i) + ".script", "use d" + std::to_string(i + 1) + ".script\n");
    // d0 to d20 makes a chain of 20 uses, more than the 16 allowed, though no file comes up twice.
    folder.Write("d20.script", "settle\n");
    parsed = LoadScript((folder.Path() / "d0.script").string());
    EXPECT_NE(parsed.error.find("use: files use each other more than 16 deep"), std::string::npos)
        << parsed.error;
    // Now the chain ends at d5 after five uses, well within the limit, and its settle is the only
    // step. The files from d6 on are still there but are no longer reached.
    folder.Write("d5.script", "settle\n");
    parsed = LoadScript((folder.Path() / "d0.script").string());
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.script.steps.size(), 1u);
}
