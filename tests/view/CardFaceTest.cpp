// The card faces the rows and the windows draw cards with, on the shipped cards.
#include "ViewTestSupport.h"
#include "common/GameFunc.h"
#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/act/ActionInfo.h"
#include "data/card/CardInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/act/ActRules.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "ui/List.h"
#include "ui/Widgets.h"
#include "view/card/UI_Card_BaseItem.h"
#include "view/card/UI_Card_Item.h"

namespace {

// Builds card faces from UI package components, feeds them shipped cards and reads the results
// back from the named children of the component tree. The fixture loads the static tables after
// the base set-up, and MakeFace wraps a fresh component in the face class a test asks for. A test
// then calls the face's refresh methods in the order a row would, card first and count or
// interaction afterwards. Because one face is often refreshed several times, the checks also show
// that a new state replaces the last.
class CardFaceTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        StaticData::LoadStaticData();
    }
    template <typename Face>
    std::shared_ptr<Face> MakeFace(const char* component) {
        auto root = ui::Packages::CreateObject("package_game", component);
        // An EXPECT rather than an ASSERT, because gtest's fatal assertions return without a value
        // and this method must return a face.
        EXPECT_NE(root, nullptr) << component;
        m_Roots.push_back(root);
        return UIBase::Create<Face>(root);
    }
    // Owns the created components until the fixture is destroyed, so they outlast the faces, which
    // are locals of the test bodies.
    std::vector<std::shared_ptr<ui::Object>> m_Roots;
};

TEST_F(CardFaceTest, EveryFaceComponentShowsAShippedCardsPictureAndName) {
    for (const char* component : {"NormalCardCom", "sceneCard", "AirdropIcon"}) {
        auto face = MakeFace<UI_Card_BaseItem>(component);
        face->RefreshItem(101);
        const CardInfo* info = StaticData::CardMgr().GetCardInfo(101);
        ASSERT_NE(info, nullptr);
        auto* root = face->RootComponent();
        EXPECT_EQ(root->GetChild("name")->Text(), info->Name) << component;
        EXPECT_FALSE(root->GetChild("icon")->Icon().empty()) << component;
        // Compares addresses: the face must hand back the table's own row, not an equal copy.
        EXPECT_EQ(face->CurCardInfo(), info);
    }
}

TEST_F(CardFaceTest, AStackShowsItsCountOnlyAboveOneAndBadgesFollowTheInstance) {
    auto face = MakeFace<UI_Card_Item>("NormalCardCom");
    auto* numNode = face->RootComponent()->GetChild("numNode");
    face->RefreshItem(std::make_shared<CardData>(203, 1));
    EXPECT_FALSE(numNode->Visible()) << "a stack of one shows no count";
    face->RefreshItem(std::make_shared<CardData>(203, 2));
    EXPECT_TRUE(numNode->Visible());
    EXPECT_EQ(face->RootComponent()->GetChild("num")->Text(), "2");
    // Changes only the displayed count; the face still holds the stack of two set above.
    face->RefreshNum(1);
    EXPECT_FALSE(numNode->Visible()) << "one card lifted off a stack of two";
    face->RefreshNum(0);
    EXPECT_FALSE(numNode->Visible()) << "0 keeps the count as it was";

    // The mud pit shows its water as a badge with the water icon.
    face->RefreshItem(std::make_shared<CardData>(613, 1));
    auto* badges = face->RootComponent()->GetChild<ui::List>("attributeList");
    ASSERT_TRUE(badges->Visible());
    // Fatal, because the next line reads child 0.
    ASSERT_EQ(badges->NumChildren(), 1);
    EXPECT_EQ(badges->GetChildAt(0)->Icon(), "t_card_zhi_5");
}

