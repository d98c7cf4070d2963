// The rules of play the compiler checks beyond the references: each mistake an author makes,
// made once in the fixture world, gets its message at the line that causes it.
#include <gtest/gtest.h>

#include "FixtureWorld.h"

using namespace tablec_test;

namespace {

// One planted mistake and the message it must bring. The tables below fill these members by
// position, so a new member belongs at the end, or every row has to change with it.
struct RuleCase {
    // Used solely as the trace label when a case fails; no check reads it.
    const char* name;
    // Handed to the World constructor, so one case can change several tables at once, as the
    // recipe case does with card.toml and act.toml.
    std::vector<Edit> edits;
    // Need not be the file that was edited: the monster case changes card.toml, but its message
    // points into act.toml.
    std::string file;  // where the message points
    // Looked up in the edited table to get the expected line number, so it has to be specific
    // enough to pick the right row. Where several rows share a StartId, the text runs on over the
    // TargetId line as well.
    std::string at;    // a text on the line it points at, after the edits
    // A part of the message is enough, but it must not contain a line break, because HasMessage
    // compares one output line at a time.
    std::string fragment;
};

// The message must be one line of the output that starts with file:line and the severity.
bool HasMessage(const std::string& output, const std::string& start, const std::string& fragment) {
    // The output is split first so that the place and the text have to stand in the same message;
    // a search of the whole output could pair the place of one error with the words of another.
    std::istringstream lines(output);
    // A search by rfind from position 0 can match solely at the start of the line, so a path
    // quoted in the middle of some other message does not count.
    for (std::string l; std::getline(lines, l);)
        if (l.rfind(start, 0) == 0 && l.find(fragment) != std::string::npos) return true;
    // Empty output ends here too, so a run that printed nothing fails the check.
    return false;
}

// An interaction the player can use: the held card has an InHand action already (card 360).
std::string Interaction(int start, int target, const std::string& kind, int param = 0) {
    // Builds one TOML row, with the kind quoted and the parameter a bare number: Interaction(360,
    // 366, "Ignite", 367) gives ActInfo = { ID = "Ignite", Param = 367 }. Some cases look for this
    // exact run of lines in their "at" text, so a change of field order or spacing here has to be
    // made there too.
    return "[[interaction]]\nStartId = " + std::to_string(start) + "\nTargetId = " + std::to_string(target) +
           "\nActInfo = { ID = \"" + kind + "\", Param = " + std::to_string(param) +
           " }\nBrightness = [\"Daily\"]\n";
}

// Mistakes that must stop the build. The time cases use values off the 15 minute grid: 20 is one
// quarter hour and 5 minutes over, and a rest of 50 runs 3 quarter hours, which is 45 minutes.
// Several cases point away from the edit: turning the Goto to scene 2 into Work changes act.toml,
// but the message stands at the row of scene 2 in scene.toml.
const std::vector<RuleCase>& ErrorCases() {
    // Built at the first call and kept until the program ends, which is what makes it sound to
    // return a reference.
    static const std::vector<RuleCase> cases = {
        {"held card without InHand",
         {{"act.toml", "ActItemInfo = { ID = \"InHand\" }", "ActItemInfo = { ID = \"Work\" }"}},
         "act.toml",
         "StartId = 360",
         "interaction #1 (StartId 360, TargetId 350): the held card 360 (Full bottle) has no InHand action, "
         "so "
         "the player can never take it in hand"},
        {"two rows for one pair of cards",
         {{"act.toml", "", Interaction(360, 350, "ConsumeSelf2")}},
         "act.toml",
         "[[interaction]]\nStartId = 360\nTargetId = 350\nActInfo = { ID = \"ConsumeSelf2\"",
         "interaction #2 (StartId 360, TargetId 350): card 360 (Full bottle) on card 350 (Torch) is already "
         "written at line 21"},
        {"action time",
         {{"act.toml", "{ Id = \"SpendTime\", Value = 30 }", "{ Id = \"SpendTime\", Value = 20 }"}},
         "act.toml",
         "Value = 20",
         "action #1 (CardId 1): SpendTime 20 is not a whole number of quarter hours"},
        {"interaction time",
         {{"act.toml", "{ Id = 999, Value = 15 }", "{ Id = 999, Value = 25 }"}},
         "act.toml",
         "Value = 25",
         "SpendTime 25 is not a whole number of quarter hours: time passes in steps of 15 minutes; use a "
         "multiple of 15, such as 30"},
        {"rest time",
         {{"rest.toml", "Duration = 60", "Duration = 50"}},
         "rest.toml",
         "Duration = 50",
         "rest 1: Duration 50 is not a whole number of quarter hours: the rest runs 3 quarter hours"},
        {"rest until no hour",
         {{"rest.toml", "Param = 7", "Param = 25"}},
         "rest.toml",
         "Param = 25",
         "rest 1: Param 25 is no hour of the clock"},
        {"collapse too short",
         {{"rest.toml", "Duration = 120", "Duration = 0"}},
         "rest.toml",
         "Duration = 0",
         "rest 3: the collapse after exhaustion rests 0 minutes"},
        {"making time",
         {{"blueprint.toml", "NMakeTime = 15", "NMakeTime = 20"}},
         "blueprint.toml",
         "NMakeTime = 20",
         "blueprint 1: NMakeTime 20 is not a whole number of quarter hours"},
        {"cooking time",
         {{"stove.toml", "SpendTime = 30", "SpendTime = 40"}},
         "stove.toml",
         "SpendTime = 40",
         "SpendTime 40 is not a whole number of quarter hours"},
        {"drift interval",
         {{"attribute.toml", "BaseChange = [ { Id = 15", "BaseChange = [ { Id = 60"}},
         "attribute.toml",
         "BaseChange",
         "attribute Food: BaseChange counts every 60 minutes, but time passes in steps of 15 minutes"},
        {"recipe on a card that is no cooking range",
         {{"stove.toml", "CardId = 366", "CardId = 350"}},
         "stove.toml",
         "CardId = 350",
         "stove #1 (CardId 350): CardId names card 350 (Torch), a card of Type \"Burner\", not a cooking "
         "range"},
        {"a recipe the lit form lacks",
         {{"card.toml", "", "\n[[card]]\nId = 367\nName = \"Still, boiling\"\nType = \"CookingRange\"\n"},
          {"act.toml", "", Interaction(360, 366, "Ignite", 367)}},
         "stove.toml",
         "[[stove]]",
         "card 366 (Still) takes card 360, but its lit form card 367 (Still, boiling) has no recipe for it, "
         "so it "
         "would never cook"},
        {"hunting tool without Hunting",
         {{"act.toml", "", Interaction(360, 351, "Hunt")}},
         "act.toml",
         "StartId = 360\nTargetId = 351",
         "hunts with card 360 (Full bottle), which has no Hunting value"},
        {"hunted card without HuntingDifficult",
         {{"act.toml", "", Interaction(360, 351, "Hunt")}},
         "act.toml",
         "TargetId = 351",
         "hunts card 351 (Burnt stick), which has no HuntingDifficult value, so every hunt of it succeeds"},
        {"search item under another search",
         {{"search.toml", "SearchId = 1\nItemId = 361", "SearchId = 2\nItemId = 361"}},
         "search.toml",
         "SearchId = 2\nItemId = 361",
         "search 1, item #2 (ItemId 361): SearchId is 2, but the item is listed under search 1"},
        {"search item out of reach",
         {{"search.toml", "Scene = 2", "Scene = 2\nSearch = 150"}},
         "search.toml",
         "Search = 150",
         "search 1, item #2 (ItemId 361): it never turns up: it needs exploring progress 150, but search 1 "
         "reaches at most 100"},
        {"kind of liquid",
         {{"card.toml", "{ Id = \"DefaultWater\", Value = 5 }",
           "{ Id = \"ContainingWater\", Value = 9 }, { Id = \"DefaultWater\", Value = 5 }"}},
         "card.toml",
         "ContainingWater",
         "card 360: ContainingWater 9 is no kind of liquid"},
        {"card type out of range",
         {{"card.toml", "Type = 263", "Type = 20"}},
         "card.toml",
         "Type = 20",
         "card 351: Type 20 is none of the CardType values"},
        {"attribute id out of range",
         {{"rest.toml", "[4, 1]", "[44, 1]"}},
         "rest.toml",
         "[44, 1]",
         "rest 1: AttributeList entry 2 Id 44 is none of the AttributeType values"},
        {"a fixed card of the wrong kind",
         {{"card.toml", "Type = \"Burner\"", "Type = \"Tool\""}},
         "card.toml",
         "Type = \"Tool\"",
         "card 350: the game treats card 350 as the torch that lights the dark, so its Type must be "
         "\"Burner\""},
        {"a cooking range that stacks",
         {{"card.toml", "Type = \"CookingRange\"\nIsPile = true", "Type = \"CookingRange\"\nIsPile = false"}},
         "card.toml",
         "IsPile = false",
         "card 366: a card of Type \"CookingRange\" holds cards of its own, so each one must lie apart: give "
         "it IsPile = true"},
        {"a monster that does not fight",
         {{"card.toml", "Name = \"Cave\"\nIconType = \"Scene\"\nType = \"Scene\"",
           "Name = \"Cave\"\nIconType = \"Scene\"\nType = \"Monster\""}},
         "act.toml",
         "[[action]]\nCardId = 2",
         "this is the action the monster card 2 (Cave) runs by itself (a card's last [[action]] is its first "
         "button), but it is Goto, not Fight"},
        {"a journal entry nothing completes",
         {{"quest.toml", "Param = 366", "Param = 5"}},
         "quest.toml",
         "Param = 5",
         "quest 1: Param 5 is never reported, so the entry is never done"},
        {"a scene nothing leads to",
         {{"act.toml", "{ ID = \"Goto\", Param = 2 }", "{ ID = \"Work\", Param = 2 }"}},
         "scene.toml",
         "[[scene]]\nSceneId = 2",
         "scene 2 cannot be reached: no road from the start scene 1 (Shore) leads to scene 2 (Cave)"},
        {"a link to a blueprint that does not exist",
         {{"blueprint.toml", "Describe = \"Light in the dark.\"",
           "Describe = \"Light in the [url=blueprint=7]dark[/url].\""}},
         "blueprint.toml",
         "blueprint=7",
         "blueprint 1: Describe links blueprint 7, which does not exist"},
        {"a link to a card that does not exist",
         {{"card.toml", "Mind the sparks.", "Mind the <a href='card=999'>sparks</a>."}},
         "card.toml",
         "card=999",
         "card 350: Describe links card 999, which does not exist"},
    };
    // Callers share this one list and get it as const, so no case can alter the edits of another.
    return cases;
}

// Choices that are reported but let the build pass. A case belongs here only if its edit causes no
// error as well, since the exit code must stay 0. The one-way road shows the difference: it
// removes the way from scene 2 back to scene 1, so scene 2 can still be reached, while the
// matching error case removes the way there.
const std::vector<RuleCase>& WarningCases() {
    // The expected texts carry the worked result where there is one: a YearSpeed of 1.5 is cut to
    // 1, so the fraction has no effect.
    static const std::vector<RuleCase> cases = {
        {"a one-way road",
         {{"act.toml", "{ ID = \"Goto\", Param = 1 }", "{ ID = \"Work\", Param = 1 }"}},
         "act.toml",
         "[[action]]\nCardId = 1\nStrName = \"Go to the cave\"",
         "action #2 (CardId 1): the road from scene 1 (Shore) to scene 2 (Cave) is one way"},
        {"a travel factor with a fraction",
         {{"common.toml", "ID = \"YearSpeed\"\nNValue = 2", "ID = \"YearSpeed\"\nNValue = 1.5"}},
         "common.toml",
         "NValue = 1.5",
         "common YearSpeed: NValue 1.5 is cut to 1 when travel is slowed"},
        {"a description number the game never fills",
         {{"card.toml", "Type = \"Burner\"", "Type = \"Burner\"\nExtraDescribe = \" Left: {#3}.\""}},
         "card.toml",
         "ExtraDescribe",
         "card 350: ExtraDescribe {#3} is always left empty"},
        {"a first find of weight 0",
         {{"search.toml", "Weight = 10", "Weight = 0"}},
         "search.toml",
         "Weight = 0",
         "search 1, item #1 (ItemId 350): the first item of a list is drawn even at weight 0"},
        {"a burner that is neither lit nor unlit",
         {{"card.toml", "Type = 263",
           "Type = 9\nAttributeList = [ { Id = \"CombustionStatus\", Value = 1 } ]"}},
         "card.toml",
         "{ Id = \"CombustionStatus\", Value = 1 }",
         "card 351: CombustionStatus 1 leaves the card unlit"},
    };
    // The same lifetime rule holds as for the error list: the reference stays good because the
    // vector is static.
    return cases;
}

// Runs the cases one by one: builds the edited world, checks it, then compares the exit code and
// looks for the message at the computed line. The checks are EXPECT, not ASSERT, so one failing
// case does not hide the ones after it.
void ExpectCases(const std::vector<RuleCase>& cases, bool errors) {
    for (const auto& c : cases) {
        // All cases fail at the same source lines, so without this label a failure would not tell
        // which case it came from.
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the mistakes apart; with a shared one, the second case
        // would also report the first one's error.
        World w(c.edits);
        // Check mode is given the tables alone, with no output directory and no texts or pictures,
        // so the messages come from the tables themselves.
        auto r = Tablec({"--check", w.Dir()});
        // For a warning case this is also the proof that the edit did not bring an error along
        // with it.
        EXPECT_EQ(r.rc, errors ? 1 : 0);
        // The line number is worked out from the edited table, not written into the case, so rows
        // can move in the fixture without breaking the cases. The severity is part of the start: a
        // warning at the right line does not satisfy an error case.
        std::string start = w.File(c.file) + ":" + std::to_string(w.Line(c.file, c.at)) +
                            (errors ? ": error: " : ": warning: ");
        // Other messages may stand in the output as well; a mistake can have consequences, and
        // this check does not forbid them.
        EXPECT_TRUE(HasMessage(r.err, start, c.fragment))
            << "expected " << start << "... " << c.fragment << "\n got:\n"
            << r.err;
    }
}

}  // namespace

