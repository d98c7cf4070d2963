// The authors' page, content/README.md, followed to the letter: its walk-through "Adding a place"
// applied to a copy of the shipped content must pass every check without a word, and the new
// place must show in the report. So the page cannot drift away from what the tables need.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "logic/act/ActKinds.h"
#include "tablec/Model.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string rather than an error, so callers assert on
// what they find in the text.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The temporary stream is closed at the end of the statement, so the next ReadText of the same
// path sees the new text.
void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

struct Block {
    std::string lang, header, body;  // the header is the block's first line
};

// Collects the fenced blocks in page order. From "```toml\n# scene.toml\nA = 1\n```" it takes lang
// "toml", header "# scene.toml" and body "A = 1\n". A fence that is not closed ends the scan, and
// the blocks found before it are kept.
std::vector<Block> BlocksOf(const std::string& section) {
    std::vector<Block> blocks;
    for (size_t at = section.find("```"); at != std::string::npos; at = section.find("```", at)) {
        size_t langEnd = section.find('\n', at);
        size_t end = section.find("\n```", langEnd);
        if (langEnd == std::string::npos || end == std::string::npos) break;
        std::string lang = section.substr(at + 3, langEnd - at - 3);
        // The length reaches one past the newline before the closing fence, so the text keeps its
        // last line end and can be pasted in as whole lines.
        std::string text = section.substr(langEnd + 1, end + 1 - langEnd - 1);
        size_t firstEnd = text.find('\n');
        blocks.push_back({lang, text.substr(0, firstEnd), text.substr(firstEnd + 1)});
        // Skips the newline and the three backticks of the closing fence; otherwise that fence
        // would be taken as the opening of another block.
        at = end + 4;
    }
    return blocks;
}

// "# scene.toml" appends the rows; "# scene.toml, change the row with SceneId = 2:" replaces
// the line of that row that sets the same key.
void Apply(const Block& b, const fs::path& tables, const fs::path& package) {
    if (b.lang == "xml") {
        std::string xml = ReadText(package);
        size_t at = xml.find("  <component ");
        ASSERT_NE(at, std::string::npos);
        // Goes in just before the first component, so the new entries land among the existing
        // ones.
        xml.insert(at, b.body);
        WriteText(package, xml);
        return;
    }
    ASSERT_EQ(b.lang, "toml");
    ASSERT_EQ(b.header.rfind("# ", 0), 0u) << b.header;
    size_t comma = b.header.find(',');
    // For "# scene.toml, change ..." the comma is at 12, and 12 - 2 leaves the 10 characters
    // "scene.toml".
    const std::string file = b.header.substr(2, comma == std::string::npos ? std::string::npos : comma - 2);
    std::string text = ReadText(tables / file);
    ASSERT_FALSE(text.empty()) << file;
    if (comma == std::string::npos) {
        WriteText(tables / file, text + "\n" + b.body);
        return;
    }
    const std::string marker = ", change the row with ";
    ASSERT_EQ(b.header.compare(comma, marker.size(), marker), 0) << b.header;
    std::string row = b.header.substr(comma + marker.size());
    row.pop_back();  // the colon
    const std::string key = b.body.substr(0, b.body.find(" ="));
    // The newlines on both sides demand a whole line, so "SceneId = 2" does not match "SceneId =
    // 20".
    size_t rowAt = text.find("\n" + row + "\n");
    ASSERT_NE(rowAt, std::string::npos) << row;
    size_t lineAt = text.find("\n" + key + " =", rowAt);
    ASSERT_NE(lineAt, std::string::npos) << key;
    size_t lineEnd = text.find('\n', lineAt + 1);
    // Only the text between the two newlines is replaced, by the first line of the body.
    text.replace(lineAt + 1, lineEnd - lineAt - 1, b.body.substr(0, b.body.find('\n')));
    WriteText(tables / file, text);
}

}  // namespace

