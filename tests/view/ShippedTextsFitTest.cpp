// The shipped texts in the fields that show them, in every language the game speaks and in a
// pseudo-language (accented, 40% longer) that stands for a longer translation: a journal hint or
// a dialogue page that runs past the foot of its field is cut off on the screen, so the field
// must hold all of it.
#include <filesystem>

#include "ViewTestSupport.h"
#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/act/ActionInfo.h"
#include "data/card/CardDataMgr.h"
#include "data/guide/GuideDataMgr.h"
#include "data/guide/GuideInfo.h"
#include "loader/GameLanguage.h"
#include "support/TestFolder.h"
#include "tablec/Model.h"
#include "ui/Fonts.h"
#include "ui/Text.h"
#include "view/card/UI_Card_BaseItem.h"

namespace {

const std::string kStaticData = std::string(EW_ASSETS_DIR) + "/Res_Android/StaticData/";

// The pseudo-language compiled the way the build compiles a shipped one, into `folder`; the
// folder of its tables, tips and captions.
std::string CompilePseudo(const TestFolder& folder) {
    const std::string src = EW_SOURCE_DIR;
    std::vector<std::string> common = {"--tips", src + "/content/tips/systemtips.txt", "--ui",
                                       src + "/content/ui"};
    std::vector<std::string> args = common;
    args.insert(args.begin(), "--lang-template");
    args.push_back(src + "/content/tables");
    std::string out, err;
    EXPECT_EQ(tablec::RunTablec(args, out, err), 0) << err;
    folder.Write("en.txt", out);
    tablec::Language english;
    std::string why;
    EXPECT_TRUE(tablec::ReadLanguage((folder.Path() / "en.txt").string(), "en", english, why)) << why;
    std::filesystem::create_directories(folder.Path() / "lang/xx");
    folder.Write("lang/xx/texts.txt", tablec::PseudoLanguage(english.texts));
    args = common;
    args.insert(args.end(), {"--lang", (folder.Path() / "lang").string(), src + "/content/tables",
                             (folder.Path() / "out").string()});
    out.clear();
    err.clear();
    EXPECT_EQ(tablec::RunTablec(args, out, err), 0) << err;
    return folder.Slashed() + "out/";
}

class ShippedTextsFitTest : public ViewTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        // The language's captions and face are in place before the package is read.
        std::string staticData = kStaticData;
        if (GetParam() == "pseudo") {
            m_Folder = std::make_unique<TestFolder>("pseudo-");
            staticData = CompilePseudo(*m_Folder);
            GameLanguage::Set("xx");
        } else {
            GameLanguage::Set(GetParam());
        }
        ui::Packages::SetCaptions(GameLanguage::ReadCaptions(staticData));
        ui::Fonts::SetCjkText(GameLanguage::UsesCjkText());
        ViewTest::SetUp();
        SystemTips::UnLoadSysTips();
        StaticData::OnDestroy();
        TextLoader::InitTextLoader(GameLanguage::TablesFolder(staticData));
        SystemTips::LoadTips();
        StaticData::LoadStaticData();
        ASSERT_FALSE(StaticData::CardMgr().CardMap().empty()) << GameLanguage::TablesFolder(staticData);
    }
    void TearDown() override {
        ViewTest::TearDown();
        ui::Packages::SetCaptions({});
        ui::Fonts::SetCjkText(false);
        GameLanguage::Set("en");
        SystemTips::UnLoadSysTips();
        StaticData::OnDestroy();
    }
    std::unique_ptr<TestFolder> m_Folder;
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

TEST_P(ShippedTextsFitTest, EveryJournalEntryHoldsItsTitleAndItsWholeHint) {
    ui::TextField* tips = Field("GuideItem", "tips");
    ui::TextField* title = Field("GuideItem", "title");
    const auto entries = StaticData::GuideMgr().GetAllGuide();
    ASSERT_FALSE(entries.empty());
    for (const GuideInfo* entry : entries) {
        ExpectFits(tips, entry->Description, "the hint of \"" + entry->Title + "\"");
        ExpectFits(title, entry->Title, "the title \"" + entry->Title + "\"");
    }
}

TEST_P(ShippedTextsFitTest, TheOpeningAndClosingPagesHoldTheirWholeText) {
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
TEST_P(ShippedTextsFitTest, EveryInteractionNameFitsTheSmallButtonOfACard) {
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
                // A shipped caption reads at three quarters of the size at least; the longer
                // pseudo-language may take three lines, set smaller.
                EXPECT_GE(title->FontSize() * title->LayoutScale(),
                          full * (GetParam() == "pseudo" ? 0.45f : 0.75f))
                    << info->StrName;
                EXPECT_LE(title->TextHeight(), title->Height() + 0.5f)
                    << "\"" << info->StrName << "\" runs out";
            }
    EXPECT_GT(checked, 0);
}

// A card's name on the face the rows draw stays inside it; a Chinese one takes one or two lines
// and is never squeezed onto one (English and the longer pseudo-language may be, as the
// authors' page allows).
TEST_P(ShippedTextsFitTest, EveryCardNameFitsItsFace) {
    ui::TextField* name = Field("NormalCardCom", "name");
    ASSERT_NE(name, nullptr);
    const float full = name->FontSize();
    for (const auto& [id, card] : StaticData::CardMgr().CardMap()) {
        UI_Card_BaseItem::FitName(name, card.Name, full);
        EXPECT_LE(name->TextHeight() * name->LayoutScale(), name->Height() + 0.5f) << card.Name;
        if (GetParam() == "zh") {
            EXPECT_FALSE(name->SingleLine() && name->LayoutScale() < 1.0f)
                << "\"" << card.Name << "\" is squeezed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ShippedTextsFitTest, ::testing::Values("en", "zh", "pseudo"),
                         [](const auto& info) { return info.param; });

}  // namespace
