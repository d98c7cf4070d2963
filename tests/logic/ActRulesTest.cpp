// The rules of actions and interactions asked directly, with no screen: what each kind refuses
// and why, what it costs, what it gives and takes, that a preview answers the same and changes
// nothing, and the one holder id every row is known by.

#include <algorithm>

#include "WorldFixture.h"
#include "data/act/ActionInfo.h"
#include "logic/act/ActKinds.h"
#include "logic/act/ActRules.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/RowHolder.h"

namespace {

using namespace world;

// Ids of the cards that SetUp adds to the fixture's own. They must not clash with an id the
// fixture already uses, such as 10 for Bottle or 27 for Pond. The enum is unscoped so that a name
// can be passed directly where an int32_t id is wanted.
enum Extra : int32_t { Wolf = 40, Hare = 41, Tree = 42, Hatchet = 43, Pot = 44 };

// Lists five kinds of light so that a row built with it is not refused for darkness. A test about
// darkness overwrites Brightness with a single kind that does not hold at the time.
std::vector<DailySignType> AnyLight() {
    return {DailySignType::Daily, DailySignType::Night, DailySignType::NightByFire, DailySignType::Hole,
            DailySignType::HoleByFire};
}

// Builds an action row in the shape the tables give it: ActItemInfo is kind, param, value, in that
// order. The time sits in NegativeList under key 999, so Row(ActType::Eat, 0, 5) costs 5 minutes.
// With minutes at -1 no such entry is written and the outcome reports -1, while 0 still writes an
// entry of zero.
ActionInfo Row(ActType kind, int32_t param = 0, int32_t minutes = -1, int32_t value = 0) {
    ActionInfo row;
    row.StrName = "Do";
    row.ActItemInfo = {static_cast<int32_t>(kind), param, value};
    row.Brightness = AnyLight();
    if (minutes != -1) row.NegativeList.push_back({999, minutes});
    return row;
}

// The counterpart of Row() for a card used on another: start is the card in hand, target the one
// it is used on. Unlike Row(), a time of 0 writes no entry under 999, so a test compares the
// outcome with the row's own GetSpendTime() instead of a fixed number.
InteractionInfo Use(ActType kind, int32_t start, int32_t target, int32_t param = 0, int32_t minutes = 0,
                    int32_t value = 0) {
    InteractionInfo row;
    row.StartId = start;
    row.TargetId = target;
    row.StrName = "Use";
    row.ActInfo = {static_cast<int32_t>(kind), param, value};
    row.Brightness = AnyLight();
    if (minutes > 0) row.NegativeList.push_back({999, minutes});
    return row;
}

// Matches by id and ignores how many cards the entry stands for. A test that cares about the
// number reads Num() itself.
bool Has(const TempList& list, int32_t id) {
    return std::any_of(list.begin(), list.end(), [id](const TempData& d) { return d.Id() == id; });
}

// Looks at the card id alone, so it tells that such a card was lost but not from which row or how
// many.
bool Lost(const ActOutcome& out, int32_t id) {
    return std::any_of(out.lost.begin(), out.lost.end(),
                       [id](const ActCardLost& l) { return l.cardId == id; });
}

// Reduces the steps to their kinds in the order they come, so that a whole sequence can be
// compared at once and an extra or misplaced step fails the test.
std::vector<ActStepKind> Kinds(const ActOutcome& out) {
    std::vector<ActStepKind> kinds;
    for (const ActStep& step : out.steps) kinds.push_back(step.kind);
    return kinds;
}

// Sets up a world with five more cards and wraps the making of requests. GoogleTest builds a new
// fixture for each test, but a test that loops over cases shares one, so such loops call Begin()
// themselves to keep one case from reaching the next.
class ActRulesTest : public WorldTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below add to its commons and cards. All of
        // that must be in place before Begin() starts the game.
        WorldTest::SetUp();
        using C = ComAttributeType;
        // The factors by which a load stretches a walk: 2 under BearingType::Yellow and 3 under
        // BearingType::Red, so a walk of 60 minutes takes 120 or 180 in the travel test.
        commons[CommonType::YearSpeed] = 2;
        commons[CommonType::RedSpeed] = 3;
        // Attack 100 makes the odds easy to work out: a knife of attack 5 gives 1.05 / 2 * 100 =
        // 52.5. The wolf may lie in the scene row alone, so tests must put it there.
        cards.push_back({.Id = Wolf,
                         .Name = "Wolf",
                         .Type = CardType::Monster,
                         .DefaultTagId = kScene,
                         .TagList = {kScene},
                         .AttributeList = {A(C::Attack, 100)},
                         .ProductList = {{Meat, 1}}});
        // A difficulty of 100 gives a hunt with the spear a chance of 50, the same as 0 against
        // 100 in Chance().
        cards.push_back({.Id = Hare,
                         .Name = "Hare",
                         .DefaultTagId = kScene,
                         .TagList = {kScene},
                         .AttributeList = {A(C::HuntingDifficult, 100)},
                         .ProductList = {{Meat, 2}}});
        // The five points of Duration are what the hatchet cuts into. One blow of 3 leaves 2, so
        // the tree stands and its two stones are not given.
        cards.push_back({.Id = Tree,
                         .Name = "Tree",
                         .Duration = 5,
                         .DefaultTagId = kScene,
                         .TagList = {kScene},
                         .ProductList = {{Stone, 2}}});
        // ToolPower is what a blow takes off the target, and Duration is the hatchet's own wear.
        // The two are kept different, 3 and 10, so that a mix-up would show.
        cards.push_back({.Id = Hatchet,
                         .Name = "Hatchet",
                         .Type = CardType::Tool,
                         .Duration = 10,
                         .TagList = {kGround, kHand},
                         .AttributeList = {A(C::ToolPower, 3)}});
        // Starts with 3 water of a possible 10. NoWaterChange names the card it turns into once
        // dry, which is why a pot poured out comes back as an EmptyBottle.
        cards.push_back({.Id = Pot,
                         .Name = "Pot",
                         .Type = CardType::LiquidCantainer,
                         .TagList = {kGround, kHand},
                         .AttributeList = {A(C::DefaultWater, 3), A(C::WaterCapacity, 10),
                                           A(C::NoWaterChange, EmptyBottle)}});
        Begin();
    }

    // A new game with the rest rows too, carrying nothing.
    void Begin() {
        Start();
        // Durations are in minutes and a rest is counted in quarter hours: row 2 gives 120 / 15 =
        // 8 and row 3 gives 180 / 15 = 12. Row 3 is also the one a collapse falls back on. Row 9
        // is left out on purpose, for the refusal that needs a missing row.
        LoadBytes(StaticData::RestMgr(),
                  TableBytes<RestRow>({{.ID = 2, .Duration = 120, .AttributeList = {{4, 5}}},
                                       {.ID = 3, .Duration = 180, .AttributeList = {{4, 10}}}}));
        PlayerLogic::ChangeBearing(0);
    }

    // A card laid into a row of the place, as the player would find it.
    CardBasePtr Put(int32_t id, TagType tag = TagType::Ground) {
        Scene().AddCard(TempData(id, 1), tag, -1);
        // Two rows are told apart here: Scene has its own list and any other tag reads the ground.
        // Do not use this helper for a container, a cooking range or the hand.
        const auto& list = tag == TagType::Scene ? Scene().SceneList() : Scene().GroundList();
        // The result is the default card of the stack with this id, which need not be the one just
        // laid. Two calls with the same id can therefore return the same card. The id must be one
        // the chosen row accepts, since the stack is used without a check.
        return SceneData::GetCard(list, id)->GetDefaultCardBase();
    }

    // Answers 0 when the row has no stack of this card, so a test can ask about a card that is
    // gone. As in Put(), any tag but Scene means the ground.
    int32_t Count(int32_t id, TagType tag = TagType::Ground) {
        const auto& list = tag == TagType::Scene ? Scene().SceneList() : Scene().GroundList();
        CardDataPtr stack = SceneData::GetCard(list, id);
        return stack ? stack->CurNum() : 0;
    }

    static float Value(AttributeType type) { return PlayerLogic::GetAttributeData(type)->CurValue(); }

    // Runs an action as the panel of a card would ask for it. A null card is allowed, as for a
    // rest, and gives a record id of 0. The stack is not filled in, so a test that pours out a
    // whole stack has to make its own request.
    static ActOutcome Act(const ActionInfo& row, const CardBasePtr& card, TagType tag = TagType::Ground) {
        ActRequest request;
        // The request keeps a pointer to the row, not a copy, so the row must live until the call
        // returns. Here the caller's argument does.
        request.action = &row;
        request.card = card;
        request.tag = tag;
        request.cardFuncId = card ? card->CurFuncId() : 0;
        request.holderId = request.cardFuncId;
        return ActRules::Act(request);
    }

    // Runs an interaction whose holder is the target's. The handId is left unset, which suits a
    // hand card from the ground. A tool taken from a container needs a request that names the
    // container.
    static ActOutcome Interact(const InteractionInfo& row, const CardBasePtr& hand, const CardBasePtr& target,
                               TagType handTag = TagType::Ground, TagType targetTag = TagType::Scene) {
        ActRequest request;
        request.interaction = &row;
        request.hand = hand;
        request.handTag = handTag;
        request.card = target;
        request.tag = targetTag;
        request.holderId = target ? target->CurFuncId() : 0;
        return ActRules::Interact(request);
    }
};

