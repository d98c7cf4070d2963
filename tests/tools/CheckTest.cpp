// The checks across tables, run through the tool on a small complete world with one thing
// broken at a time.
#include <gtest/gtest.h>

#include "FixtureWorld.h"

using namespace tablec_test;

namespace {

// Runs the table checker over a small world of TOML tables and compares its exit code and messages
// with what each kind of damage should give. A case holds text edits, a piece of the expected
// message and a rule for the expected line. The case loop builds a World from the edits, runs
// Tablec with --check on its folder and looks for one error line that has both the place and the
// message. The remaining tests cover the unedited world, a table that cannot be read, and findings
// that only warn and leave the exit code at 0.
struct CheckCase {
    const char* name;
    // Must not be empty, and the order counts: the last edit names the file, and in the -1 and -2
    // cases the text, from which the expected place is worked out.
    std::vector<Edit> edits;
    // Matched as a plain substring of the error line, so it may begin or stop in the middle of the
    // message.
    std::string fragment;
    // A positive number is taken as it stands. The codes -2, -4 and -5 are turned into line
    // numbers in the test loop; another negative value would act like 0 and expect no line number.
    int line = -1;  // -1: the line of the last edit's replacement; 0: no line
};

// The edits and fragments repeat the wording of the fixture's tables, and fixed lines such as 25
// or 45 depend on their layout, so a change to the fixture has to be followed here. An edit with
// an empty second text adds a row instead of replacing one, and "rm" in its place takes the file
// away.
const std::vector<CheckCase>& Cases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Cases that give no fourth value get line -1. In the "count range too big" case, [1,
    // 100000] is reported as 99999 cards, one below its high bound.
    static const std::vector<CheckCase> cases = {
        {"card product",
         {{"card.toml", "ProductList = [ { Id = 351", "ProductList = [ { Id = 999"}},
         "card 350: ProductList entry 1 names card 999, but"},
        {"card special product",
         {{"card.toml", "SpecifyProductList = [ { Id = 351", "SpecifyProductList = [ { Id = 998"}},
         "card 361: SpecifyProductList entry 1 names card 998"},
        {"card turns into",
         {{"card.toml", "{ Id = \"NoFireChange\", Value = 351 }", "{ Id = \"NoFireChange\", Value = 352 }"}},
         "card 350: AttributeList NoFireChange names card 352"},
        {"scene main card", {{"scene.toml", "MainId = 2", "MainId = 77"}}, "scene 2: MainId names card 77"},
        {"scene default list",
         {{"scene.toml", "DefaultList = [350, 361]", "DefaultList = [350, 78]"}},
         "scene 1: DefaultList entry 2 names card 78"},
        {"search item card",
         {{"search.toml", "ItemId = 361", "ItemId = 55"}},
         "search 1, item #2 (ItemId 55): ItemId names card 55"},
        {"search item scene",
         {{"search.toml", "Scene = 2", "Scene = 9"}},
         "ItemId 361): Scene names scene 9"},
        {"goto",
         {{"act.toml", "{ ID = \"Goto\", Param = 2 }", "{ ID = \"Goto\", Param = 5 }"}},
         "action #2 (CardId 1): ActItemInfo Goto Param names scene 5, but"},
        {"search",
         {{"act.toml", "{ ID = \"Search\", Param = 1, Value = 0 }",
           "{ ID = \"Search\", Param = 6, Value = 0 }"}},
         "ActItemInfo Search Param names search row 6"},
        {"rest",
         {{"act.toml", "[\"Rest\", 3, 0]", "[\"Rest\", 4, 0]"}},
         "ActItemInfo Rest Param names rest row 4"},
        {"action card",
         {{"act.toml", "CardId = 350", "CardId = 352"}},
         "action #3 (CardId 352): CardId names card 352"},
        {"interaction start", {{"act.toml", "StartId = 360", "StartId = 362"}}, "StartId names card 362"},
        {"interaction target", {{"act.toml", "TargetId = 350", "TargetId = 353"}}, "TargetId names card 353"},
        {"unload change without emptied variant",
         {{"act.toml", "StartId = 360", "StartId = 350"}},
         "UnloadChange empties the held card 350, but that card has no emptied variant",
         25},
        // What a Param or a Value must name is the game's table of kinds: UnloadChange's Value
        // is the card it leaves, Ignite's Param the card it lights into (never 0).
        {"unload change value",
         {{"act.toml", "{ ID = \"UnloadChange\", Param = 0, Value = 351 }",
           "{ ID = \"UnloadChange\", Param = 0, Value = 357 }"}},
         "ActInfo UnloadChange Value names card 357"},
        {"ignite param",
         {{"act.toml", "{ ID = \"UnloadChange\", Param = 0, Value = 351 }",
           "{ ID = \"Ignite\", Param = 0 }"}},
         "ActInfo Ignite Param names card 0"},
        {"blueprint card",
         {{"blueprint.toml", "CardId = 361", "CardId = 364"}},
         "blueprint 2: CardId names card 364"},
        {"blueprint unlock",
         {{"blueprint.toml", "{ Id = 2, Value = 350 }", "{ Id = 2, Value = 365 }"}},
         "blueprint 2: UnlockInfo (Id 2, locked until a card is found) Value names card 365"},
        {"blueprint material",
         {{"blueprint.toml", "CardList = [351, 361]", "CardList = [351, 368]"}},
         "blueprint 1, material #1: CardList entry 2 names card 368"},
        {"stove range", {{"stove.toml", "CardId = 366", "CardId = 367"}}, "CardId names card 367"},
        {"stove ingredient",
         {{"stove.toml", "OriId = 360", "OriId = 368"}},
         "EffectInfo: OriId names card 368"},
        {"stove result",
         {{"stove.toml", "TargetId = 361", "TargetId = 369"}},
         "EffectInfo: TargetId names card 369"},
        {"stove without what it cooks",
         {{"stove.toml", "EffectInfo = { OriId = 360, TargetId = 361, ExtraList = [351] }", ""}},
         "stove #1 (CardId 366), EffectInfo: OriId names card 0",
         1},
        {"stove extra",
         {{"stove.toml", "ExtraList = [351]", "ExtraList = [370]"}},
         "ExtraList entry 1 names card 370"},
        {"quest scene", {{"quest.toml", "SceneId = 1", "SceneId = 4"}}, "quest 1: SceneId names scene 4"},
        {"quest target",
         {{"quest.toml", "TargetId = 351", "TargetId = 371"}},
         "quest 1: TargetId names card 371"},
        {"quest start cards",
         {{"quest.toml", "OrigialList = [350]", "OrigialList = [372]"}},
         "quest 1: OrigialList entry 1 names card 372"},
        {"timesearch card",
         {{"timesearch.toml", "ItemId = 361", "ItemId = 373"}},
         "timesearch #1 (ItemId 373): ItemId names card 373"},
        {"default scene",
         {{"common.toml", "ID = \"DefaultScene\"\nNValue = 1", "ID = \"DefaultScene\"\nNValue = 8"}},
         "common DefaultScene: NValue names scene 8",
         -2},
        {"airdrop",
         {{"common.toml", "ID = \"AirdropRight\"\nNValue = 2", "ID = \"AirdropRight\"\nNValue = 12"}},
         "common AirdropRight: NValue names search row 12",
         -2},
        {"rest row 3", {{"rest.toml", "ID = 3", "ID = 33"}}, "the game needs rest row 3", 1},
        {"common value missing",
         {{"common.toml", "ID = \"DrinkMax\"", "ID = \"SearchMax\""}},
         "the game reads these common values, but the file has no row for them: DrinkMax",
         1},
        {"duplicate card",
         {{"card.toml", "Id = 361", "Id = 360"}},
         "card 360 is defined twice: the first card with Id 360 is at line 39",
         45},
        {"duplicate common by number",
         {{"common.toml", "", "[[common]]\nID = 259\nNValue = 1\n"}},
         "common 259 is defined twice: the first common with ID 3",
         -4},
        {"duplicate recipe",
         {{"stove.toml", "", "\n[[stove]]\nCardId = 366\nEffectInfo = { OriId = 360, TargetId = 351 }\n"}},
         "cooking range 366 already has a recipe for card 360 at line 1",
         -5},
        {"count range",
         {{"search.toml", "IncreaseParam = [1, 3]", "IncreaseParam = [3]"}},
         "IncreaseParam has 1 values"},
        {"count range order",
         {{"search.toml", "IncreaseParam = [1, 3]", "IncreaseParam = [4, 3]"}},
         "IncreaseParam [4, 3] has its low bound above its high bound"},
        {"product count",
         {{"card.toml", "{ Id = 351, Value = 1 }", "{ Id = 351, Value = 1000 }"}},
         "card 350: ProductList entry for card 351 makes 1000 cards at once; the most is 999"},
        {"special product count",
         {{"card.toml", "{ Id = 351, Value = 2 }", "{ Id = 351, Value = 5000 }"}},
         "SpecifyProductList entry for card 351 makes 5000 cards at once"},
        {"count range too big",
         {{"search.toml", "IncreaseParam = [1, 3]", "IncreaseParam = [1, 100000]"}},
         "IncreaseParam makes 99999 cards at once"},
        {"timed find quantity",
         {{"timesearch.toml", "Quantity = 1", "Quantity = 1000000"}},
         "Quantity makes 1000000 cards at once"},
        {"attribute the game needs",
         {{"attribute.toml", "Id = 5", "Id = 6"}},
         "the game needs [[attribute]] rows for Blood, Energy and Strength, but this file has none for: "
         "Strength",
         1},
        {"missing file", {{"stove.toml", "rm", ""}}, "stove.toml: error: file not found", 0},
    };
    return cases;
}

}  // namespace

