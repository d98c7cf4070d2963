// The compiler and the game's own table readers must agree on every layout: each compiled
// table is read by the game's manager to its last byte, and a few values land where expected.
#include <gtest/gtest.h>

#include "TablecTestUtil.h"
#include "data/StaticData.h"
#include "data/TableRead.h"

using namespace tablec_test;

namespace {

// The three checks after the load catch different faults: a reader that runs past the data or
// rejects it, one that stops short and leaves bytes over, and a table with no rows, which could
// otherwise pass while proving nothing. A failed ASSERT_TRUE returns from this helper only, so the
// caller still goes on to the next table.
template <typename Mgr>
void ExpectReadToTheEnd(const fs::path& dir, const char* name, Mgr& mgr) {
    auto bytes = ReadBytes(dir / (std::string(name) + ".bytes"));
    FileStreamEx fs;
    ASSERT_TRUE(fs.Open(&bytes)) << name;
    mgr.Load(fs);
    EXPECT_FALSE(fs.IsCorrupt()) << name;
    EXPECT_EQ(fs.Remaining(), 0u) << name;
    EXPECT_GT(mgr.RowCount(), 0u) << name;
}

// Every table of a folder, each read by its own manager, which must take it to its last byte.
struct WorldTables {
    SceneDataMgr scenes;
    SearchDataMgr searches;
    CardDataMgr cards;
    RestDataMgr rests;
    CommonDataMgr commons;
    AttributeDataMgr attributes;
    ActDataMgr acts;
    BluePrintDataMgr blueprints;
    CookingDataMgr stoves;
    TimeSearchDataMgr timesearches;
    GuideDataMgr quests;

    // The folder is not scanned, so a new table needs both a member above and a line here.
    void ReadAll(const fs::path& dir) {
        ExpectReadToTheEnd(dir, "scene", scenes);
        ExpectReadToTheEnd(dir, "search", searches);
        ExpectReadToTheEnd(dir, "card", cards);
        ExpectReadToTheEnd(dir, "rest", rests);
        ExpectReadToTheEnd(dir, "common", commons);
        ExpectReadToTheEnd(dir, "attribute", attributes);
        ExpectReadToTheEnd(dir, "act", acts);
        ExpectReadToTheEnd(dir, "blueprint", blueprints);
        // The name is that of the compiled file, which need not match the manager: stove goes to
        // CookingDataMgr, and quest below to GuideDataMgr.
        ExpectReadToTheEnd(dir, "stove", stoves);
        ExpectReadToTheEnd(dir, "timesearch", timesearches);
        ExpectReadToTheEnd(dir, "quest", quests);
    }
};

}  // namespace

TEST(TablecGameReads, TheShippedTablesAreReadToTheirLastByte) {
    fs::path built = fs::path(EW_ASSETS_DIR) / "Res_Android/StaticData";
    // The skip returns from the test at once, so a checkout without built content does not fail.
    if (!fs::exists(built / "card.bytes")) GTEST_SKIP() << "no shipped content built yet";
    WorldTables().ReadAll(built);
}

// Reading the right number of bytes would not reveal two fields of equal size read in the wrong
// order, so known fixture rows are also looked up and compared by value.
TEST(TablecGameReads, TheGameReadsEveryCompiledTableExactly) {
    TempDir tmp;
    auto r = Tablec({FixtureDir().string(), tmp.Path().string()});
    ASSERT_EQ(r.rc, 0) << r.err;

    WorldTables world;
    world.ReadAll(tmp.Path());

    const CardInfo* torch = world.cards.GetCardInfo(350);
    ASSERT_NE(torch, nullptr);
    EXPECT_EQ(torch->Name, "Torch");
    EXPECT_EQ(torch->CurIconType(), IconType::Item);
    EXPECT_EQ(torch->Type, CardType::Burner);
    // Vectors compare element by element, so the order of the tags counts as well as their
    // presence.
    EXPECT_EQ(torch->TagList, (std::vector<TagType>{TagType::Hand, TagType::Ground, TagType::Container}));
    EXPECT_EQ(torch->ShowTypeList,
              (std::vector<ShowAttributeType>{ShowAttributeType::FuelValue, ShowAttributeType::Duration}));
    // 240 has an exact float form, so plain equality is enough.
    EXPECT_EQ(torch->GetAttributeValue(ComAttributeType::FuelValue), 240.0f);

    const SearchInfo* search = world.searches.GetSearchInfo(1);
    ASSERT_NE(search, nullptr);
    const SearchItemInfo* item = search->GetSearchItem(350);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->LimitSearch.size(), 2u);
    EXPECT_EQ(item->LimitSearch[0].SearchType, SearchType::EachDay);
    EXPECT_EQ(item->LimitSearch[0].MaxNum, 5);
    // Both states of the optional are covered: item 350 carries the list 1, 3, while item 361 of
    // the same search must come back with no value.
    ASSERT_TRUE(item->IncreaseParam.has_value());
    EXPECT_EQ(*item->IncreaseParam, (std::vector<int32_t>{1, 3}));
    EXPECT_FALSE(search->GetSearchItem(361)->IncreaseParam.has_value());

    const CookingInfo* recipe = world.stoves.GetCookingInfo(366, 360);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->EffectInfo.ProductList, (std::vector<int32_t>{361, 351}));
}

TEST(TablecGameReads, TheGameKnowsTheSmallestRowOfEveryLayout) {
    // The game refuses a row count that its bytes could never hold by this size, so it must be
    // the true smallest row: a row with every string and list empty.
    struct Case {
        // This is the section's name in the TOML, not the table's: ReadAll has one act table,
        // while the cases list action and interaction.
        const char* section;
        int32_t gameMinBytes;
    };
    const Case cases[] = {
        {"scene", TableRead::MinBytes<SceneInfo>()},
        {"search", TableRead::MinBytes<SearchInfo>()},
        {"card", TableRead::MinBytes<CardInfo>()},
        {"rest", TableRead::MinBytes<RestInfo>()},
        {"common", TableRead::MinBytes<CommonInfo>()},
        {"attribute", TableRead::MinBytes<AttributeInfo>()},
        {"action", TableRead::MinBytes<ActionInfo>()},
        {"interaction", TableRead::MinBytes<InteractionInfo>()},
        {"blueprint", TableRead::MinBytes<BluePrintInfo>()},
        {"stove", TableRead::MinBytes<CookingInfo>()},
        {"timesearch", TableRead::MinBytes<TimeSearchInfo>()},
        {"quest", TableRead::MinBytes<GuideInfo>()},
    };
    size_t checked = 0;
    for (const auto& table : tablec::Tables())
        for (const auto& section : table.sections)
            for (const Case& c : cases)
                if (section.tomlName == c.section) {
                    // A wrong size does harm either way. With 100 bytes left and a true minimum of
                    // 20, five rows can fit; a game minimum of 25 would refuse the fifth, and one
                    // of 10 would let a count of ten through.
                    EXPECT_EQ(static_cast<size_t>(c.gameMinBytes), section.row->MinBytes()) << c.section;
                    ++checked;
                }
    // Sections are matched by name, so a renamed or misspelled one would compare nothing; the
    // count turns that into a failure.
    EXPECT_EQ(checked, std::size(cases));
}
