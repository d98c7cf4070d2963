#include "CarefulPolicy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "SimGame.h"
#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/blueprint/BluePrintInfo.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"
#include "data/card/CookingDataMgr.h"
#include "data/guide/GuideInfo.h"
#include "data/rest/RestDataMgr.h"
#include "data/search/SearchDataMgr.h"
#include "data/search/SearchInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/blueprint/BluePrintData.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/game/GameLogic.h"
#include "logic/guide/GuideLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/player/WarmthRule.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/scene/TableAccess.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreLogic.h"
#include "view/UIWindowsView.h"
#include "view/window/CardDetail/UI_CardDetail_Window.h"
#include "view/window/Rest/UI_Rest_Window.h"

namespace {

// Where line `line` of a card's actions in the table stands on the open card page, or -1 when the
// page leaves it out; the table line itself when no page is open.
int ShownLine(int32_t card, int line) {
    const auto* acts = StaticData::ActMgr().GetActList(card);
    const auto* page = UIWindowsView::Find<UI_CardDetail_Window>();
    if (!acts || line < 0 || static_cast<size_t>(line) >= acts->size() || !page || !page->IsShowing())
        return line;
    const auto& list = page->ActList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == (*acts)[static_cast<size_t>(line)]) return static_cast<int>(i);
    return -1;
}

using Plan = CarefulPolicy::Plan;

// A plan that has not got anywhere in this many steps is given up.
constexpr int kPlanSteps = 8;
// The journal entry followed is kept to for this long before the quickest is chosen again.
constexpr int64_t kKeepEntryMinutes = 8 * 60;

float Ratio(AttributeType type) {
    auto a = PlayerLogic::GetAttributeData(type);
    if (!a || a->MaxValue() <= 0) return 1.0f;
    return a->CurValue() / static_cast<float>(a->MaxValue());
}

float Value(AttributeType type) {
    auto a = PlayerLogic::GetAttributeData(type);
    return a ? a->CurValue() : 0.0f;
}

int32_t Amount(const std::vector<ItemInfo>& list, AttributeType type) {
    for (const auto& item : list)
        if (item.Id == static_cast<int32_t>(type)) return item.Value;
    return 0;
}

bool LightAllows(const std::vector<DailySignType>& brightness) {
    return std::find(brightness.begin(), brightness.end(), GameLogic::CurLightType()) != brightness.end();
}

// The body can pay the costs without collapsing and without bleeding itself to death. What is
// only done for its own sake must also leave some health to spare.
bool Affords(const std::vector<ItemInfo>& costs, int32_t minutes, float healthLeft = 25.0f) {
    if (PlayerLogic::CheckBeatEvent(costs, minutes)) return false;
    const int32_t bleed = Amount(costs, AttributeType::Blood);
    if (bleed > 0 && Value(AttributeType::Blood) - static_cast<float>(bleed) < healthLeft) return false;
    return Value(AttributeType::Strength) - static_cast<float>(Amount(costs, AttributeType::Strength)) >=
           5.0f;
}

// Whether a search may bring a monster: the player who knows the land knows what lives there.
bool MayBringAMonster(const ActionInfo* a) {
    const ActType kind = EnumFromInt<ActType>(a->ActItemInfo.ID);
    if (kind != ActType::Search && kind != ActType::SearchFind && kind != ActType::SearchFindAdd)
        return false;
    const SearchInfo* info = StaticData::SearchMgr().GetSearchInfo(a->ActItemInfo.Param);
    if (!info) return false;
    for (const auto& item : info->SearchItemList) {
        const CardInfo* card = StaticData::CardMgr().GetCardInfo(item.ItemId);
        if (card && card->Type == CardType::Monster) return true;
    }
    return false;
}

// Whether a place the player has seen holds a card with an action of this kind.
bool PlaceOffers(int32_t sceneId, ActType kind) {
    SceneDataPtr scene = SceneLogic::GetScene(sceneId);
    if (!scene) return false;
    for (const StackRow* row : {&scene->SceneList(), &scene->GroundList()})
        for (const auto& stack : *row)
            if (const auto* acts = stack ? StaticData::ActMgr().GetActList(stack->ItemId()) : nullptr)
                for (const ActionInfo* a : *acts)
                    if (EnumFromInt<ActType>(a->ActItemInfo.ID) == kind) return true;
    return false;
}

// The next place on the shortest known way from here to the nearest place that offers an
// action of this kind (0 when no known place does): the player remembers the road signs of the
// places it has seen.
int32_t NextPlaceTowards(const std::function<bool(int32_t)>& wanted) {
    const int32_t here = SceneLogic::CurSceneId();
    std::map<int32_t, int32_t> firstHop{{here, 0}};
    std::vector<int32_t> queue{here};
    for (size_t i = 0; i < queue.size(); ++i) {
        const int32_t at = queue[i];
        if (at != here && wanted(at)) return firstHop[at];
        SceneDataPtr scene = SceneLogic::GetScene(at);
        if (!scene) continue;
        for (const StackRow* row : {&scene->SceneList(), &scene->GroundList()})
            for (const auto& stack : *row)
                if (const auto* acts = stack ? StaticData::ActMgr().GetActList(stack->ItemId()) : nullptr)
                    for (const ActionInfo* a : *acts) {
                        if (EnumFromInt<ActType>(a->ActItemInfo.ID) != ActType::Goto) continue;
                        const int32_t to = a->ActItemInfo.Param;
                        if (firstHop.count(to)) continue;
                        firstHop[to] = at == here ? to : firstHop[at];
                        queue.push_back(to);
                    }
    }
    return 0;
}

// Minutes the range (as it stands, lit or not) takes to cook the card, or -1 when it cannot.
int RecipeMinutes(const CookingRangePtr& range, int32_t card) {
    const CookingInfo* recipe =
        range ? StaticData::CookingMgr().GetCookingInfo(range->CardId(), card) : nullptr;
    return recipe ? recipe->SpendTime : -1;
}

// How much the player wants what a blueprint makes: a bed first, then a fire place, a way to
// light it, something to hunt with, then any tool, something to carry in, the rest.
int MakeValue(const BluePrintInfo& bp) {
    const CardInfo* card = StaticData::CardMgr().GetCardInfo(bp.CardId);
    if (!card) return 0;
    bool rest = false, ignite = false, hunt = false;
    if (const auto* acts = StaticData::ActMgr().GetActList(bp.CardId))
        for (const ActionInfo* a : *acts) rest |= EnumFromInt<ActType>(a->ActItemInfo.ID) == ActType::Rest;
    if (const auto* uses = StaticData::ActMgr().GetInteractionList(bp.CardId))
        for (const InteractionInfo* i : *uses) {
            const ActType kind = EnumFromInt<ActType>(i->ActInfo.ID);
            ignite |= kind == ActType::Ignite;
            hunt |= kind == ActType::Hunt;
        }
    if (rest) return 100;
    if (card->Type == CardType::CookingRange) return 80;
    if (ignite) return 70;
    if (hunt) return 60;
    if (card->Type == CardType::Tool) return 40;
    if (card->Type == CardType::Cantainer) return 30;
    return 10;
}

// Whether a search may bring food: something to eat, or game to hunt.
bool MayBringFood(const ActionInfo* a) {
    const SearchInfo* info = StaticData::SearchMgr().GetSearchInfo(a->ActItemInfo.Param);
    if (!info) return false;
    for (const auto& item : info->SearchItemList) {
        if (const auto* acts = StaticData::ActMgr().GetActList(item.ItemId))
            for (const ActionInfo* act : *acts)
                if (EnumFromInt<ActType>(act->ActItemInfo.ID) == ActType::Eat) return true;
        const CardInfo* card = StaticData::CardMgr().GetCardInfo(item.ItemId);
        if (card && card->Type == CardType::Normal && card->AttributeList.size() &&
            std::any_of(card->AttributeList.begin(), card->AttributeList.end(), [](const ItemInfo& attr) {
                return attr.Id == static_cast<int32_t>(ComAttributeType::HuntingDifficult);
            }))
            return true;
    }
    return false;
}

// Whether exploring deeper with this search may still bring a road sign: the search row holds
// one, its place is not fully explored, and no card of that sign lies there yet.
bool MayBringARoad(const ActionInfo* a) {
    const SearchInfo* info = StaticData::SearchMgr().GetSearchInfo(a->ActItemInfo.Param);
    SceneDataPtr scene = SceneLogic::GetScene(a->ActItemInfo.Param);
    if (!info || !scene || scene->CurExplore() >= 100) return false;
    for (const auto& item : info->SearchItemList) {
        const CardInfo* card = StaticData::CardMgr().GetCardInfo(item.ItemId);
        if (card && card->Type == CardType::RoadSign && !SceneData::GetCard(scene->SceneList(), item.ItemId))
            return true;
    }
    return false;
}

// Whether a card is food: something to eat, or game to hunt.
bool IsFood(int32_t cardId) {
    if (const auto* acts = StaticData::ActMgr().GetActList(cardId))
        for (const ActionInfo* act : *acts)
            if (EnumFromInt<ActType>(act->ActItemInfo.ID) == ActType::Eat) return true;
    const CardInfo* card = StaticData::CardMgr().GetCardInfo(cardId);
    return card && card->Type == CardType::Normal &&
           std::any_of(card->AttributeList.begin(), card->AttributeList.end(), [](const ItemInfo& attr) {
               return attr.Id == static_cast<int32_t>(ComAttributeType::HuntingDifficult);
           });
}

// Whether searching a place the player has seen can still bring food today: a food item its
// exploring has reached and whose limits are not used up. A place not seen yet may.
bool FoodLeftIn(int32_t sceneId) {
    SceneDataPtr scene = SceneLogic::GetScene(sceneId);
    if (!scene) return StaticData::SceneMgr().GetSceneInfo(sceneId) != nullptr;
    // A place whose searching ends once it is explored has nothing more to give then.
    if (scene->CurSearchInfo() && !scene->CurSearchInfo()->IsLimit && scene->CurExplore() >= 100)
        return false;
    for (const auto& item : scene->SearchItems()) {
        if (!IsFood(item.CurItemId()) || item.CurWeight() <= 0) continue;
        if (item.CurSearchItemInfo() && item.CurSearchItemInfo()->Search > scene->CurExplore()) continue;
        if (std::all_of(item.Limits().begin(), item.Limits().end(),
                        [](const SearchLimitInfo& limit) { return limit.CheckSearchEvent(); }))
            return true;
    }
    return false;
}

// Armed well enough to meet what a search may bring, and healthy enough to lose a fight.
bool SafeToSearch() {
    if (Ratio(AttributeType::Blood) < 0.6f) return false;
    const MaterialCardData weapon = SceneLogic::FilterCard();
    return weapon.CurCardData() != nullptr || Ratio(AttributeType::Blood) >= 0.9f;
}