// The flag true asks for exit code 1 and ": error: " after the line number. A new rule that should
// stop the build gets its row in ErrorCases and needs no test of its own.
TEST(TablecRules, EachMistakeIsAnErrorAtItsLine) {
    ExpectCases(ErrorCases(), true);
}

// The flag false asks for exit code 0 and ": warning: " instead, so a rule raised from warning to
// error fails here until its row moves to the other list.
TEST(TablecRules, EachDoubtfulChoiceIsAWarningAtItsLine) {
    ExpectCases(WarningCases(), false);
}

// The texts and the pictures are checked when the build names their files.
TEST(TablecRules, TextsAndPicturesBesideTheTables) {
    // Two letters are swapped, near enough to a real picture name for the tool to suggest the
    // right one.
    World w({{"card.toml", "Icon = \"torch\"", "Icon = \"torhc\""}});
    const fs::path dir = w.Dir();
    // The texts of the real game are the starting point, so that the two lines broken below are
    // the cause of the messages looked for.
    std::string tips = ReadText(fs::path(EW_SOURCE_DIR) / "content/tips/systemtips.txt");
    // Changes tips in place through the captured reference. The ASSERT inside leaves just this
    // lambda, not the test, and it needs the lambda to return nothing.
    auto replaceLine = [&](const std::string& key, const std::string& line) {
        // The newline before and the equals sign after make the key match as a whole, not as the
        // tail or the beginning of a longer one. A key on the very first line of the file would
        // not be found this way.
        size_t at = tips.find("\n" + key + "=");
        ASSERT_NE(at, std::string::npos) << key;
        // The search starts one past at, because at is itself a newline and would be found again.
        size_t end = tips.find('\n', at + 1);
        // Replaces what lies between the two newlines and keeps both, so the number of lines, and
        // with it the place of every other text, stays the same.
        tips.replace(at + 1, end - at - 1, line);
    };
    // Renaming the key leaves the real one without a line, which is the missing text reported
    // below.
    replaceLine("Operate_Eat_Tips", "Operate_Eat_Tipps=You could not eat another bite.");
    // The game fills {#0} for this text, so the added {#1} is the mistake here.
    replaceLine("Act_Fight_Suc", "Act_Fight_Suc={#0} is down after {#1} blows.");
    // Written after both replacements. The string in memory stays equal to the file and serves
    // below to find the line number.
    WriteText(dir / "systemtips.txt", tips);
    // The package offers just shore and torch, so the misspelt icon of card 350 matches neither.
    WriteText(dir / "package.xml",
              "<package name=\"package_game\">\n  <picture name=\"shore\" emoji=\"🏞️\"/>\n"
              "  <picture name=\"torch\" emoji=\"🔥\" badge=\"🥢\"/>\n</package>\n");

    auto r = Tablec({"--check", "--tips", (dir / "systemtips.txt").string(), "--pictures",
                     (dir / "package.xml").string(), w.Dir()});
    EXPECT_EQ(r.rc, 1);
    const std::string tipsFile = (dir / "systemtips.txt").string();
    // Counting in the edited text gives the line the tool should name, whatever the length of the
    // real text file.
    EXPECT_TRUE(
        HasMessage(r.err, tipsFile + ":" + std::to_string(LineOf(tips, "Act_Fight_Suc=")) + ": error: ",
                   "Act_Fight_Suc: {#1} is never filled and would show as it stands: the game fills in "
                   "{#0} only"))
        << r.err;
    // A text that is missing has no line to point at, so the severity follows the file name
    // directly.
    EXPECT_TRUE(
        HasMessage(r.err, tipsFile + ": error: ",
                   "the game shows these texts, but the file has no line for them, so the player would see "
                   "the key itself: Operate_Eat_Tips"))
        << r.err;
    // The 19 here and the 10 below are fixed lines of the fixture's card.toml and have to follow
    // if rows are added above them.
    EXPECT_TRUE(HasMessage(r.err, w.File("card.toml") + ":19: error: ",
                           "card 350: Icon \"torhc\" is not a picture of the UI package") &&
                r.err.find("did you mean \"torch\"?") != std::string::npos)
        << r.err;
    // A card without a picture is a warning, and it must still be printed in a run that has
    // errors.
    EXPECT_TRUE(HasMessage(r.err, w.File("card.toml") + ":10: warning: ", "card 2: no Icon")) << r.err;
    // Without the files named, neither is checked.
    EXPECT_EQ(Tablec({"--check", w.Dir()}).rc, 0);
    // A text file that was named but does not exist must be reported, not treated as if the option
    // had been left out.
    EXPECT_NE(
        Tablec({"--check", "--tips", (dir / "nothing.txt").string(), w.Dir()}).err.find("file not found"),
        std::string::npos);
}

