// The simulator's own parts that a game does not reach: its command line, the spread over the
// seeds and the chart.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <set>
#include <string>
#include <vector>

#include "Chart.h"
#include "Report.h"
#include "SimOptions.h"

namespace {

// Goes through good and bad command lines first and looks just at the message, then parses some
// good ones again to check the values.
TEST(SimCommandLine, ReadsWhatItUnderstandsAndRefusesTheRestWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // a part of the message, empty when the line is good
    };
    // The refused lines cover the edges: a range that runs backwards, one that is too large, and
    // an option followed by another option where its value should be. The text nan needs a row of
    // its own, because comparisons with it are false and a simple range test can let it through.
    // The option --jobs is given in both forms, with an equals sign and as two words.
    const std::vector<Case> cases = {
        {{}, ""},
        {{"--seeds", "3..7", "--days", "2.5", "--policy", "both", "--jobs=4"}, ""},
        {{"--seeds", "9"}, ""},
        {{"--seeds", "7..3"}, "ends before it starts"},
        {{"--seeds", "1..1000000"}, "at most"},
        {{"--seeds", "a..b"}, "--seeds needs"},
        {{"--days", "0"}, "--days needs"},
        {{"--days", "nan"}, "--days needs"},
        {{"--days", "4000"}, "--days needs"},
        {{"--policy", "reckless"}, "careless, careful, goal, both or all"},
        {{"--jobs", "0"}, "--jobs needs"},
        {{"--report"}, "--report needs"},
        {{"--trace", "--days", "3"}, "--trace needs"},
        {{"--frobnicate"}, "unknown option"},
    };
    for (const auto& c : cases) {
        ParsedSimOptions parsed = ParseSimOptions(c.args);
        // The arguments are joined so that a failure shows the whole command line.
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        // Good lines need a branch of their own: searching for an empty text succeeds in any
        // message, so the other check would pass even on an error.
        if (c.error.empty()) {
            EXPECT_EQ(parsed.error, "") << line;
        } else {
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << line << ": " << parsed.error;
        }
    }
    const SimOptions o =
        ParseSimOptions({"--seeds", "3..7", "--days", "2.5", "--policy", "both", "--jobs=4"}).options;
    EXPECT_EQ(o.firstSeed, 3u);
    // Both ends count: 3..7 is 7 - 3 + 1 = 5 seeds.
    EXPECT_EQ(o.SeedCount(), 5u);
    EXPECT_DOUBLE_EQ(o.days, 2.5);
    EXPECT_EQ(o.policies.size(), 2u);
    EXPECT_EQ(o.jobs, 4);
    // The goal-seeking player alone, or beside the other two; each has a name of its own.
    EXPECT_EQ(ParseSimOptions({"--policy", "goal"}).options.policies,
              std::vector<PolicyKind>{PolicyKind::Goal});
    const SimOptions all = ParseSimOptions({"--policy", "all"}).options;
    ASSERT_EQ(all.policies.size(), 3u);
    // A set drops repeats, so two kinds with the same name would leave fewer than three.
    std::set<std::string> names;
    for (PolicyKind kind : all.policies) names.insert(PolicyName(kind));
    EXPECT_EQ(names, (std::set<std::string>{"careless", "careful", "goal"}));
}

TEST(SimReport, TheSpreadOverTheSeedsIsTheirMedianAndQuantiles) {
    // Given out of order on purpose: the middle of the list as written is 1, the median is 3.
    const Spread odd = SpreadOf({5, 1, 3});
    EXPECT_DOUBLE_EQ(odd.median, 3);
    EXPECT_DOUBLE_EQ(odd.min, 1);
    EXPECT_DOUBLE_EQ(odd.max, 5);
    // With an even count the median lies halfway between the two middle values, 2 and 3.
    const Spread even = SpreadOf({4, 1, 3, 2});
    EXPECT_DOUBLE_EQ(even.median, 2.5);
    std::vector<double> hundred;
    // In spite of the vector's name there are 101 values, so the quantiles fall exactly on one of
    // them: a tenth of the 100 steps leads to index 10, the value 11, and nine tenths to index 90,
    // the value 91.
    for (int i = 1; i <= 101; ++i) hundred.push_back(i);
    EXPECT_DOUBLE_EQ(SpreadOf(hundred).p10, 11);
    EXPECT_DOUBLE_EQ(SpreadOf(hundred).p90, 91);
    // No seeds at all must give 0, not a read from an empty list.
    EXPECT_DOUBLE_EQ(SpreadOf({}).median, 0);
}

