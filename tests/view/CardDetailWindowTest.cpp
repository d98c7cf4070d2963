// The card detail window on hand-written tables: its lines (time, travel under a load, a fight's
// chance), the explored share, the delete button, a link to another card, a monster that cannot
// be closed, and the callbacks its caller hears.

#include "ActionScreenTestSupport.h"
#include "data/TableWriter.h"
#include "ui/List.h"
#include "ui/Text.h"
#include "view/window/CardDetail/UI_CardDetail_Window.h"

namespace {

// Checks the card detail window against seven small cards whose weights, attributes and actions
// make the expected lines easy to work out by hand. The fixture replaces the shipped tables with
// its own rows, and each test puts cards in a row, opens one through Open and reads the window
// back through the driver's paths. What the window reports to its caller gathers in choices, where
// a null entry means it closed with no action picked. Frames must be advanced after an opening or
// a tap before the result is read.
enum Card : int32_t { Camp = 1, Trail = 2, Wolf = 3, Spear = 4, Stone = 5, Bush = 6, Rock = 7 };
constexpr int32_t kScene = 1, kGround = 2, kHand = 3;
const std::vector<int32_t> kAnyLight{0, 1, 2, 3, 4};

class CardDetailWindowTest : public ActionScreenTest {
protected:
    void LoadGameTables() override {
        using C = ComAttributeType;
        StaticData::OnDestroy();
        // Test expectations rest on these rows: attack 50 against the wolf's 100 gives the fight's
        // chance, weight 12 steps through the load limits, and NoDel on the bush hides its delete
        // button. The stone's text names card 7 as a plain number, so renumbering Rock in the enum
        // breaks the link test.
        std::vector<CardRow> cards = {
            {.Id = Camp, .Name = "Camp", .IconType = 1, .Type = 1, .DefaultTagId = kScene, .NoDel = true},
            {.Id = Trail, .Name = "Trail", .Type = 2, .DefaultTagId = kScene, .TagList = {kScene}},
            {.Id = Wolf,
             .Name = "Wolf",
             .Type = 10,
             .TagList = {kGround},
             .AttributeList = {{static_cast<int32_t>(C::Attack), 100}}},
            {.Id = Spear,
             .Name = "Spear",
             .Type = 6,
             .Weight = 12,
             .TagList = {kGround, kHand},
             .AttributeList = {{static_cast<int32_t>(C::Attack), 50}}},
            {.Id = Stone,
             .Name = "Stone",
             .Describe = "Grey, round. Like the [url=card=7]rock[/url] it fell from.",
             .TagList = {kGround, kHand}},
            {.Id = Bush,
             .Name = "Bush",
             .Type = 3,
             .DefaultTagId = kScene,
             .TagList = {kScene},
             .NoDel = true},
            {.Id = Rock, .Name = "Rock", .Describe = "A boulder by the water.", .TagList = {kGround}},
        };
        // The number paired with 999 is the time the lines are expected to show before any load:
        // 60 for the walk, 30 for the fight. Rock has no row here, so it has no action of its own
        // to offer.
        std::vector<ActionRow> actions = {
            {.CardId = Trail,
             .StrName = "Walk on",
             .ActItemInfo = {1, 1, 0},
             .Brightness = kAnyLight,
             .NegativeList = {{999, 60}}},
            {.CardId = Wolf,
             .StrName = "Fight",
             .ActItemInfo = {19, 10, 0},
             .Brightness = kAnyLight,
             .NegativeList = {{999, 30}}},
            {.CardId = Bush, .StrName = "Search", .ActItemInfo = {2, Bush, 0}, .Brightness = kAnyLight},
            {.CardId = Stone, .StrName = "Look at it", .ActItemInfo = {6, 0, 0}, .Brightness = kAnyLight},
        };
        // The three bearing limits of 10, 20 and 30 are spaced so that one, two and three spears
        // of 12 each (12, 24, 36) pass exactly one more limit each time.
        std::vector<CommonRow> commons = {
            {static_cast<int32_t>(CommonType::DefaultScene), 1},
            {static_cast<int32_t>(CommonType::Sunrise), 99},
            {static_cast<int32_t>(CommonType::NormalBearing), 10},
            {static_cast<int32_t>(CommonType::RedBearing), 20},
            {static_cast<int32_t>(CommonType::OverWeight), 30},
            {static_cast<int32_t>(CommonType::YearSpeed), 1.5f},
            {static_cast<int32_t>(CommonType::RedSpeed), 2},
        };
        LoadBytes(StaticData::CardMgr(), TableBytes<CardRow>(cards));
        LoadBytes(StaticData::ActMgr(), ActTableBytes(actions, {}));
        LoadBytes(StaticData::CommonMgr(), TableBytes<CommonRow>(commons));
        // The default list puts the trail and the bush in the scene from the start, which is why
        // tests open them without adding them first.
        LoadBytes(StaticData::SceneMgr(),
                  TableBytes<SceneRow>({{.SceneId = 1, .MainId = Camp, .DefaultList = {Trail, Bush}}}));
        // The bush needs a search row with EachProgress 0: the delete test relies on it to see the
        // explored share stay hidden.
        LoadBytes(StaticData::SearchMgr(),
                  TableBytes<SearchRow>({{.SearchId = Bush,
                                          .EachProgress = 0,
                                          .SearchParam = {100},
                                          .SearchItemList = {{.SearchId = Bush, .ItemId = Stone}}}}));
        LoadBytes(StaticData::AttributeMgr(),
                  TableBytes<AttributeRow>(
                      {{.Id = 1, .Name = "Blood", .IsSpecify = true}, {.Id = 5, .Name = "Strength"}}));
        LoadBytes(StaticData::RestMgr(),
                  TableBytes<RestRow>({{.ID = 3, .Name = "Collapse", .Duration = 60}}));
    }

