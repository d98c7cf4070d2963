/*
 * Builds small search rows on top of the fixture's world, searches them again and again, and
 * compares the finds with the rules for progress, limits and weights. Rows are changed in the
 * shared searches list before Start, and AddSearch then gives the search object that
 * OnExploreEvent draws from. With false the tests read the finds from the returned list, and with
 * true they look for them on the ground. The last test sets the seed twice, so that it can make
 * the same draws itself and predict the result.
 */
#include <functional>
#include <set>

#include "WorldFixture.h"

using namespace world;

class SearchTest : public WorldTest {
protected:
    void SetUp() override { WorldTest::SetUp(); }

    // A search row 50 with the given items; every search draws one pick.
    void WithItems(std::vector<SearchItemRow> items, int32_t progress = 40, bool isLimit = false) {
        // Stamps the row's id on each item, so a test can leave SearchId out of its list.
        for (auto& item : items) item.SearchId = 50;
        // The first draw of a search lies in 0..100, so a single percentage of 100 covers every
        // value and the search makes exactly one pick.
        searches.push_back({.SearchId = 50,
                            .EachProgress = progress,
                            .SearchParam = {100},
                            .IsLimit = isLimit,
                            .SearchItemList = std::move(items)});
        // Start has to follow the push, or the world would begin without row 50.
        Start();
    }

    // Adds up all entries of one card, since several picks can bring the same one. No result and
    // an empty list both give 0, so a test that must tell them apart checks the optional itself.
    static int32_t Total(const std::optional<TempList>& found, int32_t cardId) {
        int32_t total = 0;
        if (found)
            for (const auto& t : *found)
                if (t.Id() == cardId) total += t.Num();
        return total;
    }
};

TEST_F(SearchTest, ProgressRisesBeforeTheDrawAndEndsWithoutIsLimit) {
    // At weight 10000 against 10 the knife is all but certain once its threshold of 80 is met, so
    // the two searches below show when it joins the draw.
    WithItems({{.ItemId = Stone, .Weight = 10}, {.ItemId = Knife, .Weight = 10000, .Search = 80}});
    LogCapture log;
    auto search = SceneLogic::AddSearch(50);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Knife), 0);  // 40
    EXPECT_EQ(Total(search->OnExploreEvent(false), Knife), 1);  // 80: the knife is eligible at once
    search->OnExploreEvent(false);
    // Three steps of 40 pass 100 without being capped. The next search finds the place used up,
    // returns no result and logs it.
    EXPECT_EQ(search->CurExplore(), 120);
    EXPECT_FALSE(search->OnExploreEvent(false));
    EXPECT_TRUE(log.Contains("SceneData OnExploreEvent is 100"));
}

TEST_F(SearchTest, IsLimitKeepsAnExhaustedPlaceSearchable) {
    // One step of 100 fills the progress at once. The second search would bring it to 200, but
    // IsLimit holds it at 100 and a result still comes back.
    WithItems({{.ItemId = Stone}}, 100, true);
    auto search = SceneLogic::AddSearch(50);
    search->OnExploreEvent(false);
    EXPECT_TRUE(search->OnExploreEvent(false));
    EXPECT_EQ(search->CurExplore(), 100);
}

TEST_F(SearchTest, MaxLimitCountsCards) {
    // The upper bound of IncreaseParam is left out, so {2, 4} gives 2 or 3 stones. A progress step
    // of 0 keeps the place from running out during the loop.
    WithItems({{.ItemId = Stone, .IncreaseParam = {2, 4}, .LimitSearch = {{SearchType::MaxLimit, 3}}}}, 0);
    auto search = SceneLogic::AddSearch(50);
    int32_t found = 0;
    for (int i = 0; i < 5; ++i) {
        const int32_t n = Total(search->OnExploreEvent(false), Stone);
        EXPECT_TRUE(n == 0 || n == 2 || n == 3);
        found += n;
    }
    // The limit is tested before a find and does not trim it. A first find of 3 closes the item at
    // 3, while a find of 2 is still below the limit and lets in another 2 or 3, which ends at 4 or
    // 5.
    EXPECT_GE(found, 3);
    EXPECT_LE(found, 5);  // no find once 3 or more were counted
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 0);
}

