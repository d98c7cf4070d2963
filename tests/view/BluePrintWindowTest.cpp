// The ideas page through its real buttons, on the shipped content: tabs and lists, study, the
// speed-up, materials and their alternatives, the count, making through the spend-time window,
// links, and rows that could otherwise hang a making.

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "PlayedGameTestSupport.h"
#include "common/Callback.h"
#include "common/Log.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "data/TableWriter.h"
#include "data/blueprint/BluePrintDataMgr.h"
#include "data/blueprint/BluePrintInfo.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/scene/SceneLogic.h"
#include "ui/Button.h"
#include "ui/Controller.h"
#include "ui/List.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "view/blueprint/UI_BluePrint_MaterialItem.h"
#include "view/blueprint/UI_BluePrint_StudyCtrl.h"
#include "view/blueprint/UI_BluePrint_Window.h"
#include "view/extra/FadeTipWindow.h"
#include "view/extra/GameSettings.h"
#include "view/window/Setting/UI_Setting_Window.h"

namespace {

// Cards and blueprints of the shipped content.
constexpr int32_t kBirchBark = 203, kFirewood = 204, kFlint = 205, kCord = 207, kHide = 213, kResin = 210;
constexpr int32_t kFireDrill = 301;
constexpr int32_t kFireDrillPlan = 1, kFirePitPlan = 2, kSmallTorchPlan = 3, kBasketPlan = 4,
                  kStoneKnifePlan = 7, kTorchPlan = 10;

class BluePrintWindowTest : public PlayedGameTest {
protected:
    void SetUp() override {
        PlayedGameTest::SetUp();
        Messenger<TempList>::AddListener(MessengerEventDef::SCENE_ADD_NEWCARD, onNewCards);
    }
    void TearDown() override {
        Messenger<TempList>::RemoveListener(MessengerEventDef::SCENE_ADD_NEWCARD, onNewCards);
        PlayedGameTest::TearDown();
    }

    static void Give(int32_t cardId, int32_t count) { SceneLogic::AddCard(cardId, count); }
    // Every one of a card the player could make something with.
    static int32_t Count(int32_t cardId) { return MaterialData(cardId, MaterialType::Material).CurNum(); }
    static const BluePrintInfo* Row(int32_t id) { return StaticData::BluePrintMgr().GetBluePrintInfo(id); }
    static BluePrintDataPtr Plan(int32_t id) { return BluePrintLogic::GetBluePrint(id); }

    UI_BluePrint_Window* Window() { return UIWindowsView::Find<UI_BluePrint_Window>(); }
    UI_BluePrint_StudyCtrl* Panel() { return Window()->StudyCtrl(); }
    void Open(int32_t id) {
        UIWindowsView::ShowBluePrintWindow(id ? Row(id) : nullptr);
        driver->Advance(20);
        ASSERT_TRUE(Showing("BluePrint"));
    }
    std::string Text(const std::string& path) {
        ui::Object* o = driver->Find("BluePrintWindow/studyNode/" + path);
        return o ? o->Text() : "<no " + path + ">";
    }
    int Page() {
        return dynamic_cast<ui::Component*>(driver->Find("BluePrintWindow/studyNode"))
            ->GetController("studyCtrl")
            ->SelectedIndex();
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(driver->Tap("BluePrintWindow/studyNode/" + path)) << path;
        driver->Advance(10);
    }
    float Alpha(const std::string& path) {
        return driver->Find("BluePrintWindow/studyNode/" + path)->Alpha();
    }

