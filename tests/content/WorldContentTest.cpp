// Checks on the shipped world that the content compiler cannot make: rules of play that a
// content change could quietly break (a monster that would run the wrong action, a recipe
// missing from the unlit fire pit, a tool that can never be taken in hand, a missing tip).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "data/StaticData.h"
#include "loader/TextLoader.h"

namespace {

namespace fs = std::filesystem;

const fs::path kStaticData = fs::path(EW_ASSETS_DIR) / "Res_Android" / "StaticData";

class WorldContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        StaticData::OnDestroy();
        TextLoader::InitTextLoader(kStaticData.string() + "/");
        StaticData::LoadStaticData();
    }
    static void TearDownTestSuite() {
        StaticData::OnDestroy();
        TextLoader::OnDestroy();
    }

    static const CardInfo& Card(int32_t id) {
        const CardInfo* card = StaticData::CardMgr().GetCardInfo(id);
        EXPECT_NE(card, nullptr) << "card " << id;
        static const CardInfo none;
        return card ? *card : none;
    }
    static std::vector<const ActionInfo*> Actions(int32_t cardId) {
        const auto* list = StaticData::ActMgr().GetActList(cardId);
        return list ? *list : std::vector<const ActionInfo*>{};
    }
    static std::vector<const InteractionInfo*> AllInteractions() {
        std::vector<const InteractionInfo*> all;
        for (const auto& [id, card] : StaticData::CardMgr().CardMap())
            if (const auto* list = StaticData::ActMgr().GetInteractionList(id))
                all.insert(all.end(), list->begin(), list->end());
        return all;
    }
};

TEST_F(WorldContentTest, CoversEveryCardKindActionKindAndInteractionKind) {
    std::set<CardType> cardTypes;
    std::set<ActType> kinds;
    for (const auto& [id, card] : StaticData::CardMgr().CardMap()) {
        cardTypes.insert(card.Type);
        for (const ActionInfo* a : Actions(id)) kinds.insert(static_cast<ActType>(a->ActItemInfo.ID));
    }
    for (const InteractionInfo* i : AllInteractions()) kinds.insert(static_cast<ActType>(i->ActInfo.ID));

    for (int t = 1; t < static_cast<int>(CardType::Max); ++t)
        EXPECT_TRUE(cardTypes.count(static_cast<CardType>(t))) << "no card of type " << t;
    for (int k = 1; k <= 19; ++k)
        EXPECT_TRUE(kinds.count(static_cast<ActType>(k))) << "no action of kind " << k;
    for (int k = 1001; k <= 1015; ++k)
        EXPECT_TRUE(kinds.count(static_cast<ActType>(k))) << "no interaction of kind " << k;
}

TEST_F(WorldContentTest, FixedCardsHaveTheirKinds) {
    EXPECT_EQ(Card(350).Type, CardType::Burner);
    EXPECT_EQ(Card(427).Type, CardType::Burner);
    EXPECT_EQ(Card(350).GetAttributeValue(ComAttributeType::CombustionStatus), 2.0f);  // a torch is lit
    EXPECT_EQ(Card(427).GetAttributeValue(ComAttributeType::CombustionStatus), 2.0f);
    EXPECT_EQ(Card(411).Type, CardType::Airdrop);
    EXPECT_EQ(Card(415).Type, CardType::Guide);
    EXPECT_EQ(Card(366).Type, CardType::CookingRange);
}

// A monster or forced card runs its first action by itself when it turns up.
TEST_F(WorldContentTest, CardsThatActByThemselvesHaveOneAction) {
    for (const auto& [id, card] : StaticData::CardMgr().CardMap()) {
        if (card.Type != CardType::Monster && card.Type != CardType::ForceWindow) continue;
        auto actions = Actions(id);
        ASSERT_EQ(actions.size(), 1u) << card.Name;
        if (card.Type == CardType::Monster) {
            EXPECT_EQ(actions[0]->ActItemInfo.ID, static_cast<int32_t>(ActType::Fight)) << card.Name;
        }
    }
}

