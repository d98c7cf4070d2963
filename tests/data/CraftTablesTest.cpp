/*
 * Checks the two crafting tables, blueprints and stove recipes, by loading rows from memory and
 * asking their managers. Blueprints are found by id and also listed by category and by whether
 * they are known from the start. Recipes are found by a pair, the cooking range's card and the
 * ingredient. In both tables the first row of a repeated key wins, but the managers log the repeat
 * at different levels.
 */
#include <gtest/gtest.h>

#include "common/Log.h"
#include "data/TableWriter.h"
#include "data/blueprint/BluePrintDataMgr.h"
#include "data/card/CookingDataMgr.h"

namespace {

// Reduces the rows to their ids, so that one comparison checks both the content and the order of a
// list.
std::vector<int32_t> Ids(const std::vector<const BluePrintInfo*>& list) {
    std::vector<int32_t> ids;
    for (const BluePrintInfo* row : list) ids.push_back(row->CurId());
    return ids;
}

}  // namespace

// Both the blueprint's type and a material's type keep only their low byte: 259 is 256 + 3 and
// reads as Tool in each, while the material type 2 reads as Material.
TEST(BluePrintTable, RowsWithTheirMaterials) {
    BluePrintDataMgr mgr;
    LoadBytes(mgr, TableBytes<BluePrintRow>({{.ID = 4,
                                              .CardId = 350,
                                              .Name = "Torch",
                                              .Type = 259,
                                              .Describe = "Light",
                                              .StudyDescribe = "Study it",
                                              .UnlockInfo = {2, 12},
                                              .StudyTime = 60,
                                              .MakeTime = 15,
                                              .ProductNum = 2,
                                              .MaterialList = {{.Type = 2, .Num = 1, .CardList = {12, 13}},
                                                               {.Type = 259, .Num = 1, .CardList = {30}}}}}));
    const BluePrintInfo* torch = mgr.GetBluePrintInfo(4);
    ASSERT_NE(torch, nullptr);
    EXPECT_EQ(torch->CardId, 350);
    EXPECT_EQ(torch->Name, "Torch");
    EXPECT_EQ(torch->CurType(), BluePrintType::Tool);
    EXPECT_EQ(torch->Describe, "Light");
    EXPECT_EQ(torch->StudyDescribe, "Study it");
    EXPECT_EQ(torch->UnlockInfo, ItemInfo(2, 12));
    EXPECT_EQ(torch->NStudyTime(), 60);
    EXPECT_EQ(torch->NMakeTime(), 15);
    EXPECT_EQ(torch->ProductNum, 2);
    // Stops the test before the entries are indexed if a material is missing.
    ASSERT_EQ(torch->MaterialList.size(), 2u);
    EXPECT_EQ(torch->MaterialList[0].CurType(), MaterialType::Material);
    EXPECT_EQ(torch->MaterialList[0].CardList, (std::vector<int32_t>{12, 13}));
    EXPECT_EQ(torch->MaterialList[1].CurType(), MaterialType::Tool);
    EXPECT_EQ(torch->MaterialList[1].NNum(), 1);
}