    std::vector<TempList> arrived;
    Callback<TempList> onNewCards{[this](TempList list) { arrived.push_back(std::move(list)); }};
};

TEST_F(BluePrintWindowTest, TabsListTheKnownFirstAndALinkOpensAnIdeaOfAnotherKind) {
    StartNewGame();
    Open(0);
    auto* tabs = dynamic_cast<ui::List*>(driver->Find("BluePrintWindow/TypeList"));
    ASSERT_EQ(tabs->NumChildren(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tabs->GetChildAt(i)->Text(),
                  SystemTips::GetTipsContent("BluePrint_Type_" + std::to_string(i + 1)));
    EXPECT_EQ(tabs->SelectedIndex(), 0);
    EXPECT_EQ(Panel()->CurData()->NID(), kFireDrillPlan) << "the first of the kind";
    // Known first: the small torch, still locked, comes after the known ones.
    const auto& list = Window()->InfoList();
    ASSERT_GE(list.size(), 2u);
    auto torch =
        std::find_if(list.begin(), list.end(), [](const auto& b) { return b->NID() == kSmallTorchPlan; });
    ASSERT_NE(torch, list.end());
    EXPECT_FALSE((*torch)->IsLock()) << "still locked, so among the last";
    EXPECT_TRUE(list.front()->IsLock());
    // And the basket, known from the start, comes before it although the table lists it after.
    auto at = [&](int32_t id) {
        return std::find_if(list.begin(), list.end(),
                            [id](const BluePrintDataPtr& p) { return p->NID() == id; });
    };
    ASSERT_NE(at(kBasketPlan), list.end());
    EXPECT_GT(at(kSmallTorchPlan), at(kBasketPlan));
    for (size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1]->IsLock(), list[i]->IsLock());

    // The fire pit's text links the torch, an idea of the tools.
    driver->Tap(driver->Find("BluePrintWindow/bluePrintList")->GetChildAt(1));
    driver->Advance(5);
    ASSERT_EQ(Panel()->CurData()->NID(), kFirePitPlan);
    LogCapture log;
    auto* text = dynamic_cast<ui::RichTextField*>(driver->Find("BluePrintWindow/studyNode/describe/title"));
    ASSERT_NE(text, nullptr);
    const auto& links = text->Layout().links;
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[1], "blueprint=10");
    ui::EventContext ctx;
    ctx.data = "blueprint=10";
    text->Dispatch(ctx, ui::EventType::ClickLink);
    EXPECT_EQ(tabs->SelectedIndex(), 2) << "the tools";
    EXPECT_EQ(Panel()->CurData()->NID(), kTorchPlan);
    EXPECT_EQ(UI_BluePrint_Window::m_CurBluePrintType, BluePrintType::Tool);

    // Links that name nothing do nothing, with one line each in the log; other texts are ignored.
    for (const char* bad : {"blueprint=999", "card=99999", "card", "card=1=2", "card=x", "map=3"}) {
        ctx.data = bad;
        text->Dispatch(ctx, ui::EventType::ClickLink);
    }
    EXPECT_EQ(Panel()->CurData()->NID(), kTorchPlan);
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"BluePrint link names no blueprint 999",
                                                                    "BluePrint link names no card 99999"}));

    // Opened from a link elsewhere, on a row of another kind: its tab and the row.
    UIWindowsView::ShowBluePrintWindow(Row(kStoneKnifePlan));
    driver->Advance(10);
    EXPECT_EQ(tabs->SelectedIndex(), 2);
    EXPECT_EQ(Panel()->CurData()->NID(), kStoneKnifePlan);
    EXPECT_EQ(Page(), static_cast<int>(BluePrintStudyProgress::Lock));
    EXPECT_NE(Text("describe/title").find("Flint nodule"), std::string::npos)
        << "names the card that unlocks it";
}