// Interactions start from the card in hand; a card without InHand can start none of them, and
// only the last row of a (start, target) pair would ever show.
TEST_F(WorldContentTest, EveryInteractionCanBeReached) {
    std::map<std::pair<int32_t, int32_t>, int> pairs;
    for (const InteractionInfo* i : AllInteractions()) {
        ++pairs[{i->StartId, i->TargetId}];
        bool inHand = false;
        for (const ActionInfo* a : Actions(i->StartId))
            inHand |= a->ActItemInfo.ID == static_cast<int32_t>(ActType::InHand);
        EXPECT_TRUE(inHand) << Card(i->StartId).Name << " cannot be taken in hand";
    }
    for (const auto& [pair, n] : pairs)
        EXPECT_EQ(n, 1) << "interaction " << pair.first << " on " << pair.second << " is written " << n
                        << " times";
}

// The fire pit and the still are loaded while unlit and cook while lit: the ingredients they
// take must be the same in both forms, and the lit form must be what lighting makes.
TEST_F(WorldContentTest, CookingRangesCookTheSameUnlitAndLit) {
    const CookingDataMgr& stoves = StaticData::CookingMgr();
    int ignitions = 0;
    for (const InteractionInfo* i : AllInteractions()) {
        if (i->ActInfo.ID != static_cast<int32_t>(ActType::Ignite)) continue;
        if (Card(i->TargetId).Type != CardType::CookingRange) continue;
        ++ignitions;
        const auto* unlit = stoves.GetCookingInfoMap(i->TargetId);
        const auto* lit = stoves.GetCookingInfoMap(i->ActInfo.Param);
        ASSERT_NE(unlit, nullptr) << Card(i->TargetId).Name;
        ASSERT_NE(lit, nullptr) << Card(i->ActInfo.Param).Name;
        std::set<int32_t> a, b;
        for (const auto& [ori, recipe] : *unlit) a.insert(ori);
        for (const auto& [ori, recipe] : *lit) b.insert(ori);
        EXPECT_EQ(a, b) << Card(i->TargetId).Name;
        EXPECT_GT(Card(i->ActInfo.Param).GetAttributeValue(ComAttributeType::FuelConsumption), 0.0f);
        EXPECT_GT(Card(i->ActInfo.Param).GetAttributeValue(ComAttributeType::TemperatureLimit), 0.0f);
    }
    EXPECT_GE(ignitions, 2);
    ASSERT_NE(stoves.GetCookingInfoMap(367), nullptr);  // the still makes clean water for the journal
    EXPECT_TRUE(stoves.CheckPutIn(367, 602));
}