TEST(AuthorsPage, TheWalkThroughAddsAPlaceThatPassesEveryCheck) {
    const fs::path content = fs::path(EW_SOURCE_DIR) / "content";
    const std::string page = ReadText(content / "README.md");
    size_t start = page.find("\n## Adding a place\n");
    ASSERT_NE(start, std::string::npos);
    // Starting at start + 1 steps over the section's own heading. If no heading follows, end is
    // npos and substr runs to the end of the page.
    size_t end = page.find("\n## ", start + 1);
    const std::vector<Block> blocks = BlocksOf(page.substr(start, end - start));
    ASSERT_GE(blocks.size(), 8u);

    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("ew_authors_page_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The destructor also runs when an ASSERT leaves the test early. It takes the error_code form
    // of remove_all because an exception thrown from a destructor would end the program.
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    } cleanup{dir};
    // Without the recursive option this copies the files directly inside tables, but no
    // subfolders.
    fs::copy(content / "tables", dir / "tables");
    fs::copy(content / "tips/systemtips.txt", dir / "systemtips.txt");
    fs::copy(content / "ui/package_game/package.xml", dir / "package.xml");
    for (const Block& b : blocks) {
        // An ASSERT inside Apply returns from Apply alone and the loop goes on, so the header in
        // the trace tells which block failed.
        SCOPED_TRACE(b.header);
        Apply(b, dir / "tables", dir / "package.xml");
    }

    std::string out, err;
    std::vector<std::string> args = {"--report",
                                     "--tips",
                                     (dir / "systemtips.txt").string(),
                                     "--pictures",
                                     (dir / "package.xml").string(),
                                     (dir / "tables").string()};
    EXPECT_EQ(tablec::RunTablec(args, out, err), 0) << err;
    // Checked apart from the exit code, so a message that comes with a 0 also fails the test.
    EXPECT_EQ(err, "");
    EXPECT_NE(out.find("scene 13 Rapids"), std::string::npos) << out;
    EXPECT_NE(out.find("    Path to the rapids (164) from scene 1 River bank\n"), std::string::npos) << out;
    EXPECT_NE(out.find("    Path to the rapids (164) -> scene 13 Rapids, 1 h 30 min\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("Rush basket (blueprint 20) by Bulrush (223)"), std::string::npos) << out;
}

// "Making a mod" shows the waterfall mod that the tests play (tests/mods/waterfall/), file by
// file and word for word, so the page's example is the one known to work.
TEST(AuthorsPage, TheModExampleIsTheModTheTestsPlay) {
    const fs::path root = fs::path(EW_SOURCE_DIR);
    const std::string page = ReadText(root / "content/README.md");
    const size_t at = page.find("\n## Making a mod\n");
    ASSERT_NE(at, std::string::npos);
    const std::string section = page.substr(at, page.find("\n## ", at + 1) - at);
    int files = 0;
    for (const Block& b : BlocksOf(section)) {
        std::string name = b.header;
        for (const char* mark : {"# ", "<!-- ", " -->"})
            if (const size_t m = name.find(mark); m != std::string::npos)
                name.erase(m, std::string(mark).size());
        SCOPED_TRACE(name);
        EXPECT_EQ(b.body, ReadText(root / "tests/mods/waterfall" / name));
        ++files;
    }
    EXPECT_EQ(files, 6);
}

// Every kind of action and interaction the game has is named on the page twice: in the list of
// kinds with its number, and in the table that says what its Param and Value mean. A kind added
// to the game's table without a word for the authors fails here.
TEST(AuthorsPage, NamesEveryKindOfActionAndInteraction) {
    const std::string page = ReadText(fs::path(EW_SOURCE_DIR) / "content" / "README.md");
    auto tableRowNaming = [&page](const std::string& name) {
        for (size_t at = page.find("\n| "); at != std::string::npos; at = page.find("\n| ", at + 1)) {
            const std::string line = page.substr(at + 1, page.find('\n', at + 1) - at - 1);
            const size_t cell = line.find(" |", 2);
            if (cell != std::string::npos && line.substr(0, cell).find("`" + name + "`") != std::string::npos)
                return true;
        }
        return false;
    };
    for (const ActKind& kind : ActKinds::All()) {
        const std::string name = kind.name;
        SCOPED_TRACE(name);
        EXPECT_NE(page.find("`" + name + "` (" + std::to_string(static_cast<int32_t>(kind.kind)) + ")"),
                  std::string::npos)
            << "the list of kinds names it with its number";
        EXPECT_TRUE(tableRowNaming(name)) << "a row of the Param and Value tables says what it does";
    }
}