TEST_F(BluePrintWindowTest, StudyPauseAnotherStudyAndTheSpeedUp) {
    StartNewGame();
    Give(kResin, 1);  // the small torch
    Give(kFlint, 1);  // the stone knife
    Open(kSmallTorchPlan);
    ASSERT_EQ(Page(), static_cast<int>(BluePrintStudyProgress::CanStudy));
    EXPECT_EQ(Text("studyBtn/describe"), GameFunc::GetSpendTimeTips(30));
    Tap("studyBtn");
    EXPECT_EQ(Page(), static_cast<int>(BluePrintStudyProgress::Studying));
    EXPECT_EQ(BluePrintLogic::CurStudyingBluePrint(), Plan(kSmallTorchPlan));
    GameLogic::OnSpendTime(10, false);

    // Another study asks first; yes pauses the first with its minutes kept.
    UIWindowsView::ShowBluePrintWindow(Row(kStoneKnifePlan));
    driver->Advance(10);
    Tap("studyBtn");
    ASSERT_TRUE(Showing("BluePrintStop"));
    EXPECT_EQ(driver->Find("BluePrintStopWindow/content")->Text(),
              SystemTips::GetTipsContent("BluePrint_Stop_Tips", {"Stone knife", "Small torch"}));
    ASSERT_TRUE(driver->Tap("BluePrintStopWindow/OkBtn"));
    driver->Advance(10);
    EXPECT_EQ(BluePrintLogic::CurStudyingBluePrint(), Plan(kStoneKnifePlan));
    EXPECT_EQ(Plan(kSmallTorchPlan)->CurProgress(), BluePrintStudyProgress::PauseStudy);
    EXPECT_EQ(Plan(kSmallTorchPlan)->CurStudyTime(), 10);
    EXPECT_EQ(Page(), static_cast<int>(BluePrintStudyProgress::Studying));

    // Back to the torch: paused, going on asks again; "not now" changes nothing.
    UIWindowsView::ShowBluePrintWindow(Row(kSmallTorchPlan));
    driver->Advance(10);
    EXPECT_EQ(Page(), static_cast<int>(BluePrintStudyProgress::PauseStudy));
    EXPECT_EQ(Text("studyPauseTips"),
              SystemTips::GetTipsContent("BluePrint_Study_StopTips") + GameFunc::GetSpendTimeDetailTips(20));
    Tap("pause");
    ASSERT_TRUE(driver->Tap("BluePrintStopWindow/cancelBtn"));
    driver->Advance(10);
    EXPECT_EQ(BluePrintLogic::CurStudyingBluePrint(), Plan(kStoneKnifePlan));

    // Halving a study is an assist: without them the page offers only the pause.
    EXPECT_FALSE(driver->Find("BluePrintWindow/studyNode/AdStudyPauseBtn")->OnStage());
    EXPECT_FALSE(driver->Find("BluePrintWindow/studyNode/adHint")->OnStage());
    EXPECT_TRUE(driver->Find("BluePrintWindow/studyNode/pause")->OnStage());
    GameSettings::SetAssistsForRun(true);
    UIWindowsView::ShowBluePrintWindow(Row(kSmallTorchPlan));
    driver->Advance(10);
    EXPECT_TRUE(driver->Find("BluePrintWindow/studyNode/AdStudyPauseBtn")->OnStage());

    // Speeding up twice: half of 20 left, then half of 10; the extra tip from the first on.
    auto* adCtrl =
        dynamic_cast<ui::Component*>(driver->Find("BluePrintWindow/studyNode"))->GetController("AdCtrl");
    EXPECT_EQ(adCtrl->SelectedIndex(), 1);
    EXPECT_EQ(Text("AdStudyPauseBtn"), "Halve the rest · assist");
    Tap("AdStudyPauseBtn");
    ASSERT_TRUE(Showing("Common"));
    EXPECT_EQ(Plan(kSmallTorchPlan)->CurStudyTime(), 10) << "not before the message is read";
    ASSERT_TRUE(driver->Tap("CommonWindow/closeBtn"));
    driver->Advance(20);
    EXPECT_EQ(Plan(kSmallTorchPlan)->CurStudyTime(), 20);
    EXPECT_EQ(adCtrl->SelectedIndex(), 0);
    const std::string sped = SystemTips::GetTipsContent("BluePrint_AdSpeed_Tips");
    EXPECT_EQ(Text("studyPauseTips"), SystemTips::GetTipsContent("BluePrint_Study_StopTips") +
                                          GameFunc::GetSpendTimeDetailTips(10) + sped);
    EXPECT_FLOAT_EQ(
        dynamic_cast<ui::ProgressBar*>(driver->Find("BluePrintWindow/studyNode/studyProgress"))->Value(), 20);
    Tap("AdStudyPauseBtn");
    ASSERT_TRUE(driver->Tap("CommonWindow/closeBtn"));
    driver->Advance(20);
    EXPECT_EQ(Plan(kSmallTorchPlan)->CurStudyTime(), 25);
    EXPECT_EQ(Text("studyPauseTips"), SystemTips::GetTipsContent("BluePrint_Study_StopTips") +
                                          GameFunc::GetSpendTimeDetailTips(5) + sped);

    // The stone knife's own pause.
    UIWindowsView::ShowBluePrintWindow(Row(kStoneKnifePlan));
    driver->Advance(10);
    Tap("pause");
    EXPECT_EQ(Plan(kStoneKnifePlan)->CurProgress(), BluePrintStudyProgress::PauseStudy);
    EXPECT_EQ(BluePrintLogic::CurStudyingBluePrint(), nullptr);
    EXPECT_EQ(Page(), static_cast<int>(BluePrintStudyProgress::PauseStudy));
}

