/*
 * Loads small quest tables into a GuideDataMgr and checks how it groups and finds them. Scenes are
 * ranked by where they first appear in the file, quests keep their file order within a scene, and
 * both the full list and the lookup by id walk the scenes in that rank.
 */
#include <gtest/gtest.h>

#include "data/TableWriter.h"
#include "data/guide/GuideDataMgr.h"

namespace {

// Reduces a list of quest pointers to ids, so that order and content can be compared in one step.
std::vector<int32_t> Ids(const GuideDataMgr::GuideList& list) {
    std::vector<int32_t> ids;
    for (const GuideInfo* quest : list) ids.push_back(quest->Id);
    return ids;
}

}  // namespace

TEST(GuideTable, QuestsAreGroupedByScenesInOrderOfFirstAppearance) {
    GuideDataMgr mgr;
    // Scene 3 is split by a row of scene 1. Grouping moves quest 11 up beside 10, so the full list
    // is 10, 11, 20, 30 and not the file's 10, 20, 11, 30.
    LoadBytes(mgr, TableBytes<GuideRow>({{.Id = 10, .SceneId = 3},
                                         {.Id = 20, .SceneId = 1},
                                         {.Id = 11, .SceneId = 3},
                                         {.Id = 30, .SceneId = 2}}));
    EXPECT_EQ(mgr.GetSceneList(), (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(Ids(mgr.GetAllGuide()), (std::vector<int32_t>{10, 11, 20, 30}));
    ASSERT_NE(mgr.GetGuideMap(3), nullptr);
    EXPECT_EQ(Ids(*mgr.GetGuideMap(3)), (std::vector<int32_t>{10, 11}));
    // A scene without quests gives null rather than an empty list, so callers must check before
    // they dereference.
    EXPECT_EQ(mgr.GetGuideMap(4), nullptr);
}

TEST(GuideTable, QuestLookupFollowsSceneOrder) {
    GuideDataMgr mgr;
    LoadBytes(mgr, TableBytes<GuideRow>({{.Id = 1, .SceneId = 3, .Title = "Cave"},
                                         {.Id = 7, .SceneId = 5, .Title = "Shore"},
                                         {.Id = 7, .SceneId = 3, .Title = "Cave again"},
                                         {.Id = 2,
                                          .SceneId = 5,
                                          .IsForceTips = true,
                                          .OrigialList = {12, 13},
                                          .TargetId = 20,
                                          .Param = 366,
                                          .Title = "Distil",
                                          .Description = "Put sea water in",
                                          .FinishTips = "Fresh water!"}}));
    // Scene 3 comes first in the file, so its quest 7 is found although scene 5's is earlier.
    ASSERT_NE(mgr.GetGuideInfo(7), nullptr);
    // Quest 7 exists in scenes 5 and 3; the title tells which of the two rows was returned.
    EXPECT_EQ(mgr.GetGuideInfo(7)->Title, "Cave again");
    EXPECT_EQ(mgr.GetGuideInfo(8), nullptr);

    const GuideInfo* distil = mgr.GetGuideInfo(2);
    ASSERT_NE(distil, nullptr);
    EXPECT_TRUE(distil->IsForceTips);
    EXPECT_EQ(distil->OrigialList, (std::vector<int32_t>{12, 13}));
    EXPECT_EQ(distil->TargetId, 20);
    EXPECT_EQ(distil->Param, 366);
    EXPECT_EQ(distil->Description, "Put sea water in");
    EXPECT_EQ(distil->FinishTips, "Fresh water!");
}