TEST_F(CardFaceTest, InHandModeTheButtonNamesTheInteractionWithTheHuntChanceAndTheTime) {
    const auto* list = StaticData::ActMgr().GetInteractionList(304);  // the wooden spear
    ASSERT_NE(list, nullptr);
    const InteractionInfo* onHare = nullptr;
    const InteractionInfo* onRiver = nullptr;
    for (const InteractionInfo* info : *list) {
        // The list is searched by target card, so the test doesn't depend on the order of the
        // spear's interactions.
        if (info->TargetId == 703) onHare = info;
        if (info->TargetId == 610) onRiver = info;
    }
    ASSERT_NE(onHare, nullptr);
    ASSERT_NE(onRiver, nullptr);
    auto face = MakeFace<UI_Card_Item>("NormalCardCom");
    auto* root = face->RootComponent();
    const struct {
        int32_t target;
        const InteractionInfo* info;
        // The expected figures agree with (100 + 40) / (100 + difficulty): 140 / 160 = 87.5
        // percent, shown as 87, and 140 / 250 = 56 percent.
        std::string chance;  // hunting 40 against the hare's difficulty of 60, the river's of 150
    } cases[] = {{703, onHare, "87"}, {610, onRiver, "56"}};
    for (const auto& c : cases) {
        face->RefreshItem(std::make_shared<CardData>(c.target, 1));
        // Must follow RefreshItem, since the chance depends on the card being targeted as well as
        // on the interaction.
        face->RefreshOperate(c.info);
        EXPECT_TRUE(face->IsOperateShown());
        EXPECT_EQ(root->GetChild("operateBtn")->Text(), c.info->StrName);
        EXPECT_TRUE(root->GetChild("spendTime")->Visible());
        // Too long for one line of the slip: the chance above the time, and no line starts with
        // the separator.
        std::string chance = SystemTips::GetTipsContent("Operate_Hunt_SucPercent", {c.chance});
        // The tip's text ends with a space and a middle dot, written here as UTF-8 bytes. Cutting
        // at the last one drops the separator and whatever follows it.
        chance = chance.substr(0, chance.rfind(" \xC2\xB7"));
        std::string time = GameFunc::GetSpendTimeTips(c.info->GetSpendTime());
        // Strips the leading spaces that would otherwise indent the second line; the comparison
        // below is exact.
        time.erase(0, time.find_first_not_of(' '));
        EXPECT_EQ(root->GetChild("spendTime")->Text(), chance + "\n" + time);
    }
    // Against a card that is no challenge at all the chance reads 100%, not 140%.
    const CardBasePtr bark = std::make_shared<CardData>(203, 1)->GetDefaultCardBase();
    const float sure = ActRules::PreviewInteraction(*onHare, nullptr, bark).chance;
    // The flag chooses whether the percentage is capped: the same chance of about 1.4 gives 140
    // without it and 100 with it.
    EXPECT_EQ(UI_Card_Item::HuntPercent(sure, false), 140);
    EXPECT_EQ(UI_Card_Item::HuntPercent(sure, true), 100);
    // The tool itself: selected, no time.
    face->RefreshOperate(nullptr);
    EXPECT_EQ(root->GetChild("operateBtn")->Text(), SystemTips::GetTipsContent("Operate_Select"));
    EXPECT_FALSE(root->GetChild("spendTime")->Visible());
    // Passing a null interaction above still leaves the button showing; only this call takes the
    // face out of hand mode.
    face->CancelOperate();
    EXPECT_FALSE(face->IsOperateShown());
}

TEST_F(CardFaceTest, AnIconThePackageLacksShowsTheUnknownCardPicture) {
    EXPECT_EQ(UI_Card_BaseItem::IconUrl("no_such_picture"), "card_unknown");
    EXPECT_EQ(UI_Card_BaseItem::IconUrl(""), "card_unknown");
    // A picture the package does have keeps its name unchanged, so the fallback applies only to
    // missing ones.
    EXPECT_EQ(UI_Card_BaseItem::IconUrl("fire"), "fire");
}

}  // namespace