TEST_F(BluePrintWindowTest, TheCountStopsAtWhatTheMaterialsAllowAndFadesAtItsEnds) {
    StartNewGame();
    Give(kFirewood, 8);   // two a pit: four pits
    Give(kBirchBark, 2);  // one a pit: two pits
    Open(kFirePitPlan);
    ASSERT_EQ(Page(), static_cast<int>(BluePrintStudyProgress::CanMake));
    EXPECT_EQ(Panel()->MakeMax(), 2);
    EXPECT_EQ(Text("num"), "1");
    Tap("add");
    Tap("add");
    EXPECT_EQ(Text("num"), "2");
    EXPECT_FLOAT_EQ(Alpha("add"), UI_BluePrint_StudyCtrl::m_nUnMakeAlpha);
    EXPECT_FLOAT_EQ(Alpha("reduce"), 1);
    EXPECT_EQ(Text("studyBtn/describe"),
              GameFunc::GetSpendTimeBluePrintMakeTips(2 * Row(kFirePitPlan)->NMakeTime()));
    const auto& lines = Panel()->MaterialItems();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->Card()->Needed(), 4);
    EXPECT_EQ(lines[0]->Card()->Total(), 8);
    Tap("reduce");
    Tap("reduce");
    Tap("reduce");
    EXPECT_EQ(Text("num"), "0");
    EXPECT_FLOAT_EQ(Alpha("reduce"), UI_BluePrint_StudyCtrl::m_nUnMakeAlpha);
    EXPECT_FLOAT_EQ(Alpha("add"), 1);

    // Nothing made at a count of 0; without materials the developer log says why.
    Tap("studyBtn");
    EXPECT_FALSE(Showing("SpendTime"));
    SceneLogic::RemoveCard(kBirchBark, 2, TagType::Ground);
    UIWindowsView::ShowBluePrintWindow(Row(kFirePitPlan));
    driver->Advance(10);
    EXPECT_EQ(Panel()->MakeMax(), 0);
    EXPECT_EQ(Text("num"), "0");
    const auto* bark = Panel()->MaterialItems()[1]->Card();
    EXPECT_LT(bark->Total(), bark->Needed()) << "the short line is marked";
    LogCapture log;
    Tap("studyBtn");
    EXPECT_TRUE(log.Contains("材料不足"));
    EXPECT_FALSE(Showing("SpendTime"));
}

