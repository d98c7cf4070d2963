// tabledump turns a table file back into source that compiles to the very same bytes, and
// refuses a damaged file with a message instead of crashing or guessing.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

#include "TablecTestUtil.h"
#include "data/TableChecksums.h"

using namespace tablec_test;

namespace {

// Compiles a folder of sources into `out`; fails the test on any error.
void CompileWorld(const fs::path& src, const fs::path& out) {
    // A failed ASSERT leaves this helper but not the test that called it, so the caller's next
    // steps still run, perhaps on a folder without tables.
    auto r = Tablec({src.string(), out.string()});
    ASSERT_EQ(r.rc, 0) << r.err;
}

// Dumps each table of `bytesDir` into `srcDir`.
void DumpWorld(const fs::path& bytesDir, const fs::path& srcDir) {
    fs::create_directories(srcDir);
    for (const auto& t : tablec::Tables()) {
        std::string name(t.name);
        auto r = Tabledump({name, (bytesDir / (name + ".bytes")).string()});
        ASSERT_EQ(r.rc, 0) << name << ": " << r.err;
        // The exit code is not enough here: any text on the error output also fails the test,
        // since the dump is expected to have nothing to complain of in tables that tablec wrote.
        EXPECT_EQ(r.err, "") << name;
        WriteText(srcDir / (name + ".toml"), r.out);
    }
}

// The list of tables decides what is compared, so other files in the folders, such as
// tables.sha256, play no part.
void ExpectSameFiles(const fs::path& a, const fs::path& b) {
    for (const auto& t : tablec::Tables()) {
        std::string file = std::string(t.name) + ".bytes";
        EXPECT_EQ(ReadBytes(a / file), ReadBytes(b / file)) << file;
    }
}

// Source that does not parse fails the test and gives an empty vector, so a caller's comparison
// with real bytes fails as well and no empty optional is read.
std::vector<uint8_t> Encoded(const char* table, const std::string& source) {
    tablec::Diagnostics diags;
    auto t = tablec::ParseSource(*tablec::FindTable(table), source, "x.toml", diags);
    EXPECT_FALSE(diags.HasErrors()) << diags.Text();
    return t ? tablec::Encode(*t) : std::vector<uint8_t>{};
}

// Bytes that decode after all fail the test here. The caller then still gets the error text to
// look through, while any warnings are dropped.
std::string DecodeError(const char* table, const std::vector<uint8_t>& bytes) {
    std::string error;
    std::vector<std::string> warnings;
    auto t = tablec::Decode(*tablec::FindTable(table), bytes, error, warnings);
    EXPECT_FALSE(t.has_value());
    return error;
}

}  // namespace

// The chain is source to bytes, bytes to source, and that source to bytes again. The two sets of
// bytes are compared and not the two sources, because a dump need not keep the layout of the text
// it came from.
TEST(Tabledump, TheFixtureWorldRoundTripsByteForByte) {
    TempDir tmp;
    CompileWorld(FixtureDir(), tmp.Path() / "a");
    DumpWorld(tmp.Path() / "a", tmp.Path() / "src");
    CompileWorld(tmp.Path() / "src", tmp.Path() / "b");
    ExpectSameFiles(tmp.Path() / "a", tmp.Path() / "b");

    // Names where the stored number is exactly a named value, numbers otherwise.
    std::string card = ReadText(tmp.Path() / "src/card.toml");
    EXPECT_NE(card.find("Type = \"Burner\""), std::string::npos);
    EXPECT_NE(card.find("Type = 263"), std::string::npos);
    EXPECT_NE(
        card.find("Describe = \"Pine pitch on a stick. \\\"Burns\\\" for a few hours.\\nMind the sparks.\""),
        std::string::npos);
    std::string search = ReadText(tmp.Path() / "src/search.toml");
    // Rows inside a row can come out in two shapes, and both are pinned: the outer list as headers
    // of its own, and its small entries inline in braces.
    EXPECT_NE(search.find("[[search.SearchItemList]]"), std::string::npos);
    EXPECT_NE(search.find("{ SearchType = \"EachDay\", MaxNum = 5 }"), std::string::npos);
}

