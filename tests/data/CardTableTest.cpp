/*
 * Checks how card rows are read from table bytes, looked up by id, and turned into card requests.
 * The tests on loaded rows go through the registry's card manager, because a TempData finds its
 * CardInfo there by id. The others build an ItemInfo, CardInfo or TempData directly and need no
 * table. Rules shown here include the first row winning over a duplicate, the low byte of stored
 * enumerations, and the upper limit on a request's count.
 */
#include <gtest/gtest.h>

#include "common/Log.h"
#include "data/StaticData.h"
#include "data/TableWriter.h"
#include "data/card/TempData.h"
#include "support/StartState.h"

namespace {

// Card rows live in the registry's card manager, since card requests look their rows up there.
class CardTable : public StartStateTest {
protected:
    CardDataMgr& Cards() { return StaticData::CardMgr(); }
};

}  // namespace

TEST(ItemInfo, ReadsIdThenValueLittleEndian) {
    std::vector<uint8_t> bytes = {0x07, 0, 0, 0, 0x0F, 0, 0, 0};
    FileStreamEx fs;
    ASSERT_TRUE(fs.Open(&bytes));
    ItemInfo item;
    // Despite its name, Save fills the item from the stream here: 07 00 00 00 gives the id 7 and
    // 0F 00 00 00 the value 15.
    item.Save(fs);
    EXPECT_EQ(item, ItemInfo(7, 15));
}

// The row is written with plain integers and read back as enumerations, such as 9 for Burner. The
// values are not left at zero or empty, so a field that is skipped or read at the wrong width
// shows up as a mismatch in it or in those after it.
TEST_F(CardTable, EveryFieldIsReadInFileOrder) {
    CardRow row{.Id = 350,
                .Name = "Torch",
                .Icon = "torch",
                .IconType = 1,
                .Describe = "A stick that burns.",
                .ExtraDescribe = "Burns for {#4}.",
                .Type = 9,
                .IsDouble = true,
                .ShowTypeList = {2, 4},
                .IsPile = true,
                .Duration = 40,
                .DurationConsume = {{1, 2}},
                .Weight = 3,
                .DefaultTagId = 3,
                .TagList = {2, 3, 4},
                .NoDel = true,
                .AttributeList = {{101, 30}},
                .ProductList = {{12, 2}},
                .SpecifyProductList = {{13, 1}}};
    LoadBytes(Cards(), TableBytes<CardRow>({row}));

    const CardInfo* card = Cards().GetCardInfo(350);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Name, "Torch");
    EXPECT_EQ(card->Icon, "torch");
    EXPECT_EQ(card->CurIconType(), IconType::Scene);
    EXPECT_EQ(card->Describe, "A stick that burns.");
    EXPECT_EQ(card->ExtraDescribe, "Burns for {#4}.");
    EXPECT_EQ(card->Type, CardType::Burner);
    EXPECT_TRUE(card->IsDouble);
    EXPECT_EQ(card->ShowTypeList, (std::vector{ShowAttributeType::Duration, ShowAttributeType::FuelValue}));
    EXPECT_TRUE(card->IsPile);
    EXPECT_EQ(card->Duration, 40);
    EXPECT_EQ(card->DurationConsume, (std::vector<ItemInfo>{{1, 2}}));
    EXPECT_EQ(card->Weight, 3);
    EXPECT_EQ(card->DefaultTagId, TagType::Hand);
    EXPECT_EQ(card->TagList, (std::vector{TagType::Ground, TagType::Hand, TagType::Container}));
    EXPECT_TRUE(card->NoDel);
    EXPECT_EQ(card->AttributeList, (std::vector<ItemInfo>{{101, 30}}));
    EXPECT_EQ(card->ProductList, (std::vector<ItemInfo>{{12, 2}}));
    EXPECT_EQ(card->SpecifyProductList, (std::vector<ItemInfo>{{13, 1}}));
}

// Each value is 256 plus a valid one: 263 leaves 7 (Normal), 258 leaves 2 (Ground) and 259 leaves
// 3 (Hand).
TEST_F(CardTable, EnumerationsWrittenAsIntegersKeepTheirLowByte) {
    LoadBytes(Cards(), TableBytes<CardRow>({{.Id = 1, .Type = 263, .DefaultTagId = 258, .TagList = {259}}}));
    const CardInfo* card = Cards().GetCardInfo(1);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Type, CardType::Normal);
    EXPECT_EQ(card->DefaultTagId, TagType::Ground);
    EXPECT_EQ(card->TagList, std::vector{TagType::Hand});
}