TEST_F(BluePrintWindowTest, AnAlternativeIsChosenAndAnEmptyOneRefused) {
    StartNewGame();
    Give(kFlint, 2);
    Give(kHide, 3);
    BluePrintLogic::StartBluePrint(Plan(kStoneKnifePlan));
    GameLogic::OnSpendTime(60, false);
    ASSERT_EQ(Plan(kStoneKnifePlan)->CurProgress(), BluePrintStudyProgress::CanMake);
    Open(kStoneKnifePlan);
    const auto& lines = Panel()->MaterialItems();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->Alternatives().size(), 2u);
    EXPECT_EQ(lines[1]->CurMaterial()->CardId(), kHide) << "the first of which there are enough";
    EXPECT_EQ(lines[1]->Card()->CurCardInfo()->Id, kHide);
    auto* changeNode = driver->Find("BluePrintWindow/studyNode/ChangeNode");
    EXPECT_FALSE(changeNode->Visible());

    auto* lineObject = lines[1]->Root();
    driver->Tap(dynamic_cast<ui::Component*>(lineObject)->GetChild("btn"));
    driver->Advance(5);
    ASSERT_TRUE(changeNode->Visible());
    auto* choices = dynamic_cast<ui::List*>(driver->Find("BluePrintWindow/studyNode/changList/list"));
    ASSERT_EQ(choices->NumChildren(), 2);
    driver->Tap(dynamic_cast<ui::Component*>(choices->GetChildAt(0))->GetChild("n27"));  // cord: none
    driver->Advance(2);
    EXPECT_TRUE(changeNode->Visible()) << "an empty one is refused";
    auto* tips = UIWindowsView::Find<FadeTipWindow>();
    const std::string refused = SystemTips::GetTipsContent("BluePrint_Material_Less");
    EXPECT_TRUE(tips->CurrentText() == refused ||
                std::find(tips->Queue().begin(), tips->Queue().end(), refused) != tips->Queue().end());
    EXPECT_EQ(lines[1]->CurMaterial()->CardId(), kHide);
    // The dark around the chooser closes it.
    driver->TapAt(driver->Find("BluePrintWindow/studyNode/mask")->LocalToGlobal({40, 40}));
    driver->Advance(2);
    EXPECT_FALSE(changeNode->Visible());

    // With cord about, the cord can be chosen and then serves.
    Give(kCord, 1);
    UIWindowsView::ShowBluePrintWindow(Row(kStoneKnifePlan));
    driver->Advance(10);
    driver->Tap(dynamic_cast<ui::Component*>(Panel()->MaterialItems()[1]->Root())->GetChild("btn"));
    driver->Advance(5);
    driver->Tap(dynamic_cast<ui::Component*>(choices->GetChildAt(0))->GetChild("n27"));
    driver->Advance(5);
    EXPECT_FALSE(changeNode->Visible());
    EXPECT_EQ(Panel()->MaterialItems()[1]->CurMaterial()->CardId(), kCord);
    EXPECT_EQ(Panel()->MakeMax(), 1) << "one cord";
    Tap("studyBtn");
    driver->Advance(200);
    EXPECT_EQ(SceneLogic::GetCard(kCord), nullptr) << "the cord was used";
    EXPECT_NE(SceneLogic::GetCard(kHide), nullptr) << "the hide was not";
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].front().Id(), Row(kStoneKnifePlan)->CardId);
}

TEST_F(BluePrintWindowTest, MakingThreeWhenTheThirdsMaterialsGoDeliversTwo) {
    StartNewGame();
    Give(kFirewood, 3);
    Give(kBirchBark, 3);
    Open(kFireDrillPlan);
    ASSERT_EQ(Panel()->MakeMax(), 3);
    Tap("add");
    Tap("add");
    ASSERT_EQ(Text("num"), "3");
    int clockCalls = 0;
    Callback<> onClock{[&] {
        // During the second making the bark that is left goes (into the river).
        if (++clockCalls == 2) SceneLogic::RemoveCard(kBirchBark, 1, TagType::Ground);
    }};
    Messenger<>::AddListener(MessengerEventDef::REFRESH_TIME, onClock);
    Tap("studyBtn");
    ASSERT_TRUE(Showing("SpendTime"));
    for (int i = 0; i < 600 && Showing("SpendTime"); ++i) driver->Advance();
    Messenger<>::RemoveListener(MessengerEventDef::REFRESH_TIME, onClock);
    EXPECT_FALSE(Showing("SpendTime"));
    EXPECT_EQ(clockCalls, 2) << "two makings, two clock steps";
    EXPECT_FALSE(Showing("BluePrint"));
    ASSERT_EQ(arrived.size(), 1u);
    ASSERT_EQ(arrived[0].size(), 1u);
    EXPECT_EQ(arrived[0][0].Id(), kFireDrill);
    EXPECT_EQ(arrived[0][0].Num(), 2);
    EXPECT_EQ(Count(kFirewood), 1);
}

