// The action rules on hand-written tables: content that names what the tables lack is refused
// at no cost, and the rules that would lose or duplicate cards keep every card once.

#include "ActionScreenTestSupport.h"
#include "data/TableWriter.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"
#include "ui/Button.h"

namespace {

// The tests here run actions and card-on-card uses against small tables built in memory, so an
// outcome can be worked out from the rows below. LoadGameTables fills the static tables, and the
// base fixture's SetUp opens the main screen and keeps its controller in ctrl. A test then adds
// cards to the scene, calls OnRefreshAllCards so the rows show them, and acts through Choose, Use
// or the screen itself. After that it lets frames pass and compares the clock, the log, the queue
// and the card counts with what the tables call for.
enum Card : int32_t {
    Camp = 1,
    Sign = 2,
    Spot = 3,
    Hut = 4,
    Torch = 5,
    Axe = 6,
    Stone = 7,
    Crate = 8,
    Radio = 9,
    Battery = 10,
    LiveRadio = 11,
    FirePit = 12,
    Meat = 13,
    Fire = 14,
    Roast = 15,
    Ash = 16,
};
// Row tags as the card table writes them. The battery and the stones that tests put in the crate
// carry kContainer; the crate itself does not.
constexpr int32_t kScene = 1, kGround = 2, kHand = 3, kContainer = 4;
// One id that fails in several tables at once: cards end at 16, the one scene is 1 and the one
// rest row is 3, so 99 is found in none of them.
constexpr int32_t kMissing = 99;
// Put on all the actions and interactions below, so that the light is not what refuses one and a
// test need not set the hour first.
const std::vector<int32_t> kAnyLight{0, 1, 2, 3, 4};

ItemInfo A(ComAttributeType type, int32_t value) {
    return {static_cast<int32_t>(type), value};
}
// The time part of a NegativeList, which stands beside attribute costs: {Minutes(30), {5, 10}}
// asks for half an hour and 10 of attribute 5, Strength.
ItemInfo Minutes(int32_t minutes) {
    return {999, minutes};
}

// Fixture that swaps in the hand-written tables and adds helpers for using one card on another,
// which Choose in the base does not cover.
class ActionContentTest : public ActionScreenTest {
protected:
    // Card ids tie these tables together, so a changed id or amount here changes what the tests
    // below expect.
    void LoadGameTables() override {
        using C = ComAttributeType;
        StaticData::OnDestroy();
        // Designated initializers must follow the order in which the row type declares its fields,
        // and fields left out keep their defaults. Several numbers are read back by tests: the
        // fire pit's two stones are its products, and its fuel capacity of 500 leaves room for the
        // 400 that the cooking test adds.
        std::vector<CardRow> cards = {
            {.Id = Camp, .Name = "Camp", .IconType = 1, .Type = 1, .DefaultTagId = kScene, .NoDel = true},
            {.Id = Sign, .Name = "Sign", .Type = 2, .DefaultTagId = kScene, .TagList = {kScene}},
            {.Id = Spot, .Name = "Spot", .Type = 3, .DefaultTagId = kScene, .TagList = {kScene}},
            {.Id = Hut, .Name = "Hut", .DefaultTagId = kScene, .TagList = {kScene}},
            {.Id = Torch,
             .Name = "Torch",
             .Type = 9,
             .TagList = {kGround, kHand},
             .AttributeList = {A(C::CombustionStatus, 2), A(C::FuelValue, 100), A(C::FuelCapacity, 100)}},
            {.Id = Axe, .Name = "Axe", .Type = 6, .Duration = 10, .TagList = {kGround, kHand, kContainer}},
            {.Id = Stone, .Name = "Stone", .TagList = {kGround, kHand, kContainer}},
            {.Id = Crate,
             .Name = "Crate",
             .Type = 4,
             .Weight = 2,
             .TagList = {kGround, kHand},
             .AttributeList = {A(C::Bearing, 20)}},
            {.Id = Radio, .Name = "Radio", .DefaultTagId = kScene, .TagList = {kScene}},
            {.Id = Battery, .Name = "Battery", .TagList = {kGround, kHand, kContainer}},
            {.Id = LiveRadio, .Name = "Live radio", .DefaultTagId = kScene, .TagList = {kScene}},
            {.Id = FirePit,
             .Name = "Fire pit",
             .Type = 5,
             .DefaultTagId = kScene,
             .TagList = {kScene},
             .AttributeList = {A(C::ProcessField, 1), A(C::FuelCapacity, 500)},
             .ProductList = {{Stone, 2}}},
            {.Id = Meat, .Name = "Meat", .TagList = {kGround, kHand, kContainer}},
            {.Id = Fire,
             .Name = "Fire",
             .Type = 5,
             .DefaultTagId = kScene,
             .AttributeList = {A(C::FuelConsumption, 1), A(C::TemperatureLimit, 500),
                               A(C::NoFireChange, Ash)}},
            {.Id = Roast, .Name = "Roast", .TagList = {kGround, kHand}},
            {.Id = Ash, .Name = "Ash", .DefaultTagId = kScene, .TagList = {kScene}},
        };
        // One action for each case of the first test. ActItemInfo starts with the kind of action,
        // then the id it works on, here kMissing. The costs are there to be noticed: were the
        // action charged before its target is looked up, the clock or Strength would move.
        std::vector<ActionRow> actions = {
            {.CardId = Sign,
             .StrName = "Walk nowhere",
             .ActItemInfo = {1, kMissing, 0},
             .Brightness = kAnyLight,
             .NegativeList = {Minutes(30), {5, 10}}},
            {.CardId = Spot,
             .StrName = "Search nothing",
             .ActItemInfo = {2, kMissing, 0},
             .Brightness = kAnyLight,
             .NegativeList = {Minutes(30), {5, 10}}},
            {.CardId = Hut,
             .StrName = "Rest nowhere",
             .ActItemInfo = {14, kMissing, 0},
             .Brightness = kAnyLight,
             .NegativeList = {{5, 10}}},
            {.CardId = Torch,
             .StrName = "Snuff into nothing",
             .ActItemInfo = {11, kMissing, 0},
             .Brightness = kAnyLight,
             .NegativeList = {Minutes(15), {5, 10}}},
        };
        // StartId is the card in hand and TargetId the card it is used on, so a pair works in one
        // direction. Row order matters for Battery on Stone: the knocking use comes first and is
        // use0 in the chooser, the burying use is use1.
        std::vector<InteractionRow> interactions = {
            {.StartId = Axe,
             .TargetId = Stone,
             .StrName = "Make nothing",
             .ActInfo = {1006, kMissing, 0},
             .Brightness = kAnyLight,
             .NegativeList = {Minutes(15), {5, 10}}},
            {.StartId = Battery,
             .TargetId = Radio,
             .StrName = "Fit the battery",
             .ActInfo = {1006, LiveRadio, 1},
             .Brightness = kAnyLight,
             .NegativeList = {Minutes(15)}},
            // Two uses of one pair: a drop offers both.
            {.StartId = Battery,
             .TargetId = Stone,
             .StrName = "Knock it on the stone",
             .ActInfo = {1006, Roast, 0},
             .Brightness = kAnyLight,
             .NegativeList = {Minutes(15)}},
            {.StartId = Battery,
             .TargetId = Stone,
             .StrName = "Bury it under the stone",
             .ActInfo = {1013, 0, 0},
             .Brightness = kAnyLight,
             .NegativeList = {Minutes(30)}},
            {.StartId = Axe,
             .TargetId = FirePit,
             .StrName = "Break up the fire pit",
             .ActInfo = {1003, 0, 0},
             .Brightness = kAnyLight,
             .NegativeList = {Minutes(30)}},
        };
        // DefaultScene is 1, the one scene loaded below and the one the first test expects the
        // player to be in still. The three weight limits rise from 10 through 20 to 30.
        std::vector<CommonRow> commons = {
            {static_cast<int32_t>(CommonType::DefaultScene), 1},
            {static_cast<int32_t>(CommonType::StoveUse), 15},
            {static_cast<int32_t>(CommonType::FuelTemperature), 10},
            {static_cast<int32_t>(CommonType::Sunrise), 7},
            {static_cast<int32_t>(CommonType::DoubleDaily), 3},
            {static_cast<int32_t>(CommonType::NormalBearing), 10},
            {static_cast<int32_t>(CommonType::RedBearing), 20},
            {static_cast<int32_t>(CommonType::OverWeight), 30},
        };
        // NegativeList names attributes by these ids, so {5, 10} costs 10 Strength, which the
        // first test watches.
        std::vector<AttributeRow> attributes = {{.Id = 1, .Name = "Blood", .IsSpecify = true},
                                                {.Id = 2, .Name = "Food"},
                                                {.Id = 3, .Name = "Water"},
                                                {.Id = 4, .Name = "Energy"},
                                                {.Id = 5, .Name = "Strength"}};
        LoadBytes(StaticData::CardMgr(), TableBytes<CardRow>(cards));
        LoadBytes(StaticData::ActMgr(), ActTableBytes(actions, interactions));
        LoadBytes(StaticData::CommonMgr(), TableBytes<CommonRow>(commons));
        // Sign, Spot, Hut and Radio lie in the scene from the start, which is why tests use them
        // without adding them. Torch, Axe, Stone, Battery, Crate and FirePit are added by the
        // tests that need them.
        LoadBytes(
            StaticData::SceneMgr(),
            TableBytes<SceneRow>({{.SceneId = 1, .MainId = Camp, .DefaultList = {Sign, Spot, Hut, Radio}}}));
        LoadBytes(StaticData::AttributeMgr(), TableBytes<AttributeRow>(attributes));
        LoadBytes(StaticData::RestMgr(),
                  TableBytes<RestRow>({{.ID = 3, .Name = "Collapse", .Duration = 60}}));
        // Meat takes 15 minutes to become Roast, less than the 30 minutes of breaking up the pit.
        // Meat left on the fire during that action would therefore show up as Roast.
        LoadBytes(
            StaticData::CookingMgr(),
            TableBytes<CookingRow>(
                {{.CardId = Fire, .Temperature = 0, .SpendTime = 15, .OriId = Meat, .TargetId = Roast}}));
    }

