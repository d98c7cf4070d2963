// Table files cut short, padded with a too-large row count, or holding counts that cannot be
// true: none of them may crash, hang or size a list by a count it has not checked.

#include <gtest/gtest.h>

#include <cstring>

#include "common/Log.h"
#include "data/StaticData.h"
#include "data/TableWriter.h"

namespace {

std::vector<uint8_t> WithRowCount(std::vector<uint8_t> bytes, int32_t count) {
    std::memcpy(bytes.data(), &count, sizeof count);  // the row count leads every table
    return bytes;
}

constexpr int32_t kAbsurd = 0x7FFFFFFF;

}  // namespace

TEST(DamagedTable, RowCountAboveTheRowsPresentAddsZeroRows) {
    RestDataMgr rests;
    AttributeDataMgr attributes;
    GuideDataMgr quests;
    TimeSearchDataMgr timed;
    struct Case {
        const char* table;
        StaticDataMgrBase& mgr;
        std::vector<uint8_t> bytes;
        size_t rows;
    };
    Case cases[] = {
        {"rest", rests, WithRowCount(TableBytes<RestRow>({{.ID = 1, .AttributeList = {{1, 2}}}}), 3), 3},
        {"attribute", attributes, WithRowCount(TableBytes<AttributeRow>({{.Id = 1}, {.Id = 2}}), 4), 4},
        {"quest", quests, WithRowCount(TableBytes<GuideRow>({{.Id = 1, .SceneId = 2}}), 2), 2},
        {"timesearch", timed, WithRowCount(TableBytes<TimeSearchRow>({{.RefreshList = {{1, 6}}}}), 2), 2},
        {"rest, count 0 alone", rests, TableWriter().Int(0).Bytes(), 0},
    };
    for (Case& c : cases) {
        LogCapture log;
        c.mgr.Destroy();
        LoadBytes(c.mgr, c.bytes);
        EXPECT_EQ(c.mgr.RowCount(), c.rows) << c.table;
        EXPECT_TRUE(log.Lines().empty()) << c.table;
    }

    // The padding rows are all zeros, empty strings and empty lists.
    LoadBytes(rests,
              WithRowCount(TableBytes<RestRow>({{.ID = 1, .Name = "Nap", .AttributeList = {{1, 2}}}}), 2));
    const RestInfo* padding = rests.RestList().at(1);
    EXPECT_EQ(padding->ID, 0);
    EXPECT_EQ(padding->Name, "");
    EXPECT_FALSE(padding->IsDefalt);
    EXPECT_EQ(padding->Duration, 0);
    EXPECT_TRUE(padding->AttributeList.empty());
    EXPECT_EQ(quests.GetSceneList(), (std::vector<int32_t>{2, 0}));
}

TEST(DamagedTable, AbsurdRowCountStopsAtOnceWithOneErrorLine) {
    LogCapture log;
    CardDataMgr cards;
    LoadBytes(cards, TableWriter().Int(kAbsurd).Int(5).Bytes());
    EXPECT_EQ(cards.RowCount(), 0u);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("corrupt"), std::string::npos);
}

TEST(DamagedTable, RowCountFarBeyondWhatTheBytesHoldStopsWithOneErrorLine) {
    // Each count fits the file byte for byte, but no row is that small: the rows could never
    // all be there, and padding them all with zero rows would build hundreds of thousands of
    // rows (millions, for a larger file) from nothing.
    constexpr int32_t kRows = 200000;
    struct Case {
        const char* table;
        StaticDataMgrBase& mgr;
    };
    AttributeDataMgr attributes;
    GuideDataMgr quests;
    CardDataMgr cards;
    Case cases[] = {{"attribute", attributes}, {"quest", quests}, {"card", cards}};
    std::vector<uint8_t> bytes = TableWriter().Int(kRows).Bytes();
    bytes.resize(bytes.size() + kRows, 0);
    for (Case& c : cases) {
        LogCapture log;
        LoadBytes(c.mgr, bytes);
        EXPECT_EQ(c.mgr.RowCount(), 0u) << c.table;
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u) << c.table;
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find("corrupt"), std::string::npos) << c.table;
    }
}