// Errors come cause first: the id written twice, with the references that break because of it
// folded in, then the rest; the last line counts them file by file.
TEST(TablecRules, ADuplicateIdComesFirstWithTheReferencesItBreaks) {
    // The first edit makes card 360 appear twice and leaves 361 without a row. The second breaks a
    // reference that has nothing to do with it, to show that the two are kept apart.
    World w({{"card.toml", "Id = 361", "Id = 360"},
             {"blueprint.toml", "{ Id = 2, Value = 350 }", "{ Id = 2, Value = 365 }"}});
    auto r = Tablec({"--check", w.Dir()});
    EXPECT_EQ(r.rc, 1);
    std::vector<std::string> lines;
    std::istringstream in(r.err);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // Two errors and the closing count make three lines. It is an ASSERT because the first and the
    // last line are read below and an empty list has neither.
    ASSERT_GE(lines.size(), 3u) << r.err;
    // Only the beginning of the line is compared; the list of places that follows is checked on
    // its own.
    EXPECT_EQ(
        lines[0].rfind(w.File("card.toml") + ":45: error: card 360 is defined twice: the first card with "
                                             "Id 360 is at line 39. Was this row meant to be card 361? No "
                                             "card has Id 361, and 7 references to it fail: ",
                       0),
        0u)
        << r.err;
    // These are the 7 references the message counts. Each place is looked for separately, so their
    // order in the line is free.
    for (const char* place : {"card.toml:43", "scene.toml:5", "search.toml:16", "blueprint.toml:12",
                              "blueprint.toml:17", "stove.toml:5", "timesearch.toml:5"})
        EXPECT_NE(lines[0].find(place), std::string::npos) << place;
    EXPECT_EQ(r.err.find("names card 361"), std::string::npos) << "folded, not repeated:\n" << r.err;
    // A reference to an id no row was meant to have stays on its own line.
    EXPECT_NE(r.err.find("UnlockInfo (Id 2, locked until a card is found) Value names card 365"),
              std::string::npos)
        << r.err;
    // The 7 folded references are not counted: the duplicate is the one error of card.toml and the
    // reference to card 365 the one of blueprint.toml.
    EXPECT_EQ(lines.back(),
              "tablec: 2 errors (card.toml: 1 error; blueprint.toml: 1 error); nothing was written");
    EXPECT_EQ(r.err.find("keeps only the first"), std::string::npos) << r.err;
}