TEST_F(SearchTest, DeclineHalvesWeightAndThresholdUntilGone) {
    WithItems(
        {{.ItemId = Stone, .IncreaseParam = {1, 1}, .Weight = 64, .LimitSearch = {{SearchType::Decline, 4}}}},
        0);
    // Each find is one stone. Even if every threshold is counted afresh, 4 + 2 + 1 = 7 finds reach
    // the end, so ten searches are enough.
    auto search = SceneLogic::AddSearch(50);
    std::vector<std::pair<int32_t, int32_t>> seen;  // (weight, total) after each change
    for (int i = 0; i < 10; ++i) {
        search->OnExploreEvent(false);
        const auto& item = search->SearchItems()[0];
        const auto& limit = item.Limits()[0];
        // A search that changes nothing repeats the last pair and is skipped, which leaves one
        // entry per halving. The threshold goes 4, 2, 1, 0 by whole-number division, and at 0 the
        // item is gone, so no fifth pair may follow.
        if (seen.empty() || seen.back() != std::make_pair(item.CurWeight(), limit.NTotalNum()))
            seen.emplace_back(item.CurWeight(), limit.NTotalNum());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{64, 4}, {32, 2}, {16, 1}, {8, 0}}));
}

TEST_F(SearchTest, EachDayRecoversOnlyForScenes) {
    // The first row belongs to the scene's own search and the second to the bush. Both get the
    // same daily limit of 1, so only the kind of place can make the difference after the day
    // turns.
    searches[0].SearchItemList[0].LimitSearch = {{SearchType::EachDay, 1}};
    searches[1].SearchItemList[0].LimitSearch = {{SearchType::EachDay, 1}};
    Start();
    auto bush = SceneLogic::AddSearch(Bush);
    SearchData& scene = Scene();
    EXPECT_EQ(Total(scene.OnExploreEvent(false), Stone), 1);
    EXPECT_EQ(Total(scene.OnExploreEvent(false), Stone), 0);
    // The bush must give its berry before the new day, or the 0 at the end would not show a used
    // limit.
    EXPECT_EQ(Total(bush->OnExploreEvent(false), Berry), 1);
    SceneLogic::NextDailyEvent();
    EXPECT_EQ(Total(scene.OnExploreEvent(false), Stone), 1);
    EXPECT_EQ(Total(bush->OnExploreEvent(false), Berry), 0);
}

TEST_F(SearchTest, SceneLimitCountsOnlyTheSceneRow) {
    WithItems({{.ItemId = Stone, .IncreaseParam = {1, 2}, .LimitSearch = {{SearchType::SceneLimit, 2}}}}, 0);
    auto search = SceneLogic::AddSearch(50);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 1);
    // Two stones in the scene row meet the limit of 2. The five on the ground must stay out of the
    // count, which would otherwise be 7.
    Scene().AddCard(TempData(Stone, 2), TagType::Scene);
    Scene().AddCard(TempData(Stone, 5), TagType::Ground);
    EXPECT_EQ(SceneLogic::CaculateItemNumInScene(Stone), 2);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 0);
    // One stone is left, below the limit, so the item can be found again: this limit looks at what
    // lies there now, not at past finds.
    Scene().RemoveCard(Stone, 1, TagType::Scene);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 1);
}

TEST_F(SearchTest, SceneConditionAndGiveBack) {
    WithItems({{.ItemId = Stone, .LimitSearch = {{SearchType::MaxLimit, 1}}, .Scene = 2}}, 0);
    auto search = SceneLogic::AddSearch(50);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 0);  // the marsh is not visited yet
    SceneLogic::SwitchScene(2);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 1);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 0);
    // Giving the stone back frees the used limit of 1, so the next search may find it once more.
    search->BackItem(Stone);
    EXPECT_EQ(Total(search->OnExploreEvent(false), Stone), 1);
}

TEST_F(SearchTest, PickCountFollowsTheParamList) {
    // Pushed by hand because WithItems fixes the parameter list at {100}.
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
    // With true the finds land on the ground of the current scene; the null check before it shows
    // that the berry was not there already.
    add->OnExploreEvent(true);
    EXPECT_NE(SceneData::GetCard(Scene().GroundList(), Berry), nullptr);
}