int32_t HeadCardId() {
    const SceneDataPtr& scene = SceneLogic::CurSceneData();
    return scene && scene->CurDardData() ? scene->CurDardData()->ItemId() : 0;
}

// The card a choice shows: a row's stack, or the head card.
int32_t CardOf(const Choice& c) {
    if (c.area == Area::HeadCard) return HeadCardId();
    return c.stack && c.ownerIndex < 0 ? c.stack->ItemId() : 0;
}

ActType KindOf(const ActionInfo* a) {
    return EnumFromInt<ActType>(a->ActItemInfo.ID);
}

ActType KindOf(const InteractionInfo* i) {
    return EnumFromInt<ActType>(i->ActInfo.ID);
}

const Choice* FindTap(const Screen& screen, const std::string& path) {
    return screen.Find(path);
}

// The close button of the top window, or its first tap.
std::optional<Decision> Close(const Screen& screen, const char* why) {
    for (const auto& c : screen.taps)
        if (c.root == screen.top && c.name == "closeBtn") return Decision{c.step, &c, why};
    for (const auto& c : screen.taps)
        if (c.root == screen.top) return Decision{c.step, &c, why};
    return std::nullopt;
}

// A tap on what the screen offers at that path, else on the thing of that name in the same
// view or window (layouts nest buttons in groups). A line of a card's action list out of view is
// still there: the script driver scrolls the list to it. Anything else the screen does not offer
// is not tapped.
std::optional<Decision> TapPath(const Screen& screen, const std::string& path, const char* why) {
    if (const Choice* c = FindTap(screen, path)) return Decision{c->step, c, why};
    const std::string root = path.substr(0, path.find('/'));
    const std::string name = path.substr(path.rfind('/') + 1);
    for (const auto& c : screen.taps)
        if (c.root == root && c.name == name) return Decision{c.step, &c, why};
    if (path.rfind("CardDetailWindow/operateList/", 0) == 0)
        return Decision{SimStep::Tap(path), nullptr, why};
    return std::nullopt;
}

// A line of a list in the top window that shows exactly this text.
const Choice* LineShowing(const Screen& screen, const std::string& listName, const std::string& text) {
    for (const auto& c : screen.taps) {
        if (c.root != screen.top || c.index < 0) continue;
        if (c.list.size() < listName.size() ||
            c.list.compare(c.list.size() - listName.size(), listName.size(), listName))
            continue;
        if (c.text == text) return &c;
    }
    return nullptr;
}

// The line with that index of a list of the top window.
const Choice* LineAt(const Screen& screen, const std::string& listName, int index) {
    for (const auto& c : screen.taps) {
        if (c.root != screen.top || c.index != index) continue;
        if (c.list.size() >= listName.size() &&
            !c.list.compare(c.list.size() - listName.size(), listName.size(), listName))
            return &c;
    }
    return nullptr;
}

bool HasWaterInHand() {
    for (const auto& stack : StoreLogic::CurBagCardArray())
        if (stack && stack->GetDefaultCardBase() &&
            stack->GetDefaultCardBase()->GetAttributeValue(ComAttributeType::DefaultWater) > 0.0f)
            return true;
    return false;
}

// The cards on the screen, those scrolled out of view last: the rows can be pushed along.
struct CardsOf {
    const Screen& screen;
    struct It {
        const Screen* s;
        size_t i;
        const Choice& operator*() const {
            return i < s->taps.size() ? s->taps[i] : s->hidden[i - s->taps.size()];
        }
        It& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const It& o) const { return i != o.i; }
    };
    It begin() const { return {&screen, 0}; }
    It end() const { return {&screen, screen.taps.size() + screen.hidden.size()}; }
};
CardsOf Cards(const Screen& screen) {
    return {screen};
}

// Whether the card lies on the screen (in a row, maybe scrolled out of view) or is the place's own.
bool OnScreen(const Screen& screen, int32_t id) {
    for (const auto* list : {&screen.taps, &screen.hidden})
        for (const auto& c : *list)
            if (CardOf(c) == id && c.area != Area::Other) return true;
    return false;
}

