// What a content author sees for a broken row: the file, the line, and a message that names
// the row, the key, what was expected and what was found.
#include <gtest/gtest.h>

#include "TablecTestUtil.h"

using namespace tablec_test;

namespace {

// One broken source text and what its first message must hold.
struct ErrorCase {
    // Looked up with FindTable, and also used to build the file name that the message must start
    // with.
    const char* table;
    // Owns its text, since one case assembles its source at run time from a run of 32768
    // characters.
    std::string source;
    // Counted from 1 in the source text, where each \n starts a new line.
    int line;
    std::vector<std::string> fragments;  // all must appear in that line's message
};

const std::vector<ErrorCase>& Cases() {
    static const std::vector<ErrorCase> cases = {
        {"card", "[[card]]\nId = 1\nName = \n", 3, {"not valid TOML"}},
        {"card",
         "[[card]]\nId = 1\nNmae = \"Torch\"\n",
         3,
         {"card 1", "unknown key \"Nmae\"", "did you mean \"Name\""}},
        {"card",
         "[[card]]\nId = 1\nColour = 3\n",
         3,
         {"unknown key \"Colour\"", "the keys of a card are:", "ProductList"}},
        {"card",
         "[[card]]\nId = 1\nWeight = \"1\"\n",
         3,
         {"card 1: Weight must be a whole number", "found the text \"1\""}},
        {"card", "[[card]]\nId = 1\nWeight = 1.5\n", 3, {"Weight must be a whole number", "decimal number"}},
        {"card",
         "[[card]]\nId = 1\nType = \"Burnr\"\n",
         3,
         {"Type: \"Burnr\" is not a CardType name", "did you mean \"Burner\"", "Burner (9)", "Guide (14)"}},
        {"card", "[[card]]\nId = 1\nIconType = 300\n", 3, {"IconType is 300", "one byte: use 0 to 255"}},
        {"card", "[[card]]\nId = 1\nShowTypeList = [1, -1]\n", 3, {"ShowTypeList entry 2 is -1", "one byte"}},
        {"card", "[[card]]\nId = 3000000000\n", 2, {"Id is 3000000000", "does not fit in 32 bits"}},
        {"card",
         "[[card]]\nId = 1\nName = \"" + std::string(32768, 'x') + "\"\n",
         3,
         {"Name is 32768 bytes long", "at most 32767"}},
        {"card", "[[card]]\nName = \"Torch\"\n", 1, {"card #1 has no Id", "every card row needs its Id"}},
        {"card", "[[card]]\nId = 1\nIsDouble = 1\n", 3, {"IsDouble must be true or false", "whole number 1"}},
        {"card", "[[card]]\nId = 1\nTagList = [\"Hnad\"]\n", 3, {"TagList entry 1", "did you mean \"Hand\""}},
        {"card", "[[card]]\nId = 1\nTagList = \"Hand\"\n", 3, {"TagList must be a list"}},
        {"card",
         "[[card]]\nId = 1\nProductList = [[12]]\n",
         3,
         {"ProductList entry 1 has 1 values", "[Id, Value]"}},
        {"card",
         "[[card]]\nId = 1\nProductList = [{ Id = 12 }]\n",
         3,
         {"ProductList entry 1 needs both Id and Value"}},
        {"card",
         "[[card]]\nId = 1\nProductList = [\n  { Id = 12, Value = 1 },\n  { Id = 13, Valeu = 1 },\n]\n",
         5,
         {"unknown key \"Valeu\"", "did you mean \"Value\""}},
        {"card",
         "[[card]]\nId = 1\nAttributeList = [{ Id = \"Freshnes\", Value = 3 }]\n",
         3,
         {"AttributeList entry 1, Id", "did you mean \"Freshness\""}},
        {"card", "[[cards]]\nId = 1\n", 1, {"unknown key \"cards\"", "did you mean [[card]]"}},
        {"card", "[card]\nId = 1\n", 1, {"write each row as [[card]]"}},
        {"common",
         "[[common]]\nID = \"DefaultScene\"\nNValue = \"one\"\n",
         3,
         {"common DefaultScene: NValue must be a number"}},
        {"common", "[[common]]\nID = \"DefaultScene\"\nNValue = inf\n", 3, {"finite number"}},
        {"act",
         "[[action]]\nCardId = 1\nActItemInfo = { Param = 1 }\n",
         3,
         {"action #1 (CardId 1): ActItemInfo needs an ID"}},
        {"act",
         "[[interaction]]\nStartId = 1\nTargetId = 2\nActInfo = { ID = \"Lod_liquid\" }\n",
         4,
         {"interaction #1 (StartId 1, TargetId 2)", "did you mean \"Load_liquid\""}},
        {"search",
         "[[search]]\nSearchId = 1\n[[search.SearchItemList]]\nItemId = 5\nLimitSearch = [ { SearchType = 2, "
         "MaxNm = 3 } ]\n",
         5,
         {"search 1, item #1 (ItemId 5), limit #1 (SearchType 2): unknown key \"MaxNm\"",
          "did you mean \"MaxNum\""}},
        {"stove", "[[stove]]\nCardId = 5\nEffectInfo = [1, 2]\n", 3, {"EffectInfo must be a table"}},
    };
    // The list is a function-local static, built on the first call, so the returned reference
    // stays valid for the rest of the run.
    return cases;
}

}  // namespace

TEST(TablecSource, EachBrokenRowGetsAFileLineMessage) {
    for (const auto& c : Cases()) {
        // The trace is cut to 200 characters because one source is more than 32768 characters
        // long.
        SCOPED_TRACE(c.source.substr(0, 200));
        tablec::Diagnostics diags;
        // The result of FindTable is dereferenced at once, so a new case must use a table name
        // that it knows.
        tablec::ParseSource(*tablec::FindTable(c.table), c.source, std::string("t/") + c.table + ".toml",
                            diags);
        // A case without errors ends the whole test here, since front() below needs at least one
        // entry.
        ASSERT_TRUE(diags.HasErrors());
        // Only the first message is examined. A broken row may cause more, so a case must name the
        // one reported first.
        const auto& first = diags.All().front();
        std::string text = first.Format();
        // Searching with rfind from position 0 can match only at the very start, so this is a
        // starts-with check, for example for "t/card.toml:3: error: ".
        EXPECT_EQ(
            text.rfind("t/" + std::string(c.table) + ".toml:" + std::to_string(c.line) + ": error: ", 0), 0u)
            << text;
        // The fragments may stand in any order and with any text between them.
        for (const auto& f : c.fragments)
            EXPECT_NE(text.find(f), std::string::npos) << "missing: " << f << "\n" << text;
    }
}

TEST(TablecSource, EveryProblemOfAFileIsReportedInOneRun) {
    tablec::Diagnostics diags;
    // Two rows with mistakes in both show that parsing goes on after a wrong value, an unknown key
    // and a whole bad row.
    tablec::ParseSource(*tablec::FindTable("card"),
                        "[[card]]\nId = 1\nWeight = \"a\"\n\n[[card]]\nNmae = 2\nType = \"Nope\"\n",
                        "card.toml", diags);
    ASSERT_EQ(diags.ErrorCount(), 4) << diags.Text();  // Weight, Nmae, Type, and the missing Id
    std::string text = diags.Text();
    for (const char* at : {"card.toml:3:", "card.toml:5:", "card.toml:6:", "card.toml:7:"})
        EXPECT_NE(text.find(at), std::string::npos) << text;
}
