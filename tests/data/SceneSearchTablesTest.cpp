/*
 * Checks the scene, search and timed search managers on tables built in memory: each test writes
 * rows, loads them through LoadBytes and looks them up again. Where two rows share an id the first
 * one wins and the second is reported as an error, and a lookup that finds nothing gives null or
 * nullopt. Scene names also need the shared card manager, which the test for them fills and clears
 * itself.
 */
#include <gtest/gtest.h>

#include "common/Log.h"
#include "data/StaticData.h"
#include "data/TableWriter.h"

TEST(SceneTable, RowsAreKeyedByIdAndTheFirstOfTwoStays) {
    LogCapture log;
    SceneDataMgr mgr;
    LoadBytes(mgr,
              TableBytes<SceneRow>(
                  {{.SceneId = 1, .SceneType = 258, .MainId = 100, .DefaultList = {5, 6}, .IsSun = false},
                   {.SceneId = 1, .MainId = 999},
                   {.SceneId = 2}}));
    const SceneInfo* scene = mgr.GetSceneInfo(1);
    ASSERT_NE(scene, nullptr);
    // The row holds the bare number 258, and the reader must turn it into the matching enumerator.
    EXPECT_EQ(scene->SceneType, SceneType::SubScene);
    EXPECT_EQ(scene->MainId, 100);
    EXPECT_EQ(scene->DefaultList, (std::vector<int32_t>{5, 6}));
    EXPECT_FALSE(scene->IsSun);
    EXPECT_EQ(mgr.GetSceneInfo(3), nullptr);
    // Comparing the whole list shows that the repeated id is the single error; the row after it
    // loads without one.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"SceneDataMgr Load  has the same scene Id , 1"});
}

TEST(SceneTable, SceneNameIsTheNameOfItsCard) {
    // The card manager belongs to the whole process, so cards left by another test have to go
    // before this one adds its own.
    StaticData::CardMgr().Destroy();
    LoadBytes(StaticData::CardMgr(), TableBytes<CardRow>({{.Id = 100, .Name = "Pine Shore"}}));
    SceneDataMgr mgr;
    LoadBytes(mgr, TableBytes<SceneRow>({{.SceneId = 1, .MainId = 100}, {.SceneId = 2, .MainId = 404}}));
    EXPECT_EQ(mgr.GetSceneName(1), "Pine Shore");
    EXPECT_EQ(mgr.GetSceneName(2), std::nullopt);  // its card has no row
    EXPECT_EQ(mgr.GetSceneName(3), std::nullopt);  // no such scene
    // Leaves no cards behind for later tests. The checks above are all EXPECTs, so this line is
    // reached even when one of them fails.
    StaticData::CardMgr().Destroy();
}

TEST(SearchTable, ItemsAndLimitsAreReadNestedInFileOrder) {
    SearchDataMgr mgr;
    // Every list carries its own count, at three levels: the row, its items and their limits. A
    // field read in the wrong order would shift all that follow, so the checks below also cover
    // the last fields of the first item.
    LoadBytes(mgr, TableBytes<SearchRow>(
                       {{.SearchId = 1,
                         .EachProgress = 25,
                         .SearchParam = {60, 30, 10},
                         .IsLimit = true,
                         .SearchItemList = {{.SearchId = 1,
                                             .ItemId = 12,
                                             .IncreaseParam = {2, 4},
                                             .Weight = 30,
                                             .LimitSearch = {{2, 5}, {257, 3}},
                                             .Search = 50,
                                             .Scene = 3},
                                            {.SearchId = 1, .ItemId = 13, .IncreaseParam = {}}}}}));
    const SearchInfo* search = mgr.GetSearchInfo(1);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->EachProgress, 25);
    EXPECT_EQ(search->SearchParam, (std::vector<int32_t>{60, 30, 10}));
    EXPECT_TRUE(search->IsLimit);
    // An ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(search->SearchItemList.size(), 2u);

    const SearchItemInfo& item = search->SearchItemList[0];
    EXPECT_EQ(item.ItemId, 12);
    EXPECT_EQ(item.IncreaseParam, (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(item.Weight, 30);
    ASSERT_EQ(item.LimitSearch.size(), 2u);
    // A limit written (2, 5) is a daily limit of 5, not a limit of kind 5.
    EXPECT_EQ(item.LimitSearch[0].SearchType, SearchType::EachDay);
    EXPECT_EQ(item.LimitSearch[0].MaxNum, 5);
    EXPECT_EQ(item.LimitSearch[1].SearchType, SearchType::MaxLimit);
    EXPECT_EQ(item.Search, 50);
    EXPECT_EQ(item.Scene, 3);
    // A count of 0 means the item has no count range at all.
    EXPECT_FALSE(search->SearchItemList[1].IncreaseParam.has_value());
}

TEST(SearchTable, LookupsAndDuplicates) {
    LogCapture log;
    SearchDataMgr mgr;
    // Two kinds of duplicate in one table: the same item twice within a search, and the same
    // search id on two rows. Just the second kind is expected in the error log.
    LoadBytes(mgr, TableBytes<SearchRow>(
                       {{.SearchId = 7,
                         .EachProgress = 10,
                         .SearchItemList = {{.ItemId = 5, .Weight = 1}, {.ItemId = 5, .Weight = 2}}},
                        {.SearchId = 7, .EachProgress = 99}}));
    const SearchInfo* search = mgr.GetSearchInfo(7);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->EachProgress, 10);
    ASSERT_NE(search->GetSearchItem(5), nullptr);
    // Both entries for item 5 are in the row, and the weight of 1 shows that the lookup returns
    // the first.
    EXPECT_EQ(search->GetSearchItem(5)->Weight, 1);
    EXPECT_EQ(search->GetSearchItem(6), nullptr);
    EXPECT_EQ(mgr.GetSearchInfo(8), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"SearchDataMgr Load has the same searchId , 7"});
}

TEST(TimeSearchTable, TheFirstRowListingTheKindIsChosen) {
    TimeSearchDataMgr mgr;
    // The first number of each pair is the kind. Row one lists only kind 0, row two lists kind 1
    // in second place and row three lists it again, so the search must look through whole lists
    // and stop at row two.
    LoadBytes(mgr,
              TableBytes<TimeSearchRow>({{.RefreshList = {{0, 6}}, .ItemId = 1},
                                         {.RefreshList = {{0, 8}, {1, 9}}, .Probability = 30, .ItemId = 2},
                                         {.RefreshList = {{1, 10}}, .ItemId = 3}}));
    ASSERT_EQ(mgr.TimeSearchList().size(), 3u);
    const TimeSearchInfo* row = mgr.GetTimeSearchInfo(TimeSearchType::TimeSearch);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ItemId, 2);
    EXPECT_EQ(row->Probability, 30);
    // The row does not name a quantity; 1 is the row source's default, written to the bytes like
    // any other value.
    EXPECT_EQ(row->Quantity, 1);
    // A kind that no row lists gives null, as does a manager that was never loaded.
    EXPECT_EQ(mgr.GetTimeSearchInfo(TimeSearchType::Max), nullptr);

    TimeSearchDataMgr empty;
    EXPECT_EQ(empty.GetTimeSearchInfo(TimeSearchType::TimeSearch), nullptr);
}