// ---------------------------------------------------------------------------------------------
// Actions

TEST_F(ActRulesTest, RefusalsSayWhyAndSpendNothing) {
    // The setUp function lays the card and bends the world so that just one rule stands in the
    // way. An empty tip stands for a refusal that says nothing to the player.
    struct Case {
        const char* what;
        std::function<CardBasePtr()> setUp;
        ActionInfo row;
        std::string tip;
        bool dropsQueue;
    };
    // The place of a new game is not lit as a Hole, so asking for that light alone is enough to be
    // refused. The 30 minutes are there to prove that no time passes.
    ActionInfo dark = Row(ActType::Work, 0, 30);
    dark.Brightness = {DailySignType::Hole};
    // Darkness and overweight leave the queue alone, while the other refusals here drop it. The
    // bottle holds 30 water, so 31 is the smallest amount that is too much. Scene 77 and rest row
    // 9 do not exist in the tables and are refused without a tip.
    const Case cases[] = {
        {"a dark place", [this] { return Put(Stone); }, dark, "Light_Dark_Tips", false},
        {"a drink when not thirsty", [this] { return Put(Bottle); }, Row(ActType::Drink, 0, 5),
         "Operate_Drink_Tips", true},
        {"a drink from a dry vessel",
         [this] {
             // Makes the player thirsty first. Otherwise the refusal would be the one about not
             // being thirsty, and the dry vessel would go untested.
             PlayerLogic::ReduceAttribute(AttributeType::Water, 50);
             return Put(EmptyBottle);
         },
         Row(ActType::Drink, 0, 5), "Operate_Drink_Empty_Tips", true},
        {"a meal when full", [this] { return Put(Berry); }, Row(ActType::Eat, 0, 5), "Operate_Eat_Tips",
         true},
        {"more water than the card holds", [this] { return Put(Bottle); }, Row(ActType::LootWater, 31, 5),
         "Operate_LootWater_Tips", true},
        {"a walk too heavily laden",
         [this] {
             PlayerLogic::ChangeBearing(10000);
             return Put(Stone);
         },
         Row(ActType::Goto, 2, 60), "Bearing_OverWeight", false},
        {"a walk to no scene", [this] { return Put(Stone); }, Row(ActType::Goto, 77, 60), "", true},
        {"a rest row the tables lack", [this] { return Put(Stone); }, Row(ActType::Rest, 9, 0), "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game for each case, because some leave the player thirsty or laden with 10000,
        // which would change why the next case is refused.
        Begin();
        const CardBasePtr card = c.setUp();
        // Taken after setUp, since setUp may lower the water itself. What is compared below is the
        // effect of the refused action alone.
        const float water = Value(AttributeType::Water);
        const int64_t clock = GameLogic::CurDateTime().time_since_epoch().count();
        const int32_t count = Count(card->ItemId());
        const ActOutcome out = Act(c.row, card);
        EXPECT_TRUE(out.refused);
        EXPECT_EQ(out.tipKey, c.tip);
        EXPECT_EQ(out.dropsQueue, c.dropsQueue);
        EXPECT_EQ(Value(AttributeType::Water), water);
        EXPECT_EQ(GameLogic::CurDateTime().time_since_epoch().count(), clock);
        EXPECT_EQ(Count(card->ItemId()), count) << "the card stays";
        EXPECT_TRUE(out.lost.empty());
        EXPECT_TRUE(out.gained.empty());
    }
}

TEST_F(ActRulesTest, APickIsTakenOnceAndAFinishedSearchIsRefused) {
    // The product of a pick has to be in the card row before the game starts, so the row is
    // changed first and Start() is called again.
    for (CardRow& row : cards)
        if (row.Id == Berry) row.SpecifyProductList = {{Stone, 1}};
    Start();
    const CardBasePtr berry = Put(Berry);
    const ActionInfo pick = Row(ActType::LootPick, 0, 5);
    EXPECT_TRUE(Act(pick, berry).Done());
    // The same card is picked a second time. It is still in place after the first pick, so the
    // refusal comes from the pick being spent and not from a missing card.
    EXPECT_EQ(Act(pick, berry).tipKey, "Operate_LootPick_Tips");

    // The bush searches in two goes of 50: the third is refused.
    const CardBasePtr bush = Put(Bush, TagType::Scene);
    const ActionInfo search = Row(ActType::Search, Bush, 30);
    // Zero stands for a card not yet searched. The first search answers with the key of its
    // record, and that key is handed on to the second and third.
    int64_t key = 0;
    for (int i = 0; i < 2; ++i) {
        // Built by hand so that the key passed in is the one the last outcome returned. Act()
        // would read it from the card and hide a mismatch between the two.
        ActRequest request;
        request.action = &search;
        request.card = bush;
        request.tag = TagType::Scene;
        request.cardFuncId = key;
        const ActOutcome out = ActRules::Act(request);
        ASSERT_TRUE(out.Done()) << i;
        key = out.cardFuncId;
        EXPECT_EQ(bush->CurFuncId(), key) << "the first search binds the card to its record";
    }
    // Two goes of 50 have used up the whole search, so the third must be refused by what the
    // record holds under this key.
    ActRequest again;
    again.action = &search;
    again.card = bush;
    again.cardFuncId = key;
    EXPECT_EQ(ActRules::Act(again).tipKey, "Operate_Search_Finish");
}

TEST_F(ActRulesTest, DoneActionsCostTheirTimeAndChangeTheirCards) {
    struct Case {
        const char* what;
        int32_t card;
        ActionInfo row;
        // The lists name each expected id once. The loop checks that every id is there and then
        // compares sizes, which together rule out anything extra.
        std::vector<int32_t> gained, lost;
        std::vector<ActCardChanged> changed;
        // The time the outcome must report. The fight row is built without a time entry, hence -1.
        int32_t minutes;
    };
    const Case cases[] = {
        {"eating a berry leaves its rot", Berry, Row(ActType::Eat, 0, 5), {Rot}, {Berry}, {}, 5},
        {"pouring out a bottle leaves it empty",
         Bottle,
         Row(ActType::Unload, 0, 2),
         {EmptyBottle},
         {Bottle},
         {},
         2},
        {"a burning torch is put out",
         Torch,
         Row(ActType::Quench, BurntStick, 1),
         {},
         {},
         {{Torch, BurntStick}},
         1},
        {"work costs only its time", Stone, Row(ActType::Work, 0, 15), {}, {}, {}, 15},
        {"a berry picked over gives its rot and stays",
         Berry,
         Row(ActType::LootSelf, 0, 5),
         {Rot},
         {},
         {},
         5},
        {"a berry used up gives its rot", Berry, Row(ActType::ConsumeSelf, 0, 5), {Rot}, {Berry}, {}, 5},
        {"a lone bottle poured out", Bottle, Row(ActType::UnloadAll, 0, 2), {EmptyBottle}, {Bottle}, {}, 2},
        {"a wolf met without a weapon", Wolf, Row(ActType::Fight, 30), {}, {Wolf}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin();
        // The hunger is there for the meal, which is refused when the player is full. The other
        // cases are not disturbed by it.
        PlayerLogic::ReduceAttribute(AttributeType::Food, 50);
        ActionInfo row = c.row;
        row.CardId = c.card;
        // The wolf is allowed in the scene row alone, and the other cards of these cases are laid
        // on the ground. The tag given to Act() has to name the same row the card was put in.
        const CardBasePtr card = Put(c.card, c.card == Wolf ? TagType::Scene : TagType::Ground);
        const ActOutcome out = Act(row, card, c.card == Wolf ? TagType::Scene : TagType::Ground);
        ASSERT_TRUE(out.Done());
        EXPECT_EQ(out.minutes, c.minutes);
        for (int32_t id : c.gained) EXPECT_TRUE(Has(out.gained, id)) << id;
        EXPECT_EQ(out.gained.size(), c.gained.size());
        for (int32_t id : c.lost) EXPECT_TRUE(Lost(out, id)) << id;
        EXPECT_EQ(out.lost.size(), c.lost.size());
        // Stops the test when the sizes differ, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(out.changed.size(), c.changed.size());
        for (size_t i = 0; i < c.changed.size(); ++i) {
            EXPECT_EQ(out.changed[i].from, c.changed[i].from);
            EXPECT_EQ(out.changed[i].to, c.changed[i].to);
        }
        // The time passes first and the rows and panels are drawn last.
        ASSERT_GE(out.steps.size(), 2u);
        // The fight has no time entry, so nothing is said about its first step.
        if (c.minutes != -1) {
            EXPECT_EQ(out.steps.front().kind, ActStepKind::SpendTime);
        }
        EXPECT_EQ(out.steps[out.steps.size() - 2].kind, ActStepKind::RefreshRows);
        EXPECT_EQ(out.steps.back().kind, ActStepKind::RefreshAttributes);
    }
}

TEST_F(ActRulesTest, AFightIsWonOrLostAsItsChanceSays) {
    // Without a weapon the fight is lost: the wolf goes back to the finds when that is shown.
    ActionInfo fight = Row(ActType::Fight, 30);
    fight.CardId = Wolf;
    const ActOutcome lost = Act(fight, Put(Wolf, TagType::Scene), TagType::Scene);
    // Minus one means that no chance could be worked out, which is different from a chance of 0.
    EXPECT_EQ(lost.chance, -1);
    // The step is searched for and not taken by position, as other steps stand around it.
    const auto defeat = std::find_if(lost.steps.begin(), lost.steps.end(),
                                     [](const ActStep& s) { return s.kind == ActStepKind::FightLost; });
    ASSERT_NE(defeat, lost.steps.end());
    EXPECT_EQ(defeat->cardId, Wolf);
    EXPECT_EQ(defeat->blood, 30);
    // Read after the fight and before its step is applied. The wound of 30, which is the param of
    // the row, is taken when the step is shown and not while the action is worked out.
    const float blood = Value(AttributeType::Blood);
    ActRules::ApplyStepEffect(*defeat);
    EXPECT_EQ(Value(AttributeType::Blood), blood - 30);

    // With a knife (attack 5 against 100) the chance is 52.5; the preview says the same and
    // the knife is not worn by it.
    const CardBasePtr knife = Put(Knife);
    const int32_t duration = knife->CurDuration();
    const ActOutcome preview = ActRules::PreviewAction(fight, Put(Wolf, TagType::Scene));
    // Worked out: (5 / 100 + 1) / (100 / 100 + 1) * 100 = 52.5. The preview also has to find the
    // knife by itself, since none is named in the call.
    EXPECT_FLOAT_EQ(preview.chance, ActRules::Chance(5, 100));
    EXPECT_EQ(knife->CurDuration(), duration);
    // The wolf is looked up again instead of being laid once more, so the fight is with a wolf
    // already in the row.
    const ActOutcome met =
        Act(fight, SceneData::GetCard(Scene().SceneList(), Wolf)->GetDefaultCardBase(), TagType::Scene);
    EXPECT_EQ(met.chance, preview.chance);
    EXPECT_LT(knife->CurDuration(), duration) << "the weapon is worn";
    // A draw of 0 or more shows that the odds were really tried.
    ASSERT_GE(met.roll, 0);
    // The draw is left to chance, so the test accepts both ends and checks that they agree with
    // it. At 52.5 a draw of 52 wins the meat and a draw of 53 does not.
    EXPECT_EQ(Has(met.gained, Meat), met.chance >= static_cast<float>(met.roll));
}

TEST_F(ActRulesTest, TravelTakesLongerUnderALoadAndARestRunsByQuarterHours) {
    const ActionInfo walk = Row(ActType::Goto, 2, 60);
    struct Case {
        float load;
        BearingType bearing;
        int32_t minutes;
    };
    // The base time is 60 minutes. A load of 12 doubles it and one of 22 triples it, by the two
    // factors set in SetUp.
    for (const Case& c : {Case{0, BearingType::Normal, 60}, Case{12, BearingType::Yellow, 120},
                          Case{22, BearingType::Red, 180}}) {
        Begin();
        PlayerLogic::ChangeBearing(c.load);
        // Makes sure the load falls in the band the case is meant for, so that a change of the
        // limits fails here and not at the minutes.
        ASSERT_EQ(PlayerLogic::CurBearingType(), c.bearing);
        EXPECT_EQ(ActRules::PreviewAction(walk).minutes, c.minutes);
        // A walk moves the player to scene 2, which is why each case begins a new game. The stone
        // merely stands for the card the walk is chosen from.
        const ActOutcome out = Act(walk, Put(Stone));
        ASSERT_TRUE(out.Done());
        EXPECT_EQ(out.steps.front().minutes, c.minutes);
        EXPECT_EQ(SceneLogic::CurSceneId(), 2);
    }
    // Rest row 2 is two hours: eight quarter hours, its gains after each.
    const ActOutcome rest = Act(Row(ActType::Rest, 2), nullptr, TagType::None);
    ASSERT_TRUE(rest.Done());
    ASSERT_EQ(rest.steps.front().kind, ActStepKind::Rest);
    EXPECT_EQ(rest.steps.front().count, 8);
}

TEST_F(ActRulesTest, AnExhaustingActionIsAFallAndARestInstead) {
    // With both energy and strength at zero the player cannot bear an hour of work, and the action
    // turns into a collapse.
    PlayerLogic::GetAttributeData(AttributeType::Energy)->ApplyData(0);
    PlayerLogic::GetAttributeData(AttributeType::Strength)->ApplyData(0);
    const CardBasePtr stone = Put(Stone);
    const ActOutcome out = Act(Row(ActType::Work, 0, 60), stone);
    // A collapse is a third result beside done and refused. Code that tests Done() alone would not
    // see that steps were still made.
    EXPECT_TRUE(out.collapse);
    EXPECT_FALSE(out.Done());
    // The rest is the sole step, so the hour of the work is not spent on top of it.
    ASSERT_EQ(Kinds(out), std::vector<ActStepKind>{ActStepKind::Rest});
    EXPECT_EQ(out.steps.front().count, 12) << "rest row 3, three hours";
    EXPECT_TRUE(out.steps.front().needRefresh);
}

TEST_F(ActRulesTest, APreviewAnswersAsTheActionWouldAndChangesNothing) {
    // Leaves room for the drink: the gain is 32, and with too little room the sum checked further
    // down would be cut short.
    PlayerLogic::ReduceAttribute(AttributeType::Water, 50);
    const CardBasePtr bottle = Put(Bottle);
    ActionInfo drink = Row(ActType::Drink, 0, 5);
    drink.PostiveList = {{static_cast<int32_t>(AttributeType::Water), 2}};
    const float water = Value(AttributeType::Water);
    // The preview has to run before the action, while the bottle still holds its full 30.
    const ActOutcome preview = ActRules::PreviewAction(drink, bottle);
    EXPECT_FALSE(preview.refused);
    EXPECT_EQ(preview.minutes, 5);
    // The sip (3 water of the bottle, 10 each) is counted with the row's own gain of 2.
    ASSERT_EQ(preview.gains.size(), 1u);
    EXPECT_EQ(preview.gains[0].Value, 32);
    EXPECT_TRUE(preview.steps.empty());
    EXPECT_EQ(Value(AttributeType::Water), water);
    EXPECT_EQ(bottle->GetAttributeValue(ComAttributeType::DefaultWater), 30);

    const ActOutcome done = Act(drink, bottle);
    ASSERT_TRUE(done.Done());
    // Sets the promise against the deed. One sip takes 3 from the bottle, 30 to 27, and gives the
    // player 3 * 10 + 2 = 32.
    EXPECT_EQ(done.gains[0].Value, preview.gains[0].Value);
    EXPECT_EQ(Value(AttributeType::Water), water + 32);
    EXPECT_EQ(bottle->GetAttributeValue(ComAttributeType::DefaultWater), 27);

    // A refusal is previewed too: when not thirsty the same line says so.
    PlayerLogic::AddAttribute(AttributeType::Water, 100);
    EXPECT_EQ(ActRules::PreviewAction(drink, bottle).tipKey, "Operate_Drink_Tips");
}

TEST_F(ActRulesTest, ACardTakenInHandAndAStackPouredOut) {
    const CardBasePtr knife = Put(Knife);
    const ActOutcome held = Act(Row(ActType::InHand), knife);
    ASSERT_TRUE(held.Done());
    // The very same card object goes into the hand, not a copy, and handTag records the row it
    // came from.
    EXPECT_EQ(held.hand, knife);
    EXPECT_EQ(held.handTag, TagType::Ground);
    EXPECT_TRUE(held.closePanels) << "the panels over the row close so that the targets show";

    // A stack of three bottles poured out lays three empty ones into the place.
    Scene().AddCard(TempData(Bottle, 3), TagType::Ground, -1);
    const CardDataPtr stack = SceneData::GetCard(Scene().GroundList(), Bottle);
    const ActionInfo pour = Row(ActType::UnloadAll, 0, 2);
    // Act() does not pass a stack, so the request is written out here. The stack tells UnloadAll
    // how many to pour, and without it the table test above pours a lone bottle.
    ActRequest request;
    request.action = &pour;
    request.card = stack->GetDefaultCardBase();
    request.tag = TagType::Ground;
    request.stack = stack;
    ASSERT_TRUE(ActRules::Act(request).Done());
    EXPECT_EQ(Count(Bottle), 0);
    EXPECT_EQ(Count(EmptyBottle), 3);
}

TEST_F(ActRulesTest, AnArrivingMonsterShowsItselfAndActsAtOnce) {
    // Without rows of its own the page shows and nothing else.
    EXPECT_EQ(Kinds(ActRules::TakeFound({TempData(Wolf, 1)}, ActRequest())),
              std::vector<ActStepKind>{ActStepKind::CardPage});

    // A wolf that fights at once, met empty-handed: its page, the time, the lost fight, then
    // what the fight cost the player.
    LoadBytes(StaticData::ActMgr(),
              ActTableBytes({{.CardId = Wolf,
                              .StrName = "Fight",
                              .ActItemInfo = {static_cast<int32_t>(ActType::Fight), 30, 0},
                              .Brightness = {0, 1, 2, 3, 4},
                              .NegativeList = {{999, 30}, {5, 10}}}},
                            {}));
    const ActOutcome out = ActRules::TakeFound({TempData(Wolf, 1)}, ActRequest());
    EXPECT_EQ(Kinds(out),
              (std::vector<ActStepKind>{ActStepKind::CardPage, ActStepKind::SpendTime, ActStepKind::FightLost,
                                        ActStepKind::Settle, ActStepKind::RefreshAttributes}));
    // The wolf is both gained and lost in one outcome: it was found, and the fight that followed
    // at once took it away again.
    EXPECT_TRUE(Has(out.gained, Wolf));
    EXPECT_TRUE(Lost(out, Wolf)) << "the fight took it off the row at once";
}

// A place explored through its own card: the record is the place's, and the same record is
// found again after the game is saved and continued (the card keeps its scene's id).
TEST_F(ActRulesTest, APlaceExploredThroughItsOwnCardKeepsItsRecordAcrossASave) {
    const ActionInfo feel = Row(ActType::SearchFindAdd, Bush, 10, 100);
    // Collects the keys of the records that belong to the Bush search. Entries without a record
    // are skipped. Comparing these lists before and after the save shows whether a second record
    // was made.
    const auto recordsOf = [] {
        std::vector<int64_t> keys;
        for (const auto& [key, record] : SceneLogic::SearchMap())
            if (record && record->SceneId() == Bush) keys.push_back(key);
        return keys;
    };
    const CardBasePtr camp = Scene().CurDardData();
    ASSERT_NE(camp, nullptr);
    ASSERT_TRUE(Act(feel, camp, TagType::None).Done());
    const std::vector<int64_t> first = recordsOf();
    ASSERT_EQ(first.size(), 1u);
    // A searched bush takes over the key of its record, but the card of a place must not. Its id
    // has to stay that of the scene, or the place could not be matched to its record after
    // loading.
    EXPECT_EQ(camp->CurFuncId(), 1) << "the place's card keeps its scene's id";

    // Saves and loads in one go. The card of the place is asked for again afterwards, because the
    // earlier pointer belongs to the state before the load.
    SceneLogic::ApplyRecord(SceneLogic::SaveRecord());
    ASSERT_TRUE(Act(feel, Scene().CurDardData(), TagType::None).Done());
    EXPECT_EQ(recordsOf(), first) << "the saved record is found again, not a new one made";
}

// ---------------------------------------------------------------------------------------------
// Interactions

TEST_F(ActRulesTest, InteractionsFillPourCutHuntAndUseUp) {
    struct Case {
        const char* what;
        InteractionInfo row;
        // Called after the interaction with both cards and the outcome. The cards are still held
        // by pointer, so their water and wear can be read even when they have left their row.
        std::function<void(const CardBasePtr& hand, const CardBasePtr& target, const ActOutcome& out)> check;
    };
    const Case cases[] = {
        {"an empty bottle filled at a pond becomes a bottle",
         Use(ActType::Load_liquid, EmptyBottle, Pond, Bottle, 5),
         [](const CardBasePtr&, const CardBasePtr& pond, const ActOutcome& out) {
             EXPECT_EQ(pond->GetAttributeValue(ComAttributeType::DefaultWater), 0);
             ASSERT_EQ(out.changed.size(), 1u);
             EXPECT_EQ(out.changed[0].from, EmptyBottle);
             EXPECT_EQ(out.changed[0].to, Bottle);
         }},
        {"a pot holding 3 poured into a bottle with room", Use(ActType::unload_liquid, Pot, Bottle),
         [](const CardBasePtr&, const CardBasePtr& bottle, const ActOutcome& out) {
             // The bottle starts with 30 and takes all 3 from the pot. Nothing is left behind, so
             // the pot changes into its dry form.
             EXPECT_EQ(bottle->GetAttributeValue(ComAttributeType::DefaultWater), 33);
             EXPECT_TRUE(Has(out.gained, EmptyBottle)) << "the dry pot is its emptied variant";
             EXPECT_TRUE(Lost(out, Pot));
         }},
        {"a hatchet of power 3 on a tree of 5 leaves it at 2",
         Use(ActType::Reduce_durability, Hatchet, Tree, 0, 30),
         [](const CardBasePtr&, const CardBasePtr& tree, const ActOutcome& out) {
             // 5 - 3 = 2, so the tree is still standing and nothing may be listed as lost.
             EXPECT_EQ(tree->CurDuration(), 2);
             EXPECT_TRUE(out.lost.empty());
         }},
        {"a spear against a hare of difficulty 100 has half a chance", Use(ActType::Hunt, Spear, Hare, 1, 30),
         [](const CardBasePtr&, const CardBasePtr&, const ActOutcome& out) {
             // 50 is what Chance() gives for 0 against 100. As the draw is random, the checks
             // below tie the meat and the missed step to the draw instead of expecting one result.
             EXPECT_EQ(out.chance, 50.0f);
             const bool caught = out.chance >= static_cast<float>(out.roll);
             EXPECT_EQ(Has(out.gained, Meat), caught);
             EXPECT_EQ(std::any_of(out.steps.begin(), out.steps.end(),
                                   [](const ActStep& s) { return s.kind == ActStepKind::HuntMissed; }),
                       !caught);
             EXPECT_TRUE(Lost(out, Hare)) << "P = 1: the prey goes either way";
         }},
        {"berries topped up with another's freshness", Use(ActType::Fill, Berry, Berry),
         [](const CardBasePtr&, const CardBasePtr&, const ActOutcome& out) {
             EXPECT_TRUE(Lost(out, Berry));
         }},
        {"a stone changed into an ash heap", Use(ActType::Change, Knife, Stone, Ash, 0, 1),
         [](const CardBasePtr&, const CardBasePtr&, const ActOutcome& out) {
             EXPECT_TRUE(Lost(out, Knife)) << "V = 1 takes the tool";
             EXPECT_TRUE(Lost(out, Stone));
             EXPECT_TRUE(Has(out.gained, Ash));
         }},
        {"a burner lit becomes the card it names", Use(ActType::Ignite, Knife, Torch, BurntStick),
         [](const CardBasePtr& knife, const CardBasePtr&, const ActOutcome& out) {
             EXPECT_TRUE(Lost(out, Torch));
             EXPECT_TRUE(Has(out.gained, BurntStick));
             EXPECT_LT(knife->CurDuration(), 10) << "a tool is worn";
         }},
        {"a bottle emptied over a stone leaves an ash heap",
         Use(ActType::UnloadChange, Bottle, Stone, 0, 0, Ash),
         [](const CardBasePtr&, const CardBasePtr&, const ActOutcome& out) {
             EXPECT_TRUE(Has(out.gained, EmptyBottle));
             EXPECT_TRUE(Has(out.gained, Ash));
             EXPECT_TRUE(Lost(out, Bottle));
             EXPECT_TRUE(Lost(out, Stone));
         }},
        {"a double loot doubles every product", Use(ActType::DoubleLoot, Knife, Berry),
         [](const CardBasePtr&, const CardBasePtr&, const ActOutcome& out) {
             // The berry's usual product is one Rot. Doubling raises the number within that entry
             // to 2 and does not add a second entry.
             ASSERT_EQ(out.gained.size(), 1u);
             EXPECT_EQ(out.gained[0].Id(), Rot);
             EXPECT_EQ(out.gained[0].Num(), 2);
         }},
        {"a card used up", Use(ActType::ConsumeSelf2, Stone, Bush),
         [](const CardBasePtr&, const CardBasePtr&, const ActOutcome& out) {
             EXPECT_TRUE(Lost(out, Stone));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin();
        const CardBasePtr hand = Put(c.row.StartId);
        // These four targets belong to the scene row, and the others used here lie on the ground.
        // A new case with another scene card must be added to this list.
        const TagType targetTag = c.row.TargetId == Pond || c.row.TargetId == Hare ||
                                          c.row.TargetId == Tree || c.row.TargetId == Bush
                                      ? TagType::Scene
                                      : TagType::Ground;
        CardBasePtr target = Put(c.row.TargetId, targetTag);
        // Happens when a card is used on its own kind, as with the two berries. Put() then gives
        // the stack's default card both times, so one more is added and the last card of the stack
        // becomes the target.
        if (target == hand) {
            Scene().AddCard(TempData(c.row.TargetId, 1), targetTag, -1);
            target = SceneData::GetCard(Scene().GroundList(), c.row.TargetId)->CurCardList().back();
        }
        const ActOutcome out = Interact(c.row, hand, target, TagType::Ground, targetTag);
        ASSERT_TRUE(out.Done());
        // Compared with the row's own answer, since some cases have a time entry and others have
        // none.
        EXPECT_EQ(out.minutes, c.row.GetSpendTime());
        c.check(hand, target, out);
    }
}

TEST_F(ActRulesTest, InteractionRefusalsEndHandModeWithTheirTip) {
    // Water from a dry pond: the tip, no time (the queue is dropped), no attribute change.
    const CardBasePtr bottle = Put(Bottle);
    const CardBasePtr pond = Put(Pond, TagType::Scene);
    // Takes out the 20 water of the pond, which leaves it dry before anyone draws from it.
    pond->ReduceAttribute(ComAttributeType::DefaultWater, 20);
    InteractionInfo take = Use(ActType::LootWater2, Bottle, Pond, 5, 10);
    // A gain on the row that must not arrive. Without it, the unchanged water below would prove
    // nothing.
    take.PostiveList = {{static_cast<int32_t>(AttributeType::Water), 5}};
    const float water = Value(AttributeType::Water);
    const ActOutcome dry = Interact(take, bottle, pond);
    EXPECT_EQ(dry.tipKey, "Operate_LootWater_Tips");
    EXPECT_TRUE(dry.dropsQueue);
    EXPECT_EQ(Value(AttributeType::Water), water);
    EXPECT_EQ(ActRules::PreviewInteraction(take, bottle, pond).tipKey, "Operate_LootWater_Tips");

    // In the dark: refused before anything is queued.
    InteractionInfo dark = Use(ActType::ConsumeSelf2, Bottle, Pond);
    // The light is checked before the work begins, so in contrast to the dry pond there is no
    // queue to drop.
    dark.Brightness = {DailySignType::Hole};
    const ActOutcome unlit = Interact(dark, bottle, pond);
    EXPECT_EQ(unlit.tipKey, "Light_Dark_Tips");
    EXPECT_FALSE(unlit.dropsQueue);
    EXPECT_EQ(Count(Bottle), 1);

    // A row that names a card the tables lack: refused without a word, logged.
    LogCapture log;
    const ActOutcome broken = Interact(Use(ActType::Change, Bottle, Pond, 777), bottle, pond);
    EXPECT_TRUE(broken.refused);
    EXPECT_TRUE(broken.tipKey.empty());
    EXPECT_TRUE(
        log.Contains("OnInteractiveClickEvent the card made names no card, 777 (start 10, target 27)"));
}

// Faults once met in play: a tool used up from a container stayed in it, and a fire pit broken
// up while cooking kept (and then cooked) what lay on it.
TEST_F(ActRulesTest, ToolsAndRangesUsedUpKeepEveryCardOnce) {
    SceneLogic::AddCard(Crate, 1);
    // The crate card's CurFuncId leads to its store, and the store's KeyId is what a request has
    // to name as the place of the tool.
    const StoreDataPtr crate = Scene().GetStore(SceneData::GetCard(Scene().GroundList(), Crate)->CurFuncId());
    ASSERT_NE(crate, nullptr);
    crate->InputCard(TempData(Knife, 1));
    const CardBasePtr knife = crate->GetCard(Knife)->GetDefaultCardBase();
    const CardBasePtr stone = Put(Stone);
    const int32_t stones = Count(Stone);
    ActRequest use;
    // Kept in a variable because the request stores its address. The value 1 means that the tool
    // is used up by the change.
    const InteractionInfo change = Use(ActType::Change, Knife, Stone, Ash, 0, 1);
    use.interaction = &change;
    use.hand = knife;
    use.handTag = TagType::Container;
    // Together with handTag this says which container the knife lies in, so that the loss is taken
    // from there and not from the ground.
    use.handId = crate->KeyId();
    use.card = stone;
    use.tag = TagType::Ground;
    ASSERT_TRUE(ActRules::Interact(use).Done());
    EXPECT_EQ(crate->GetCard(Knife), nullptr) << "the knife went from the crate";
    EXPECT_EQ(Count(Stone), stones - 1);
    // The ash lands in the scene row although the stone lay on the ground. A made card goes to the
    // row it belongs in, not to the place of the one it replaces.
    EXPECT_EQ(Count(Ash, TagType::Scene), 1);

    SceneLogic::AddCard(Campfire, 1);
    const CardBasePtr pit = SceneData::GetCard(Scene().SceneList(), Campfire)->GetDefaultCardBase();
    const CookingRangePtr range = Scene().GetCooking(pit->CurFuncId());
    ASSERT_NE(range, nullptr);
    // The meat is laid on this very fire by the key of the range, so it has to be handed back when
    // the campfire goes.
    SceneLogic::AddCard(NewCard(Meat), TagType::Cooking, range->KeyId());
    ASSERT_EQ(range->CardList().size(), 1u);
    const ActOutcome broken = Interact(Use(ActType::Loot, Axe, Campfire), Put(Axe), pit);
    ASSERT_TRUE(broken.Done());
    // The range is still held by this pointer after the campfire is gone. An empty list shows that
    // the meat was moved out and not copied, and the count below shows that it came back a single
    // time.
    EXPECT_TRUE(range->CardList().empty()) << "nothing left on the fire to cook";
    EXPECT_EQ(Count(Meat), 1) << "the meat is back, once";
    EXPECT_TRUE(Lost(broken, Campfire));
}

TEST_F(ActRulesTest, TheHuntChanceOfACaptionIsTheRulesOwn) {
    const InteractionInfo hunt = Use(ActType::Hunt, Spear, Hare, 0, 30);
    // Without cards the table rows answer; with them the cards do (the same values here).
    EXPECT_EQ(ActRules::PreviewInteraction(hunt).chance, 50.0f);
    EXPECT_EQ(ActRules::PreviewInteraction(hunt, Put(Spear), Put(Hare, TagType::Scene)).chance, 50.0f);
    EXPECT_EQ(ActRules::PreviewInteraction(hunt).minutes, 30);
    EXPECT_EQ(Count(Hare, TagType::Scene), 1) << "a preview takes nothing";
    // A kind that has no odds answers -1, so a caption can tell it from a real chance of 0.
    EXPECT_EQ(ActRules::PreviewInteraction(Use(ActType::Loot, Knife, Bush)).chance, -1);
}

// ---------------------------------------------------------------------------------------------
// Shared pieces

TEST_F(ActRulesTest, TheOddsAreWorkedOutInSinglePrecision) {
    struct Case {
        float attack, against;
        int32_t roll;
        bool wins;
    };
    // 50 against 100 is exactly 75: draws 0 to 75 win. 0 against 100 is exactly 50. The last
    // rows sit where single and double precision part: 0.2f + 1 over 0.6f + 1 is 75.0000076 in
    // single precision, 74.99999999999999 in double.
    const Case cases[] = {
        {50, 100, 75, true}, {50, 100, 76, false}, {0, 100, 50, true},  {0, 100, 51, false},
        {0, 0, 99, true},    {20, 60, 75, true},   {20, 60, 76, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.attack) + " against " + std::to_string(c.against) + ", draw " +
                     std::to_string(c.roll));
        EXPECT_EQ(ActRules::Chance(c.attack, c.against) >= static_cast<float>(c.roll), c.wins);
    }
    EXPECT_EQ(ActRules::Chance(50, 100), 75.0f);
    // The same sum as the 20 against 60 row, done in double. If it ever reached 75, that row would
    // no longer tell the two precisions apart.
    const double inDouble = (20 / 100.0 + 1) / (60 / 100.0 + 1) * 100;
    EXPECT_LT(inDouble, 75.0) << "the case above must be one where double precision would lose";
}

TEST_F(ActRulesTest, EveryRowIsKnownByOneHolderId) {
    SceneLogic::AddCard(Campfire, 1);
    // The fire card and its cooking range share this key, so the range can be found from the card.
    const int64_t rangeKey = SceneData::GetCard(Scene().SceneList(), Campfire)->CurFuncId();
    const CookingRangePtr range = Scene().GetCooking(rangeKey);
    ASSERT_NE(range, nullptr);
    SceneLogic::AddCard(Crate, 1);
    const StoreDataPtr crate = Scene().GetStore(SceneData::GetCard(Scene().GroundList(), Crate)->CurFuncId());
    ASSERT_NE(crate, nullptr);
    struct Case {
        TagType row;
        int32_t slot;
        int64_t expected;
    };
    // The id 55 is handed in as the source's own holder. A range or a container answers with its
    // own key instead, and a hand with its slot when there is one. The scene row ignores the slot
    // of 2 and keeps 55.
    const Case cases[] = {
        {TagType::Cooking, -1, rangeKey},
        {TagType::Container, -1, crate->KeyId()},
        {TagType::Hand, 4, 4},
        {TagType::Hand, -1, 55},
        {TagType::Scene, 2, 55},
        {TagType::Ground, -1, 55},
    };
    for (const Case& c : cases) EXPECT_EQ(RowHolderId(c.row, 55, range, crate, c.slot), c.expected);
    // A burning range's fire card carries the same key as the range: the drop onto it and an
    // interaction with it name the range the source names.
    EXPECT_EQ(RowHolderId(TagType::Cooking, 55, nullptr, nullptr), 55);
}

TEST_F(ActRulesTest, EveryKindHasANameARuleAndAFamily) {
    // Walks through all numbers below Max, gaps included, so that a kind added to the enum but
    // left out of the table is caught here.
    for (int32_t id = 0; id < static_cast<int32_t>(ActType::Max); ++id) {
        const ActKind* kind = ActKinds::Find(id);
        const std::string name = EnumNameOrNumber(static_cast<ActType>(id));
        // An enum value without a name comes back as its number in text, which marks a gap. Zero
        // is left out because it is no kind of action, whatever it is called.
        const bool named = name != std::to_string(id) && id != 0;
        SCOPED_TRACE(name);
        // Compares both ways: a named kind must have an entry, and a gap must have none.
        ASSERT_EQ(kind != nullptr, named) << "every kind of ActType is in the table, and nothing else";
        if (!kind) continue;
        EXPECT_EQ(kind->name, name);
        EXPECT_NE(kind->rule, nullptr);
        // The number 1000 divides the two families, so the id of a new kind also settles which
        // family it has to be entered under.
        EXPECT_EQ(kind->family, id < 1000 ? ActFamily::Action : ActFamily::Interaction);
        // The same pointer is expected, so a search within the family must reach the same table
        // entry as one by id alone.
        EXPECT_EQ(ActKinds::Find(id, kind->family), kind);
    }
    // The ends of the two families are written out. Adding an interaction after 1015 means
    // changing the number below as well.
    EXPECT_EQ(ActKinds::FirstOf(ActFamily::Action), 1);
    EXPECT_EQ(ActKinds::LastOf(ActFamily::Interaction), 1015);
}

}  // namespace