// A death during a making ends it: what the time already made is the player's (a revived player
// finds it), and no further item takes its materials.
TEST_F(BluePrintWindowTest, ADeathDuringAMakingKeepsWhatWasMadeAndStartsNoMore) {
    StartNewGame();
    Give(kFirewood, 3);
    Give(kBirchBark, 3);
    Open(kFireDrillPlan);
    Tap("add");
    Tap("add");
    ASSERT_EQ(Panel()->MakeNum(), 3);
    int clockCalls = 0;
    Callback<> onClock{[&] {
        // The first making's half hour is the last the player lives.
        if (++clockCalls == 1) PlayerLogic::ReduceAttribute(AttributeType::Blood, 10000);
    }};
    Messenger<>::AddListener(MessengerEventDef::REFRESH_TIME, onClock);
    Tap("studyBtn");
    for (int i = 0; i < 600 && Showing("SpendTime"); ++i) driver->Advance();
    Messenger<>::RemoveListener(MessengerEventDef::REFRESH_TIME, onClock);
    EXPECT_FALSE(Showing("SpendTime"));
    EXPECT_FALSE(Showing("BluePrint"));
    EXPECT_TRUE(Showing("Lose"));
    EXPECT_EQ(clockCalls, 1);
    EXPECT_EQ(Count(kFirewood), 2) << "the second making never began";
    EXPECT_EQ(Count(kBirchBark), 2);
    int32_t drills = 0;
    for (const TempList& list : arrived)
        for (const TempData& data : list)
            if (data.Id() == kFireDrill) drills += data.Num();
    EXPECT_EQ(drills, 1) << "the drill made before the death";
}

// Closing the game's window saves the game in progress, even in the middle of a making: the
// items begun by then have taken their materials, so the save must hold their products too.
TEST_F(BluePrintWindowTest, ClosingTheGameDuringAMakingSavesWhatTheMaterialsWentInto) {
    StartNewGame();
    Give(kFirewood, 3);
    Give(kBirchBark, 3);
    Open(kFireDrillPlan);
    Tap("add");
    Tap("add");
    int clockCalls = 0;
    Callback<> onClock{[&] { ++clockCalls; }};
    Messenger<>::AddListener(MessengerEventDef::REFRESH_TIME, onClock);
    Tap("studyBtn");
    for (int i = 0; i < 600 && clockCalls < 1; ++i) driver->Advance();
    Messenger<>::RemoveListener(MessengerEventDef::REFRESH_TIME, onClock);
    ASSERT_TRUE(Showing("SpendTime")) << "still making";
    ASSERT_TRUE(UI_Setting_Window::SaveGameInProgress());  // what closing the window does

    std::string error;
    auto saved = DataRecordLogic::ReadFile(DataRecordLogic::GAMING_DATA_CACHA(), error);
    ASSERT_TRUE(saved) << error;
    const auto count = [&](int32_t cardId) {
        int32_t n = 0;
        const auto stacks = [&](const std::vector<CardDataRecordPtr>& list) {
            for (const auto& stack : list)
                if (stack && stack->m_ItemId == cardId) n += static_cast<int32_t>(stack->m_CardList.size());
        };
        for (const auto& scene : (*saved)->m_SceneManagerData->m_sceneList) {
            stacks(scene->m_GroundList);
            stacks(scene->m_SceneList);
            for (const auto& store : scene->m_StoveList) stacks(store->m_CardList);
        }
        for (const auto& slot : (*saved)->m_StoveManagerData->m_CardArray)
            if (slot && slot->m_ItemId == cardId) n += static_cast<int32_t>(slot->m_CardList.size());
        for (const auto& store : (*saved)->m_StoveManagerData->m_StoveList) stacks(store->m_CardList);
        return n;
    };
    EXPECT_LT(count(kFirewood), 3) << "a making was under way";
    EXPECT_EQ(count(kFireDrill) + count(kFirewood), 3) << "every firewood spent is a drill in the save";
    EXPECT_EQ(count(kFireDrill) + count(kBirchBark), 3);

    // Should the game go on (a close that did not end it), the making ends as it would have:
    // three drills in all, none twice.
    for (int i = 0; i < 600 && Showing("SpendTime"); ++i) driver->Advance();
    EXPECT_EQ(Count(kFirewood), 0);
    EXPECT_EQ(MaterialData(kFireDrill, MaterialType::Tool).CurNum(), 3);
}