TEST(DamagedTable, AbsurdListCountKeepsTheRowsReadBeforeIt) {
    // Card 3's product list claims two billion entries: cards 1 and 2 stay, card 3 and the
    // rest of the file are dropped.
    TableWriter w;
    w.Int(4);
    WriteRow(w, CardRow{.Id = 1});
    WriteRow(w, CardRow{.Id = 2, .ProductList = {{1, 1}}});
    w.Int(3).Str("Broken").Str("broken").Byte(2).Str("").Str("").Int(7).Bool(false).ByteList({});
    w.Bool(false).Int(0).Items({}).Int(1).Int(2).Ints({}).Bool(false).Items({}).Int(kAbsurd);
    WriteRow(w, CardRow{.Id = 4});

    LogCapture log;
    CardDataMgr cards;
    LoadBytes(cards, w.Bytes());
    EXPECT_EQ(cards.RowCount(), 2u);
    EXPECT_NE(cards.GetCardInfo(2), nullptr);
    EXPECT_EQ(cards.GetCardInfo(3), nullptr);
    EXPECT_EQ(cards.GetCardInfo(4), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST(DamagedTable, BadCountsInNestedRowsAndSections) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::function<size_t()> load;  // loads the bytes, returns the rows kept
        size_t rows;
    };
    SearchDataMgr searches;
    ActDataMgr acts;
    BluePrintDataMgr blueprints;
    AttributeDataMgr attributes;

    // A search item's limit list that cannot fit.
    TableWriter search;
    search.Int(2);
    WriteRow(search, SearchRow{.SearchId = 1, .SearchItemList = {{.ItemId = 5}}});
    search.Int(2).Int(10).Ints({100}).Bool(false).Int(1);    // search 2, one item
    search.Int(2).Int(6).Ints({1, 2}).Int(10).Int(kAbsurd);  // its limit count
    // An interaction whose light-state list cannot fit: the actions before it stay.
    TableWriter act;
    act.Int(1);
    WriteRow(act, ActionRow{.CardId = 10});
    act.Int(1).Int(11).Int(12).Str("Bad").Extra({1, 0, 0}).Int(kAbsurd);  // second section reached
    // A material card list that cannot fit.
    TableWriter blueprint;
    blueprint.Int(2);
    WriteRow(blueprint, BluePrintRow{.ID = 1});
    blueprint.Int(2).Int(0).Str("Bad").Int(1).Str("").Str("").Item({1, 0}).Int(0).Int(0).Int(1);
    blueprint.Int(1).Int(2).Int(1).Int(kAbsurd);
    // A string whose length has its top bit set.
    TableWriter attribute;
    attribute.Int(2);
    WriteRow(attribute, AttributeRow{.Id = 1});
    attribute.Int(2).UShort(0x8001);

    Case cases[] = {
        {"search limit", search.Bytes(),
         [&] { return LoadBytes(searches, search.Bytes()), searches.RowCount(); }, 1},
        {"interaction brightness", act.Bytes(), [&] { return LoadBytes(acts, act.Bytes()), acts.RowCount(); },
         1},
        {"material cards", blueprint.Bytes(),
         [&] { return LoadBytes(blueprints, blueprint.Bytes()), blueprints.RowCount(); }, 1},
        {"string length", attribute.Bytes(),
         [&] { return LoadBytes(attributes, attribute.Bytes()), attributes.RowCount(); }, 1},
    };
    for (Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(c.load(), c.rows) << c.what;
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << c.what;
    }
    ASSERT_NE(acts.GetActList(10), nullptr);  // the actions before the bad count stay
    EXPECT_EQ(acts.GetInteractionList(11), nullptr);
}

TEST(DamagedTable, ArbitraryCutsNeverCrash) {
    // Every prefix of a real table loads without trouble into every manager.
    std::vector<uint8_t> full = TableBytes<SearchRow>(
        {{.SearchId = 1, .SearchItemList = {{.ItemId = 5, .LimitSearch = {{1, 3}}}, {.ItemId = 6}}},
         {.SearchId = 2}});
    LogCapture log;
    for (size_t n = 0; n <= full.size(); ++n) {
        std::vector<uint8_t> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        for (const StaticData::Table& table : StaticData::Tables()) {
            LoadBytes(*table.mgr, prefix);
            table.mgr->Destroy();
        }
    }
}
