/*
 * Builds action and interaction tables in memory, loads them into an ActDataMgr and checks the
 * lists it hands out per card. One table holds two sections, actions keyed by CardId and
 * interactions keyed by StartId, and the two are looked up separately. The last test needs no
 * table: it fills the cost lists by hand and compares how the two row types read them.
 */
#include <gtest/gtest.h>

#include "common/Log.h"
#include "data/TableWriter.h"
#include "data/act/ActDataMgr.h"

namespace {

// A null list becomes an empty vector here, so a test that must tell "no list" from "empty list"
// has to look at the pointer itself.
std::vector<std::string> Names(const ActDataMgr::ActList* list) {
    std::vector<std::string> names;
    if (list)
        for (const ActionInfo* act : *list) names.push_back(act->StrName);
    return names;
}

std::vector<std::string> Names(const ActDataMgr::InteractionList* list) {
    std::vector<std::string> names;
    if (list)
        for (const InteractionInfo* act : *list) names.push_back(act->StrName);
    return names;
}

}  // namespace

// The rows of another card stand between those of cards 10 and 20, which shows that rows are
// grouped by id even when they are not adjacent in the file.
TEST(ActTable, ActionsAreHeldLastRowFirstAndInteractionsInFileOrder) {
    ActDataMgr mgr;
    LoadBytes(mgr, ActTableBytes({{.CardId = 10, .StrName = "A"},
                                  {.CardId = 11, .StrName = "Other"},
                                  {.CardId = 10, .StrName = "B"},
                                  {.CardId = 10, .StrName = "C"}},
                                 {{.StartId = 20, .TargetId = 1, .StrName = "X"},
                                  {.StartId = 21, .TargetId = 1, .StrName = "Elsewhere"},
                                  {.StartId = 20, .TargetId = 1, .StrName = "Y"},
                                  {.StartId = 20, .TargetId = 1, .StrName = "Y again"}}));
    // The file order for card 10 is A, B, C, so the list is the reverse. Code that walks an action
    // list meets the last row first.
    EXPECT_EQ(Names(mgr.GetActList(10)), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(Names(mgr.GetActList(11)), (std::vector<std::string>{"Other"}));
    // The same start and target may appear more than once: both are kept.
    EXPECT_EQ(Names(mgr.GetInteractionList(20)), (std::vector<std::string>{"X", "Y", "Y again"}));
    // The count covers both sections: 4 actions and 4 interactions.
    EXPECT_EQ(mgr.RowCount(), 8u);
}

// Card 10 has only an action and card 20 only an interaction. The other lookup gives a null
// pointer, so callers must test it before walking the list.
TEST(ActTable, CardsWithoutEntriesHaveNoListAtAll) {
    ActDataMgr mgr;
    LoadBytes(mgr, ActTableBytes({{.CardId = 10}}, {{.StartId = 20}}));
    EXPECT_EQ(mgr.GetActList(20), nullptr);
    EXPECT_EQ(mgr.GetInteractionList(10), nullptr);
}

TEST(ActTable, RowsKeepTheirFieldsAndLowByteLightStates) {
    ActDataMgr mgr;
    LoadBytes(mgr, ActTableBytes({{.CardId = 10,
                                   .StrName = "Go to the cave",
                                   .ActItemInfo = {1, 3, 0},
                                   .Brightness = {0, 257, 3},
                                   .NegativeList = {{4, 5}, {999, 60}},
                                   .PostiveList = {{2, 10}}}},
                                 {{.StartId = 350,
                                   .TargetId = 40,
                                   .StrName = "Light",
                                   .ActInfo = {1013, 41, 1},
                                   .NegativeList = {{999, 15}}}}));
    ASSERT_NE(mgr.GetActList(10), nullptr);
    const ActionInfo& act = *mgr.GetActList(10)->front();
    EXPECT_EQ(act.ActItemInfo, ExtraItemInfo(1, 3, 0));
    // 257 is 0x0101, and its low byte is 1, which reads as Night; 0 and 3 fit in a byte and pass
    // unchanged.
    EXPECT_EQ(act.Brightness, (std::vector{DailySignType::Daily, DailySignType::Night, DailySignType::Hole}));
    EXPECT_EQ(act.PostiveList, (std::vector<ItemInfo>{{2, 10}}));
    ASSERT_NE(mgr.GetInteractionList(350), nullptr);
    const InteractionInfo& use = *mgr.GetInteractionList(350)->front();
    EXPECT_EQ(use.TargetId, 40);
    EXPECT_EQ(use.StrName, "Light");
    EXPECT_EQ(use.ActInfo, ExtraItemInfo(1013, 41, 1));
}

TEST(ActTable, TimeCostsOfActionsAndInteractions) {
    struct Case {
        std::vector<ItemInfo> costs;
        int32_t actionSpendTime;       // -1: the action takes no time
        int32_t interactionSpendTime;  // a missing time cost reads as 0
        int32_t energyCost;
    };
    // In the first case the two time entries are neither added nor replaced: the first one, 60,
    // counts, not 30 or 90. The last case holds a time cost of 0, which an action reports as 0,
    // while a missing entry gives -1.
    const Case cases[] = {
        {{{4, 5}, {999, 60}, {999, 30}}, 60, 60, 5},
        {{{4, 5}}, -1, 0, 5},
        {{}, -1, 0, -1},
        {{{999, 0}}, 0, 0, -1},
    };
    for (const Case& c : cases) {
        ActionInfo act;
        act.NegativeList = c.costs;
        InteractionInfo use;
        use.NegativeList = c.costs;
        EXPECT_EQ(act.GetValueByAttribute(AttributeType::SpendTime), c.actionSpendTime);
        // Energy is looked up in the same cost list by its own id, 4 in these cases, and gives -1
        // when no entry has it.
        EXPECT_EQ(act.GetValueByAttribute(AttributeType::Energy), c.energyCost);
        EXPECT_EQ(use.GetSpendTime(), c.interactionSpendTime);
    }
}