// Rows that the table compiler refuses, given to the game anyway: a making without time and an
// idea that asks for nothing end at once instead of hanging the spend-time window.
TEST_F(BluePrintWindowTest, ARowWithoutTimeOrMaterialsCannotHangTheMaking) {
    StartNewGame();
    StaticData::BluePrintMgr().Destroy();
    LoadBytes(StaticData::BluePrintMgr(),
              TableBytes<BluePrintRow>(
                  {{.ID = 1,
                    .CardId = kFireDrill,
                    .Name = "Quick drill",
                    .MakeTime = 0,
                    .MaterialList = {{.Type = 2, .Num = 1, .CardList = {kFirewood}}}},
                   {.ID = 2, .CardId = kFireDrill, .Name = "Free drill", .MaterialList = {}}}));
    BluePrintLogic::OnDestroy();
    BluePrintLogic::OnInit();
    Give(kFirewood, 2);

    Open(1);
    ASSERT_EQ(Panel()->MakeMax(), 2);
    Tap("add");
    Tap("studyBtn");
    driver->Advance(30);
    EXPECT_FALSE(Showing("SpendTime"));
    EXPECT_FALSE(Showing("BluePrint"));
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0][0].Num(), 2);
    EXPECT_EQ(Count(kFirewood), 0);

    Open(2);
    EXPECT_EQ(Panel()->MakeMax(), 1) << "one at a time";
    Tap("add");
    EXPECT_EQ(Text("num"), "1");
    Tap("studyBtn");
    for (int i = 0; i < 600 && Showing("SpendTime"); ++i) driver->Advance();
    EXPECT_FALSE(Showing("SpendTime"));
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[1][0].Num(), 1);
}

// What one making may ask for: every item's product travels in one request of at most
// TempData::kMaxNum cards, and the minutes of all items are counted together in 32 bits. Rows of
// a big product, plenty of material, or a make time the table compiler would refuse.
TEST_F(BluePrintWindowTest, TheCountStopsWhereOneMakingsProductAndTimeStillFit) {
    StartNewGame();
    StaticData::BluePrintMgr().Destroy();
    const auto bark = std::vector<MaterialRow>{{.Type = 2, .Num = 1, .CardList = {kBirchBark}}};
    LoadBytes(StaticData::BluePrintMgr(),
              TableBytes<BluePrintRow>({{.ID = 1,
                                         .CardId = kFirewood,
                                         .Name = "Bundle",
                                         .MakeTime = 15,
                                         .ProductNum = 400,
                                         .MaterialList = bark},
                                        {.ID = 2, .CardId = kFirewood, .Name = "Stick", .MaterialList = bark},
                                        {.ID = 3,
                                         .CardId = kFirewood,
                                         .Name = "Slow stick",
                                         .MakeTime = 3'000'000,
                                         .MaterialList = bark}}));
    BluePrintLogic::OnDestroy();
    BluePrintLogic::OnInit();
    Give(kBirchBark, 999);
    Give(kBirchBark, 999);
    ASSERT_EQ(Count(kBirchBark), 1998);

    struct Case {
        int32_t id;
        int32_t productNum;
        int32_t makeTime;
    };
    for (const Case& c : {Case{1, 400, 15}, Case{2, 1, 30}, Case{3, 1, 3'000'000}}) {
        SCOPED_TRACE(c.id);
        Open(c.id);
        ASSERT_GT(Panel()->MakeMax(), 0);
        EXPECT_LE(int64_t{Panel()->MakeMax()} * c.productNum, TempData::kMaxNum)
            << "the products of the largest count fit one request";
        EXPECT_LE(int64_t{Panel()->MakeMax()} * c.makeTime, int64_t{std::numeric_limits<int32_t>::max()})
            << "the minutes of the largest count fit the clock";
    }

    // Made as often as the count goes, every item's bark turns into its product.
    Open(1);
    for (int i = 0; i < 3; ++i) Tap("add");
    const int32_t count = Panel()->MakeNum();
    Tap("studyBtn");
    for (int i = 0; i < 600 && Showing("SpendTime"); ++i) driver->Advance();
    EXPECT_FALSE(Showing("SpendTime"));
    const int32_t used = 1998 - Count(kBirchBark);
    EXPECT_EQ(used, count);
    int32_t made = 0;
    for (const TempList& list : arrived)
        for (const TempData& data : list) made += data.Num();
    EXPECT_EQ(made, 400 * used) << "no product is cut away";
}

}  // namespace
