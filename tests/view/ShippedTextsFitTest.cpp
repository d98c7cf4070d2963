// The shipped texts in the fields that show them: a journal hint or a dialogue page that runs
// past the foot of its field is cut off on the screen, so the field must hold all of it.
#include "ViewTestSupport.h"
#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/act/ActionInfo.h"
#include "data/card/CardDataMgr.h"
#include "data/guide/GuideDataMgr.h"
#include "data/guide/GuideInfo.h"
#include "ui/Text.h"
#include "view/card/UI_Card_BaseItem.h"

namespace {

class ShippedTextsFitTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        StaticData::LoadStaticData();
    }
    // The text field `path` of a fresh `component` of the game's package.
    ui::TextField* Field(const char* component, const char* path) {
        auto root = ui::Packages::CreateObject("package_game", component);
        EXPECT_NE(root, nullptr) << component;
        if (!root) return nullptr;
        m_Roots.push_back(root);
        auto* comp = dynamic_cast<ui::Component*>(root.get());
        auto* field = comp ? dynamic_cast<ui::TextField*>(comp->FindByPath(path)) : nullptr;
        EXPECT_NE(field, nullptr) << component << "/" << path;
        return field;
    }
    static void ExpectFits(ui::TextField* field, const std::string& text, const std::string& what) {
        if (!field) return;
        field->SetText(text);
        EXPECT_LE(field->TextHeight(), field->Height() + 0.5f)
            << what << " runs past its field (" << field->Layout().lines << " lines): " << text;
    }
    std::vector<std::shared_ptr<ui::Object>> m_Roots;
};

TEST_F(ShippedTextsFitTest, EveryJournalEntryHoldsItsTitleAndItsWholeHint) {
    ui::TextField* tips = Field("GuideItem", "tips");
    ui::TextField* title = Field("GuideItem", "title");
    const auto entries = StaticData::GuideMgr().GetAllGuide();
    ASSERT_FALSE(entries.empty());
    for (const GuideInfo* entry : entries) {
        ExpectFits(tips, entry->Description, "the hint of \"" + entry->Title + "\"");
        ExpectFits(title, entry->Title, "the title \"" + entry->Title + "\"");
    }
}

TEST_F(ShippedTextsFitTest, TheOpeningAndClosingPagesHoldTheirWholeText) {
    ExpectFits(Field("StartDialogueWindow", "Describe"), SystemTips::GetTipsContent("Start_Dailgue"),
               "the opening page");
    ExpectFits(Field("EndDialogueWindow", "Describe"), SystemTips::GetTipsContent("End_Dailgue"),
               "the closing page");
    // The record under it, with numbers as wide as a long game makes them.
    ExpectFits(Field("EndDialogueWindow", "record"),
               SystemTips::GetTipsContent("End_Record", {"31", "12", "12", "20", "20", "19"}),
               "the closing record");
}

// The caption of a card's button in hand mode: what the tool would do to the card. It takes one
// line, or two a little smaller, but is never squeezed onto one line (which made the longest
// unreadably small).
TEST_F(ShippedTextsFitTest, EveryInteractionNameFitsTheSmallButtonOfACard) {
    auto button = ui::Packages::CreateObject("package_game", "CardOperateButton");
    ASSERT_NE(button, nullptr);
    auto* title = dynamic_cast<ui::TextField*>(button->As<ui::Component>()->GetChild("title"));
    ASSERT_NE(title, nullptr);
    const float full = title->FontSize();
    int checked = 0;
    for (const auto& [id, card] : StaticData::CardMgr().CardMap())
        if (const auto* list = StaticData::ActMgr().GetInteractionList(id))
            for (const InteractionInfo* info : *list) {
                UI_Card_BaseItem::FitCaption(button.get(), info->StrName);
                ++checked;
                EXPECT_FALSE(title->SingleLine() && title->LayoutScale() < 1.0f)
                    << "\"" << info->StrName << "\" is squeezed onto one line";
                EXPECT_GE(title->FontSize(), full * 0.75f) << info->StrName;
            }
    EXPECT_GT(checked, 0);
}

}  // namespace
