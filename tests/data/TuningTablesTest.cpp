/*
 * Builds small attribute, common and rest tables in memory and checks what their managers answer
 * once loaded. The rows become bytes through TableBytes, LoadBytes feeds them to a fresh manager,
 * and the test then queries by id, by value or as a list. Where a table repeats an id, the lookup
 * must return the earliest row, while the attribute and rest lists still hold the later one.
 */
#include <gtest/gtest.h>

#include "common/Log.h"
#include "data/TableWriter.h"
#include "data/attribute/AttributeDataMgr.h"
#include "data/common/CommonDataMgr.h"
#include "data/rest/RestDataMgr.h"

TEST(AttributeTable, RowsKeepFileOrderAndTheFirstOfAnIdIsFound) {
    AttributeDataMgr mgr;
    LoadBytes(mgr, TableBytes<AttributeRow>({{.Id = 2,
                                              .Name = "Food",
                                              .IconName = "food",
                                              .IsSpecify = true,
                                              .Default = 80,
                                              .MaxValue = 100,
                                              .IsBeyond = true,
                                              .WarningValue = 15,
                                              .Describe = "Hunger",
                                              .BaseChange = {{60, -2}},
                                              .PunishList = {{1, 30, -1}}},
                                             {.Id = 1, .Name = "Blood"},
                                             {.Id = 2, .Name = "Second food"}}));
    // All three rows stay in the list, the repeated id 2 included. The size is asserted first
    // because the next line indexes into the list.
    ASSERT_EQ(mgr.AllAttributes().size(), 3u);
    EXPECT_EQ(mgr.AllAttributes()[1]->Name, "Blood");
    const AttributeInfo* food = mgr.GetAttribute(2);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->Name, "Food");
    EXPECT_EQ(food->IconName, "food");
    EXPECT_TRUE(food->IsSpecify);
    EXPECT_EQ(food->Default, 80);
    EXPECT_EQ(food->MaxValue, 100);
    EXPECT_TRUE(food->IsBeyond);
    EXPECT_EQ(food->WarningValue, 15);
    EXPECT_EQ(food->Describe, "Hunger");
    EXPECT_EQ(food->BaseChange, (std::vector<ItemInfo>{{60, -2}}));
    EXPECT_EQ(food->PunishList, (std::vector<ExtraItemInfo>{{1, 30, -1}}));
    EXPECT_EQ(mgr.GetAttribute(5), nullptr);
}

TEST(CommonTable, IdsKeepTheirLowByteAndMissingValuesAreZero) {
    CommonDataMgr mgr;
    // 259 is 256 + 3, so its low byte is 3, the key that NormalBearing is looked up by. 26 fits in
    // a byte and stays as it is.
    LoadBytes(mgr, TableBytes<CommonRow>({{.ID = 259, .NValue = 40.5f}, {.ID = 26, .NValue = 1.0f}}));
    const CommonInfo* bearing = mgr.GetCommonInfo(CommonType::NormalBearing);
    ASSERT_NE(bearing, nullptr);
    EXPECT_EQ(bearing->ID, CommonType::NormalBearing);
    EXPECT_EQ(mgr.GetCommonValue(CommonType::NormalBearing), 40.5f);
    EXPECT_EQ(mgr.GetCommonValue(CommonType::DefaultScene), 1.0f);
    // For an absent kind the info lookup gives null but the value lookup gives 0, so a caller that
    // must tell a missing row from a stored zero needs GetCommonInfo.
    EXPECT_EQ(mgr.GetCommonInfo(CommonType::DoubleDaily), nullptr);
    EXPECT_EQ(mgr.GetCommonValue(CommonType::DoubleDaily), 0.0f);
}

TEST(CommonTable, DuplicateKeepsTheFirstAndNamesTheKindOrItsNumber) {
    LogCapture log;
    CommonDataMgr mgr;
    // 3 and 259 differ in the table but fold to the same key, so the second is a duplicate with
    // value 2 dropped. 200 repeats outright.
    LoadBytes(mgr, TableBytes<CommonRow>({{.ID = 3, .NValue = 1.0f},
                                          {.ID = 259, .NValue = 2.0f},
                                          {.ID = 200, .NValue = 3.0f},
                                          {.ID = 200, .NValue = 4.0f}}));
    EXPECT_EQ(mgr.GetCommonValue(CommonType::NormalBearing), 1.0f);
    EXPECT_EQ(mgr.GetCommonValue(static_cast<CommonType>(200)), 3.0f);
    // Comparing the whole list also proves that each dropped row logs exactly one error, in file
    // order. The text ends in the kind's name when it has one, as for 3, and otherwise in the
    // number, as for 200.
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{
                                              "CommonDataMgr load has the same commonId , NormalBearing",
                                              "CommonDataMgr load has the same commonId , 200",
                                          }));
}

TEST(RestTable, LookupsAndTheRestWindowList) {
    RestDataMgr mgr;
    LoadBytes(mgr, TableBytes<RestRow>(
                       {{.ID = 1, .Name = "Nap", .IsDefalt = true, .Duration = 60, .AttributeList = {{4, 5}}},
                        {.ID = 3, .Name = "Collapse", .IsDefalt = false, .Duration = 480, .Param = 7},
                        {.ID = 1, .Name = "Second nap"},
                        {.ID = 2, .Name = "Sleep", .IsDefalt = true}}));
    const RestInfo* collapse = mgr.GetRestInfo(3);
    ASSERT_NE(collapse, nullptr);
    EXPECT_EQ(collapse->Name, "Collapse");
    EXPECT_EQ(collapse->Duration, 480);
    EXPECT_EQ(collapse->Param, 7);
    ASSERT_NE(mgr.GetRestInfo(1), nullptr);
    EXPECT_EQ(mgr.GetRestInfo(1)->Name, "Nap");
    EXPECT_EQ(mgr.GetRestInfo(1)->AttributeList, (std::vector<ItemInfo>{{4, 5}}));
    EXPECT_EQ(mgr.GetRestInfo(9), nullptr);

    // The list is built from rows, not from distinct ids: "Second nap" appears although
    // GetRestInfo(1) can't reach it, and it does so without setting IsDefalt itself. "Collapse" is
    // left out by its explicit false.
    std::vector<const RestInfo*> offered = mgr.GetDefaultList();
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0]->Name, "Nap");
    EXPECT_EQ(offered[1]->Name, "Second nap");
    EXPECT_EQ(offered[2]->Name, "Sleep");

    RestDataMgr none;
    LoadBytes(none, TableBytes<RestRow>({{.ID = 3, .IsDefalt = false}}));
    EXPECT_TRUE(none.GetDefaultList().empty());
}