    // Null when the row holds no such card, so a card has to be in the scene before a test opens
    // it.
    CardBasePtr InRow(int32_t cardId, TagType tag) {
        CardDataPtr stack = StackOf(cardId, tag);
        return stack ? stack->GetDefaultCardBase() : nullptr;
    }
    // Opens the card as a tap on it does; the caller's choices are noted.
    void Open(const CardBasePtr& card, TagType tag, int64_t holder = 0) {
        UIWindowsView::ShowCardDetailWindow(
            card,
            std::function<void(const ActionInfo*)>([this](const ActionInfo* a) { choices.push_back(a); }),
            tag, holder);
        // The opening needs frames to run; callers look up the window's children straight after
        // this returns.
        driver->Advance(30);
    }
    // Looks the list up afresh on each call, so it reads the card now open. The index must be that
    // of an existing line, since nothing here checks the child for null.
    std::string Line(int index) {
        auto* list = driver->Find("CardDetailWindow/operateList");
        return list->GetChildAt(index)->As<ui::Component>()->GetChild("describe")->Text();
    }
    // Each card goes in under its own index, starting at 0, so a second call without restarting
    // the store would reuse the same indexes. The bearing is checked once at the end, and also
    // when count is 0.
    void Carry(int32_t cardId, int count) {
        for (int i = 0; i < count; ++i) StoreLogic::OnBagAddCard(i, std::make_shared<CardData>(cardId, 1));
        StoreLogic::CheckBearing();
    }

