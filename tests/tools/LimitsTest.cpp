// Values no row may hold, each refused where it is written; and a table folder that cannot be
// written gives its reason and leaves nothing half-written.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>

#include "TablecTestUtil.h"

using namespace tablec_test;

namespace {

// The fixture world with one text replaced; `Line` is where the replacement landed.
class EditedWorld {
public:
    // `anchor` is the text whose line the message must name (the replacement when empty).
    EditedWorld(const std::string& file, const std::string& find, const std::string& replace,
                const std::string& anchor)
        : m_File(file) {
        for (const auto& e : fs::directory_iterator(FixtureDir()))
            fs::copy(e.path(), m_Dir.Path() / e.path().filename());
        m_Text = ReadText(m_Dir.Path() / file);
        const auto pos = m_Text.find(find);
        EXPECT_NE(pos, std::string::npos) << file << ": " << find;
        if (pos != std::string::npos) m_Text.replace(pos, find.size(), replace);
        WriteText(m_Dir.Path() / file, m_Text);
        m_Line = LineOf(m_Text, anchor.empty() ? replace : anchor);
    }
    std::string Dir() const { return m_Dir.Path().string(); }
    std::string Where() const {
        return (m_Dir.Path() / m_File).string() + ":" + std::to_string(m_Line) + ": ";
    }

private:
    TempDir m_Dir;
    std::string m_File, m_Text;
    int m_Line = 0;
};

}  // namespace

TEST(TablecLimits, EachImpossibleValueIsRefusedWhereItIsWritten) {
    struct Case {
        const char* file;
        std::string find, replace;
        std::string message;      // empty: the value is fine
        std::string anchor = {};  // the text on the message's line, when not the replacement
    };
    const Case cases[] = {
        // Left out: the row's own line.
        {"card.toml", "Name = \"Torch\"\n", "", "error: card 350 has no Name; every card needs the name",
         "[[card]]\nId = 350"},
        {"card.toml", "Name = \"Torch\"", "Name = \"\"", "error: card 350 has no Name"},
        {"blueprint.toml", "ProductNum = 1", "ProductNum = -1",
         "error: blueprint 1: ProductNum is -1, below 0"},
        {"blueprint.toml", "NMakeTime = 15", "NMakeTime = -15",
         "error: blueprint 1: NMakeTime is -15, below 0"},
        {"blueprint.toml", "NMakeTime = 15", "NMakeTime = 2149635",
         "error: blueprint 1: NMakeTime is 2149635 minutes, which would overflow the game clock"},
        {"blueprint.toml", "NMakeTime = 15", "NMakeTime = 2149620",
         ""},  // the longest in whole quarter hours
        {"blueprint.toml", "NMakeTime = 15", "NMakeTime = 0",
         "error: blueprint 1: NMakeTime is 0; a making takes time"},
        {"blueprint.toml", "NMakeTime = 15\n", "", "error: blueprint 1: NMakeTime is 0 (not written)",
         "[[blueprint]]"},
        {"blueprint.toml",
         "MaterialList = [ { CurType = \"Material\", NNum = 2, CardList = [351, 361] },\n"
         "                 { CurType = \"Tool\", NNum = 1, CardList = [350] } ]",
         "MaterialList = []",
         "error: blueprint 1: MaterialList is empty; a blueprint is made from something"},
        {"blueprint.toml", "NNum = 2", "NNum = -2", "error: blueprint 1, material #1: NNum is -2;"},
        {"blueprint.toml", "NNum = 2", "NNum = 0",
         "error: blueprint 1, material #1: NNum is 0; a material line"},
        {"blueprint.toml", "CurType = \"Material\", NNum = 2, ", "CurType = \"Material\", ",
         "error: blueprint 1, material #1: NNum is 0 (not written)"},
        {"search.toml", "MaxNum = 5", "MaxNum = -1", "error: search 1, item #1 (ItemId 350), limit #1"},
        // Counts that make cards: a negative one would take cards away, or make nothing and still
        // count as done.
        {"card.toml", "ProductList = [ { Id = 351, Value = 1 } ]",
         "ProductList = [ { Id = 351, Value = -2 } ]",
         "error: card 350: ProductList entry 1 (card 351) makes -2 cards, below 0"},
        {"card.toml", "SpecifyProductList = [ { Id = 351, Value = 2 } ]",
         "SpecifyProductList = [ { Id = 351, Value = -1 } ]",
         "error: card 361: SpecifyProductList entry 1 (card 351) makes -1 cards, below 0"},
        {"search.toml", "IncreaseParam = [1, 3]", "IncreaseParam = [-2, 1]",
         "error: search 1, item #1 (ItemId 350): IncreaseParam [-2, 1] finds -2 cards at the least, below 0"},
        {"timesearch.toml", "Quantity = 1", "Quantity = -3",
         "error: timesearch #1 (ItemId 361): Quantity is -3, below 0"},
        {"search.toml", "IncreaseParam = [1, 3]", "IncreaseParam = [0, 3]", ""},
        // A search whose every item weighs nothing draws its first item every time.
        {"search.toml",
         "Weight = 10\nLimitSearch = [ { SearchType = \"EachDay\", MaxNum = 5 }, { SearchType = 1, MaxNum = "
         "2 } ]"
         "\n\n[[search.SearchItemList]]\nSearchId = 1\nItemId = 361\nWeight = 5",
         "Weight = 0\n\n[[search.SearchItemList]]\nSearchId = 1\nItemId = 361",
         "error: search 1: every item of SearchItemList weighs 0", "[[search]]\nSearchId = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.replace);
        EditedWorld world(c.file, c.find, c.replace, c.anchor);
        const RunResult r = Tablec({"--check", world.Dir()});
        if (c.message.empty()) {
            EXPECT_EQ(r.rc, 0) << r.err;
            continue;
        }
        EXPECT_EQ(r.rc, 1) << r.err;
        EXPECT_NE(r.err.find(world.Where() + c.message), std::string::npos) << r.err;
    }
}

// A disk that fills up while the tables are written: the reason is given, no table is
// replaced and no temporary file is left. The file size limit stands in for the full disk.
TEST(TablecLimits, AWriteThatFailsGivesTheReasonAndLeavesNoTemporaryFile) {
    TempDir out;
    ASSERT_EQ(Tablec({FixtureDir().string(), out.Path().string()}).rc, 0);
    const std::string before = ReadText(out.Path() / "card.bytes");
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::string report;
        const RunResult r = Tablec({FixtureDir().string(), out.Path().string()});
        report = std::to_string(r.rc) + "\n" + r.err;
        (void)!::write(pipeFds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(report.substr(0, 2), "1\n") << report;
    EXPECT_NE(report.find("tablec: cannot write "), std::string::npos) << report;
    EXPECT_NE(report.find(": File too large"), std::string::npos) << report;
    for (const auto& entry : fs::directory_iterator(out.Path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    EXPECT_EQ(ReadText(out.Path() / "card.bytes"), before);
}
