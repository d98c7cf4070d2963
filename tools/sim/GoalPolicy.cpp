#include "GoalPolicy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "SimGame.h"
#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"
#include "data/search/SearchDataMgr.h"
#include "data/search/SearchInfo.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/scene/SearchData.h"
#include "logic/store/StoreLogic.h"

namespace {

using Plan = CarefulPolicy::Plan;

// What the pack should hold before a walk: about two days of eating.
constexpr float kStockFood = 200.0f;
// The hours a place is given to fill the pack before the player goes on with what it has.
constexpr int64_t kStockMinutes = 4 * 60;
// The player sets out without water in hand after this long (in-game minutes).
constexpr int64_t kSetOutMinutes = 24 * 60;
// How deep the way to the end is planned (a place beyond the known roads takes about four).
constexpr int kFarDepth = 60;

ActType KindOf(const ActionInfo* a) {
    return EnumFromInt<ActType>(a->ActItemInfo.ID);
}

float Ratio(AttributeType type) {
    auto a = PlayerLogic::GetAttributeData(type);
    if (!a || a->MaxValue() <= 0) return 1.0f;
    return a->CurValue() / static_cast<float>(a->MaxValue());
}

int32_t Amount(const std::vector<ItemInfo>& list, AttributeType type) {
    for (const auto& item : list)
        if (item.Id == static_cast<int32_t>(type)) return item.Value;
    return 0;
}

// What one card of this kind gives eaten as it is; food that costs health counts half (it is
// cooked first, or eaten when nothing else is left).
float MealOf(int32_t card) {
    float best = 0;
    if (const auto* acts = StaticData::ActMgr().GetActList(card))
        for (const ActionInfo* a : *acts) {
            if (KindOf(a) != ActType::Eat) continue;
            float food = static_cast<float>(Amount(a->PostiveList, AttributeType::Food));
            if (Amount(a->NegativeList, AttributeType::Blood) > 0) food *= 0.5f;
            best = std::max(best, food);
        }
    return best;
}

// The hours a card keeps before it spoils (without end for what does not spoil).
double KeepsHours(const CardBasePtr& card) {
    if (!card) return 0;
    const float rate = card->GetAttributeValue(ComAttributeType::FreshConsumption);
    const float fresh = card->GetAttributeValue(ComAttributeType::Freshness);
    if (rate <= 0.0f || fresh <= 0.0f) return std::numeric_limits<double>::infinity();
    return fresh / rate / 60.0;
}

// The food the hand carries.
float CarriedFood() {
    float total = 0;
    for (const auto& stack : StoreLogic::CurBagCardArray())
        if (stack) total += MealOf(stack->ItemId()) * static_cast<float>(stack->CurNum());
    return total;
}

bool WaterInHand() {
    for (const auto& stack : StoreLogic::CurBagCardArray())
        if (stack && stack->GetDefaultCardBase() &&
            stack->GetDefaultCardBase()->GetAttributeValue(ComAttributeType::DefaultWater) > 0.0f)
            return true;
    return false;
}

// Whether a search finds something to eat.
bool FindsFood(const ActionInfo* a) {
    const SearchInfo* info = StaticData::SearchMgr().GetSearchInfo(a->ActItemInfo.Param);
    if (!info) return false;
    return std::any_of(info->SearchItemList.begin(), info->SearchItemList.end(),
                       [](const auto& item) { return MealOf(item.ItemId) > 0; });
}

// Whether searching this place can still bring food today: a find its exploring has reached
// whose limits are not used up.
bool FoodLeftHere() {
    const SceneDataPtr& scene = SceneLogic::CurSceneData();
    if (!scene) return false;
    if (scene->CurSearchInfo() && !scene->CurSearchInfo()->IsLimit && scene->CurExplore() >= 100)
        return false;
    for (const auto& item : scene->SearchItems()) {
        if (MealOf(item.CurItemId()) <= 0 || item.CurWeight() <= 0) continue;
        if (item.CurSearchItemInfo() && item.CurSearchItemInfo()->Search > scene->CurExplore()) continue;
        if (std::all_of(item.Limits().begin(), item.Limits().end(),
                        [](const SearchLimitInfo& limit) { return limit.CheckSearchEvent(); }))
            return true;
    }
    return false;
}

// Whether a search may bring a monster.
bool MayBringAMonster(const ActionInfo* a) {
    const SearchInfo* info = StaticData::SearchMgr().GetSearchInfo(a->ActItemInfo.Param);
    if (!info) return false;
    return std::any_of(info->SearchItemList.begin(), info->SearchItemList.end(), [](const auto& item) {
        const CardInfo* card = StaticData::CardMgr().GetCardInfo(item.ItemId);
        return card && card->Type == CardType::Monster;
    });
}

}  // namespace