TEST(Tabledump, FloatsAndOddValuesComeBackExactly) {
    // Values a content author would never write but a table file may hold.
    const float floats[] = {0.1f,        -0.0f,      1e-45f,        3.4028235e38f, 16777216.0f,
                            1.0f / 3.0f, 123456.79f, 7.038531e-26f, 2.5e-8f,       -1e30f};
    // The bytes are written by hand in the table's own layout: a row count, then an integer and a
    // float per row. The ten floats get the ids 1 to 10 and two more rows follow, so the count
    // written is 12.
    auto bytes = Written([&](FileStreamEx& fs) {
        fs.WriteInt(static_cast<int32_t>(std::size(floats)) + 2);
        int32_t id = 1;
        for (float f : floats) {
            fs.WriteInt(id++);
            fs.WriteFloat(f);
        }
        fs.WriteInt(-7);  // no name: stays a number
        fs.WriteFloat(2.0f);
        fs.WriteInt(32);  // Max
        fs.WriteFloat(0.0f);
    });
    std::string error;
    std::vector<std::string> warnings;
    auto table = tablec::Decode(*tablec::FindTable("common"), bytes, error, warnings);
    ASSERT_TRUE(table) << error;
    std::string source = tablec::Dump(*table);
    // Comparing bytes is stricter than comparing floats: -0.0f equals 0.0f as a number, so a lost
    // sign would show up only here.
    EXPECT_EQ(Encoded("common", source), bytes) << source;

    // A card row of odd values; the fields not set hold their defaults.
    tablec::Row card = tablec::DefaultRow(*tablec::FindTable("card")->sections.at(0).row);
    // The lowest 32-bit number is written as a subtraction because 2147483648 does not fit an int,
    // and the minus sign would be applied to it only afterwards.
    card.Get("Id").i = -2147483647 - 1;
    card.Get("Name").s = std::string("tab\there, nul\0, bell\x07, del\x7f, quote\" back\\ ✓", 42);
    card.Get("IconType").i = 255;
    card.Get("Describe").s = "line\r\nbreak";
    card.Get("Type").i = -1;
    card.Get("IsDouble").i = 1;
    card.Get("ShowTypeList").ints = {200};
    card.Get("TagList").ints = {7};
    // The row is encoded straight from memory, without going through source text. These bytes are
    // therefore independent of the dump and the parser that the comparison below puts to the test.
    auto cardBytes = Written([&card](FileStreamEx& fs) {
        fs.WriteInt(1);
        tablec::EncodeRow(fs, card);
    });
    table = tablec::Decode(*tablec::FindTable("card"), cardBytes, error, warnings);
    ASSERT_TRUE(table) << error;
    source = tablec::Dump(*table);
    EXPECT_EQ(Encoded("card", source), cardBytes) << source;
    // Odd is not the same as lossy: values that can be written back exactly must not bring up a
    // warning.
    EXPECT_TRUE(warnings.empty());
}