// Covers both endings of the message: a guess at the intended id when references to a missing id
// fail, and the plain advice to keep one row when there is no such guess.
TEST(TablecRules, ADuplicateIdNamesTheIdItWasMeantToHave) {
    // Once this row is renamed no scene 2 is left, and the two references to it are what the guess
    // rests on.
    World w({{"scene.toml", "SceneId = 2", "SceneId = 1"}});
    auto r = Tablec({"--check", w.Dir()});
    EXPECT_NE(
        r.err.find(
            w.File("scene.toml") +
            ":8: error: scene 1 is defined twice: the first scene with SceneId 1 is at line 1. Was this "
            "row meant to be scene 2? No scene has SceneId 2, and 2 references to it fail"),
        std::string::npos)
        << r.err;
    // The second attribute takes the name Food, and the message gives the name together with its
    // number, Id 2.
    World same({{"attribute.toml", "Id = \"Energy\"", "Id = \"Food\""}});
    r = Tablec({"--check", same.Dir()});
    EXPECT_NE(
        r.err.find(
            "attribute Food is defined twice: the first attribute with Id 2 is at line 11; keep one of them"),
        std::string::npos)
        << r.err;
}

// The balance view: roads, finds, a day of searching played out by the game's drawing rules.
TEST(TablecReport, ShowsEachSceneWithItsRoadsFindsAndADayOfSearching) {
    // One pick a search, always two torches while the day's four last, then the weightless
    // second item: a day of 28 searches finds 4 torches and 26 empty bottles.
    World w({{"search.toml", "SearchParam = [60, 30, 10]", "SearchParam = [100]"},
             {"search.toml", "IncreaseParam = [1, 3]", "IncreaseParam = [2, 3]"},
             {"search.toml",
              "LimitSearch = [ { SearchType = \"EachDay\", MaxNum = 5 }, { SearchType = 1, MaxNum = 2 } ]",
              "LimitSearch = [ { SearchType = \"EachDay\", MaxNum = 4 } ]"},
             {"search.toml", "Weight = 5", "Weight = 0"},
             {"act.toml", "",
              "[[action]]\nCardId = 350\nStrName = \"Chew\"\nActItemInfo = { ID = \"Eat\" }\nBrightness = "
              "[\"Daily\"]\n"
              "PostiveList = [ { Id = \"Food\", Value = 7 }, { Id = \"Water\", Value = 1 } ]\n"}});
    // The numbers below follow from the edits: two searches bring two torches each and use up the
    // day's four, and the other 26 bring one bottle each, 30 cards in all. Chewing a torch gives
    // food 7 and water 1, so four give food 28 and water 4.
    auto r = Tablec({"--report", w.Dir()});
    // With a failed run there is no report to compare, so the test stops here and shows the
    // errors.
    ASSERT_EQ(r.rc, 0) << r.err;
    // Each piece is looked for by itself, spaces included, so a change of column width breaks it,
    // but the order of the pieces is not checked.
    for (const char* line : {
             "scene 1 Shore (scene.toml:1), a main scene, sunlit, where a new game starts\n"
             "  Road signs out:\n"
             "    Shore (1) -> scene 2 Cave\n"
             "  Road signs in:\n"
             "    Cave (2) from scene 2 Cave\n",
             "    search 1, \"Explore\", 30 min: 1.00 finds a search, 10% exploring a search\n",
             "      Torch (350)                    2      10      100%   0%     4 a day\n",
             "      Empty bottle (361)             1      0       0%     0%     no limit\n",
             "      a day of searching (28 searches): food 28, water 4 (30.0 cards) on the first day; food "
             "28, "
             "water 4 (30.0 cards) a day after that\n",
             "  Blueprints its finds unlock: blueprint 2 by Torch (350)\n",
             "scene 2 Cave (scene.toml:8), a sub-scene, no sun\n",
         })
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n in:\n" << r.out;
    EXPECT_NE(r.out.find("tablec: the 11 tables are fine"), std::string::npos);

    // A world with errors gets its messages, not a report.
    World broken({{"scene.toml", "MainId = 2", "MainId = 77"}});
    // A main scene that does not exist is enough to hold the report back, even though the other
    // tables can be read.
    r = Tablec({"--report", broken.Dir()});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out.find("Road signs"), std::string::npos);
}