Land::Way GoalPolicy::WayToTheEnd() {
    if (!m_EndsKnown) {
        m_EndsKnown = true;
        for (const auto& [id, info] : StaticData::CardMgr().CardMap())
            if (const auto* acts = StaticData::ActMgr().GetActList(id))
                for (const ActionInfo* a : *acts)
                    if (KindOf(a) == ActType::End) m_Ends.push_back(id);
        for (const auto& [id, info] : StaticData::CardMgr().CardMap())
            if (const auto* uses = StaticData::ActMgr().GetInteractionList(id))
                for (const InteractionInfo* u : *uses)
                    if (EnumFromInt<ActType>(u->ActInfo.ID) == ActType::Change &&
                        std::find(m_Ends.begin(), m_Ends.end(), u->ActInfo.Param) != m_Ends.end())
                        m_Readies.push_back(u);
    }
    if (!m_Land.Learned()) m_Land.Learn();
    // The journal's last entry asks for the radio in the tower at the far end of the land: the
    // way is planned all the way there, through the places the journal's way north leads to.
    m_Land.SetDepth(kFarDepth);
    // Each way is planned in a round of its own: a round remembers what it could not reach
    // while working out another way round.
    const auto fresh = [&](int32_t card) {
        m_Land.NewRound();
        return m_Land.Obtain(card);
    };
    Land::Way best;
    for (int32_t card : m_Ends) {
        Land::Way w = fresh(card);
        if (w.Known() && (!best.Known() || w.hours < best.hours)) best = w;
    }
    if (best.Known()) return best;
    // No whole way known: the battery first where it is found, else on to the dead radio (the
    // battery may turn up on the way).
    for (const InteractionInfo* use : m_Readies) {
        Land::Way w = Land::AtHand(use->StartId) ? Land::Way{} : fresh(use->StartId);
        // The battery is taken where the way finds it here; else the walk goes on north, where
        // the station's lockbox and the tower hill have one too.
        if (!w.Known() || w.kind == Land::Way::Kind::Here || w.leaves) w = fresh(use->TargetId);
        if (w.Known() && (!best.Known() || w.hours < best.hours)) best = w;
    }
    return best;
}

bool GoalPolicy::Ready() const {
    if (Ratio(AttributeType::Food) < 0.3f || Ratio(AttributeType::Water) < 0.4f) return false;
    if (Ratio(AttributeType::Energy) < 0.3f || Ratio(AttributeType::Blood) < 0.6f) return false;
    // Water to carry: the first day goes on the vessel and the fire the journal teaches; after
    // it the player sets out with what it has (waiting for a vessel keeps it at home for days,
    // and the way north passes water often enough).
    return WaterInHand() || (m_Context && m_Context->minutes >= kSetOutMinutes);
}

Plan GoalPolicy::StockUp(const Screen& screen) {
    const int32_t here = SceneLogic::CurSceneId();
    const int64_t now = m_Context ? m_Context->minutes : 0;
    if (m_StockAt != here || m_StockSince < 0) {
        m_StockAt = here;
        m_StockSince = now;
    }
    const bool stillGathering = now - m_StockSince < kStockMinutes;
    // The vessels full.
    if (Plan p = FillAVessel(screen, "fill the vessels for the way"); p.kind != Plan::Kind::None) return p;
    if (CarriedFood() >= kStockFood) return {};
    // Food lying here into the hand, what keeps longest first.
    const Choice* pick = nullptr;
    double pickKeeps = -1;
    for (const auto& c : screen.lifts) {
        if (c.tag != TagType::Ground || !c.stack || MealOf(c.stack->ItemId()) <= 0) continue;
        const CardBasePtr& base = c.stack->GetDefaultCardBase();
        if (!base || !base->CanPutIn(TagType::Hand, 0) || !StoreLogic::CanPutIn(base)) continue;
        const double keeps = KeepsHours(base);
        if (keeps < 24) continue;  // what spoils within the day is eaten here, not carried
        if (keeps > pickKeeps) {
            pick = &c;
            pickKeeps = keeps;
        }
    }
    if (pick) {
        // Onto its own kind in the hand, else into a free slot (room made for it).
        const auto& bag = StoreLogic::CurBagCardArray();
        for (size_t i = 0; i < bag.size(); ++i)
            if (bag[i] && bag[i]->ItemId() == pick->stack->ItemId()) {
                auto& tries = m_CarryTries[pick->stack->ItemId()];
                if (tries.first != now) tries = {now, 0};
                if (tries.second >= 3) break;
                ++tries.second;
                Plan p;
                p.kind = Plan::Kind::Drag;
                p.card = pick->stack->ItemId();
                p.to = std::string(kRows[2].list) + "/" + std::to_string(i);
                p.why = "stock food for the way";
                return p;
            }
        if (Plan p = IntoHand(screen, pick->stack->ItemId(), 55, "stock food for the way");
            p.kind != Plan::Kind::None)
            return p;
    }
    if (!stillGathering) return {};
    // Else gathered here while the place gives it, by daylight and safely.
    return Forage(screen, "gather food for the way");
}