// Game time passes in 15-minute units: any other length is cut or lost.
TEST_F(WorldContentTest, TimesAreWholeQuarterHours) {
    auto quarter = [](int32_t minutes) { return minutes % 15 == 0; };
    auto costTime = [](const std::vector<ItemInfo>& costs) {
        for (const ItemInfo& c : costs)
            if (c.Id == static_cast<int32_t>(AttributeType::SpendTime)) return c.Value;
        return 0;
    };
    for (const auto& [id, card] : StaticData::CardMgr().CardMap())
        for (const ActionInfo* a : Actions(id)) EXPECT_TRUE(quarter(costTime(a->NegativeList))) << a->StrName;
    // Travel under a load takes longer: the stretched time must still be whole quarter hours.
    const float slow = StaticData::CommonMgr().GetCommonValue(CommonType::YearSpeed);
    const float slower = StaticData::CommonMgr().GetCommonValue(CommonType::RedSpeed);
    for (const auto& [id, card] : StaticData::CardMgr().CardMap())
        for (const ActionInfo* a : Actions(id)) {
            if (a->ActItemInfo.ID != static_cast<int32_t>(ActType::Goto)) continue;
            const int32_t t = costTime(a->NegativeList);
            EXPECT_TRUE(quarter(static_cast<int32_t>(static_cast<float>(t) * slow))) << a->StrName;
            EXPECT_TRUE(quarter(static_cast<int32_t>(static_cast<float>(t) * slower))) << a->StrName;
        }
    for (const InteractionInfo* i : AllInteractions())
        EXPECT_TRUE(quarter(costTime(i->NegativeList))) << i->StrName;
    for (const RestInfo* r : StaticData::RestMgr().RestList()) EXPECT_TRUE(quarter(r->Duration)) << r->Name;
    for (const BluePrintInfo* b : StaticData::BluePrintMgr().BluePrintList()) {
        EXPECT_TRUE(quarter(b->NStudyTime())) << b->Name;
        EXPECT_TRUE(quarter(b->NMakeTime())) << b->Name;
    }
    for (const auto& [range, recipes] : StaticData::CookingMgr().CookingMap())
        for (const auto& [ori, recipe] : recipes)
            EXPECT_TRUE(quarter(recipe.SpendTime)) << range << "/" << ori;
    // Drift that counts in longer intervals would be skipped by every 15-minute step.
    for (const AttributeInfo* a : StaticData::AttributeMgr().AllAttributes())
        for (const ItemInfo& d : a->BaseChange) EXPECT_TRUE(d.Id > 0 && 15 % d.Id == 0) << a->Name;
}

TEST_F(WorldContentTest, SearchesDrawSensibly) {
    const std::vector<int32_t> searchIds = {1, 2, 3, 4, 121, 122, 130, 901, 902};
    for (int32_t id : searchIds) {
        const SearchInfo* s = StaticData::SearchMgr().GetSearchInfo(id);
        ASSERT_NE(s, nullptr) << id;
        int total = 0;
        for (int32_t p : s->SearchParam) total += p;
        EXPECT_GE(total, 100) << "search " << id << ": short chances make the count run wild";
        ASSERT_FALSE(s->SearchItemList.empty()) << id;
        EXPECT_GT(s->SearchItemList.front().Weight, 0) << "search " << id;
        for (const SearchItemInfo& item : s->SearchItemList) {
            ASSERT_TRUE(item.IncreaseParam.has_value()) << id << "/" << item.ItemId;
            ASSERT_EQ(item.IncreaseParam->size(), 2u);
            EXPECT_LT((*item.IncreaseParam)[0], (*item.IncreaseParam)[1]) << id << "/" << item.ItemId;
        }
    }
    // The trail to the ridge turns up once the forest is explored.
    const SearchItemInfo* trail = StaticData::SearchMgr().GetSearchInfo(2)->GetSearchItem(115);
    ASSERT_NE(trail, nullptr);
    EXPECT_GE(trail->Search, 100);
    EXPECT_TRUE(StaticData::SearchMgr().GetSearchInfo(2)->IsLimit);
}

TEST_F(WorldContentTest, StartAndCollapse) {
    EXPECT_EQ(StaticData::CommonMgr().GetCommonValue(CommonType::DefaultScene), 1.0f);
    const RestInfo* collapse = StaticData::RestMgr().GetRestInfo(3);
    ASSERT_NE(collapse, nullptr);
    EXPECT_FALSE(collapse->IsDefalt);
    EXPECT_GE(collapse->Duration, 15);
    EXPECT_FALSE(StaticData::SceneMgr().GetSceneInfo(3)->IsSun);  // the cave needs a torch
}