// The texts travel with the tables: written beside them when everything is right, and left as
// they were, with the tables, when any check fails (a missing text, a broken table).
TEST(TablecRules, TheTextsAreWrittenOnlyWithTheTables) {
    // No edits: the tables have to be right, so that the texts alone decide whether anything is
    // written.
    World w({});
    const fs::path dir = w.Dir();
    const std::string good = ReadText(fs::path(EW_SOURCE_DIR) / "content/tips/systemtips.txt");
    WriteText(dir / "systemtips.txt", good);
    TempDir out;
    const std::string tips = (dir / "systemtips.txt").string();
    // Without --check the last argument is the directory to write to, so this run really produces
    // the files.
    auto r = Tablec({"--tips", tips, w.Dir(), out.Path().string()});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(ReadText(out.Path() / "systemtips.txt"), good);

    std::string broken = good;
    // The searched text is 15 characters long with its newline and equals sign, and the new one
    // has the same length. If the key were gone from the file, replace would throw.
    broken.replace(broken.find("\nAct_Fight_Suc="), 15, "\nAct_Fight_Sux=");
    WriteText(dir / "systemtips.txt", broken);
    // The output directory is the same as before, so the good copy from the first run is there to
    // be damaged if the tool wrote too early.
    r = Tablec({"--tips", tips, w.Dir(), out.Path().string()});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(out.Path() / "systemtips.txt"), good);

    // An empty directory shows what the first one cannot: there, a rewritten table would look just
    // like the one already present.
    TempDir fresh;
    EXPECT_EQ(Tablec({"--tips", tips, w.Dir(), fresh.Path().string()}).rc, 1);
    EXPECT_FALSE(fs::exists(fresh.Path() / "systemtips.txt"));
    // Any file at all is a failure, tables included, and each one left behind is named.
    for (const auto& entry : fs::directory_iterator(fresh.Path())) ADD_FAILURE() << entry.path();
}

