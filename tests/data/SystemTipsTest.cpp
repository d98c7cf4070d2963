/*
 * Tests the text file of player messages, from its line grammar to lookup by key. The grammar
 * tests call ParseTips and FillParams directly, while the file tests write systemtips.txt into a
 * temporary folder and go through TextLoader. Line breaks are put in while parsing and parameters
 * while looking up, and a key that is not found is shown as its own text.
 */
#include "data/tips/SystemTips.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/Log.h"
#include "loader/TextLoader.h"
#include "support/StartState.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// Parses text straight from memory with no file or loader. The span carries the size, so the
// parser gets exactly the bytes of the string.
SystemTips::Dictionary Parse(const std::string& text) {
    SystemTips::Dictionary dic;
    SystemTips::ParseTips(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), dic);
    return dic;
}

class SystemTipsFile : public ::testing::Test {
protected:
    // The reset comes first so that no tips or packs from an earlier test remain; then the loader
    // is pointed at this test's own folder.
    void SetUp() override {
        ResetToStartState();
        TextLoader::InitTextLoader(m_Folder.Slashed());
    }
    void TearDown() override { ResetToStartState(); }
    void WriteTips(const std::string& text) { m_Folder.Write("systemtips.txt", text); }

    TestFolder m_Folder;
    const fs::path m_Dir = m_Folder.Path();
};

}  // namespace

TEST(SystemTipsGrammar, LinesKeysAndValuesAreTrimmedByTheirOwnRules) {
    // Mixes the three line endings, a byte order mark and a last line with no ending. A tab before
    // a key and a blank after it are dropped, but blanks before it stay; a value keeps its leading
    // blank and loses those at its end.
    const std::string file =
        "\xEF\xBB\xBF"
        "First=one\r\n"
        "\tTabbed=tab key\n"
        "  Spaced =value\r"
        "Lead= blank stays\t \r\n"
        "Empty=\n"
        "\n"
        "no equals sign here\n"
        "Twice=first\n"
        "Twice=second\n"
        "Eq=a=b\n"
        "Lines=up{#n}down{#n}\n"
        "Last=no line end";
    // The blank line and the one without an equals sign add nothing. A line is split at its first
    // equals sign, so "Eq=a=b" gives the value "a=b", and the first of two equal keys is kept.
    const SystemTips::Dictionary expected = {
        {"First", "one"},        {"Tabbed", "tab key"}, {"  Spaced", "value"}, {"Lead", " blank stays"},
        {"Empty", ""},           {"Twice", "first"},    {"Eq", "a=b"},         {"Lines", "up\ndown\n"},
        {"Last", "no line end"},
    };
    EXPECT_EQ(Parse(file), expected);
}

TEST(SystemTipsGrammar, PlaceholdersTakeTheirParameterAndStayWithoutOne) {
    struct Case {
        const char* text;
        std::vector<std::string> params;
        const char* expected;
    };
    // A placeholder is replaced only if its number has a parameter. Malformed ones, and a number
    // too large for 64 bits, stay in the text as written.
    const Case cases[] = {
        {"Eat {#0}?", {"berries"}, "Eat berries?"},
        {"{#1} of {#0}, {#0} again", {"a", "b"}, "b of a, a again"},
        {"{#0} and {#1}", {"only"}, "only and {#1}"},
        {"{#0}", {"{#1}"}, "{#1}"},  // a parameter's own text is not filled again
        {"{#}{#x}{#0", {"p"}, "{#}{#x}{#0"},
        {"{#99999999999999999999}", {"p"}, "{#99999999999999999999}"},
        {"{#10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        // The index is written as plain decimal digits: "{#01}" is not the placeholder of 1.
        {"{#01} {#00} {#1}", {"a", "b"}, "{#01} {#00} b"},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemTips::FillParams(c.text, c.params), c.expected) << c.text;
}

TEST_F(SystemTipsFile, LoadsAtOnceOrByStepsAndLooksUpWithParameters) {
    WriteTips("Operate_Eat_Tips=You eat {#0}.{#n}Food +{#1}\nRest_Tips=Rest a while\n");
    SystemTips::LoadTips();
    // The {#n} became a line break during parsing; {#0} and {#1} are filled only now, from the two
    // parameters.
    EXPECT_EQ(SystemTips::GetTipsContent("Operate_Eat_Tips", {"a fish", "4"}), "You eat a fish.\nFood +4");
    EXPECT_EQ(SystemTips::GetTipsContent("Rest_Tips"), "Rest a while");
    EXPECT_EQ(SystemTips::GetTipsContent("rest_tips"), "rest_tips");  // keys are case-sensitive
    EXPECT_EQ(TextLoader::FindPack("systemtips"), nullptr);           // released after parsing

    // A second load keeps what is there and only adds new keys.
    WriteTips("Rest_Tips=changed\nNew_Key=new\n");
    Routine load = SystemTips::LoadTipsSync();
    // Starts at 1 because the final Step(), which returns false, is not counted by the loop. Two
    // steps therefore mean one pause.
    int steps = 1;
    while (load.Step()) ++steps;
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(SystemTips::GetTipsContent("Rest_Tips"), "Rest a while");
    EXPECT_EQ(SystemTips::GetTipsContent("New_Key"), "new");

    SystemTips::UnLoadSysTips();
    // After unloading, the lookup falls back to the key, which shows the dictionary was emptied.
    EXPECT_EQ(SystemTips::GetTipsContent("New_Key"), "New_Key");
}

TEST_F(SystemTipsFile, AMissingFileLogsOnceAndEveryLookupShowsItsKey) {
    LogCapture log;
    SystemTips::LoadTips();
    EXPECT_TRUE(log.Contains("SystemTips file load failed, file buffer can not be null."));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);  // the loader's line and this one
    EXPECT_TRUE(SystemTips::SysTipDic().empty());
    EXPECT_EQ(SystemTips::GetTipsContent("Time_Hour", {"2"}), "Time_Hour");
    // A failed load must not leave a pack behind either.
    EXPECT_EQ(TextLoader::FindPack("systemtips"), nullptr);
}