TEST_F(CardTable, DuplicateIdKeepsTheFirstRowAndNamesTheId) {
    LogCapture log;
    LoadBytes(Cards(),
              TableBytes<CardRow>({{.Id = 5, .Name = "First"}, {.Id = 5, .Name = "Second"}, {.Id = 6}}));
    ASSERT_NE(Cards().GetCardInfo(5), nullptr);
    EXPECT_EQ(Cards().GetCardInfo(5)->Name, "First");
    EXPECT_NE(Cards().GetCardInfo(6), nullptr);
    // Three rows were in the file; the dropped duplicate is not counted, and the row after it is
    // still read.
    EXPECT_EQ(Cards().RowCount(), 2u);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"CardDataMgr Load has the same cardId , 5"});
}

TEST_F(CardTable, MissingCardIsNothing) {
    LoadBytes(Cards(), TableBytes<CardRow>({{.Id = 5}}));
    EXPECT_EQ(Cards().GetCardInfo(4), nullptr);
}

// A kind that is not in the list reads as 0, so the result alone cannot tell a missing attribute
// from one stored as 0. Negative values come back as they are.
TEST_F(CardTable, AttributeValueIsTheFirstEntryOfItsKind) {
    struct Case {
        std::vector<ItemInfo> attributes;
        ComAttributeType asked;
        float expected;
    };
    const Case cases[] = {
        {{{101, 30}, {101, 50}}, ComAttributeType::FuelValue, 30.0f},
        {{{6, 12}, {101, 50}}, ComAttributeType::FuelValue, 50.0f},
        {{{6, 12}}, ComAttributeType::FuelValue, 0.0f},
        {{}, ComAttributeType::Freshness, 0.0f},
        {{{2, -1}}, ComAttributeType::DefaultWater, -1.0f},
    };
    for (const Case& c : cases) {
        CardInfo card;
        card.AttributeList = c.attributes;
        EXPECT_EQ(card.GetAttributeValue(c.asked), c.expected) << EnumName(c.asked);
    }
}

// GetSelfConsumeList gives the entries of ProductList first and then those of SpecifyProductList,
// so card 1 yields 5, 7, 9.
TEST_F(CardTable, ProductListsBecomeCardRequestsInOrder) {
    LoadBytes(Cards(),
              TableBytes<CardRow>({{.Id = 1, .ProductList = {{5, 2}, {7, 1}}, .SpecifyProductList = {{9, 1}}},
                                   {.Id = 5, .DefaultTagId = 3},
                                   {.Id = 9}}));
    const CardInfo* card = Cards().GetCardInfo(1);
    ASSERT_NE(card, nullptr);

    std::vector<TempData> all = card->GetSelfConsumeList();
    // Must stop the test on a wrong size, since the loop below indexes the three expected pairs by
    // the size of this list.
    ASSERT_EQ(all.size(), 3u);
    const std::pair<int32_t, int32_t> expected[] = {{5, 2}, {7, 1}, {9, 1}};
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].Id(), expected[i].first);
        EXPECT_EQ(all[i].Num(), expected[i].second);
        EXPECT_EQ(all[i].Index(), -1);  // appended at the end of the row
    }
    // The pointers themselves are compared: the request refers to the manager's own row, not to a
    // copy of it.
    EXPECT_EQ(all[0].CurCardInfo(), Cards().GetCardInfo(5));
    EXPECT_EQ(all[0].DefaultTag(), TagType::Hand);
    // A product id without a card row still makes a request with its id and count, so code that
    // uses CurCardInfo must be ready for null.
    EXPECT_EQ(all[1].CurCardInfo(), nullptr);  // card 7 has no row
    EXPECT_EQ(all[1].DefaultTag(), TagType::None);

    // Each call makes a new list that the caller may change.
    all[0].SetNum(99);
    EXPECT_EQ(card->GetProductList()[0].Num(), 2);
    EXPECT_EQ(card->GetSpecifyProductList().size(), 1u);
}

// The limit holds both when a request is built from a table entry and when its count is changed
// later.
TEST(TempDataCount, ACountBeyondTheLimitIsCutAndLogged) {
    LogCapture log;
    TempData fromTable(ItemInfo{7, 2000000000});
    EXPECT_EQ(fromTable.Num(), TempData::kMaxNum);
    TempData doubled(7, 600);
    doubled.SetNum(1200);
    EXPECT_EQ(doubled.Num(), TempData::kMaxNum);
    // One line for 2000000000 and one for 1200; the starting count of 600 is within the limit and
    // logs nothing.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    TempData plain(7, TempData::kMaxNum);
    EXPECT_EQ(plain.Num(), TempData::kMaxNum);
    // Still two, because a count equal to the limit is allowed and is not logged.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
}