// Id 3 comes twice, first as Survive and then as Tool. The second row must be left out of every
// list, not just the map, or the category and start lists would show a blueprint that the lookup
// by id describes differently.
TEST(BluePrintTable, CategoryAndStartListsKeepFileOrder) {
    LogCapture log;
    BluePrintDataMgr mgr;
    LoadBytes(mgr, TableBytes<BluePrintRow>({{.ID = 3, .Type = 1, .UnlockInfo = {1, 0}},
                                             {.ID = 1, .Type = 3, .UnlockInfo = {2, 350}},
                                             {.ID = 2, .Type = 1, .UnlockInfo = {2, 350}},
                                             {.ID = 3, .Type = 3, .UnlockInfo = {1, 0}},
                                             {.ID = 5, .Type = 3, .UnlockInfo = {1, 0}}}));
    // File order, not id order: five rows go in and four stay.
    EXPECT_EQ(Ids(mgr.BluePrintList()), (std::vector<int32_t>{3, 1, 2, 5}));
    EXPECT_EQ(mgr.DicBluePrintMap().size(), 4u);
    EXPECT_EQ(mgr.GetBluePrintInfo(3)->CurType(), BluePrintType::Survive);  // the first row of id 3
    EXPECT_EQ(Ids(mgr.GetBluePrintList(BluePrintType::Survive)), (std::vector<int32_t>{3, 2}));
    // The dropped row was of this category too, so the list is 1, 5 and not 1, 3, 5.
    EXPECT_EQ(Ids(mgr.GetBluePrintList(BluePrintType::Tool)), (std::vector<int32_t>{1, 5}));
    // A category without rows gives an empty list, whereas an unknown id below gives a null
    // pointer.
    EXPECT_TRUE(mgr.GetBluePrintList(BluePrintType::Cooking).empty());
    // Rows whose UnlockInfo has the id 1 are the ones known from the start; those with {2, 350}
    // are left out.
    EXPECT_EQ(Ids(mgr.GetDefaultList()), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(mgr.GetBluePrintInfo(9), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"BluePrintDataMgr load has the same bluePrintId , 3"});
}

// The ingredient 20 is used on both ranges, and 366 has it twice, so the test covers both a shared
// ingredient and a true repeat.
TEST(StoveTable, RecipesByCookingRangeAndIngredient) {
    LogCapture log;
    CookingDataMgr mgr;
    LoadBytes(mgr, TableBytes<CookingRow>({{.CardId = 366,
                                            .Temperature = 80,
                                            .SpendTime = 45,
                                            .OriId = 20,
                                            .TargetId = 40,
                                            .ExtraList = {41, 42}},
                                           {.CardId = 366, .OriId = 21, .TargetId = 43},
                                           {.CardId = 366, .Temperature = 1, .OriId = 20, .TargetId = 99},
                                           {.CardId = 367, .OriId = 20, .TargetId = 44}}));
    const CookingInfo* recipe = mgr.GetCookingInfo(366, 20);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->Temperature, 80);  // the first of the two rows for (366, 20)
    EXPECT_EQ(recipe->SpendTime, 45);
    EXPECT_EQ(recipe->EffectInfo.ExtraList, (std::vector<int32_t>{41, 42}));
    // ProductList is put together while loading: the TargetId 40 first, then the ExtraList 41, 42.
    // A recipe without extras has its target alone.
    EXPECT_EQ(recipe->EffectInfo.ProductList, (std::vector<int32_t>{40, 41, 42}));
    EXPECT_EQ(mgr.GetCookingInfo(366, 21)->EffectInfo.ProductList, std::vector<int32_t>{43});

    EXPECT_TRUE(mgr.CheckPutIn(366, 21));
    EXPECT_TRUE(mgr.CheckPutIn(367, 20));
    // Ingredient 21 has a recipe on range 366 only, so having one on some range is not enough.
    EXPECT_FALSE(mgr.CheckPutIn(367, 21));
    EXPECT_FALSE(mgr.CheckPutIn(500, 20));  // a card without any recipe
    EXPECT_EQ(mgr.GetCookingInfo(500, 20), nullptr);
    ASSERT_NE(mgr.GetCookingInfoMap(366), nullptr);
    // Three rows name range 366, but two of them share ingredient 20, which leaves the entries 20
    // and 21.
    EXPECT_EQ(mgr.GetCookingInfoMap(366)->size(), 2u);
    EXPECT_EQ(mgr.GetCookingInfoMap(500), nullptr);

    // The second row for the same range and ingredient only leaves a developer line.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    // The number at the end of the message is the ingredient's OriId, although the text calls it
    // effectId.
    EXPECT_EQ(log.Texts(LogLevel::Dev),
              std::vector<std::string>{"CookingDataMgr load has the same effectId, 20"});
}