// An error that follows from another comes after it: the road's broken Goto before the place it
// cut off, the negative limit before the find it shuts out.
TEST(TablecRules, CausesComeBeforeTheErrorsTheyCause) {
    // Two separate causes, each with its own consequence: the Goto to scene 5 takes away the road
    // to scene 2, and the limit of -1 shuts out a find.
    World w({{"act.toml", "{ ID = \"Goto\", Param = 2 }", "{ ID = \"Goto\", Param = 5 }"},
             {"search.toml", "MaxNum = 5", "MaxNum = -1"}});
    auto r = Tablec({"--check", w.Dir()});
    EXPECT_EQ(r.rc, 1);
    const auto goto5 = r.err.find("ActItemInfo Goto Param names scene 5");
    const auto cutOff = r.err.find("scene 2 cannot be reached");
    const auto negative = r.err.find("MaxNum is -1, below 0");
    const auto shutOut = r.err.find("it never turns up: a limit with MaxNum 0 or less shuts it out");
    // The ASSERTs cover the consequences alone. A cause that is not found gives npos, the largest
    // value, and so fails the comparison below by itself.
    ASSERT_NE(cutOff, std::string::npos) << r.err;
    ASSERT_NE(shutOut, std::string::npos) << r.err;
    EXPECT_LT(goto5, cutOff) << r.err;
    EXPECT_LT(negative, shutOut) << r.err;
}

// A source that is not TOML at all is the one thing said about it: nothing that leans on its
// rows (the links in other tables' texts to its cards) is checked against the empty table.
TEST(TablecRules, ATomlSyntaxErrorStopsTheChecksThatNeedItsRows) {
    // The link to card 350 leans on the rows of card.toml, which cannot be read once a name has no
    // value.
    World w({{"blueprint.toml", "Describe = \"", "Describe = \"See [url=card=350]the torch[/url]. "},
             {"card.toml", "Name = \"Shore\"", "Name = "}});
    auto r = Tablec({"--check", w.Dir()});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("this is not valid TOML"), std::string::npos) << r.err;
    // The count of 1 is the real check: a complaint about the link would add an error for
    // blueprint.toml.
    EXPECT_NE(r.err.find("tablec: 1 error (card.toml: 1 error); nothing was written"), std::string::npos)
        << r.err;
}