TEST(SimReport, AGameSurvivesTheTripThroughItsJson) {
    SeedResult r;
    r.seed = 12;
    r.policy = "careful";
    r.end = "died";
    r.cause = "out of Thirst";
    r.days = 2.75;
    r.actions = {{"Drink", 3}, {"Search", 5}};
    r.gained = {{"6xx", 2}};
    r.offeredActions = {"Drink", "Eat", "Search"};
    r.samples = {{0, 100, 160, 150, 160, 100}, {1.5, 99, 150, 140, 150, 90}};
    r.attributes = {{"Health", 100}, {"Hunger", 200}, {"Thirst", 150}, {"Energy", 200}, {"Strength", 100}};
    // The second argument decides whether the samples are written: with true both come back, with
    // false the list is empty, as the last check shows.
    const SeedResult back = SeedResultFromJson(ToJson(r, true));
    EXPECT_EQ(back.seed, 12u);
    EXPECT_EQ(back.cause, r.cause);
    EXPECT_DOUBLE_EQ(back.days, 2.75);
    EXPECT_EQ(back.actions, r.actions);
    EXPECT_EQ(back.gained, r.gained);
    EXPECT_EQ(back.offeredActions, r.offeredActions);
    // An ASSERT, because the next line reads the second sample.
    ASSERT_EQ(back.samples.size(), 2u);
    EXPECT_FLOAT_EQ(back.samples[1].water, 140);
    EXPECT_EQ(back.attributes, r.attributes);
    EXPECT_TRUE(SeedResultFromJson(ToJson(r, false)).samples.empty());
}

TEST(SimChart, DrawsEachAttributeOfOneGameAndABarForEveryGame) {
    std::vector<SeedResult> games;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SeedResult r;
        r.seed = seed;
        // Three games for each policy, so that the chart has to draw both headings.
        r.policy = seed <= 3 ? "careless" : "careful";
        r.end = seed == 2 ? "check failed" : "died";
        r.cause = "a <cause> & more";  // escaped in the picture
        r.days = static_cast<double>(seed);
        games.push_back(r);
    }
    // Just the first game gets attributes and samples, since it is the one whose course is drawn;
    // the others add no more than their bars.
    games[0].attributes = {
        {"Health", 100}, {"Hunger", 200}, {"Thirst", 150}, {"Energy", 200}, {"Strength", 100}};
    for (int h = 0; h <= 30; ++h)
        games[0].samples.push_back(
            {static_cast<double>(h), 100.0f - h, 160.0f - h, 150.0f - 2 * h, 160, 100});

    const std::string svg = ChartSvg(games[0], games, 5);
    pugi::xml_document doc;
    // Parsing also tests the escaping: a raw <cause> from the games would open an element that is
    // not closed, and loading would fail.
    ASSERT_TRUE(doc.load_string(svg.c_str())) << "the chart is well-formed XML";
    const pugi::xml_node root = doc.child("svg");
    ASSERT_TRUE(root);
    EXPECT_STREQ(root.attribute("xmlns").value(), "http://www.w3.org/2000/svg");
    int lines = 0, bars = 0;
    // Looks at direct children of the root, so lines or bars moved into a group would no longer be
    // counted.
    for (const auto& node : root.children()) {
        if (std::string(node.name()) == "polyline") ++lines;
        // The title is what tells a game's bar from any other rectangle in the picture.
        if (std::string(node.name()) == "rect" && node.child("title")) ++bars;
    }
    EXPECT_EQ(lines, 5) << "one line per attribute";
    EXPECT_EQ(bars, 6) << "one bar per game";
    EXPECT_NE(svg.find("Days survived, careful"), std::string::npos);
    EXPECT_NE(svg.find("Days survived, careless"), std::string::npos);
}

}  // namespace