int EmptyHandSlot() {
    const auto& bag = StoreLogic::CurBagCardArray();
    for (size_t i = 0; i < bag.size(); ++i)
        if (!bag[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// What the screen offers

std::vector<CarefulPolicy::Offer> CarefulPolicy::Offers(const Screen& screen) const {
    std::vector<Offer> offers;
    for (const Choice& c : Cards(screen)) {
        const int32_t id = CardOf(c);
        if (id == 0) continue;
        const ActDataMgr::ActList* acts = StaticData::ActMgr().GetActList(id);
        if (!acts) continue;
        // A tap on a container, a fire place, a supply crate or the journal opens its panel or
        // window, not the card's actions.
        if (const CardInfo* info = StaticData::CardMgr().GetCardInfo(id); info && c.area != Area::HeadCard)
            if (info->Type == CardType::Cantainer || info->Type == CardType::CookingRange ||
                info->Type == CardType::Airdrop || info->Type == CardType::Guide)
                continue;
        for (size_t i = 0; i < acts->size(); ++i) {
            const ActionInfo* a = (*acts)[i];
            const int32_t minutes = a->GetValueByAttribute(AttributeType::SpendTime);
            if (!LightAllows(a->Brightness) || !Affords(a->NegativeList, std::max(minutes, 0), 1.0f))
                continue;
            if (m_Context && Refused({id, static_cast<int>(i), 0}, *m_Context)) continue;
            offers.push_back({&c, id, a, static_cast<int>(i)});
        }
    }
    return offers;
}

std::vector<CarefulPolicy::Use> CarefulPolicy::Uses(const Screen& screen) const {
    std::vector<Use> uses;
    for (const Choice& tool : Cards(screen)) {
        const int32_t toolId = CardOf(tool);
        if (toolId == 0 || tool.area == Area::HeadCard) continue;
        const ActDataMgr::InteractionList* list = StaticData::ActMgr().GetInteractionList(toolId);
        if (!list) continue;
        for (const InteractionInfo* info : *list) {
            if (!LightAllows(info->Brightness) || !Affords(info->NegativeList, info->GetSpendTime()))
                continue;
            for (const Choice& target : Cards(screen)) {
                if (CardOf(target) != info->TargetId) continue;
                // A card is used on another of its kind, never on itself alone.
                if (&target == &tool && tool.stack && tool.stack->CurNum() < 2) continue;
                uses.push_back({&tool, &target, toolId, info->TargetId, info});
            }
        }
    }
    return uses;
}

Plan CarefulPolicy::ActPlan(const Offer& o, const char* why) {
    Plan p;
    p.kind = Plan::Kind::Act;
    p.card = o.cardId;
    p.action = o.line;
    p.why = why;
    return p;
}

Plan CarefulPolicy::UsePlan(const Use& u, const char* why) {
    Plan p;
    p.kind = Plan::Kind::Tool;
    p.card = u.toolId;
    p.target = u.targetId;
    p.why = why;
    return p;
}

// ---------------------------------------------------------------------------------------------
// The rules

Plan CarefulPolicy::Towards(const Screen& screen, ActType kind, const char* why) {
    return TowardsPlace(
        screen, [kind](int32_t scene) { return PlaceOffers(scene, kind); }, why);
}

Plan CarefulPolicy::TowardsPlace(const Screen& screen, const std::function<bool(int32_t)>& wanted,
                                 const char* why) {
    const int32_t next = NextPlaceTowards(wanted);
    if (next == 0) return {};
    for (const auto& o : Offers(screen))
        if (KindOf(o.act) == ActType::Goto && o.act->ActItemInfo.Param == next) return ActPlan(o, why);
    return {};
}

Plan CarefulPolicy::ReachTheEnd(const Screen& screen) {
    for (const auto& o : Offers(screen))
        if (KindOf(o.act) == ActType::End) return ActPlan(o, "reach the end");
    // The last step before it: the tool that turns a card here into the one that ends the game
    // (the battery into the dead radio).
    for (const auto& u : Uses(screen)) {
        if (KindOf(u.info) != ActType::Change) continue;
        if (const auto* acts = StaticData::ActMgr().GetActList(u.info->ActInfo.Param))
            for (const ActionInfo* a : *acts)
                if (KindOf(a) == ActType::End) return UsePlan(u, "make ready for the end");
    }
    return {};
}

Plan CarefulPolicy::Drink(const Screen& screen) {
    if (Ratio(AttributeType::Water) >= 0.55f) return {};
    // What a sip gives: the action's own water, and what a vessel or a source holds. Water that
    // costs health counts for less, and the more so the weaker the body: hurt, the player boils
    // its water, drinks from a clean vessel or a spring, and keeps the river for when it must.
    const float hurt = Ratio(AttributeType::Blood) < 0.6f ? 12.0f : 4.0f;
    const float sip = Tables::Common(CommonType::DrinkMax) * Tables::Common(CommonType::EachDrink);
    // The offers stay alive while the best of them is pointed at.
    const std::vector<Offer> offers = Offers(screen);
    const Offer* best = nullptr;
    float bestScore = -1e9f;
    for (const auto& o : offers) {
        if (KindOf(o.act) != ActType::Drink) continue;
        float score = static_cast<float>(Amount(o.act->PostiveList, AttributeType::Water)) -
                      hurt * static_cast<float>(Amount(o.act->NegativeList, AttributeType::Blood));
        if (o.card->stack && o.card->stack->GetDefaultCardBase()) {
            const float held =
                o.card->stack->GetDefaultCardBase()->GetAttributeValue(ComAttributeType::DefaultWater);
            score += held == -1.0f ? sip
                                   : std::min(held, Tables::Common(CommonType::DrinkMax)) *
                                         Tables::Common(CommonType::EachDrink);
        }
        if (score > bestScore) {
            bestScore = score;
            best = &o;
        }
    }
    if (best && (bestScore > 0 || Ratio(AttributeType::Water) < 0.3f))
        return ActPlan(*best, "drink before thirst runs low");
    // Raw water on a fire comes out clean.
    if (Plan p = Cook(screen); p.kind != Plan::Kind::None) return p;
    // Nothing to drink at hand: fill a vessel first (one not full yet), or walk to the water.
    if (Plan p = FillAVessel(screen, "fill a vessel to drink"); p.kind != Plan::Kind::None) return p;
    if (best) return ActPlan(*best, "drink before thirst runs low");
    return Towards(screen, ActType::Drink, "walk to the water");
}

Plan CarefulPolicy::FillAVessel(const Screen& screen, const char* why) {
    for (const auto& u : Uses(screen)) {
        if (KindOf(u.info) != ActType::Load_liquid || !u.tool->stack) continue;
        const CardBasePtr& vessel = u.tool->stack->GetDefaultCardBase();
        if (vessel && vessel->GetAttributeValue(ComAttributeType::DefaultWater) >=
                          vessel->GetAttributeValue(ComAttributeType::WaterCapacity))
            continue;
        return UsePlan(u, why);
    }
    return {};
}

Plan CarefulPolicy::Eat(const Screen& screen) {
    if (Ratio(AttributeType::Food) >= 0.55f) return {};
    // Raw food that costs health is cooked when a fire can be had, and eaten raw only when
    // starving or when there is no fire to be had.
    const bool starving = Ratio(AttributeType::Food) < 0.1f;
    // The offers stay alive while the best of them is pointed at.
    const std::vector<Offer> offers = Offers(screen);
    const Offer* best = nullptr;
    const Offer* raw = nullptr;
    float bestScore = -1e9f, rawScore = -1e9f;
    for (const auto& o : offers) {
        if (KindOf(o.act) != ActType::Eat) continue;
        const float bleed = static_cast<float>(Amount(o.act->NegativeList, AttributeType::Blood));
        const float score =
            static_cast<float>(Amount(o.act->PostiveList, AttributeType::Food)) - 4.0f * bleed;
        const bool costly = bleed > 0 && !starving;
        if (costly ? score > rawScore : score > bestScore) {
            (costly ? rawScore : bestScore) = score;
            (costly ? raw : best) = &o;
        }
    }
    if (best) return ActPlan(*best, "eat before hunger runs low");
    if (raw && !starving) {
        if (Plan p = Cook(screen); p.kind != Plan::Kind::None) return p;
        if (Plan p = FireToCook(screen, raw->cardId); p.kind != Plan::Kind::None) return p;
        // A fire with food on it: the meal is nearly ready (within the hour; smoking takes
        // longer than hunger waits).
        for (const Choice& c : Cards(screen))
            if (c.stack && c.tag == TagType::Scene && c.ownerIndex < 0)
                if (auto range = SceneLogic::GetCooking(c.stack->CurFuncId()); range && range->IsFire())
                    for (const auto& slot : range->CookingArray())
                        if (slot.CardBase() && slot.SubTime() <= 60.0f) {
                            Plan p = Wait();
                            p.why = "wait for the cooking";
                            return p;
                        }
    }
    // Nothing to eat at hand: hunt (or fish) with what the player has, or walk to food.
    for (const auto& u : Uses(screen))
        if (KindOf(u.info) == ActType::Hunt) return UsePlan(u, "hunt for food");
    if (raw && Ratio(AttributeType::Food) < 0.25f) return ActPlan(*raw, "eat it raw, hungry");
    // Forage here while food can still be found here today.
    // Hunger outweighs the risk of a search: hurt or unarmed, the player still forages once the
    // belly is nearly empty.
    if (FoodLeftIn(SceneLogic::CurSceneId()) && (SafeToSearch() || Ratio(AttributeType::Food) < 0.3f)) {
        const Offer* search = nullptr;
        for (const auto& o : offers) {
            const ActType kind = KindOf(o.act);
            if (kind != ActType::Search && kind != ActType::SearchFind && kind != ActType::SearchFindAdd)
                continue;
            if (o.act->ActItemInfo.Param != SceneLogic::CurSceneId() || !MayBringFood(o.act)) continue;
            if (Affords(o.act->NegativeList,
                        std::max(o.act->GetValueByAttribute(AttributeType::SpendTime), 0)))
                search = &o;
        }
        if (search) return ActPlan(*search, "forage");
    }
    // A walk for food does not lead straight back to the place the last one left a few hours
    // ago: two places that each send the player to the other cost an hour a walk and no meal.
    const int32_t here = SceneLogic::CurSceneId();
    const bool justLeft = m_Context && m_FoodWalkAt >= 0 && m_Context->minutes - m_FoodWalkAt < 360;
    const int32_t notBackTo = justLeft ? m_FoodWalkFrom : 0;
    const auto walked = [&](Plan p) {
        if (p.kind != Plan::Kind::None && m_Context) {
            m_FoodWalkFrom = here;
            m_FoodWalkAt = m_Context->minutes;
        }
        return p;
    };
    if (Plan p = walked(TowardsPlace(
            screen,
            [notBackTo](int32_t scene) { return scene != notBackTo && PlaceOffers(scene, ActType::Eat); },
            "walk to food"));
        p.kind != Plan::Kind::None)
        return p;
    // Nothing left to find here today: on to a place where food can still be found.
    if (!FoodLeftIn(here))
        if (Plan p = walked(TowardsPlace(
                screen, [notBackTo](int32_t scene) { return scene != notBackTo && FoodLeftIn(scene); },
                "walk where food can be found"));
            p.kind != Plan::Kind::None)
            return p;
    if (raw && Ratio(AttributeType::Food) < 0.25f) return ActPlan(*raw, "eat it raw");
    return {};
}

Plan CarefulPolicy::RestWhenTired(const Screen& screen) {
    // The night is slept, by firelight too.
    const bool dark = GameLogic::CurLightType() == DailySignType::Night ||
                      (GameLogic::CurLightType() == DailySignType::NightByFire && !GameLogic::IsDaily());
    const bool tired = Ratio(AttributeType::Energy) < 0.3f || Ratio(AttributeType::Strength) < 0.25f;
    const bool sleepy = dark && Ratio(AttributeType::Energy) < 0.7f;
    // A bed of the world first: it rests better than the bare ground, and heals; the night is
    // spent in it.
    const Offer* bed = nullptr;
    int bedMinutes = 0;
    const std::vector<Offer> offers = Offers(screen);
    for (const auto& o : offers) {
        if (KindOf(o.act) != ActType::Rest) continue;
        const RestInfo* rest = StaticData::RestMgr().GetRestInfo(o.act->ActItemInfo.Param);
        const int minutes = rest ? rest->Duration : 0;
        // The night's sleep at night, the short rest by day.
        if (!bed || (dark ? minutes > bedMinutes : minutes < bedMinutes)) {
            bed = &o;
            bedMinutes = minutes;
        }
    }
    // Under a roof the night is slept through from its first hours; woken before dawn, the
    // player does not lie down for another whole night's sleep.
    const int hourNow = GameLogic::TotalHours();
    const bool evening = hourNow >= 18 || hourNow < 1;
    if (bed && (tired || sleepy || (dark && evening && Ratio(AttributeType::Energy) < 0.95f)))
        return ActPlan(*bed, dark ? "sleep under a roof" : "rest when tired");
    // Towards evening, hurt: to a roof within reach for the night, where sleep heals.
    const int hour = GameLogic::TotalHours();
    if (!bed && !dark && hour >= 15 && hour < 18 && Ratio(AttributeType::Blood) < 0.7f) {
        if (!m_Land.Learned()) m_Land.Learn();
        m_Land.NewRound();
        Land::Way best;
        for (const auto& [id, scene] : SceneLogic::SceneMap()) {
            if (!PlaceOffers(id, ActType::Rest)) continue;
            Land::Way w = m_Land.Walk(id);
            if (w.Known() && w.hours <= 18 - hour && (!best.Known() || w.hours < best.hours)) best = w;
        }
        if (best.Known())
            if (Plan p = StepOf(screen, best); p.kind != Plan::Kind::None) {
                if (p.why.empty()) p.why = "to a roof for the night";
                return p;
            }
    }
    // The rests the window offers now, in its order, and how long each lasts from now.
    const std::vector<const RestInfo*> rests = UI_Rest_Window::OfferedRests();
    // Out in the cold of the night with no fire burning, the player sleeps it away rather than
    // walk about in it (asleep the cold gets in slower): the longest rest that ends by daylight.
    // (A rest until first light is left to players, as below.)
    if (PlayerLogic::GetAttributeData(AttributeType::Warmth) && !GameLogic::IsDaily() &&
        !SceneLogic::HasBurningFire() && !rests.empty()) {
        const int untilDay = ((6 - hourNow + 24) % 24) * 60 - GameLogic::TotalMinutes();
        int pick = -1;
        for (size_t i = 0; i < rests.size(); ++i) {
            if (rests[i]->UntilHour()) continue;
            if (pick < 0) {
                pick = static_cast<int>(i);
                continue;
            }
            const int d = rests[i]->Duration, best = rests[static_cast<size_t>(pick)]->Duration;
            if ((d <= untilDay + 60 && (d > best || best > untilDay + 60)) ||
                (best > untilDay + 60 && d < best))
                pick = static_cast<int>(i);
        }
        if (pick >= 0) {
            Plan p;
            p.kind = Plan::Kind::Rest;
            p.rest = pick;
            p.why = "sleep the cold night away";
            return p;
        }
    }
    if (!tired && !sleepy) return {};
    if (rests.empty()) return {};
    // Asleep at night or worn out: the longest rest; short of strength by day: the shortest.
    // A rest until first light is left to players: after dusk it lies twelve hours without food
    // or water, longer than the careful player sleeps.
    int pick = 0;
    while (pick + 1 < static_cast<int>(rests.size()) && rests[static_cast<size_t>(pick)]->UntilHour()) ++pick;
    for (size_t i = 0; i < rests.size(); ++i) {
        if (rests[i]->UntilHour()) continue;
        const bool longer = UI_Rest_Window::MinutesNow(*rests[i]) >
                            UI_Rest_Window::MinutesNow(*rests[static_cast<size_t>(pick)]);
        if ((dark || Ratio(AttributeType::Energy) < 0.3f) ? longer : !longer) pick = static_cast<int>(i);
    }
    Plan p;
    p.kind = Plan::Kind::Rest;
    p.rest = pick;
    p.why = "rest when tired";
    return p;
}

Plan CarefulPolicy::FireAtNight(const Screen& screen) {
    const DailySignType light = GameLogic::CurLightType();
    const bool warmth = PlayerLogic::GetAttributeData(AttributeType::Warmth) != nullptr;
    const int hour = GameLogic::TotalHours();
    const bool night = !GameLogic::IsDaily();
    // Towards evening the wood for the night is gathered and laid on; cold, a fire is lit by day.
    const bool evening = warmth && hour >= 16 && hour < 18;
    const bool cold = warmth && Ratio(AttributeType::Warmth) < 0.45f;
    // A warm thing lying about (a cloak) is carried.
    if (warmth)
        for (const auto& c : screen.lifts) {
            if (c.tag != TagType::Ground || !c.stack || !c.stack->CurCardInfo()) continue;
            if (c.stack->CurCardInfo()->Type == CardType::Burner || Land::InHand(c.stack->ItemId())) continue;
            if (WarmthRule::CardWarmth(c.stack->ItemId()) <= 0.0f) continue;
            if (Plan p = IntoHand(screen, c.stack->ItemId(), 70, "carry what keeps the cold out");
                p.kind != Plan::Kind::None)
                return p;
        }
    if (!warmth && light != DailySignType::Night && light != DailySignType::Hole) return {};
    if (warmth && !night && !evening && !cold) return {};
    // A fire place here: fed for the night, lit as the dark comes (or when cold).
    bool firePlace = false;
    for (const Choice& c : Cards(screen)) {
        if (!c.stack || c.tag != TagType::Scene || c.ownerIndex >= 0) continue;
        CookingRangePtr range = SceneLogic::GetCooking(c.stack->CurFuncId());
        if (!range || !range->CurCard() || range->CardId() == GameValue::CARD_DISTILLER_ID) continue;
        firePlace = true;
        if (!warmth) {
            if (Plan p = FireUp(screen, c.stack->CurFuncId(), "keep a fire at night");
                p.kind != Plan::Kind::None)
                return p;
            continue;
        }
        // Enough for the night: as much as it takes, a log's room left.
        const float capacity = range->CurCard()->GetAttributeValue(ComAttributeType::FuelCapacity);
        const float want = std::max(30.0f, capacity - 60.0f);
        if (Plan p = FireUp(screen, c.stack->CurFuncId(), "keep a fire for the night", want, night || cold);
            p.kind != Plan::Kind::None)
            return p;
        // Wood for it, found here, by daylight.
        if (!night && range->CurCard()->GetAttributeValue(ComAttributeType::FuelValue) < want)
            if (Plan p = FuelFor(screen, range); p.kind != Plan::Kind::None) return p;
    }
    // No fire place here: one is made, when the materials are at hand.
    if (warmth && !firePlace && (evening || night || cold))
        for (const auto& [id, bp] : BluePrintLogic::BluePrintMap()) {
            if (!bp || !bp->CurInfo() || bp->CurProgress() != BluePrintStudyProgress::CanMake) continue;
            const CardInfo* info = StaticData::CardMgr().GetCardInfo(bp->CurInfo()->CardId);
            if (!info || info->Type != CardType::CookingRange ||
                bp->CurInfo()->CardId == GameValue::CARD_DISTILLER_ID)
                continue;
            if (m_Context && Refused({-bp->CurInfo()->CurId(), -3, 0}, *m_Context)) continue;
            bool enough = !bp->CurInfo()->MaterialList.empty();
            for (const auto& m : bp->CurInfo()->MaterialList)
                if (Land::MostOfOne(m.CardList) < m.NNum()) enough = false;
            if (!enough) continue;
            Plan p;
            p.kind = Plan::Kind::Make;
            p.blueprint = bp->CurInfo()->CurId();
            p.why = "make a fire place for the night";
            return p;
        }
    // A shelter to sleep in (the lean-to): made here when it can be, its materials gathered
    // here by daylight.
    if (warmth && (evening || cold) && !night) {
        bool sheltered = false;
        if (const SceneDataPtr& here = SceneLogic::CurSceneData()) {
            if (here->CurSceneInfo())
                sheltered |= WarmthRule::CardWarmth(here->CurSceneInfo()->MainId) > 0.0f;
            for (const CardDataPtr& stack : here->SceneList())
                sheltered |= stack && stack->CurCardInfo() &&
                             stack->CurCardInfo()->Type != CardType::CookingRange &&
                             WarmthRule::CardWarmth(stack->ItemId()) > 0.0f;
        }
        if (!sheltered) {
            if (!m_Land.Learned()) m_Land.Learn();
            m_Land.NewRound();
            Land::Way best;
            for (const auto& [id, bp] : BluePrintLogic::BluePrintMap()) {
                if (!bp || !bp->CurInfo() || bp->CurProgress() != BluePrintStudyProgress::CanMake) continue;
                const int32_t card = bp->CurInfo()->CardId;
                const CardInfo* info = StaticData::CardMgr().GetCardInfo(card);
                if (!info || info->Type == CardType::CookingRange || WarmthRule::CardWarmth(card) <= 0.0f ||
                    !(info->DefaultTagId == TagType::Scene))
                    continue;
                Land::Way w = m_Land.Obtain(card);
                if (w.Known() && (!best.Known() || w.hours < best.hours)) best = w;
            }
            if (best.Known() && best.kind != Land::Way::Kind::Here && !best.leaves && best.hours <= 3)
                if (Plan p = StepOf(screen, best); p.kind != Plan::Kind::None) {
                    if (p.why.empty()) p.why = "a shelter for the night: " + best.what;
                    return p;
                }
        }
    }
    // Or the way to one: fuel and a flame for the fire place here, a fire place made or the
    // nearest walked to, by daylight.
    if (warmth && (evening || night || cold))
        if (Plan p = FireToCook(screen, 0); p.kind != Plan::Kind::None) {
            if (p.why.rfind("a fire", 0) == 0) p.why = "for the night: " + p.why;
            return p;
        }
    if (warmth && !night && !cold) return {};
    // Or a torch.
    for (const auto& u : Uses(screen)) {
        const ActType kind = KindOf(u.info);
        if (kind == ActType::Ignite || kind == ActType::IgniteSelf) return UsePlan(u, "keep a fire at night");
    }
    return {};
}

Plan CarefulPolicy::FuelFor(const Screen& screen, const CookingRangePtr& range) {
    if (!m_Land.Learned()) m_Land.Learn();
    m_Land.NewRound();
    Land::Way best;
    for (const auto& [id, info] : StaticData::CardMgr().CardMap())
        if (const auto* uses = StaticData::ActMgr().GetInteractionList(id))
            for (const InteractionInfo* u : *uses)
                if (u->TargetId == range->CardId() && KindOf(u) == ActType::Fuelling) {
                    Land::Way w = m_Land.Obtain(id);
                    if (w.Known() && (!best.Known() || w.hours < best.hours)) best = w;
                }
    // Fuel found here within the hour or two before dark, not fetched from elsewhere.
    if (!best.Known() || best.kind == Land::Way::Kind::Here || best.leaves || best.hours > 2) return {};
    Plan p = StepOf(screen, best);
    if (p.kind != Plan::Kind::None && p.why.empty()) p.why = "wood for the night: " + best.what;
    return p;
}

Plan CarefulPolicy::FireUp(const Screen& screen, int64_t key, const char* why, float want, bool light) {
    CookingRangePtr range = SceneLogic::GetCooking(key);
    if (!range || !range->CurCard()) return {};
    const float fuel = range->CurCard()->GetAttributeValue(ComAttributeType::FuelValue);
    const auto onThis = [&](const Use& u) { return u.target->stack && u.target->stack->CurFuncId() == key; };
    if (fuel < want)
        for (const auto& u : Uses(screen))
            if (KindOf(u.info) == ActType::Fuelling && onThis(u)) return UsePlan(u, why);
    if (light && !range->IsFire() && fuel > 0.0f)
        for (const auto& u : Uses(screen))
            if (KindOf(u.info) == ActType::Ignite && onThis(u)) return UsePlan(u, why);
    return {};
}

// Raw food and untreated water go into a cooking range here; what is done comes out.
Plan CarefulPolicy::Cook(const Screen& screen) {
    for (const Choice& c : Cards(screen)) {
        if (!c.stack || c.tag != TagType::Scene || c.ownerIndex >= 0) continue;
        const int64_t key = c.stack->CurFuncId();
        CookingRangePtr range = SceneLogic::GetCooking(key);
        if (!range) continue;
        // Done: a card the range has no recipe for (it was cooked) comes out.
        for (const auto& card : range->CardList())
            if (card && !StaticData::CookingMgr().CheckPutIn(range->CardId(), card->ItemId())) {
                Plan p;
                p.kind = Plan::Kind::TakeCooked;
                p.range = key;
                p.why = "take out what is cooked";
                return p;
            }
        // Something to cook lying about or held, on the quickest range here that cooks it: the
        // fire bakes a fish in half an hour that the smoking rack takes hours over.
        for (const auto& lift : screen.lifts) {
            if (!lift.stack || lift.tag == TagType::Cooking || lift.tag == TagType::Scene) continue;
            const int minutes = RecipeMinutes(range, lift.stack->ItemId());
            if (minutes < 0) continue;
            bool quicker = false;
            for (const Choice& other : Cards(screen))
                if (other.stack && other.tag == TagType::Scene && other.ownerIndex < 0 && &other != &c) {
                    const int m =
                        RecipeMinutes(SceneLogic::GetCooking(other.stack->CurFuncId()), lift.stack->ItemId());
                    quicker |= m >= 0 && m < minutes;
                }
            if (quicker) continue;
            if (!range->IsFire()) {
                if (Plan p = FireUp(screen, key, "light a fire to cook"); p.kind != Plan::Kind::None)
                    return p;
                break;  // no fire to be had here now: nothing goes in to wait in the cold
            }
            if (range->CardList().size() >= static_cast<size_t>(std::max(range->FieldNum(), 1))) break;
            Plan p;
            p.kind = Plan::Kind::Cook;
            p.card = lift.stack->ItemId();
            p.range = key;
            p.why = "cook";
            return p;
        }
    }
    return {};
}

Plan CarefulPolicy::FireToCook(const Screen& screen, int32_t food) {
    if (!m_Land.Learned()) m_Land.Learn();
    m_Land.NewRound();
    const auto quickest = [&](const std::vector<int32_t>& cards) {
        Land::Way best;
        for (int32_t card : cards) {
            Land::Way w = m_Land.Obtain(card);
            if (w.Known() && (!best.Known() || w.hours < best.hours)) best = w;
        }
        return best;
    };
    for (const Choice& c : Cards(screen)) {
        if (!c.stack || c.tag != TagType::Scene || c.ownerIndex >= 0) continue;
        CookingRangePtr range = SceneLogic::GetCooking(c.stack->CurFuncId());
        if (!range || !range->CurCard()) continue;
        if (range->IsFire()) return {};
        // Fuel for it and a flame to light it: what can be fed to it, what lights it, the
        // quickest to find of each.
        std::vector<int32_t> fuels, flames;
        for (const auto& [id, info] : StaticData::CardMgr().CardMap())
            if (const auto* uses = StaticData::ActMgr().GetInteractionList(id))
                for (const InteractionInfo* u : *uses) {
                    if (u->TargetId != range->CardId()) continue;
                    if (KindOf(u) == ActType::Fuelling) fuels.push_back(id);
                    if (KindOf(u) == ActType::Ignite || KindOf(u) == ActType::IgniteSelf)
                        flames.push_back(id);
                }
        const bool fuelled = range->CurCard()->GetAttributeValue(ComAttributeType::FuelValue) >= 30.0f;
        Land::Way w = quickest(fuelled ? flames : fuels);
        if (!w.Known() || w.kind == Land::Way::Kind::Here) {
            if (fuelled) return {};
            w = quickest(flames);
            if (!w.Known() || w.kind == Land::Way::Kind::Here) return {};
        }
        // Fuel and a flame are found here, not fetched from elsewhere.
        if (w.leaves) return {};
        Plan p = StepOf(screen, w);
        if (p.kind != Plan::Kind::None && p.why.empty()) p.why = "a fire to cook: " + w.what;
        return p;
    }
    // No fire place here: one made, or the nearest.
    std::vector<int32_t> ranges;
    for (const auto& [id, bp] : BluePrintLogic::BluePrintMap())
        if (bp && bp->CurInfo())
            if (const CardInfo* info = StaticData::CardMgr().GetCardInfo(bp->CurInfo()->CardId);
                info && info->Type == CardType::CookingRange &&
                bp->CurInfo()->CardId != GameValue::CARD_DISTILLER_ID)
                ranges.push_back(bp->CurInfo()->CardId);
    Land::Way w = quickest(ranges);
    // A fire place made here, or one an hour or so away (the catch goes along).
    if (!w.Known() || w.kind == Land::Way::Kind::Here || w.hours > 3 || (w.leaves && w.hours > 1.5))
        return {};
    if (food != 0 && w.leaves && !Land::InHand(food))
        if (Plan p = IntoHand(screen, food, 55, "take the catch along"); p.kind != Plan::Kind::None) return p;
    Plan p = StepOf(screen, w);
    if (p.kind != Plan::Kind::None && p.why.empty()) p.why = "a fire place to cook: " + w.what;
    return p;
}

Plan CarefulPolicy::CarryWater(const Screen& screen) {
    if (HasWaterInHand()) return {};
    // A vessel that holds water, lying about: into the hand with it (room made for it).
    for (const auto& c : screen.lifts) {
        if (c.tag == TagType::Hand || !c.stack || !c.stack->GetDefaultCardBase()) continue;
        if (c.stack->GetDefaultCardBase()->GetAttributeValue(ComAttributeType::DefaultWater) <= 0.0f)
            continue;
        return IntoHand(screen, c.stack->ItemId(), 60, "carry water");
    }
    // Else a vessel filled.
    return FillAVessel(screen, "carry water");
}

Plan CarefulPolicy::StudyWhenSafe(const Screen& screen) {
    (void)screen;
    for (AttributeType type : {AttributeType::Food, AttributeType::Water, AttributeType::Energy})
        if (Ratio(type) < 0.5f) return {};
    if (Value(AttributeType::Blood) < 50.0f) return {};
    BluePrintDataPtr study, make;
    for (const auto& [id, bp] : BluePrintLogic::BluePrintMap()) {
        if (!bp || !bp->CurInfo()) continue;
        if (bp->CurProgress() == BluePrintStudyProgress::CanStudy && !study) study = bp;
        // What the player already has is not made again.
        int32_t owned = 0;
        for (const auto& found : SceneLogic::FilterMaterial(bp->CurInfo()->CardId))
            if (found.CurCardData()) owned += found.CurCardData()->CurNum();
        if (bp->CurProgress() == BluePrintStudyProgress::CanMake && owned == 0 &&
            !(m_Context && Refused({-bp->CurInfo()->CurId(), -3, 0}, *m_Context)) &&
            (!make || MakeValue(*bp->CurInfo()) > MakeValue(*make->CurInfo()))) {
            // Enough of every material of one item, wherever the player can reach it.
            bool enough = !bp->CurInfo()->MaterialList.empty();
            for (const auto& m : bp->CurInfo()->MaterialList) {
                if (Land::MostOfOne(m.CardList) < m.NNum()) enough = false;
            }
            if (enough) make = bp;
        }
    }
    Plan p;
    if (make) {
        p.kind = Plan::Kind::Make;
        p.blueprint = make->CurInfo()->CurId();
        p.why = "make what a blueprint allows";
    } else if (study && !BluePrintLogic::CurStudyingBluePrint()) {
        p.kind = Plan::Kind::Study;
        p.blueprint = study->CurInfo()->CurId();
        p.why = "study blueprints when safe";
    }
    return p;
}

namespace {

// A material of a fire place the player can make (not the still), in a world with warmth.
bool FireKit(int32_t card) {
    if (!PlayerLogic::GetAttributeData(AttributeType::Warmth)) return false;
    for (const auto& [id, bp] : BluePrintLogic::BluePrintMap()) {
        if (!bp || !bp->CurInfo() || bp->CurProgress() != BluePrintStudyProgress::CanMake) continue;
        const CardInfo* info = StaticData::CardMgr().GetCardInfo(bp->CurInfo()->CardId);
        if (!info || info->Type != CardType::CookingRange || info->Id == GameValue::CARD_DISTILLER_ID)
            continue;
        for (const auto& m : bp->CurInfo()->MaterialList)
            if (std::find(m.CardList.begin(), m.CardList.end(), card) != m.CardList.end()) return true;
    }
    return false;
}

// What a card in the hand is worth keeping when room is needed: tools, light, water and what
// the way needs are kept; materials and food go first.
int KeepValue(const CardDataPtr& stack) {
    const CardInfo* info = stack ? stack->CurCardInfo() : nullptr;
    if (!info) return 0;
    // What keeps the cold out (a cloak) is worn, not put down for a find.
    if (info->Type != CardType::Burner && WarmthRule::CardWarmth(info->Id) > 0.0f) return 70;
    switch (info->Type) {
        case CardType::Precious:
            return 100;
        case CardType::Tool:
        case CardType::Burner:
            return 80;
        case CardType::LiquidCantainer:
            return 60;
        case CardType::Cantainer:
            return 50;
        default:
            return IsFood(stack->ItemId()) ? 20 : 10;
    }
}

}  // namespace

Plan CarefulPolicy::IntoHand(const Screen& screen, int32_t card, int worth, const char* why) {
    const int slot = EmptyHandSlot();
    Plan p;
    // A card the hand would not take (too heavy), or that does not stay there, is not tried
    // again and again.
    const int64_t now = m_Context ? m_Context->minutes : 0;
    auto& tries = m_CarryTries[card];
    if (tries.first != now) tries = {now, 0};
    if (tries.second >= 3) return p;
    if (slot >= 0) {
        for (const auto& c : screen.lifts) {
            if (c.tag == TagType::Hand || !c.stack || c.stack->ItemId() != card) continue;
            const CardBasePtr& base = c.stack->GetDefaultCardBase();
            if (!base || !base->CanPutIn(TagType::Hand, 0) || !StoreLogic::CanPutIn(base)) return p;
            ++tries.second;
            if (worth > 0) m_Kept[card] = now;
            p.kind = Plan::Kind::Drag;
            p.card = card;
            p.to = std::string(kRows[2].list) + "/" + std::to_string(slot);
            p.why = why;
            return p;
        }
        return p;
    }
    // A full hand: the card least worth keeping goes to the ground.
    int wantedValue = worth;
    for (const auto& c : screen.lifts)
        if (c.tag != TagType::Hand && c.stack && c.stack->ItemId() == card)
            wantedValue = std::max(wantedValue, KeepValue(c.stack));
    // What was taken along for the journal lately stays: two ways do not swap their cards.
    const auto kept = [&](const CardDataPtr& stack) {
        auto it = m_Kept.find(stack->ItemId());
        return it != m_Kept.end() && now - it->second < 24 * 60;
    };
    const auto& bag = StoreLogic::CurBagCardArray();
    int drop = -1;
    for (size_t i = 0; i < bag.size(); ++i)
        if (bag[i] && !kept(bag[i]) && KeepValue(bag[i]) < wantedValue &&
            (drop < 0 || KeepValue(bag[i]) < KeepValue(bag[static_cast<size_t>(drop)])))
            drop = static_cast<int>(i);
    if (drop < 0) return p;
    p.kind = Plan::Kind::Drop;
    p.card = bag[static_cast<size_t>(drop)]->ItemId();
    p.action = drop;
    p.to = kRows[1].list;
    p.why = std::string(why) + ": make room";
    return p;
}

Plan CarefulPolicy::StepOf(const Screen& screen, const Land::Way& way, bool* waits) {
    // Whether the step may be taken a little later (in daylight, rested, healed), not never.
    const auto later = [&]() -> Plan {
        if (waits) *waits = true;
        return {};
    };
    // A step the body cannot pay for now waits for a short rest, when strength is what it lacks.
    const auto breath = [&](const std::vector<ItemInfo>& costs) -> Plan {
        if (Value(AttributeType::Strength) - static_cast<float>(Amount(costs, AttributeType::Strength)) <
                5.0f &&
            Ratio(AttributeType::Strength) < 0.9f) {
            Plan p = Wait();
            p.why = "catch breath for the way on";
            return p;
        }
        return later();
    };
    if (way.risky && !SafeToSearch()) return later();
    switch (way.kind) {
        case Land::Way::Kind::Act: {
            const auto* acts = StaticData::ActMgr().GetActList(way.card);
            if (!acts || way.line < 0 || static_cast<size_t>(way.line) >= acts->size()) return {};
            const ActionInfo* a = (*acts)[static_cast<size_t>(way.line)];
            if (!OnScreen(screen, way.card) || (m_Context && Refused({way.card, way.line, 0}, *m_Context)))
                return {};
            if (!LightAllows(a->Brightness)) return later();
            if (way.risky && !SafeToSearch()) return later();
            const int32_t minutes = std::max(a->GetValueByAttribute(AttributeType::SpendTime), 0);
            if (!Affords(a->NegativeList, minutes)) return breath(a->NegativeList);
            // On the road: the tools, light, vessels and finds worth keeping go along.
            // Where the nights are cold, so do the makings of a fire pit (wood, bark).
            if (KindOf(a) == ActType::Goto && EmptyHandSlot() >= 0)
                for (const auto& c : screen.lifts)
                    if (c.tag == TagType::Ground && c.stack &&
                        (KeepValue(c.stack) >= 60 || FireKit(c.stack->ItemId())) &&
                        !Land::InHand(c.stack->ItemId()))
                        if (Plan p = IntoHand(screen, c.stack->ItemId(), 0, "take the tools along");
                            p.kind != Plan::Kind::None)
                            return p;
            Plan p;
            p.kind = Plan::Kind::Act;
            p.card = way.card;
            p.action = way.line;
            return p;
        }
        case Land::Way::Kind::Use: {
            if (!OnScreen(screen, way.card) || !OnScreen(screen, way.target)) return {};
            const auto* list = StaticData::ActMgr().GetInteractionList(way.card);
            for (const InteractionInfo* i : list ? *list : ActDataMgr::InteractionList{}) {
                if (i->TargetId != way.target) continue;
                if (!LightAllows(i->Brightness)) return later();
                if (!Affords(i->NegativeList, i->GetSpendTime())) return breath(i->NegativeList);
                Plan p;
                p.kind = Plan::Kind::Tool;
                p.card = way.card;
                p.target = way.target;
                return p;
            }
            return {};
        }
        case Land::Way::Kind::Study:
        case Land::Way::Kind::Make: {
            BluePrintDataPtr bp = BluePrintLogic::GetBluePrint(way.blueprint);
            if (!bp || !bp->CurInfo()) return {};
            if (way.kind == Land::Way::Kind::Make && m_Context &&
                Refused({-way.blueprint, -3, 0}, *m_Context))
                return {};
            // Making takes the time it takes: not with an empty belly.
            if (way.kind == Land::Way::Kind::Make &&
                PlayerLogic::CheckBeatEvent({}, bp->CurInfo()->NMakeTime()))
                return later();
            Plan p;
            p.kind = way.kind == Land::Way::Kind::Study ? Plan::Kind::Study : Plan::Kind::Make;
            p.blueprint = way.blueprint;
            return p;
        }
        case Land::Way::Kind::Carry:
            // What the way needs is worth more than food and materials in the hand.
            return IntoHand(screen, way.card, 55, "");
        case Land::Way::Kind::Wait:
            return later();
        default:
            return {};
    }
}

Plan CarefulPolicy::FollowTheJournal(const Screen& screen) {
    // The body first: the journal waits while it is hungry, thirsty or worn out.
    for (AttributeType type : {AttributeType::Food, AttributeType::Water})
        if (Ratio(type) < 0.5f) return {};
    if (Ratio(AttributeType::Energy) < 0.3f) return {};
    if (!m_Land.Learned()) m_Land.Learn();
    // News in the journal (a place seen first, an entry done): read it.
    if (GuideLogic::IsGuideTips())
        for (const auto& c : screen.taps) {
            const CardInfo* info = c.stack && c.ownerIndex < 0 ? c.stack->CurCardInfo() : nullptr;
            if (!info || info->Type != CardType::Guide || c.area != Area::SceneRow) continue;
            Plan p;
            p.kind = Plan::Kind::Read;
            p.card = c.stack->ItemId();
            p.why = "read the journal";
            return p;
        }
    // The open entries in three ranks: a quick one right here first (lighting the stove of the
    // cabin the player stands in), then the way on (a road to a new place, a precious find such
    // as a map or a battery, the call for rescue), then the rest; the quickest first in each.
    m_Land.NewRound();
    struct Entry {
        int32_t id;
        std::string title;
        Land::Way way;
        int rank;
    };
    std::vector<Entry> entries;
    const int64_t now = m_Context ? m_Context->minutes : 0;
    const auto aside = [&](int32_t id) {
        auto it = m_Aside.find(id);
        return it != m_Aside.end() && now < it->second;
    };
    const auto rankOf = [](const Land::Way& way, bool onward) {
        if (!onward && !way.leaves && way.hours <= 2) return 0;
        return onward ? 1 : 2;
    };
    for (const GuideInfo* info : GuideLogic::AllGuideList()) {
        if (aside(info->Id)) continue;
        // An entry done by taking a card out of a cooking range asks for that range first.
        const int32_t want = info->Param != 0 ? info->Param : info->TargetId;
        Land::Way way = m_Land.Obtain(want);
        if (std::getenv("EW_SIM_DEBUG") && (!way.Known() || way.kind == Land::Way::Kind::Here))
            std::fprintf(stderr, "  entry %d: %s\n", info->Id, way.Known() ? "here" : "no way");
        if (!way.Known() || way.kind == Land::Way::Kind::Here) continue;
        const CardInfo* target = StaticData::CardMgr().GetCardInfo(info->TargetId);
        bool onward = target && (target->Type == CardType::RoadSign || target->Type == CardType::Precious);
        if (const auto* acts = StaticData::ActMgr().GetActList(info->TargetId))
            for (const ActionInfo* a : *acts) onward |= KindOf(a) == ActType::End;
        entries.push_back({info->Id, info->Title, way, rankOf(way, onward)});
    }
    // The player's own note, when hurt: a roof for the night (sleep there heals) where there is
    // none within reach.
    bool roof = Ratio(AttributeType::Blood) >= 0.8f;
    for (const auto& [id, scene] : SceneLogic::SceneMap())
        if (!roof && PlaceOffers(id, ActType::Rest))
            if (Land::Way w = m_Land.Walk(id); w.Known() && w.hours <= 3) roof = true;
    if (!roof && !aside(-1)) {
        Land::Way best;
        for (const auto& [id, bp] : BluePrintLogic::BluePrintMap()) {
            if (!bp || !bp->CurInfo()) continue;
            bool bed = false;
            if (const auto* acts = StaticData::ActMgr().GetActList(bp->CurInfo()->CardId))
                for (const ActionInfo* a : *acts) bed |= KindOf(a) == ActType::Rest;
            if (!bed) continue;
            Land::Way w = m_Land.Obtain(bp->CurInfo()->CardId);
            if (w.Known() && w.kind != Land::Way::Kind::Here && (!best.Known() || w.hours < best.hours))
                best = w;
        }
        if (best.Known()) entries.push_back({-1, "a roof for the night", best, best.leaves ? 1 : 0});
    }
    // The player's curiosity, its body well: what the world offers that this game has not tried
    // yet (ice packed round a fish, a torch lit from another), the quickest way to each, among
    // the side entries; one player in four is curious enough to try it before going on.
    if (m_Curious < 0) m_Curious = Pick(4) == 0 ? 1 : 0;
    if (Ratio(AttributeType::Food) >= 0.55f && Ratio(AttributeType::Water) >= 0.55f &&
        Ratio(AttributeType::Blood) >= 0.5f) {
        std::map<int32_t, Land::Way> untried;
        const auto consider = [&](int32_t kind, const Land::Way& w) {
            if (!w.Known() || w.kind == Land::Way::Kind::Here || w.hours > 8) return;
            auto it = untried.find(kind);
            if (it == untried.end() || w.hours < it->second.hours) untried[kind] = w;
        };
        for (const auto& [id, info] : StaticData::CardMgr().CardMap()) {
            if (const auto* uses = StaticData::ActMgr().GetInteractionList(id))
                for (const InteractionInfo* u : *uses)
                    if (!m_Tried.count(u->ActInfo.ID)) {
                        Land::Way w = m_Land.Use(u);
                        if (std::getenv("EW_SIM_DEBUG") &&
                            (u->ActInfo.ID == 1011 || u->ActInfo.ID == 1013 || u->ActInfo.ID == 1009))
                            std::fprintf(stderr, "    try %d %d->%d: %s %.1fh %s\n", u->ActInfo.ID,
                                         u->StartId, u->TargetId, w.Known() ? "known" : "none", w.hours,
                                         w.what.c_str());
                        consider(u->ActInfo.ID, w);
                    }
            // A tap on a fire place, a container, a crate or the journal opens its panel or
            // window, not its actions.
            const bool panel = info.Type == CardType::CookingRange || info.Type == CardType::Cantainer ||
                               info.Type == CardType::Airdrop || info.Type == CardType::Guide;
            if (const auto* acts = StaticData::ActMgr().GetActList(id); acts && !panel)
                for (size_t i = 0; i < acts->size(); ++i) {
                    const ActType kind = KindOf((*acts)[i]);
                    if (m_Tried.count(static_cast<int32_t>(kind)) || kind == ActType::Goto ||
                        kind == ActType::End || kind == ActType::Fight || kind == ActType::Eat ||
                        kind == ActType::Drink || kind == ActType::Rest || kind == ActType::InHand)
                        continue;
                    consider(static_cast<int32_t>(kind), m_Land.Act(id, static_cast<int>(i)));
                }
        }
        for (const auto& [kind, way] : untried)
            if (!aside(-1000 - kind))
                entries.push_back({-1000 - kind, "try " + EnumNameOrNumber(EnumFromInt<ActType>(kind)), way,
                                   m_Curious ? 1 : 2});
    }
    // The entry followed is kept to for a while, so the player does not go back and forth
    // between two ways as each step changes which looks quicker.
    const bool keep = now - m_EntrySince < kKeepEntryMinutes;
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (keep && (a.id == m_Entry) != (b.id == m_Entry)) return a.id == m_Entry;
        return a.way.hours < b.way.hours;
    });
    static const bool debug = std::getenv("EW_SIM_DEBUG") != nullptr;
    // When the first entry cannot go on just now (the night, a wound, a tired body), another is
    // followed only here: the player does not walk off the way for it.
    bool firstWaits = false;
    for (const auto& e : entries) {
        if (firstWaits && e.way.leaves) continue;
        bool waits = false;
        Plan p = StepOf(screen, e.way, &waits);
        firstWaits |= waits;
        if (debug)
            std::fprintf(stderr, "  entry %d %.1fh kind %d card %d line %d target %d bp %d: %s -> %s\n", e.id,
                         e.way.hours, static_cast<int>(e.way.kind), e.way.card, e.way.line, e.way.target,
                         e.way.blueprint, e.way.what.c_str(), p.kind == Plan::Kind::None ? "blocked" : "go");
        if (p.kind == Plan::Kind::None) continue;
        if (e.id != m_Entry) {
            m_EntrySince = now;
            m_Walks.clear();
        }
        m_Entry = e.id;
        // Walking back and forth for one entry (what it needs lies in two places and does not
        // come together): it is put aside for a day.
        if (p.kind == Plan::Kind::Act && e.way.leaves &&
            (m_Walks.empty() || m_Walks.back() != SceneLogic::CurSceneId())) {
            m_Walks.push_back(SceneLogic::CurSceneId());
            const size_t n = m_Walks.size();
            if (n >= 5 && m_Walks[n - 1] == m_Walks[n - 3] && m_Walks[n - 3] == m_Walks[n - 5] &&
                m_Walks[n - 2] == m_Walks[n - 4]) {
                m_Aside[e.id] = now + 24 * 60;
                m_Walks.clear();
                continue;
            }
        }
        if (p.why.empty()) p.why = "journal, " + e.title + ": " + e.way.what;
        return p;
    }
    return {};
}

Plan CarefulPolicy::Explore(const Screen& screen, const PlayContext& context) {
    (void)context;
    struct Scored {
        Plan plan;
        float score;
    };
    std::vector<Scored> all;
    std::uniform_real_distribution<float> jitter(0.0f, 8.0f);
    const bool safe = SafeToSearch();
    for (const auto& o : Offers(screen)) {
        const ActType kind = KindOf(o.act);
        const int32_t time = std::max(o.act->GetValueByAttribute(AttributeType::SpendTime), 0);
        if (!Affords(o.act->NegativeList, time)) continue;
        if (!safe && MayBringAMonster(o.act)) continue;
        float score = 0;
        switch (kind) {
            case ActType::Search:
            case ActType::SearchFind:
            case ActType::SearchFindAdd:
                score = 20;
                // A road not found yet turns up as the place is explored deeper: the way on.
                if (MayBringARoad(o.act)) score += 12;
                // Short of a day's food: forage where food can still be found today.
                if (Ratio(AttributeType::Food) < 0.8f && MayBringFood(o.act) &&
                    (o.act->ActItemInfo.Param != SceneLogic::CurSceneId() ||
                     FoodLeftIn(o.act->ActItemInfo.Param)))
                    score += 15;
                break;
            case ActType::LootPick:
            case ActType::LootSelf:
            case ActType::LootWater:
                score = 16;
                break;
            case ActType::ConsumeSelf:
                score = 8;
                break;
            case ActType::Goto:
                score = m_Visited.count(o.act->ActItemInfo.Param) ? 2 : 28;
                break;
            case ActType::Work:
                score = 3;
                break;
            case ActType::Quench:
            case ActType::TakeAll:
                score = 4;
                break;
            default:
                continue;  // eating, drinking, resting, fighting and the end have rules of their own
        }
        if (!m_Tried.count(static_cast<int32_t>(kind))) score += 12;
        const int32_t minutes = o.act->GetValueByAttribute(AttributeType::SpendTime);
        score -= static_cast<float>(std::max(minutes, 0)) / 60.0f;
        all.push_back({ActPlan(o, "explore"), score + jitter(m_Random)});
    }
    for (const auto& u : Uses(screen)) {
        const ActType kind = KindOf(u.info);
        float score = 10;
        if (kind == ActType::Reduce_durability || kind == ActType::Loot || kind == ActType::DoubleLoot ||
            kind == ActType::Hunt)
            score = 18;
        // Pouring water from vessel to vessel, or using up a card, gains nothing once it is known.
        if (kind == ActType::ConsumeSelf2 || kind == ActType::unload_liquid) score = -10;
        // A use never tried is worth finding out about.
        if (!m_Tried.count(static_cast<int32_t>(kind))) score += 20;
        score -= static_cast<float>(u.info->GetSpendTime()) / 60.0f;
        all.push_back({UsePlan(u, "explore with a tool"), score + jitter(m_Random)});
    }
    // A supply crate lying here is opened.
    for (const Choice& c : Cards(screen)) {
        const CardInfo* info = c.stack && c.ownerIndex < 0 ? c.stack->CurCardInfo() : nullptr;
        if (!info || info->Type != CardType::Airdrop) continue;
        Plan p;
        p.kind = Plan::Kind::Read;
        p.card = c.stack->ItemId();
        p.why = "open the supply crate";
        all.push_back({p, 30 + jitter(m_Random)});
    }
    // Tools, food and vessels lying about go into free hand slots.
    const int slot = EmptyHandSlot();
    if (slot >= 0)
        for (const auto& c : screen.lifts) {
            if (c.tag != TagType::Ground || !c.stack || !c.stack->GetDefaultCardBase()) continue;
            const CardBasePtr& card = c.stack->GetDefaultCardBase();
            if (!card->CanPutIn(TagType::Hand, 0) || !StoreLogic::CanPutIn(card)) continue;
            Plan p;
            p.kind = Plan::Kind::Drag;
            p.card = c.stack->ItemId();
            p.to = std::string(kRows[2].list) + "/" + std::to_string(slot);
            p.why = "pick things up";
            // Something with a use never tried (ice for meat, a battery for a radio) is worth
            // carrying to where that use is.
            float keep = 9;
            if (const auto* uses = StaticData::ActMgr().GetInteractionList(p.card))
                for (const InteractionInfo* i : *uses)
                    if (!m_Tried.count(i->ActInfo.ID)) keep = 24;
            all.push_back({p, keep + jitter(m_Random)});
        }
    const Scored* best = nullptr;
    for (const auto& s : all)
        if (s.score > 0 && (!best || s.score > best->score)) best = &s;
    if (best) return best->plan;
    // Nothing worth doing: let time pass with the shortest rest.
    return Wait();
}

Plan CarefulPolicy::Wait() {
    const auto rests = UI_Rest_Window::OfferedRests();
    if (rests.empty()) return {};
    Plan p;
    p.kind = Plan::Kind::Rest;
    p.rest = 0;
    while (p.rest + 1 < static_cast<int>(rests.size()) && rests[static_cast<size_t>(p.rest)]->UntilHour())
        ++p.rest;
    for (size_t i = 0; i < rests.size(); ++i)
        if (!rests[i]->UntilHour() && UI_Rest_Window::MinutesNow(*rests[i]) <
                                          UI_Rest_Window::MinutesNow(*rests[static_cast<size_t>(p.rest)]))
            p.rest = static_cast<int>(i);
    p.why = "wait";
    return p;
}

Plan CarefulPolicy::Decide(const Screen& screen, const PlayContext& context) {
    // Going round in circles without the clock moving (carrying, pouring, opening): let time pass.
    if (context.minutes != m_LastMinutes) {
        m_LastMinutes = context.minutes;
        m_SameMinuteSince = context.step;
    } else if (context.step - m_SameMinuteSince > 40) {
        m_SameMinuteSince = context.step;
        if (Plan p = Wait(); p.kind != Plan::Kind::None) return p;
    }
    using RuleFn = Plan (CarefulPolicy::*)(const Screen&);
    static constexpr RuleFn kRules[] = {
        &CarefulPolicy::ReachTheEnd,      &CarefulPolicy::Drink,         &CarefulPolicy::Eat,
        &CarefulPolicy::FireAtNight,      &CarefulPolicy::RestWhenTired, &CarefulPolicy::Cook,
        &CarefulPolicy::CarryWater,       &CarefulPolicy::StudyWhenSafe, &CarefulPolicy::Goal,
        &CarefulPolicy::FollowTheJournal,
    };
    const auto reachable = [&](const Plan& p) {
        auto it = m_Unreachable.find(KeyOf(p));
        return it == m_Unreachable.end() || !it->second.Holds(context);
    };
    // Towards evening in a world with warmth the player does not wander off from a fire place, a
    // roof or a shelter: the journal's roads wait for the morning.
    const int hour = GameLogic::TotalHours();
    bool keepsTheNight = false;  // a fire place, a roof or a shelter here
    if (const SceneDataPtr& here = SceneLogic::CurSceneData()) {
        for (const auto& [key, range] : here->CurCookingMap())
            keepsTheNight |= range && range->CardId() != GameValue::CARD_DISTILLER_ID;
        if (here->CurSceneInfo())
            keepsTheNight |= WarmthRule::CardWarmth(here->CurSceneInfo()->MainId) > 0.0f;
        for (const CardDataPtr& stack : here->SceneList())
            keepsTheNight |= stack && stack->CurCardInfo() &&
                             stack->CurCardInfo()->Type != CardType::CookingRange &&
                             WarmthRule::CardWarmth(stack->ItemId()) > 0.0f;
    }
    // Where the night can be kept, the player stays from late afternoon.
    const bool stayPut =
        PlayerLogic::GetAttributeData(AttributeType::Warmth) && keepsTheNight && (hour >= 16 || hour < 6);
    const auto takesARoad = [&](const Plan& p) {
        const CardInfo* info =
            p.kind == Plan::Kind::Act ? StaticData::CardMgr().GetCardInfo(p.card) : nullptr;
        return info && info->Type == CardType::RoadSign;
    };
    for (RuleFn rule : kRules) {
        Plan p = (this->*rule)(screen);
        if (p.kind == Plan::Kind::None || !reachable(p)) continue;
        if (stayPut && (rule == &CarefulPolicy::FollowTheJournal || rule == &CarefulPolicy::Goal) &&
            takesARoad(p))
            continue;
        return p;
    }
    Plan p = Explore(screen, context);
    if (stayPut && takesARoad(p)) p = Wait();
    return reachable(p) ? p : Plan{};
}

// ---------------------------------------------------------------------------------------------
// Walking the screens to a plan

std::optional<Decision> CarefulPolicy::OnWindow(const Screen& screen, const PlayContext& context) {
    const std::string& top = screen.top;
    if (top == "CardDetailWindow") {
        // A card that turned up by itself (a monster) is answered with its first action.
        if (context.detailArrived) {
            if (FindTap(screen, "CardDetailWindow/operateList/0"))
                return TapPath(screen, "CardDetailWindow/operateList/0", "answer what turned up");
        }
        return Close(screen, "close the card");
    }
    if (top == "DoubleItemWindow") {
        if (!m_Doubled && FindTap(screen, "DoubleItemWindow/resetTodayBtn")) {
            m_Doubled = true;
            return TapPath(screen, "DoubleItemWindow/resetTodayBtn", "double the find");
        }
        m_Doubled = false;
        if (FindTap(screen, "DoubleItemWindow/receiveBtn"))
            return TapPath(screen, "DoubleItemWindow/receiveBtn", "take the find");
    }
    // A supply crate: the food when short of it, else the gear.
    if (top == "AirdropWindow") {
        const bool food = Ratio(AttributeType::Food) < 0.6f;
        for (const char* path : {food ? "AirdropWindow/Left/chooseBtn" : "AirdropWindow/Right/chooseBtn",
                                 "AirdropWindow/Left/chooseBtn"})
            if (FindTap(screen, path)) return TapPath(screen, path, food ? "take the food" : "take the gear");
    }
    if (top == "BluePrintStopWindow" && FindTap(screen, "BluePrintStopWindow/OkBtn"))
        return TapPath(screen, "BluePrintStopWindow/OkBtn", "study this one instead");
    return Close(screen, "close the window");
}

std::optional<Decision> CarefulPolicy::Pursue(const Screen& screen, const PlayContext& context) {
    Plan& p = m_Plan;
    ++p.steps;
    const bool onMain = !screen.windowOpen && screen.top == kMainView;
    const auto done = [&](std::optional<Decision> d, int32_t tried) {
        if (tried) m_Tried.insert(tried);
        p = Plan{};
        return d;
    };
    const auto findCard = [&](int32_t id) -> const Choice* {
        for (const auto& c : screen.taps)
            if (CardOf(c) == id && (c.area != Area::Other)) return &c;
        // Scrolled out of view: the tap pushes the row along to it.
        for (const auto& c : screen.hidden)
            if (CardOf(c) == id) return &c;
        return nullptr;
    };
    switch (p.kind) {
        case Plan::Kind::Act:
        case Plan::Kind::Tool: {
            // A tool: take it in hand with its InHand line, then press the target's button.
            int line = p.action;
            if (p.kind == Plan::Kind::Tool) {
                if (context.handCard == p.card && onMain) {
                    const std::string selected = SystemTips::GetTipsContent("Operate_Select");
                    for (const auto& c : screen.taps) {
                        if (c.name != "operateBtn" || c.text == selected) continue;
                        const bool onHead = c.step.path.rfind(std::string(kHeadCard) + "/", 0) == 0;
                        const int32_t id = onHead ? HeadCardId() : (c.stack ? c.stack->ItemId() : 0);
                        if (id != p.target) continue;
                        int32_t kind = 0;
                        if (const auto* list = StaticData::ActMgr().GetInteractionList(p.card))
                            for (const InteractionInfo* i : *list)
                                if (i->TargetId == p.target) kind = i->ActInfo.ID;
                        Remember({p.card, -1, p.target}, context);
                        return done(Decision{c.step, &c, p.why}, kind);
                    }
                    return done(std::nullopt, 0);
                }
                // A target scrolled out of view is looked at first, which brings it into view.
                if (onMain && context.handCard != p.card) {
                    bool shown = false;
                    for (const auto& c : screen.taps) shown |= CardOf(c) == p.target && c.area != Area::Other;
                    if (!shown)
                        for (const auto& c : screen.hidden)
                            if (CardOf(c) == p.target) return Decision{c.step, &c, p.why};
                }
                line = -1;
                if (const auto* acts = StaticData::ActMgr().GetActList(p.card))
                    for (size_t i = 0; i < acts->size(); ++i)
                        if (KindOf((*acts)[i]) == ActType::InHand) line = static_cast<int>(i);
                if (line < 0) return done(std::nullopt, 0);
            }
            if (screen.top == "CardDetailWindow") {
                if (context.detailCard != p.card || context.detailArrived) return OnWindow(screen, context);
                // The page lists the card's actions in table order, less those it leaves out (a
                // lone can's "pour them all out"): the line as the page shows it.
                const int shown = ShownLine(p.card, line);
                if (shown < 0) return done(std::nullopt, 0);
                const std::string path = "CardDetailWindow/operateList/" + std::to_string(shown);
                if (p.kind == Plan::Kind::Tool) return TapPath(screen, path, p.why.c_str());
                int32_t kind = 0;
                if (const auto* acts = StaticData::ActMgr().GetActList(p.card);
                    acts && static_cast<size_t>(line) < acts->size())
                    kind = (*acts)[static_cast<size_t>(line)]->ActItemInfo.ID;
                Remember({p.card, line, 0}, context);
                return done(TapPath(screen, path, p.why.c_str()), kind);
            }
            if (!onMain) return OnWindow(screen, context);
            if (const Choice* card = findCard(p.card)) return Decision{card->step, card, p.why};
            return done(std::nullopt, 0);
        }
        case Plan::Kind::Rest:
            if (screen.top == "RestWindow")
                return done(TapPath(screen, "RestWindow/list/" + std::to_string(p.rest), p.why.c_str()), 0);
            if (!onMain) return OnWindow(screen, context);
            return TapPath(screen, "GameUI/RoleNode/freeBtn", p.why.c_str());
        case Plan::Kind::Study:
        case Plan::Kind::Make: {
            BluePrintDataPtr bp = BluePrintLogic::GetBluePrint(p.blueprint);
            if (!bp || !bp->CurInfo()) return done(std::nullopt, 0);
            if (screen.top == "BluePrintWindow") {
                // Its kind's tab, its line, then the study or make button.
                const int tab = static_cast<int>(bp->CurInfo()->CurType()) - 1;
                if (p.rest < 0) {
                    p.rest = 0;
                    if (const Choice* c = LineAt(screen, "/TypeList", tab))
                        return Decision{c->step, c, p.why};
                }
                if (p.rest == 0) {
                    p.rest = 1;
                    if (const Choice* c = LineShowing(screen, "/bluePrintList", bp->CurInfo()->Name))
                        return Decision{c->step, c, p.why};
                }
                m_BlueprintTab.clear();
                // A study paused (another was begun) goes on with the resume button.
                if (p.rest == 1 && bp->CurProgress() == BluePrintStudyProgress::PauseStudy)
                    if (auto d = TapPath(screen, "BluePrintWindow/pause", p.why.c_str())) return done(d, 0);
                if (p.rest == 1)
                    if (auto d = TapPath(screen, "BluePrintWindow/studyBtn", p.why.c_str())) {
                        // Making that the game refuses (nothing made, no time passed) is not
                        // asked for again for a while.
                        if (p.kind == Plan::Kind::Make) Remember({-p.blueprint, -3, 0}, context);
                        return done(d, 0);
                    }
                return done(Close(screen, p.why.c_str()), 0);
            }
            if (!onMain) return OnWindow(screen, context);
            m_BlueprintTab.clear();
            return TapPath(screen, "GameUI/RoleNode/blueprintBtn", p.why.c_str());
        }
        case Plan::Kind::Cook:
        case Plan::Kind::TakeCooked: {
            if (!onMain) return OnWindow(screen, context);
            // The range's panel first: a tap on its card.
            if (!screen.cookingOpen || context.panels.rangeKey != p.range) {
                for (const Choice& c : Cards(screen))
                    if (c.stack && c.tag == TagType::Scene && c.ownerIndex < 0 &&
                        c.stack->CurFuncId() == p.range)
                        return Decision{c.step, &c, p.why};
                return done(std::nullopt, 0);
            }
            if (p.kind == Plan::Kind::TakeCooked)
                return done(TapPath(screen, "GameUI/cookingNode/TakeAllBtn", p.why.c_str()), 0);
            for (const auto& c : screen.lifts)
                if (c.stack && c.stack->ItemId() == p.card && c.tag != TagType::Cooking &&
                    c.tag != TagType::Scene)
                    return done(Decision{SimStep::Drag(c.step.path, "GameUI/cookingNode/list"), &c, p.why},
                                0);
            return done(std::nullopt, 0);
        }
        case Plan::Kind::Drop:
            if (!onMain) return OnWindow(screen, context);
            for (const auto& c : screen.lifts)
                if (c.tag == TagType::Hand && c.index == p.action && c.stack && c.stack->ItemId() == p.card)
                    return done(Decision{SimStep::Drag(c.step.path, p.to), &c, p.why}, 0);
            return done(std::nullopt, 0);
        case Plan::Kind::Read:
            if (!onMain) return OnWindow(screen, context);
            for (const Choice& c : Cards(screen))
                if ((c.area == Area::SceneRow || c.area == Area::GroundRow) && CardOf(c) == p.card)
                    return done(Decision{c.step, &c, p.why}, 0);
            return done(std::nullopt, 0);
        case Plan::Kind::Drag:
            if (!onMain) return OnWindow(screen, context);
            for (const auto& c : screen.lifts)
                if (c.stack && c.stack->ItemId() == p.card && c.tag != TagType::Hand)
                    return done(Decision{SimStep::Drag(c.step.path, p.to), &c, p.why}, 0);
            return done(std::nullopt, 0);
        case Plan::Kind::None:
            break;
    }
    return std::nullopt;
}

bool CarefulPolicy::Until::Holds(const PlayContext& context) const {
    return context.step < step && context.minutes < minute;
}

CarefulPolicy::Until CarefulPolicy::For(const PlayContext& context) {
    return {context.step + 200, context.minutes + 90};
}

void CarefulPolicy::Remember(Tried tried, const PlayContext& context) {
    m_Pending = tried;
    m_PendingMinutes = context.minutes;
    m_PendingChanges = context.changes;
}

void CarefulPolicy::LearnRefusals(const PlayContext& context) {
    if (!m_Pending) return;
    // Nothing happened: the game said no (a tip) and the action is left alone for a while.
    if (context.minutes == m_PendingMinutes && context.changes == m_PendingChanges)
        m_Refused[*m_Pending] = For(context);
    m_Pending.reset();
}

bool CarefulPolicy::Refused(Tried tried, const PlayContext& context) const {
    auto it = m_Refused.find(tried);
    return it != m_Refused.end() && it->second.Holds(context);
}

std::optional<Decision> CarefulPolicy::Choose(const Screen& screen, const PlayContext& context) {
    if (auto flow = Flow(screen)) return flow;
    m_Context = &context;
    // What the last chosen action did shows once the game has settled and the screen is back.
    if (!screen.windowOpen) LearnRefusals(context);
    if (const SceneDataPtr& scene = SceneLogic::CurSceneData())
        m_Visited.insert(scene->CurSceneInfo() ? SceneLogic::CurSceneId() : 0);
    // A window that turned up by itself is answered before anything else.
    if (screen.windowOpen && (context.detailArrived || screen.top != "CardDetailWindow") &&
        !(m_Plan.kind == Plan::Kind::Rest && screen.top == "RestWindow") &&
        !((m_Plan.kind == Plan::Kind::Study || m_Plan.kind == Plan::Kind::Make) &&
          screen.top == "BluePrintWindow"))
        return OnWindow(screen, context);
    // An open panel covers the rows: it is closed once the plan that opened it is done.
    const bool usesPanel = m_Plan.kind == Plan::Kind::Cook || m_Plan.kind == Plan::Kind::TakeCooked;
    if (!screen.windowOpen && !usesPanel && (screen.cookingOpen || screen.storeOpen))
        for (const auto& c : screen.taps)
            if (c.name == "operateBtn" && (c.step.path.rfind("GameUI/cookingNode/CookingCard/", 0) == 0 ||
                                           c.step.path.rfind("GameUI/storeNode/store/", 0) == 0))
                return Decision{c.step, &c, "close the panel"};
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (m_Plan.kind != Plan::Kind::None && m_Plan.steps >= kPlanSteps) {
            m_Unreachable[KeyOf(m_Plan)] = For(context);
            m_Plan = Plan{};
        }
        if (m_Plan.kind == Plan::Kind::None) {
            m_Plan = Decide(screen, context);
            if (std::getenv("EW_SIM_DEBUG"))
                std::fprintf(stderr, "plan %d card %d action %d target %d: %s (top %s)\n",
                             static_cast<int>(m_Plan.kind), m_Plan.card, m_Plan.action, m_Plan.target,
                             m_Plan.why.c_str(), screen.top.c_str());
            if (m_Plan.kind == Plan::Kind::None) break;
        }
        if (auto d = Pursue(screen, context)) return d;
    }
    if (screen.windowOpen) return OnWindow(screen, context);
    // Nothing planned can be reached: the first thing the screen offers that is not a way out.
    for (const auto& c : screen.taps)
        if (!Forbidden(c) && c.name != "delBtn") return Decision{c.step, &c, "look around"};
    return std::nullopt;
}