TEST(Tabledump, DamagedFilesGetAClearErrorAndNoCrash) {
    // Every cut of every fixture table fails cleanly.
    TempDir tmp;
    CompileWorld(FixtureDir(), tmp.Path());
    for (const auto& t : tablec::Tables()) {
        auto bytes = ReadBytes(tmp.Path() / (std::string(t.name) + ".bytes"));
        // The loop stops one byte short of the full length, since the whole file is valid and
        // would decode. Which of the three messages appears depends on where the cut falls, so any
        // of them will do.
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
            std::string error = DecodeError(std::string(t.name).c_str(), part);
            EXPECT_TRUE(error.find("ends in the middle") != std::string::npos ||
                        error.find("entries of at least") != std::string::npos ||
                        error.find("is empty") != std::string::npos)
                << t.name << " cut at " << cut << ": " << error;
        }
    }

    struct Case {
        const char* table;
        std::vector<uint8_t> bytes;
        const char* fragment;
    };
    // Lays a number out with its lowest byte first: 1000000 is 0x000F4240 and becomes 40 42 0F 00.
    // Going through an unsigned type keeps the shifts well defined for negative numbers.
    auto le = [](int32_t v) {
        auto u = static_cast<uint32_t>(v);
        return std::vector<uint8_t>{uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    };
    auto cat = [](std::initializer_list<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const std::vector<uint8_t> pad(64, 0);  // so that the row count itself is plausible
    // Each case is sound up to one fault. The quest text declares two bytes, C3 28, where C3 opens
    // a two-byte character and 28 cannot continue it. The rest table has no rows but one byte too
    // many. The act table stops after the count of its first section, so the count of the second
    // is missing.
    const Case cases[] = {
        {"card", le(0x7FFFFFFF), "declares 2147483647 entries"},
        {"scene", cat({le(1), le(1), le(0), le(0), le(1000000), {0}}),
         "scene row 1, field DefaultList declares 1000000"},
        {"card", cat({le(1), le(5), {0x01, 0x80}, pad}), "top bit set"},
        {"quest", cat({le(1), le(1), le(1), {1}, le(0), le(0), le(0), {2, 0, 0xC3, 0x28}, pad}),
         "not valid UTF-8"},
        {"rest", cat({le(0), {0xAA}}), "1 bytes are left after the last row; is this really a rest table?"},
        {"act", le(0), "the file ends in the middle of the row count of [[interaction]]"},
    };
    for (const auto& c : cases) {
        std::string error = DecodeError(c.table, c.bytes);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.table << ": " << error;
    }
}

TEST(Tabledump, ValuesThatCannotBeWrittenBackTheSameWayAreFlagged) {
    // A negative count reads as an empty list and a bool byte of 2 as true; the dump still
    // works, but says that recompiling will not give the same bytes.
    auto bytes = Written([](FileStreamEx& fs) {
        // One scene row: the row count 1, the three numbers 4, 1 and 9, the list count -3 with no
        // entries after it, and the bool byte 2.
        fs.WriteInt(1);
        fs.WriteInt(4);
        fs.WriteInt(1);
        fs.WriteInt(9);
        fs.WriteInt(-3);
        fs.WriteByte(2);
    });
    std::string error;
    std::vector<std::string> warnings;
    auto table = tablec::Decode(*tablec::FindTable("scene"), bytes, error, warnings);
    ASSERT_TRUE(table) << error;
    // Exactly two warnings, in the order in which the fields stand in the row, which is why they
    // can be picked by index below.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("scene row 1, field DefaultList: the list count -3 reads as an empty list"),
              std::string::npos);
    EXPECT_NE(warnings[1].find("the bool byte 2 reads as true"), std::string::npos);

    // A common value that is not a finite number: the dump shows it, tablec would refuse it.
    for (float odd : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
        auto common = Written([odd](FileStreamEx& fs) {
            fs.WriteInt(1);
            fs.WriteInt(3);
            fs.WriteFloat(odd);
        });
        // The vector is shared with the decodes before this one, and the count checked below has
        // to be that of this decode alone.
        warnings.clear();
        ASSERT_TRUE(tablec::Decode(*tablec::FindTable("common"), common, error, warnings)) << error;
        ASSERT_EQ(warnings.size(), 1u) << odd;
        EXPECT_NE(warnings[0].find("common row 1, field NValue: "), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("not a finite number"), std::string::npos) << warnings[0];
    }
}

TEST(Tabledump, CommandLine) {
    TempDir tmp;
    CompileWorld(FixtureDir(), tmp.Path());
    std::string rest = (tmp.Path() / "rest.bytes").string();
    struct Case {
        std::vector<std::string> args;
        int rc;
        const char* fragment;
    };
    // The exit code tells the kinds of failure apart: 2 for a wrong command line, an unknown table
    // name included, and 1 for a file that is missing or does not decode as the table asked for.
    // In the last case a rest file is read as a card table.
    const Case cases[] = {
        {{"rest", rest}, 0, "[[rest]]\nID = 3\nName = \"Collapse\""},
        {{"rests", rest}, 2, "rests is not a table; the tables are: scene, search, card"},
        {{"rest"}, 2, "usage: tabledump TABLE FILE"},
        {{"--raw", "rest", rest}, 2, "unknown option --raw"},
        {{"rest", (tmp.Path() / "none.bytes").string()}, 1, "none.bytes: error: file not found"},
        {{"card", rest}, 1, "error: "},
    };
    for (const auto& c : cases) {
        auto r = Tabledump(c.args);
        EXPECT_EQ(r.rc, c.rc) << c.args[0];
        // The good case prints its table to the output and the others complain on the error
        // output. Joining the two lets one search serve them all.
        EXPECT_NE((r.out + r.err).find(c.fragment), std::string::npos) << r.out << r.err;
    }
}