TEST_F(SearchTest, MissingRowAndRecordRoundTrip) {
    Start();
    LogCapture log;
    // An id without a row still gives an object, so the caller gets a log line and empty results
    // instead of a null pointer.
    auto missing = SceneLogic::AddSearch(777);
    EXPECT_TRUE(log.Contains("SearchData searchInfo is null,m_nsearchId = 777"));
    EXPECT_FALSE(missing->OnExploreEvent(false));

    auto bush = SceneLogic::AddSearch(Bush);
    bush->OnExploreEvent(false);
    auto record = bush->SaveRecrod();
    // Adds an item the bush's row does not list, as a save would hold after the row had changed.
    record->m_SearchItemList.push_back(
        std::make_shared<SearchItemDataRecord>(SearchItemDataRecord{Knife, 1000, {}}));
    SearchData restored;
    restored.ApplyRecord(record);
    EXPECT_EQ(restored.KeyId(), bush->KeyId());
    EXPECT_EQ(restored.CurExplore(), 50);
    for (int i = 0; i < 10; ++i)  // the item no longer in the row is left out of the draw
        EXPECT_EQ(Total(restored.OnExploreEvent(false), Knife), 0);
}

// The draws are replayed from the seed: the first draw r sets the number of picks, the next one
// the weight walk of the first pick.
TEST_F(SearchTest, PickCountAndPickedItemFollowTheDraws) {
    // Pairs a parameter list with the number of picks expected for a first draw r. The percentages
    // work as running sums: {60, 30, 10} has the bounds 60, 90 and 100, so r = 61 makes two picks.
    // A draw past the last bound is itself the count, so with {50} a draw of 75 makes 75 picks.
    struct Case {
        std::vector<int32_t> param;
        std::function<size_t(int32_t)> picks;
    };
    const std::vector<Case> cases = {
        {{60, 30, 10}, [](int32_t r) -> size_t { return r <= 60   ? 1
                                                        : r <= 90 ? 2
                                                                  : 3; }},
        // Percentages that total 50: a draw above 50 makes r picks.
        {{50}, [](int32_t r) -> size_t { return r <= 50 ? 1 : static_cast<size_t>(r); }},
        {{0, 20}, [](int32_t r) -> size_t { return r == 0    ? 1
                                                   : r <= 20 ? 2
                                                             : static_cast<size_t>(r); }},
    };
    for (const Case& c : cases) {
        // Keeps the fixture's two rows and drops row 50 of the case before, so the id is not
        // listed twice.
        searches.resize(2);
        searches.push_back({.SearchId = 50,
                            .EachProgress = 0,
                            .SearchParam = c.param,
                            .SearchItemList = {{.SearchId = 50, .ItemId = Stone}}});
        Start();
        auto search = SceneLogic::AddSearch(50);
        std::set<size_t> seen;
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            GameRandom::SetSeed(seed);
            const int32_t r = GameRandom::RangeInclusive(0, 100);
            // Seeding again puts the generator back before the draw just read, so the search sees
            // the same r. This holds only while the search's first draw uses the range 0..100.
            GameRandom::SetSeed(seed);
            auto found = search->OnExploreEvent(false);
            ASSERT_TRUE(found);
            EXPECT_EQ(found->size(), c.picks(r)) << "r = " << r;
            seen.insert(found->size());
        }
        EXPECT_GT(seen.size(), 1u);  // the seeds reached more than one branch
    }

    // Weights 0, 10, 5: a draw a of 0 picks the first item (weight 0 and all), 1..10 the second,
    // 11..15 the third.
    searches.resize(2);
    WithItems({{.ItemId = Stone, .Weight = 0}, {.ItemId = Knife, .Weight = 10}, {.ItemId = Axe, .Weight = 5}},
              0);
    auto search = SceneLogic::AddSearch(50);
    std::set<int32_t> picked;
    // The stone needs a draw of exactly 0 out of 16 values, so many seeds are allowed and the loop
    // stops once all three items have come up.
    for (uint64_t seed = 1; seed <= 400 && picked.size() < 3; ++seed) {
        GameRandom::SetSeed(seed);
        // Uses up the draw for the number of picks, so that the next one lines up with the weight
        // walk.
        GameRandom::RangeInclusive(0, 100);
        const int32_t a = GameRandom::RangeInclusive(0, 15);
        GameRandom::SetSeed(seed);
        auto found = search->OnExploreEvent(false);
        ASSERT_TRUE(found);
        ASSERT_EQ(found->size(), 1u);
        EXPECT_EQ((*found)[0].Id(), a == 0 ? Stone : a <= 10 ? Knife : Axe) << "a = " << a;
        picked.insert((*found)[0].Id());
    }
    EXPECT_EQ(picked.size(), 3u);
}