// With no edits the run must print neither errors nor warnings, so whatever the other tests find
// in r.err comes from their own edits.
TEST(TablecCheck, TheFixtureWorldIsClean) {
    World w({});
    auto r = Tablec({"--check", w.Dir()});
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST(TablecCheck, EachBrokenReferenceIsReportedWhereItIsWritten) {
    for (const auto& c : Cases()) {
        // The checks in this loop do not stop it on failure, so one run can report several broken
        // cases; the trace tells which case each failure belongs to.
        SCOPED_TRACE(c.name);
        // Made anew in each round from this case's edits alone, so every case starts with only its
        // own damage.
        World w(c.edits);
        auto r = Tablec({"--check", w.Dir()});
        EXPECT_EQ(r.rc, 1);
        const Edit& e = c.edits.back();
        std::string where = w.File(e.file);
        // A copy, because the case is const and the codes below are replaced by a real line
        // number.
        int line = c.line;
        // The replacement text is looked up, not the original: for "scene main card" that is the
        // line where MainId = 77 now stands in scene.toml.
        if (line == -1) line = w.Line(e.file, e.replace);
        if (line == -2) line = w.Line(e.file, e.replace) + 1;  // the NValue under the ID
        // Header and ID are searched together because the header alone also opens the other common
        // rows.
        if (line == -4) line = w.Line(e.file, "[[common]]\nID = 259");
        if (line == -5) line = w.Line(e.file, "\n[[stove]]\nCardId = 366\nEffectInfo") + 1;
        // For a missing file there is no line to name, so the expected text goes straight from the
        // path to ": error: ".
        if (line > 0) where += ":" + std::to_string(line);
        std::string expected = where + ": error: ";
        // The expected message must be on one line of the output, starting with file:line.
        bool found = false;
        // Searched line by line so that the place of one error cannot be paired with the message
        // of another. Further errors in the output do not fail the case.
        std::istringstream lines(r.err);
        // rfind from position 0 can match only at the very start of the line, which makes it a
        // test for the prefix.
        for (std::string l; std::getline(lines, l);)
            if (l.rfind(expected, 0) == 0 && l.find(c.fragment) != std::string::npos) found = true;
        EXPECT_TRUE(found) << "expected " << expected << "... " << c.fragment << "\n got:\n" << r.err;
        // One error in one table is enough for the tool to say that it held back all output.
        EXPECT_NE(r.err.find("nothing was written"), std::string::npos);
    }
}

TEST(TablecCheck, ABrokenTableDoesNotFloodTheOthersWithFollowUpErrors) {
    // card.toml cannot be read: every card reference elsewhere is left unchecked, so the one
    // real problem stands alone.
    World w({{"card.toml", "Name = \"Shore\"", "Name = "}});
    auto r = Tablec({"--check", w.Dir()});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("card.toml:4: error: this is not valid TOML"), std::string::npos) << r.err;
    // The totals are the real proof: a follow-up error in any table would raise the count above 1
    // or add another file to the list.
    EXPECT_NE(r.err.find("tablec: 1 error (card.toml: 1 error); nothing was written"), std::string::npos)
        << r.err;
}