    // Null when the row has no such stack, which is how the tests tell that a card is gone.
    CardBasePtr InRow(int32_t cardId, TagType tag) {
        CardDataPtr stack = StackOf(cardId, tag);
        return stack ? stack->GetDefaultCardBase() : nullptr;
    }
    // Gives the first row for the pair, or null if the start card has none for that target. The
    // start card must have an interaction list, as Axe and Battery do. For Battery on Stone this
    // is the knocking use, so the burying one has to be reached through the chooser.
    const InteractionInfo* Interaction(int32_t start, int32_t target) {
        for (const InteractionInfo* info : *StaticData::ActMgr().GetInteractionList(start))
            if (info->TargetId == target) return info;
        return nullptr;
    }
    // Takes a card in hand as the InHand action does, then uses it on the target.
    void Use(const CardBasePtr& hand, TagType handTag, int64_t handHolder, const CardBasePtr& target,
             TagType targetTag) {
        // The hand card, its row and its holder are set before the refresh, which is given just an
        // item id. The holder is 0 for a card lying on the ground and the store's KeyId for one
        // taken out of a crate.
        ctrl->m_HandInterialCard = hand;
        ctrl->m_HandTagType = handTag;
        ctrl->m_nCurFuncId = handHolder;
        ctrl->OnInteractiveRefresh(hand->ItemId());
        ctrl->m_nTargetFuncId = target->CurFuncId();
        ctrl->OnInteractiveClickEvent(target, Interaction(hand->ItemId(), target->ItemId()), targetTag);
    }
    // Adds the ground, the scene row and the stores of the current scene, counting cards and not
    // stacks: a stack of 3 adds 3. A product is thus found in whichever of these places it landed,
    // and one handed out twice shows as a higher total.
    int StonesEverywhere() {
        int n = CountIn(TagType::Ground, Stone) + CountIn(TagType::Scene, Stone);
        for (const auto& [key, store] : SceneLogic::CurSceneData()->CurStoreMap())
            for (const auto& stack : store->CardList())
                if (stack->ItemId() == Stone) n += stack->CurNum();
        return n;
    }
};

// Covers four kinds of action and one interaction, all naming kMissing. A refusal has to leave the
// clock, Strength, the scene and the cards as they were, and say so in one error.
TEST_F(ActionContentTest, AnActionNamingWhatTheTablesLackIsLoggedOnceAndCostsNothing) {
    // The sign, the spot and the hut come with the scene; the torch is for its own case and the
    // axe and stone for the interaction at the end.
    SceneLogic::AddCard(Torch, 1);
    SceneLogic::AddCard(Axe, 1);
    SceneLogic::AddCard(Stone, 1);
    ctrl->OnRefreshAllCards();
    struct Case {
        int32_t card;
        TagType tag;
    };
    for (Case c : {Case{Sign, TagType::Scene}, Case{Spot, TagType::Scene}, Case{Hut, TagType::Scene},
                   Case{Torch, TagType::Ground}}) {
        SCOPED_TRACE(c.card);
        // Taken anew for each case, so a cost charged by one case is not blamed on the next.
        const int64_t before = ClockMinutes();
        const float strength = Attribute(AttributeType::Strength);
        // Lives for one case, so the single error counted below belongs to this card's action.
        LogCapture log;
        Choose(StaticData::ActMgr().GetActList(c.card)->front(), InRow(c.card, c.tag));
        Settle();
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_EQ(ClockMinutes(), before);
        EXPECT_EQ(Attribute(AttributeType::Strength), strength);
        // Settle gives up after 3000 frames without failing, so this also catches a refused action
        // that leaves steps waiting.
        EXPECT_TRUE(ctrl->m_OperateCardQueue.empty());
        EXPECT_EQ(SceneLogic::CurSceneId(), 1);
        EXPECT_NE(InRow(c.card, c.tag), nullptr) << "the card is still there";
    }
    // An interaction that makes a card the tables do not have.
    const int64_t before = ClockMinutes();
    // A fresh capture again, apart from the four errors logged in the loop.
    LogCapture log;
    Use(InRow(Axe, TagType::Ground), TagType::Ground, 0, InRow(Stone, TagType::Ground), TagType::Ground);
    Settle();
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(ClockMinutes(), before);
    // A refused use must still end hand mode, or the screen would go on waiting for a target.
    EXPECT_FALSE(ctrl->m_IsHand);
    EXPECT_NE(InRow(Axe, TagType::Ground), nullptr);
    EXPECT_NE(InRow(Stone, TagType::Ground), nullptr);
}

// The battery is taken from a store and not from a row, so using it up has to remove it from the
// holder that Use is given.
TEST_F(ActionContentTest, ABatteryUsedUpFromACrateLeavesTheCrate) {
    SceneLogic::AddCard(Crate, 1);
    CardBasePtr crate = InRow(Crate, TagType::Ground);
    ASSERT_NE(crate, nullptr);
    StoreDataPtr store = SceneLogic::GetStore(crate->CurFuncId());
    ASSERT_NE(store, nullptr);
    store->InputCard(TempData(Battery, 1));
    ctrl->OnRefreshAllCards();
    CardBasePtr battery = store->GetCard(Battery)->GetDefaultCardBase();

    // The store's key goes in as the holder; with 0, as for a card on the ground, nothing would
    // tell which crate the battery came from.
    Use(battery, TagType::Container, store->KeyId(), InRow(Radio, TagType::Scene), TagType::Scene);
    Settle();
    EXPECT_EQ(store->GetCard(Battery), nullptr) << "the battery is used up, not kept in the crate";
    EXPECT_EQ(InRow(Radio, TagType::Scene), nullptr);
    EXPECT_NE(InRow(LiveRadio, TagType::Scene), nullptr);
}

// The meat must come back raw and once: neither roasted by the action's own half hour nor given
// out both by the action and by the pit's removal.
TEST_F(ActionContentTest, AFirePitBrokenUpWhileCookingGivesItsMeatBackOnce) {
    SceneLogic::AddCard(FirePit, 1);
    CookingRangePtr range;
    // One pit was added and the scene starts without any, so the range kept by the loop is that
    // pit's.
    for (const auto& [key, cooking] : SceneLogic::CurSceneData()->CurCookingMap()) range = cooking;
    ASSERT_NE(range, nullptr);
    // The pit is fuelled and lit before the meat goes in, so the meat lies on a burning fire when
    // the axe is used.
    range->AddFuelling(400);
    range->IgniteFire(Fire);
    SceneLogic::AddCard(NewCard(Meat), TagType::Cooking, range->KeyId());
    // Without meat on the fire the checks for a single return would be testing an ordinary pit.
    ASSERT_EQ(range->CardList().size(), 1u);
    SceneLogic::AddCard(Axe, 1);
    ctrl->OnRefreshAllCards();

    CardBasePtr pit = InRow(FirePit, TagType::Scene);
    ASSERT_NE(pit, nullptr);
    Use(InRow(Axe, TagType::Ground), TagType::Ground, 0, pit, TagType::Scene);
    Settle();  // half an hour: long enough for the meat to roast had it stayed on the fire
    EXPECT_EQ(CountIn(TagType::Ground, Meat), 1);
    EXPECT_EQ(CountIn(TagType::Ground, Roast), 0);
    // The local pointer keeps the range readable after the scene has let go of it, so its list and
    // its key can still be checked.
    EXPECT_TRUE(range->CardList().empty());
    EXPECT_EQ(SceneLogic::GetCooking(range->KeyId()), nullptr) << "the pit is gone at the next tick";
    // No stone was added in this test, so both come from the pit's ProductList; 4 would mean the
    // products were given twice.
    EXPECT_EQ(StonesEverywhere(), 2) << "its products";
}

// Goes through the detail window's own delete button, so the window and the rule behind it are
// tested together.
TEST_F(ActionContentTest, ThrowingAwayAFullCratePutsWhatWasInItOnTheGround) {
    SceneLogic::AddCard(Crate, 1);
    CardBasePtr crate = InRow(Crate, TagType::Ground);
    // Kept as a number because the crate is gone by the time its store is looked up again.
    const int64_t key = crate->CurFuncId();
    SceneLogic::GetStore(key)->InputCard(TempData(Stone, 3));
    ctrl->OnRefreshAllCards();

    // The callback does nothing: it receives a chosen action, and this test deletes the card
    // instead.
    UIWindowsView::ShowCardDetailWindow(
        crate, std::function<void(const ActionInfo*)>([](const ActionInfo*) {}), TagType::Ground, key);
    driver->Advance(30);
    ASSERT_TRUE(driver->Find("CardDetailWindow/delBtn")->IsShown());
    driver->Tap("CardDetailWindow/delBtn");
    driver->Advance(5);
    EXPECT_FALSE(UIWindowsView::IsShowing("CardDetail"));
    EXPECT_EQ(InRow(Crate, TagType::Ground), nullptr);
    EXPECT_EQ(SceneLogic::GetStore(key), nullptr);
    EXPECT_EQ(CountIn(TagType::Ground, Stone), 3);
}

// Drops the battery on the stone twice: the first time the choice is put back, the second time the
// burying use is taken.
TEST_F(ActionContentTest, ADropWithTwoUsesOffersBothAndDoesTheOneChosen) {
    SceneLogic::AddCard(Battery, 1);
    SceneLogic::AddCard(Stone, 1);
    ctrl->OnRefreshAllCards();
    driver->Advance(2);
    ui::Object* list = driver->Find("GameUI/groundList");
    // Looks the chooser up at each call, so no pointer is held across the frames in between.
    auto chooser = [this] { return driver->Find("GameUI/useChooser"); };
    ASSERT_NE(chooser(), nullptr);

    // Put back: Escape closes the chooser and nothing happened.
    driver->Drag(ItemNamed(list, "Battery"), ItemNamed(list, "Stone"));
    driver->Advance(2);
    ASSERT_TRUE(chooser()->Visible());
    // A position of 0 means the label starts with the use's name; the next check finds the time
    // anywhere in its label.
    EXPECT_EQ(driver->Find("GameUI/useChooser/use0")->Text().find("Knock it on the stone"), 0u);
    EXPECT_NE(driver->Find("GameUI/useChooser/use1")->Text().find("30 min"), std::string::npos);
    // The pair has two rows, so the third slot has nothing to offer and stays hidden.
    EXPECT_FALSE(driver->Find("GameUI/useChooser/use2")->Visible());
    EXPECT_TRUE(ctrl->OnEscape());
    EXPECT_FALSE(chooser()->Visible());
    EXPECT_EQ(CountIn(TagType::Ground, Battery), 1);

    // Chosen: the second use, at its own time, through the rule hand mode uses.
    const int64_t before = ClockMinutes();
    // The items are looked up by name again, since the row may have been redrawn after the first
    // drop.
    driver->Drag(ItemNamed(list, "Battery"), ItemNamed(list, "Stone"));
    driver->Advance(2);
    ASSERT_TRUE(chooser()->Visible());
    driver->Tap(driver->Find("GameUI/useChooser/use1"));
    Settle();
    EXPECT_FALSE(chooser()->Visible());
    EXPECT_EQ(CountIn(TagType::Ground, Battery), 0) << "buried";
    EXPECT_EQ(CountIn(TagType::Ground, Stone), 1);
    EXPECT_EQ(ClockMinutes() - before, 30);
    // The signs are U+2212 minus signs, not hyphens. The stone is not named because it was kept.
    EXPECT_EQ(ctrl->ResultLineText(), "\u22121 Battery  \u221230 min");
}

}  // namespace
