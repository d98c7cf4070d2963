// tablec --report names dead content: rows no game can meet or has a use for, each a warning at
// its own line. The shipped world has none.
#include <gtest/gtest.h>

#include "FixtureWorld.h"

using namespace tablec_test;

namespace {

// The position and the message have to be on one line of the output, so the place of one warning
// cannot pair up with the text of another. Searching backwards from position 0 makes the first
// test a plain prefix test. Empty output gives false, which is the answer a case with expected set
// to false looks for.
bool HasLine(const std::string& output, const std::string& start, const std::string& fragment) {
    std::istringstream lines(output);
    for (std::string l; std::getline(lines, l);)
        if (l.rfind(start, 0) == 0 && l.find(fragment) != std::string::npos) return true;
    return false;
}

// Id stands directly below [[card]] here, and the line arithmetic of the test depends on that. The
// leading newline keeps the header on a line of its own when other text comes before it.
const std::string kPebble =
    "\n[[card]]\nId = 370\nName = \"Pebble\"\nType = \"Normal\"\nDefaultTagId = \"Ground\"\n";

// The text in `at` must come from the line straight below the row's header, because the test takes
// one off its line number. A case that leaves out the last member expects the warning to appear.
struct DeadCase {
    const char* name;
    std::vector<Edit> edits;
    std::string file;  // where the warning points
    std::string at;    // a text on the first line of the row's keys: the warning names its [[...]] line
    std::string fragment;
    bool expected = true;  // false: this warning must not be there
};

TEST(TablecDeadContent, EachDeadRowIsAWarningOfTheReportAtItsLine) {
    // This puts the new card into a scene's list, so a source for it exists and a case can ask
    // whether anything needs it. The blueprint case does without this edit, as there the blueprint
    // itself makes the card.
    const Edit pebbleLies{"scene.toml", "DefaultList = [350, 361]", "DefaultList = [350, 361, 370]"};
    // Some cases come in pairs that differ by one edit. Pebble alone is reported as needed by
    // nothing, and giving it an action that yields Food removes the warning. In the same way the
    // quest for card 370 is reported until search.toml finds that card as well.
    const std::vector<DeadCase> cases = {
        {"a card nothing gives", {}, "card.toml", "Id = 360", "card 360 (Full bottle): nothing gives it"},
        {"a recipe whose fire nothing gives",
         {},
         "stove.toml",
         "CardId = 366",
         "no fire can cook it: nothing gives its fire, card 366 (Still)"},
        {"a card nothing needs",
         {{"card.toml", "", kPebble}, pebbleLies},
         "card.toml",
         "Id = 370",
         "card 370 (Pebble): nothing needs it"},
        {"a card that feeds somebody is needed",
         {{"card.toml", "", kPebble},
          pebbleLies,
          {"act.toml", "",
           "\n[[action]]\nCardId = 370\nStrName = \"Lick\"\nActItemInfo = { ID = \"Eat\" }\nBrightness = "
           "[\"Daily\"]\nPostiveList = [ { Id = \"Food\", Value = 1 } ]\n"}},
         "card.toml",
         "Id = 370",
         "nothing needs it",
         false},
        {"a blueprint whose product nothing needs",
         {{"card.toml", "", kPebble},
          {"blueprint.toml", "",
           "\n[[blueprint]]\nCurId = 3\nCardId = 370\nName = \"Pebble pile\"\nCurType = "
           "\"Survive\"\nUnlockInfo "
           "= { Id = 1, Value = 0 }\nNMakeTime = 15\nMaterialList = [ { CurType = \"Material\", NNum = 1, "
           "CardList = [351] } ]\n"}},
         "blueprint.toml",
         "CurId = 3",
         "nothing needs what it makes, card 370 (Pebble)"},
        {"a journal entry whose card only lies in a place",
         {{"card.toml", "", kPebble},
          pebbleLies,
          {"quest.toml", "",
           "\n[[quest]]\nId = 2\nSceneId = 1\nOrigialList = [370]\nTargetId = 370\nTitle = \"Pebbles\"\n"}},
         "quest.toml",
         "Id = 2",
         "quest 2 (Pebbles): card 370 (Pebble) only lies in places from the start and never arrives, so the "
         "entry is never done"},
        {"a journal entry whose card a search also finds",
         {{"card.toml", "", kPebble},
          pebbleLies,
          {"quest.toml", "",
           "\n[[quest]]\nId = 2\nSceneId = 1\nOrigialList = [370]\nTargetId = 370\nTitle = \"Pebbles\"\n"},
          {"search.toml", "ItemId = 350", "ItemId = 370"}},
         "quest.toml",
         "Id = 2",
         "never arrives",
         false},
        {"a recipe hotter than its fire burns",
         {{"scene.toml", "DefaultList = [350, 361]", "DefaultList = [350, 361, 366]"},
          {"card.toml", "Name = \"Still\"\nType = \"CookingRange\"",
           "Name = \"Still\"\nType = \"CookingRange\"\nAttributeList = [ { Id = \"TemperatureLimit\", Value "
           "= 80 } ]"}},
         "stove.toml",
         "CardId = 366",
         "it needs 100 degrees and card 366 (Still) reaches 80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w(c.edits);
        auto r = Tablec({"--report", w.Dir()});
        // Dead content is a warning and not an error, so the exit code stays 0 even in the cases
        // where a warning is expected.
        ASSERT_EQ(r.rc, 0) << r.err;
        const std::string start =
            w.File(c.file) + ":" + std::to_string(w.Line(c.file, c.at) - 1) + ": warning: ";
        // One comparison serves both kinds of case: a missing warning fails where expected is
        // true, and a present one fails where it is false.
        EXPECT_EQ(HasLine(r.err, start, c.fragment), c.expected) << start << c.fragment << "\n got:\n"
                                                                 << r.err;
        // Only the report looks for dead content: a plain check says nothing of it.
        auto check = Tablec({"--check", w.Dir()});
        EXPECT_EQ(check.err.find(c.fragment), std::string::npos) << check.err;
    }
}

TEST(TablecDeadContent, TheShippedWorldHasNone) {
    auto r = Tablec({"--report", std::string(EW_SOURCE_DIR) + "/content/tables"});
    ASSERT_EQ(r.rc, 0) << r.err;
    // These are pieces of the warnings' own wording, so a change to the messages has to be made
    // here too. Looking for the summary line afterwards keeps the test from passing just because
    // the wording changed or the report printed nothing.
    for (const char* dead :
         {"nothing gives it", "nothing needs it", "nothing needs what it makes", "no fire can cook it"})
        EXPECT_EQ(r.err.find(dead), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Dead content: none"), std::string::npos) << r.out;
}

}  // namespace