// Every key the game looks up has a text, with no placeholder beyond what its caller passes.
TEST(SystemTipsContent, EveryKeyHasAText) {
    const std::map<std::string, int> keys = {
        // key -> number of parameters its caller passes
        {"Act_Fight_Fail", 1},
        {"Act_Fight_Suc", 1},
        {"Ad_Airdrop_Left_Content", 0},
        {"Ad_Airdrop_Left_Title", 0},
        {"Ad_Airdrop_Right_Content", 0},
        {"Ad_Airdrop_Right_Title", 0},
        {"Ad_DoubleDaily", 2},
        {"Attribute_Title", 2},
        {"Bearing_OverWeight", 0},
        {"Beat_Tips", 0},
        {"BluePrint_AdSpeed_CommonTips", 1},
        {"BluePrint_AdSpeed_Tips", 0},
        {"BluePrint_Lock", 1},
        {"BluePrint_Make_Time", 0},
        {"BluePrint_Material_Less", 0},
        {"BluePrint_Num", 2},
        {"BluePrint_Num_Less", 2},
        {"BluePrint_Stop_Tips", 2},
        {"BluePrint_Study_Finish", 1},
        {"BluePrint_Study_Progress", 0},
        {"BluePrint_Study_ProgressTips", 0},
        {"BluePrint_Study_StopTips", 0},
        {"BluePrint_UnLock", 1},
        {"Card_Attribute", 1},
        {"Card_Attribute_Temperature", 1},
        {"Common_Button", 0},
        {"Cooking_AdSpeed_Suc", 1},
        {"Cooking_Common_Ok", 0},
        {"Cooking_Make_Hour", 1},
        {"Cooking_Make_Second", 1},
        {"Cooking_NoFire", 1},
        {"Cooking_Temperature", 1},
        {"Detail_Bearing_OverWeight", 0},
        {"Duration_Less", 1},
        {"End_Dailgue", 0},
        {"Freshness_Less", 1},
        {"GameRecord_Save", 0},
        {"Light_Dark_Tips", 0},
        {"MainUI_Scene_Opreate", 0},
        {"MainUI_Time_Daily", 1},
        {"MainUI_Time_Date", 2},
        {"Monster_Close_Tips", 0},
        {"Operate_Cooking_PutIn", 0},
        {"Operate_Drink_Tips", 0},
        {"Operate_Eat_Tips", 0},
        {"Operate_Hunt_Fail", 0},
        {"Operate_Hunt_SucPercent", 1},
        {"Operate_LootPick_Tips", 0},
        {"Operate_LootWater_Tips", 0},
        {"Operate_SearchFind_Tips", 0},
        {"Operate_Search_Finish", 0},
        {"Operate_Select", 0},
        {"Operate_Select_Tips", 1},
        {"Rest_Time_Hour", 1},
        {"Rest_Time_Second", 1},
        {"Rest_Tips", 0},
        {"SpendTime_Tips", 0},
        {"Start_Dailgue", 0},
        {"Stove_OverWeight", 0},
        {"Time_Hour", 1},
        {"Time_Second", 1},
        {"BluePrint_Material_2", 0},
        {"BluePrint_Material_3", 0},
        {"BluePrint_Type_1", 0},
        {"BluePrint_Type_2", 0},
        {"BluePrint_Type_3", 0},
        {"BluePrint_Type_4", 0},
        {"BluePrint_Type_5", 0},
        {"BluePrint_Type_6", 0},
        {"Ad_Button_Free", 0},
        {"Ad_Button_Watch", 0},
        {"GameRecord_Save_Fail", 0},
    };
    std::ifstream in(kStaticData / "systemtips.txt");
    ASSERT_TRUE(in) << "systemtips.txt was not laid out";
    std::map<std::string, std::string> tips;
    for (std::string line; std::getline(in, line);) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        tips.emplace(line.substr(0, eq), line.substr(eq + 1));
    }
    const std::regex placeholder(R"(\{#(\d+)\})");
    for (const auto& [key, params] : keys) {
        auto it = tips.find(key);
        ASSERT_NE(it, tips.end()) << key;
        EXPECT_FALSE(it->second.empty()) << key;
        for (std::sregex_iterator m(it->second.begin(), it->second.end(), placeholder), end; m != end; ++m)
            EXPECT_LT(std::stoi((*m)[1]), params) << key << " uses a placeholder its caller does not fill";
    }
}

}  // namespace