    // Everything the callback received, in order, across all openings of a test. A test that opens
    // more than once has to clear it or count the earlier entries in.
    std::vector<const ActionInfo*> choices;
};

TEST_F(CardDetailWindowTest, TravelLinesShowTheTimeTheLoadWillCost) {
    struct Case {
        int spears;  // 12 each: none, yellow (1.5 counts as 1), red (2), over the limit
        std::string text;
    };
    // With a base of 60: no spear leaves 60, one weighs 12 and passes 10 but its factor of 1.5 is
    // cut to 1, so still 60; two weigh 24, pass 20 and double it to 120; three weigh 36, pass 30,
    // and a refusal replaces the time.
    for (const Case& c : {Case{0, GameFunc::GetSpendTimeTips(60)}, Case{1, GameFunc::GetSpendTimeTips(60)},
                          Case{2, GameFunc::GetSpendTimeTips(120)},
                          Case{3, SystemTips::GetTipsContent("Detail_Bearing_OverWeight")}}) {
        SCOPED_TRACE(c.spears);
        // The store starts over on each pass so that loads do not add up: one spear left from the
        // pass before would turn the two of the next into 36, over the limit.
        StoreLogic::OnDestroy();
        StoreLogic::OnInit();
        Carry(Spear, c.spears);
        Open(InRow(Trail, TagType::Scene), TagType::Scene);
        EXPECT_EQ(Line(0), c.text);
        UIWindowsView::HideCardDetailWindow();
    }
}

TEST_F(CardDetailWindowTest, AFightLineShowsTheChanceWithAWeaponAndOnlyTheTimeWithout) {
    SceneLogic::AddCard(Wolf, 1);
    Open(InRow(Wolf, TagType::Ground), TagType::Ground);
    // No weapon is at hand yet, so the line is the bare time with no chance before it.
    EXPECT_EQ(Line(0), GameFunc::GetSpendTimeTips(30));
    UIWindowsView::HideCardDetailWindow();
    EXPECT_EQ(choices, std::vector<const ActionInfo*>{nullptr}) << "closed without a choice";
    // Forgets the null reported by the first closing, so that the empty check at the end speaks
    // only for the second opening.
    choices.clear();
    // The spear is added to the scene and not carried in the bag; that is enough for the chance to
    // appear. The expected 75 fits (100 + 50) * 100 / (100 + 100).
    SceneLogic::AddCard(Spear, 1);
    Open(InRow(Wolf, TagType::Ground), TagType::Ground);
    EXPECT_EQ(Line(0),
              SystemTips::GetTipsContent("Operate_Hunt_SucPercent", {"75"}) + GameFunc::GetSpendTimeTips(30));

    // A monster is answered, not closed or thrown away.
    EXPECT_FALSE(driver->Find("CardDetailWindow/delBtn")->IsShown());
    driver->Tap("CardDetailWindow/closeBtn");
    driver->Advance(3);
    EXPECT_TRUE(UIWindowsView::IsShowing("CardDetail"));
    EXPECT_EQ(driver->Find("FadeWindow/tips")->Text(), SystemTips::GetTipsContent("Monster_Close_Tips"));
    EXPECT_TRUE(choices.empty());
}

TEST_F(CardDetailWindowTest, DeletingTakesOneCardOfTheStackAndAnUndeletableCardHasNoButton) {
    SceneLogic::AddCard(Stone, 3);
    Open(InRow(Stone, TagType::Ground), TagType::Ground);
    ASSERT_TRUE(driver->Find("CardDetailWindow/delBtn")->IsShown());
    driver->Tap("CardDetailWindow/delBtn");
    driver->Advance(3);
    EXPECT_FALSE(UIWindowsView::IsShowing("CardDetail"));
    EXPECT_EQ(CountIn(TagType::Ground, Stone), 2);
    EXPECT_EQ(choices, std::vector<const ActionInfo*>{nullptr}) << "closing without a choice is reported";

    Open(InRow(Bush, TagType::Scene), TagType::Scene);
    EXPECT_FALSE(driver->Find("CardDetailWindow/delBtn")->IsShown());
    EXPECT_FALSE(driver->Find("CardDetailWindow/sceneExploreProgress")->IsShown())
        << "its search shows no progress";
}

TEST_F(CardDetailWindowTest, ALinkOpensTheCardItNamesWithoutActionsAndTheFirstFormHearsNoChoice) {
    SceneLogic::AddCard(Stone, 1);
    Open(InRow(Stone, TagType::Ground), TagType::Ground);
    EXPECT_EQ(driver->Find("CardDetailWindow/operateList")->NumChildren(), 1);
    auto* describe = driver->Find("CardDetailWindow/describe/describe")->As<ui::RichTextField>();
    ASSERT_NE(describe, nullptr);
    ui::EventContext link;
    link.data = "card=7";
    describe->Dispatch(link, ui::EventType::ClickLink);
    driver->Advance(30);
    EXPECT_TRUE(UIWindowsView::IsShowing("CardDetail"));
    EXPECT_EQ(driver->Find("CardDetailWindow/title")->Text(), "Rock");
    EXPECT_EQ(driver->Find("CardDetailWindow/describe/describe")->Text(), "A boulder by the water.");
    EXPECT_EQ(driver->Find("CardDetailWindow/operateList")->NumChildren(), 0);
    // Rock is not marked NoDel, so the hidden button comes from opening it through a link and not
    // from its row.
    EXPECT_FALSE(driver->Find("CardDetailWindow/delBtn")->IsShown());
    // The single null is the stone's form ending without a choice. The linked card adds nothing to
    // the list, as it was not opened with this callback.
    EXPECT_EQ(choices, std::vector<const ActionInfo*>{nullptr});

    // A link of another shape does nothing.
    for (const char* data : {"card", "card=7=8", "map=3"}) {
        // The shapes are a key with no id, one part too many, and a key other than card. They go
        // through the field found before the link was followed, so this relies on that object
        // outliving the change of card.
        link.data = data;
        describe->Dispatch(link, ui::EventType::ClickLink);
    }
    driver->Advance(3);
    EXPECT_EQ(driver->Find("CardDetailWindow/title")->Text(), "Rock");
}

TEST_F(CardDetailWindowTest, AChoiceReachesTheCallerOnceAndTheWindowCloses) {
    SceneLogic::AddCard(Stone, 1);
    Open(InRow(Stone, TagType::Ground), TagType::Ground);
    driver->Tap(driver->Find("CardDetailWindow/operateList")->GetChildAt(0));
    driver->Advance(3);
    // Exactly one entry also shows that closing after a choice does not add the null that closing
    // without one reports. It is an assertion because the next lines index the list.
    ASSERT_EQ(choices.size(), 1u);
    ASSERT_NE(choices[0], nullptr);
    EXPECT_EQ(choices[0]->StrName, "Look at it");
    EXPECT_FALSE(UIWindowsView::IsShowing("CardDetail"));
}

}  // namespace