Plan GoalPolicy::Forage(const Screen& screen, const char* why) {
    const int32_t here = SceneLogic::CurSceneId();
    if (!FoodLeftHere()) return {};
    for (const auto& o : Offers(screen)) {
        const ActType kind = KindOf(o.act);
        if (kind != ActType::Search && kind != ActType::SearchFind && kind != ActType::SearchFindAdd)
            continue;
        if (o.act->ActItemInfo.Param != here || !FindsFood(o.act)) continue;
        if (MayBringAMonster(o.act) && Ratio(AttributeType::Blood) < 0.8f) continue;
        if (PlayerLogic::CheckBeatEvent(o.act->NegativeList,
                                        std::max(o.act->GetValueByAttribute(AttributeType::SpendTime), 0)))
            continue;
        return ActPlan(o, why);
    }
    return {};
}

Plan GoalPolicy::Eat(const Screen& screen) {
    Plan p = CarefulPolicy::Eat(screen);
    // Hunting, or a walk away for food or for a fire to cook on: a place that still gives food
    // is searched first.
    bool walks = false;
    if (p.kind == Plan::Kind::Act)
        if (const auto* acts = StaticData::ActMgr().GetActList(p.card);
            acts && p.action >= 0 && static_cast<size_t>(p.action) < acts->size())
            walks = KindOf((*acts)[static_cast<size_t>(p.action)]) == ActType::Goto;
    if (p.why != "hunt for food" && !walks) return p;
    if (Plan forage = Forage(screen, "forage"); forage.kind != Plan::Kind::None) return forage;
    return p;
}

Plan GoalPolicy::FollowTheJournal(const Screen& screen) {
    Plan p = CarefulPolicy::FollowTheJournal(screen);
    if (!m_WayKnown || p.kind != Plan::Kind::Act) return p;
    // Its walks are left alone: the way to the end says where to go.
    const auto* acts = StaticData::ActMgr().GetActList(p.card);
    if (acts && p.action >= 0 && static_cast<size_t>(p.action) < acts->size() &&
        KindOf((*acts)[static_cast<size_t>(p.action)]) == ActType::Goto)
        return {};
    return p;
}

Plan GoalPolicy::Goal(const Screen& screen) {
    static const bool debug = std::getenv("EW_SIM_DEBUG") != nullptr;
    const Land::Way way = WayToTheEnd();
    m_WayKnown = false;
    if (debug)
        std::fprintf(stderr, "  goal: %s %.1fh kind %d: %s\n", way.Known() ? "way" : "no way", way.hours,
                     static_cast<int>(way.kind), way.what.c_str());
    if (!way.Known() || way.kind == Land::Way::Kind::Here) return {};
    if (!Ready()) {
        if (debug)
            std::fprintf(
                stderr, "  goal: not ready (food %.2f water %.2f energy %.2f health %.2f, water %s)\n",
                Ratio(AttributeType::Food), Ratio(AttributeType::Water), Ratio(AttributeType::Energy),
                Ratio(AttributeType::Blood), WaterInHand() ? "carried" : "none");
        return {};
    }
    m_WayKnown = true;
    // The step leaves this place: the pack filled first.
    if (way.leaves)
        if (Plan p = StockUp(screen); p.kind != Plan::Kind::None) return p;
    bool waits = false;
    Plan p = StepOf(screen, way, &waits);
    if (debug && p.kind == Plan::Kind::None)
        std::fprintf(stderr, "  goal: blocked%s\n", waits ? ", waits" : "");
    if (p.kind == Plan::Kind::None) return {};
    if (p.kind == Plan::Kind::Act && way.leaves) m_StockSince = -1;
    if (p.why.empty()) p.why = "for the rescue: " + way.what;
    return p;
}
