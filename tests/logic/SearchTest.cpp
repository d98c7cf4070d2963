#include "WorldFixture.h"

using namespace world;

class SearchTest : public WorldTest {
protected:
    void SetUp() override { WorldTest::SetUp(); }

    // A search row 50 with the given items; every search draws one pick.
    void WithItems(std::vector<SearchItemRow> items, int32_t progress = 40, bool isLimit = false) {
        for (auto& item : items) item.SearchId = 50;
        searches.push_back({.SearchId = 50,
                            .EachProgress = progress,
                            .SearchParam = {100},
                            .IsLimit = isLimit,
                            .SearchItemList = std::move(items)});
        Start();
    }

    static int32_t Total(const std::optional<TempList>& found, int32_t cardId) {
        int32_t total = 0;
        if (found)
            for (const auto& t : *found)
                if (t.Id() == cardId) total += t.Num();
        return total;
    }
};

TEST_F(SearchTest, ProgressRisesBeforeTheDrawAndEndsWithoutIsLimit) {
    WithItems({{.ItemId = Stone, .Weight = 10}, {.ItemId = Knife, .Weight = 10000, .Search = 80}});
    LogCapture log;
    auto search = SceneLogic::AddSearch(50);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Knife), 0);  // 40
    EXPECT_EQ(Total(search->OnExploreEvent(false), Knife), 1);  // 80: the knife is eligible at once
    search->OnExploreEvent(false);
    EXPECT_EQ(search->CurExplore(), 120);
    EXPECT_FALSE(search->OnExploreEvent(false));
    EXPECT_TRUE(log.Contains("SceneData OnExploreEvent is 100"));
}

TEST_F(SearchTest, IsLimitKeepsAnExhaustedPlaceSearchable) {
    WithItems({{.ItemId = Stone}}, 100, true);
    auto search = SceneLogic::AddSearch(50);
    search->OnExploreEvent(false);
    EXPECT_TRUE(search->OnExploreEvent(false));
    EXPECT_EQ(search->CurExplore(), 100);
}

TEST_F(SearchTest, MaxLimitCountsCards) {
    WithItems({{.ItemId = Stone, .IncreaseParam = {2, 4}, .LimitSearch = {{1, 3}}}}, 0);
    auto search = SceneLogic::AddSearch(50);
    int32_t found = 0;
    for (int i = 0; i < 5; ++i) {
        const int32_t n = Total(search->OnExploreEvent(false), Stone);
        EXPECT_TRUE(n == 0 || n == 2 || n == 3);
        found += n;
    }
    EXPECT_GE(found, 3);
    EXPECT_LE(found, 5);  // no find once 3 or more were counted
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 0);
}

TEST_F(SearchTest, DeclineHalvesWeightAndThresholdUntilGone) {
    WithItems({{.ItemId = Stone, .IncreaseParam = {1, 1}, .Weight = 64, .LimitSearch = {{3, 4}}}}, 0);
    auto search = SceneLogic::AddSearch(50);
    std::vector<std::pair<int32_t, int32_t>> seen;  // (weight, total) after each change
    for (int i = 0; i < 10; ++i) {
        search->OnExploreEvent(false);
        const auto& item = search->SearchItems()[0];
        const auto& limit = item.Limits()[0];
        if (seen.empty() || seen.back() != std::make_pair(item.CurWeight(), limit.NTotalNum()))
            seen.emplace_back(item.CurWeight(), limit.NTotalNum());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{64, 4}, {32, 2}, {16, 1}, {8, 0}}));
}

TEST_F(SearchTest, EachDayRecoversOnlyForScenes) {
    searches[0].SearchItemList[0].LimitSearch = {{2, 1}};
    searches[1].SearchItemList[0].LimitSearch = {{2, 1}};
    Start();
    auto bush = SceneLogic::AddSearch(Bush);
    SearchData& scene = Scene();
    EXPECT_EQ(Total(scene.OnExploreEvent(false), Stone), 1);
    EXPECT_EQ(Total(scene.OnExploreEvent(false), Stone), 0);
    EXPECT_EQ(Total(bush->OnExploreEvent(false), Berry), 1);
    SceneLogic::NextDailyEvent();
    EXPECT_EQ(Total(scene.OnExploreEvent(false), Stone), 1);
    EXPECT_EQ(Total(bush->OnExploreEvent(false), Berry), 0);
}

TEST_F(SearchTest, SceneLimitCountsOnlyTheSceneRow) {
    WithItems({{.ItemId = Stone, .IncreaseParam = {1, 2}, .LimitSearch = {{4, 2}}}}, 0);
    auto search = SceneLogic::AddSearch(50);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 1);
    Scene().AddCard(TempData(Stone, 2), TagType::Scene);
    Scene().AddCard(TempData(Stone, 5), TagType::Ground);
    EXPECT_EQ(SceneLogic::CaculateItemNumInScene(Stone), 2);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 0);
    Scene().RemoveCard(Stone, 1, TagType::Scene);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 1);
}

TEST_F(SearchTest, SceneConditionAndGiveBack) {
    WithItems({{.ItemId = Stone, .LimitSearch = {{1, 1}}, .Scene = 2}}, 0);
    auto search = SceneLogic::AddSearch(50);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 0);  // the marsh is not visited yet
    SceneLogic::SwitchScene(2);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 1);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 0);
    search->BackItem(Stone);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 1);
}

TEST_F(SearchTest, PickCountFollowsTheParamList) {
    searches.push_back({.SearchId = 50,
                        .EachProgress = 0,
                        .SearchParam = {0},
                        .SearchItemList = {{.SearchId = 50, .ItemId = Stone}}});
    Start();
    auto search = SceneLogic::AddSearch(50);
    // With percentages that total 0, a draw of r makes r picks (r = 0 stops at the first place).
    for (int i = 0; i < 20; ++i) {
        auto found = search->OnExploreEvent(false);
        ASSERT_TRUE(found);
        EXPECT_LE(found->size(), 100u);
    }
    auto add = SceneLogic::AddSearch(Bush);
    auto before = SceneData::GetCard(Scene().GroundList(), Berry);
    EXPECT_EQ(before, nullptr);
    add->OnExploreEvent(true);
    EXPECT_NE(SceneData::GetCard(Scene().GroundList(), Berry), nullptr);
}

TEST_F(SearchTest, MissingRowAndRecordRoundTrip) {
    Start();
    LogCapture log;
    auto missing = SceneLogic::AddSearch(777);
    EXPECT_TRUE(log.Contains("SearchData searchInfo is null,m_nsearchId = 777"));
    EXPECT_FALSE(missing->OnExploreEvent(false));

    auto bush = SceneLogic::AddSearch(Bush);
    bush->OnExploreEvent(false);
    auto record = bush->SaveRecrod();
    record->m_SearchItemList.push_back(
        std::make_shared<SearchItemDataRecord>(SearchItemDataRecord{Knife, 1000, {}}));
    SearchData restored;
    restored.ApplyRecord(record);
    EXPECT_EQ(restored.KeyId(), bush->KeyId());
    EXPECT_EQ(restored.CurExplore(), 50);
    for (int i = 0; i < 10; ++i)  // the item no longer in the row is left out of the draw
        EXPECT_EQ(Total(restored.OnExploreEvent(false), Knife), 0);
}
