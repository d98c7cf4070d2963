// The shipped world as the game reads it. The rules of play themselves (a tool that can be
// taken in hand, recipes on both forms of a fire, whole quarter hours, places with a way in and
// out, every text and picture) are checked by tablec at every build; here the shipped world
// must pass them without a single warning, and must give every kind of card and action a use.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "data/StaticData.h"
#include "loader/TextLoader.h"
#include "support/StartState.h"
#include "tablec/Model.h"

namespace {

namespace fs = std::filesystem;

const fs::path kStaticData = fs::path(EW_ASSETS_DIR) / "Res_Android" / "StaticData";

class WorldContentTest : public ::testing::Test {
protected:
    // The shipped tables are read once for the suite: its tests only read them.
    static void SetUpTestSuite() {
        ResetToStartState();
        TextLoader::InitTextLoader(kStaticData.string() + "/");
        StaticData::LoadStaticData();
    }
    static void TearDownTestSuite() { ResetToStartState(); }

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

TEST(ShippedWorld, PassesEveryCheckWithoutAWarning) {
    const fs::path content = fs::path(EW_SOURCE_DIR) / "content";
    std::vector<std::string> args = {"--check",
                                     "--tips",
                                     (content / "tips/systemtips.txt").string(),
                                     "--pictures",
                                     (content / "ui/package_game/package.xml").string(),
                                     (content / "tables").string()};
    std::string out, err;
    EXPECT_EQ(tablec::RunTablec(args, out, err), 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(out, "tablec: the 11 tables are fine\n");
}

}  // namespace