TEST(TablecCheck, WarningsDoNotFailTheRun) {
    // Four edits for four warnings. The second FuelValue becomes entry 3 beside the existing entry
    // 2, the unknown action kind and the removed Brightness line both fall in act.toml, and
    // SearchParam drops from 60 + 30 + 10 = 100 to 90.
    World w({{"card.toml", "{ Id = \"FuelValue\", Value = 240 }",
              "{ Id = \"FuelValue\", Value = 240 }, { Id = \"FuelValue\", Value = 9 }"},
             {"act.toml", "{ ID = \"Search\", Param = 1, Value = 0 }", "{ ID = \"Load_liquid\", Param = 1 }"},
             {"act.toml", "Brightness = [\"Daily\"]\n", ""},
             {"search.toml", "SearchParam = [60, 30, 10]", "SearchParam = [60, 30]"}});
    auto r = Tablec({"--check", w.Dir()});
    // The same --check run returns 1 as soon as there is an error; here the warnings go to r.err
    // and the closing summary to r.out.
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.err.find(w.File("card.toml") +
                         ":30: warning: card 350: AttributeList names FuelValue twice (entries 2 and 3)"),
              std::string::npos)
        << r.err;
    // An unknown action kind only warns, while a known kind whose Param names a missing row is an
    // error, as in the "search" case.
    EXPECT_NE(r.err.find("ActItemInfo ID Load_liquid is not an action kind"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("action #2 (CardId 1): Brightness is empty, so it is never allowed"),
              std::string::npos)
        << r.err;
    EXPECT_NE(
        r.err.find(w.File("search.toml") + ":4: warning: search 1: SearchParam adds up to 90, under 100"),
        std::string::npos)
        << r.err;
    // The last line counts them per file.
    EXPECT_NE(
        r.out.find(
            "are fine; 4 warnings (search.toml: 1 warning; card.toml: 1 warning; act.toml: 2 warnings)"),
        std::string::npos)
        << r.out;
}