TEST(Tablec, WritesAllTablesOrNone) {
    TempDir tmp;
    fs::path out = tmp.Path() / "out";
    CompileWorld(FixtureDir(), out);
    auto before = ReadBytes(out / "card.bytes");
    // Beside the tables, their checksums: one line each, as sha256sum writes them.
    const auto sums = TableChecksums::Parse(ReadText(out / "tables.sha256"));
    EXPECT_EQ(sums.size(), 11u);
    EXPECT_EQ(sums.at("card.bytes"), TableChecksums::Sha256Hex(before));

    // A broken world leaves the old files exactly as they were, with no temporary files about.
    fs::path broken = tmp.Path() / "broken";
    fs::copy(FixtureDir(), broken);
    // The card table is changed as well, although the fault is planted in the quest table. If
    // tablec wrote tables one by one until it met an error, card.bytes could come out different,
    // and the comparison below would show it.
    WriteText(broken / "card.toml",
              ReadText(broken / "card.toml") + "\n[[card]]\nId = 900\nName = \"New\"\n");
    WriteText(broken / "quest.toml", "[[quest]]\nId = 1\nSceneId = 99\n");
    auto r = Tablec({broken.string(), out.string()});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(ReadBytes(out / "card.bytes"), before);
    // A leftover .tmp file would mean that a failed run had begun writing and had not cleaned up
    // after itself.
    for (const auto& e : fs::directory_iterator(out)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();

    // --check reads and reports but never writes.
    fs::path checked = tmp.Path() / "checked";
    r = Tablec({"--check", FixtureDir().string(), checked.string()});
    EXPECT_EQ(r.rc, 0) << r.err;
    // An output folder is named on the command line, yet it must not even be created.
    EXPECT_FALSE(fs::exists(checked));

    struct Case {
        std::vector<std::string> args;
        int rc;
        const char* fragment;
    };
    // As with tabledump, 2 stands for a wrong command line and 1 for a source that cannot be
    // compiled. The first case has no arguments at all, so the loop below must not use args[0] in
    // its messages.
    const Case cases[] = {
        {{}, 2, "no source folder given"},
        {{FixtureDir().string()}, 2, "no output folder given"},
        {{"--fast", FixtureDir().string(), out.string()}, 2, "unknown option --fast"},
        {{(tmp.Path() / "nowhere").string(), out.string()}, 1, "the source folder does not exist"},
        {{"a", "b", "c"}, 2, "too many arguments"},
    };
    for (const auto& c : cases) {
        auto res = Tablec(c.args);
        EXPECT_EQ(res.rc, c.rc);
        EXPECT_NE(res.err.find(c.fragment), std::string::npos) << res.err;
    }
}

TEST(Tabledump, EveryShippedTableRoundTrips) {
    fs::path shipped = fs::path(EW_SOURCE_DIR) / "content/tables";
    // One .toml file is enough to count as content. The folder is tested first because a directory
    // iterator throws on a folder that does not exist.
    bool any = false;
    if (fs::is_directory(shipped))
        for (const auto& e : fs::directory_iterator(shipped)) any |= e.path().extension() == ".toml";
    if (!any) GTEST_SKIP() << "no shipped content yet";
    TempDir tmp;
    CompileWorld(shipped, tmp.Path() / "a");
    DumpWorld(tmp.Path() / "a", tmp.Path() / "src");
    CompileWorld(tmp.Path() / "src", tmp.Path() / "b");
    ExpectSameFiles(tmp.Path() / "a", tmp.Path() / "b");
    // The build's own copies are the same bytes.
    fs::path built = fs::path(EW_ASSETS_DIR) / "Res_Android/StaticData";
    // A build without these assets skips the comparison; card.bytes stands in for the whole set.
    if (fs::exists(built / "card.bytes")) ExpectSameFiles(tmp.Path() / "a", built);
}
