/*
 * Works out the first step of the quickest known way to a card, a place, a tool's use or an
 * action, with an estimate in hours for the whole way. Learn turns the world's tables round into
 * lists from a product to its sources. Obtain, Reach, Use and Act follow those lists backwards,
 * calling into each other until they meet something at hand, the current place or a blueprint to
 * work on; each level adds its own time and hands the first step up. Results are kept for one
 * planning round, so Learn must run before these queries and NewRound after the game has changed.
 */
#include "Land.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "common/GameEnums.h"
#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/blueprint/BluePrintDataMgr.h"
#include "data/blueprint/BluePrintInfo.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"
#include "data/scene/SceneDataMgr.h"
#include "data/scene/SceneInfo.h"
#include "data/search/SearchDataMgr.h"
#include "data/search/SearchInfo.h"
#include "logic/blueprint/BluePrintData.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/MaterialCardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/scene/SearchData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"

namespace {

using Way = Land::Way;

// The torches that light a dark place.
constexpr int32_t kTorches[] = {350, 427};

ActType KindOf(const ActionInfo* a) {
    return EnumFromInt<ActType>(a->ActItemInfo.ID);
}

ActType KindOf(const InteractionInfo* i) {
    return EnumFromInt<ActType>(i->ActInfo.ID);
}

// The table holds minutes, so 90 gives 1.5 hours. A negative time counts as zero, so that no step
// can make a way look shorter.
double Hours(const ActionInfo* a) {
    return std::max(a->GetValueByAttribute(AttributeType::SpendTime), 0) / 60.0;
}

// Gives 0 when there is no current scene or it has no head card; callers must not take that 0 for
// a card, which is why AtHand tests for it first.
int32_t HeadCardId() {
    const SceneDataPtr& scene = SceneLogic::CurSceneData();
    return scene && scene->CurDardData() ? scene->CurDardData()->ItemId() : 0;
}

std::string NameOf(int32_t card) {
    const CardInfo* info = StaticData::CardMgr().GetCardInfo(card);
    return info ? info->Name : std::to_string(card);
}

std::string PlaceName(int32_t scene) {
    return StaticData::SceneMgr().GetSceneName(scene).value_or(std::to_string(scene));
}

bool Holds(const SceneData& scene, int32_t card) {
    return SceneData::GetCard(scene.SceneList(), card) || SceneData::GetCard(scene.GroundList(), card);
}

// A search that may bring a monster.
bool MayBringAMonster(int32_t search) {
    const SearchInfo* info = StaticData::SearchMgr().GetSearchInfo(search);
    if (!info) return false;
    // One monster in the list is enough, whatever its weight and however far the search has been
    // explored.
    for (const auto& item : info->SearchItemList) {
        const CardInfo* card = StaticData::CardMgr().GetCardInfo(item.ItemId);
        if (card && card->Type == CardType::Monster) return true;
    }
    return false;
}

// Whether every limit of a find still lets it turn up (today).
bool LimitsAllow(const SearchItemData& item) {
    // A find without limits passes, since all_of is true for an empty range.
    return std::all_of(item.Limits().begin(), item.Limits().end(),
                       [](const SearchLimitInfo& limit) { return limit.CheckSearchEvent(); });
}

// On equal hours the first way stays, so the order in which sources are tried settles ties. An
// unknown way never replaces a known one, and two unknown ways give an unknown one.
Way Better(const Way& a, const Way& b) {
    return b.Known() && (!a.Known() || b.hours < a.hours) ? b : a;
}

Way Step(Way::Kind kind, double hours, std::string what) {
    Way w;
    w.kind = kind;
    w.hours = hours;
    w.what = std::move(what);
    return w;
}

}  // namespace

// Stacks of the same card are added up, different cards are not: stacks of 2 and 3 of one card and
// 4 of another give 5, not 9. An empty list gives 0.
int32_t Land::MostOfOne(const std::vector<int32_t>& cards) {
    int32_t most = 0;
    for (int32_t card : cards) {
        int32_t have = 0;
        for (const auto& found : SceneLogic::FilterMaterial(card))
            if (found.CurCardData()) have += found.CurCardData()->CurNum();
        most = std::max(most, have);
    }
    return most;
}

bool Land::IsPlaceCard(int32_t scene, int32_t card) {
    const SceneInfo* info = StaticData::SceneMgr().GetSceneInfo(scene);
    return info && info->MainId == card;
}

bool Land::InHand(int32_t card) {
    if (StoreLogic::GetCardFromBag(card)) return true;
    // Containers in the bag are searched one level down; a container inside a container is not
    // opened.
    for (const auto& slot : StoreLogic::CurBagCardArray())
        if (slot)
            if (StoreDataPtr store = SceneLogic::GetStore(slot->CurFuncId()))
                for (const auto& stack : store->CardList())
                    if (stack && stack->ItemId() == card) return true;
    return false;
}

bool Land::AtHand(int32_t card) {
    if (card != 0 && card == HeadCardId()) return true;
    for (const auto& found : SceneLogic::FilterMaterial(card))
        if (found.CurCardData()) return true;
    return false;
}

bool Land::LitInHand() {
    return std::any_of(std::begin(kTorches), std::end(kTorches), [](int32_t t) { return InHand(t); });
}

// The lists are appended to and never cleared here, so a second call would enter each source
// twice. They also keep pointers into the tables, which must therefore stay loaded and in place as
// long as this object is used.
void Land::Learn() {
    for (const auto& entry : StaticData::CardMgr().CardMap()) {
        // A plain copy of the id: the lambda below captures it (a structured binding cannot be
        // captured by every compiler the game is built with).
        const int32_t id = entry.first;
        const CardInfo& info = entry.second;
        if (const auto* acts = StaticData::ActMgr().GetActList(id))
            for (size_t i = 0; i < acts->size(); ++i) {
                const ActionInfo* a = (*acts)[i];
                // The position in the card's action list is the line number that a Way carries and
                // that Act takes, so both must count the list in the same order.
                const int line = static_cast<int>(i);
                const auto yields = [&](const std::vector<ItemInfo>& list) {
                    // A card that gives itself back is no source of itself and is left out.
                    for (const auto& p : list)
                        if (p.Id != id) m_YieldedBy[p.Id].push_back({id, line, a});
                };
                switch (KindOf(a)) {
                    case ActType::Search:
                    case ActType::SearchFind:
                    case ActType::SearchFindAdd:
                        m_SearchedBy[a->ActItemInfo.Param].push_back({id, line, a});
                        break;
                    case ActType::Goto:
                        m_SignsTo[a->ActItemInfo.Param].push_back(id);
                        break;
                    case ActType::LootPick:
                        yields(info.SpecifyProductList);
                        break;
                    case ActType::ConsumeSelf:
                        yields(info.ProductList);
                        yields(info.SpecifyProductList);
                        break;
                    case ActType::LootSelf:
                    case ActType::LootWater:
                        yields(info.ProductList);
                        break;
                    default:
                        break;
                }
            }
        if (const auto* uses = StaticData::ActMgr().GetInteractionList(id))
            for (const InteractionInfo* u : *uses) {
                const CardInfo* target = StaticData::CardMgr().GetCardInfo(u->TargetId);
                switch (KindOf(u)) {
                    case ActType::Loot:
                    case ActType::DoubleLoot:
                    case ActType::Reduce_durability:
                    case ActType::Hunt:
                        // These tools bring out what the target card holds in its two product
                        // lists; the kinds below instead name the one card they make in Param,
                        // where 0 means none.
                        if (target)
                            for (const auto* list : {&target->ProductList, &target->SpecifyProductList})
                                for (const auto& p : *list) m_MadeBy[p.Id].push_back({u});
                        break;
                    case ActType::Change:
                    case ActType::Ignite:
                    case ActType::IgniteSelf:
                    case ActType::Load_liquid:
                        if (u->ActInfo.Param != 0) m_MadeBy[u->ActInfo.Param].push_back({u});
                        break;
                    default:
                        break;
                }
            }
    }
    // The address of the table row is stored, so the loop has to go over the table by reference,
    // not over a copy.
    for (const auto& [id, info] : StaticData::SearchMgr().SearchMap())
        for (const auto& item : info.SearchItemList) m_FoundBy[item.ItemId].push_back({id, &item});
    for (const auto& [id, info] : StaticData::SceneMgr().SceneMap()) {
        // The card that stands for the place is listed along with the cards lying there at the
        // start, so that a tool or an action wanting the place itself finds the way to it.
        m_LiesIn[info.MainId].push_back(id);
        for (int32_t card : info.DefaultList) m_LiesIn[card].push_back(id);
    }
    for (const BluePrintInfo* bp : StaticData::BluePrintMgr().BluePrintList())
        if (bp) m_Blueprints[bp->CardId].push_back(bp->CurId());
    m_Learned = true;
}

void Land::NewRound() {
    m_Cards.clear();
    m_Places.clear();
    m_CardsOpen.clear();
    m_PlacesOpen.clear();
    m_Roads.clear();
    // No longer matches the current place, so KnownRoads builds the roads anew even if the player
    // has not moved.
    m_RoadsFrom = -1;
}

Way Land::Obtain(int32_t card) {
    return ObtainFrom(card, 0);
}

Way Land::Reach(int32_t scene) {
    return ReachFrom(scene, 0);
}

Way Land::Walk(int32_t scene) {
    if (scene == SceneLogic::CurSceneId()) return Step(Way::Kind::Here, 0, "here");
    KnownRoads();
    auto road = m_Roads.find(scene);
    if (road == m_Roads.end()) return {};
    // The hours are those of the whole walk, while the sign and line are those of the first road
    // only. After each road the way is planned again from the new place.
    Way w = Step(Way::Kind::Act, road->second.hours, "walk towards " + PlaceName(scene));
    w.card = road->second.sign;
    w.line = road->second.line;
    w.leaves = true;
    return w;
}

Way Land::WithCarried(const Way& way, int32_t card) const {
    // Nothing changes when the way stays here or the card is in the hand already. Callers rely on
    // this: they look at whether the kind became Carry to learn if there was anything to take.
    if (!way.leaves || InHand(card)) return way;
    Way w = way;
    w.kind = Way::Kind::Carry;
    w.card = card;
    // Taking a card neither leaves the place nor searches it, so the marks of the old step are
    // cleared. The hours stay, as they still measure the whole way.
    w.line = -1;
    w.leaves = false;
    w.risky = false;
    w.what = "take " + NameOf(card) + " along";
    return w;
}

// The known roads from here: the shortest walk to every place whose road sign lies in a place
// seen, and the road to take first.
void Land::KnownRoads() {
    const int32_t here = SceneLogic::CurSceneId();
    // The roads hold for one starting place within a round; asking again from the same place costs
    // nothing.
    if (m_RoadsFrom == here) return;
    m_RoadsFrom = here;
    m_Roads.clear();
    using Entry = std::pair<double, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    m_Roads[here] = {0, 0, -1};
    queue.push({0, here});
    while (!queue.empty()) {
        const auto [at, from] = queue.top();
        queue.pop();
        // A place can be queued more than once, as a shorter walk adds a new entry without
        // removing the old. Say B is 3 hours by its own road, but 1 + 1 by way of A: the entry at
        // 2 is handled first, and the one at 3 is dropped here.
        if (at > m_Roads[from].hours) continue;
        SceneDataPtr scene = SceneLogic::GetScene(from);
        // A place without scene data can be the end of a walk but not a stop on it, since its road
        // signs are not known.
        if (!scene) continue;
        for (const StackRow* row : {&scene->SceneList(), &scene->GroundList()})
            for (const auto& stack : *row) {
                const auto* acts = stack ? StaticData::ActMgr().GetActList(stack->ItemId()) : nullptr;
                if (!acts) continue;
                for (size_t i = 0; i < acts->size(); ++i) {
                    const ActionInfo* a = (*acts)[i];
                    if (KindOf(a) != ActType::Goto) continue;
                    const int32_t to = a->ActItemInfo.Param;
                    const double hours = at + Hours(a);
                    auto known = m_Roads.find(to);
                    if (known != m_Roads.end() && known->second.hours <= hours) continue;
                    Road road{hours, stack->ItemId(), static_cast<int>(i)};
                    // Beyond the first road, the sign to take is inherited from the place before.
                    // In the case of B by way of A, B gets the sign that leads to A, which is the
                    // one the player can use from here.
                    if (from != here) {
                        road.sign = m_Roads[from].sign;
                        road.line = m_Roads[from].line;
                    }
                    m_Roads[to] = road;
                    queue.push({hours, to});
                }
            }
    }
}

Way Land::ReachFrom(int32_t scene, int depth) {
    if (scene == SceneLogic::CurSceneId()) return Step(Way::Kind::Here, 0, "here");
    if (auto it = m_Places.find(scene); it != m_Places.end()) return it->second;
    // A place that is still being worked out further up the chain gives no way, which keeps the
    // recursion from running in a circle; the depth limit cuts off chains that are merely too
    // long.
    if (m_PlacesOpen.count(scene) || depth > m_Depth) return {};
    Way best = Walk(scene);
    if (!best.Known()) {
        // A road not found yet: find its sign first.
        m_PlacesOpen.insert(scene);
        // The loop holds a reference into m_SignsTo while the calls below may add entries to the
        // same map. std::map keeps such references valid; a container that moves its elements
        // would not. The loops over the source lists in Another depend on this too.
        for (int32_t sign : m_SignsTo[scene]) {
            Way w = ObtainFrom(sign, depth + 1);
            if (!w.Known()) continue;
            double walk = 1;
            if (const auto* acts = StaticData::ActMgr().GetActList(sign))
                for (const ActionInfo* a : *acts)
                    if (KindOf(a) == ActType::Goto && a->ActItemInfo.Param == scene) walk = Hours(a);
            w.hours += walk;
            best = Better(best, w);
        }
        m_PlacesOpen.erase(scene);
    }
    m_Places[scene] = best;
    return best;
}

Way Land::ObtainFrom(int32_t card, int depth) {
    if (AtHand(card)) return Step(Way::Kind::Here, 0, "at hand");
    return Another(card, depth);
}

// Does not ask whether the card is at hand, unlike ObtainFrom. ByBlueprint needs this when it has
// some of a material but not enough: ObtainFrom would answer that nothing is left to do.
Way Land::Another(int32_t card, int depth) {
    if (auto it = m_Cards.find(card); it != m_Cards.end()) return it->second;
    if (m_CardsOpen.count(card) || depth > m_Depth) return {};
    m_CardsOpen.insert(card);
    Way best;
    const int32_t here = SceneLogic::CurSceneId();
    // Lying in a place seen: fetch it.
    for (const auto& [id, scene] : SceneLogic::SceneMap())
        if (id != here && scene && Holds(*scene, card)) {
            // The current place is left out of this loop, because what lies here is already at
            // hand and has been counted by the callers.
            Way w = ReachFrom(id, depth + 1);
            if (w.Known()) w.what += " to fetch " + NameOf(card);
            best = Better(best, w);
        }
    // Lying in a place not seen yet, or the card of a place (its head card, the place itself).
    for (int32_t id : m_LiesIn[card])
        if (!SceneLogic::GetScene(id) || IsPlaceCard(id, card)) {
            // The starting cards from the table count only until the place has been seen; after
            // that the loop above goes by what really lies there. The place's own card is let
            // through either way.
            Way w = ReachFrom(id, depth + 1);
            if (w.Known()) w.what += " for " + NameOf(card);
            best = Better(best, w);
        }
    // Found by a search.
    for (const Found& found : m_FoundBy[card]) best = Better(best, BySearch(card, found, depth));
    // Yielded by an action of a card.
    for (const Yield& y : m_YieldedBy[card]) {
        if (KindOf(y.act) == ActType::LootPick)
            if (CardDataPtr stack = SceneLogic::GetCard(y.card))
                if (stack->GetDefaultCardBase() && stack->GetDefaultCardBase()->ObtainSpecifyProduct())
                    continue;
        Way at = ObtainFrom(y.card, depth + 1);
        if (!at.Known()) continue;
        Way w = at;
        // With the source card at hand, the step is its action. Otherwise the step stays the one
        // towards that card, and the action only adds its time below.
        if (at.kind == Way::Kind::Here) {
            w = Step(Way::Kind::Act, 0, y.act->StrName + " for " + NameOf(card));
            w.card = y.card;
            w.line = y.line;
        }
        w.hours = at.hours + Hours(y.act);
        best = Better(best, w);
    }
    // Made by a tool on a card.
    for (const Made& m : m_MadeBy[card]) {
        // A use that takes the wanted card as its tool or target cannot be the way to get it.
        if (m.use->StartId == card || m.use->TargetId == card) continue;
        Way w = ByUse(m.use, depth + 1);
        if (w.kind == Way::Kind::Use) w.what += " for " + NameOf(card);
        best = Better(best, w);
    }
    // Made from a blueprint.
    for (int32_t bp : m_Blueprints[card]) best = Better(best, ByBlueprint(bp, depth));
    // The card is closed again before its result is kept. An unknown result is kept as well, so a
    // hopeless card is worked out once and not again for every recipe that names it.
    m_CardsOpen.erase(card);
    m_Cards[card] = best;
    return best;
}

Way Land::Use(const InteractionInfo* use) {
    return ByUse(use, 0);
}

Way Land::ByUse(const InteractionInfo* use, int depth) {
    const int32_t tool = use->StartId, target = use->TargetId;
    double hours = std::max(use->GetSpendTime(), 0) / 60.0;
    // Hunting and fishing take a few tries.
    if (KindOf(use) == ActType::Hunt) hours *= 3;
    Way t = ObtainFrom(tool, depth);
    if (!t.Known()) return {};
    Way g = ObtainFrom(target, depth);
    if (!g.Known()) return {};
    Way w;
    if (t.kind == Way::Kind::Here && g.kind == Way::Kind::Here) {
        w = Step(Way::Kind::Use, 0, use->StrName);
        w.card = tool;
        w.target = target;
    } else if (t.kind != Way::Kind::Here) {
        w = t;  // the tool first
    } else {
        // The tool is at hand and the target is not. If reaching the target means leaving, the
        // tool has to be picked up first, or it would be missing there.
        w = WithCarried(g, tool);
    }
    // Set after the branches, since each of them leaves w with the hours of only a part of the
    // way.
    w.hours = t.hours + g.hours + hours;
    return w;
}

Way Land::Act(int32_t card, int line) {
    const auto* acts = StaticData::ActMgr().GetActList(card);
    // A line outside the card's action list gives no way rather than reading past its end.
    if (!acts || line < 0 || static_cast<size_t>(line) >= acts->size()) return {};
    const ActionInfo* a = (*acts)[static_cast<size_t>(line)];
    Way at = ObtainFrom(card, 0);
    if (!at.Known()) return {};
    // An action done only by torchlight wants a burning torch in the hand first.
    const bool byTorch =
        std::find(a->Brightness.begin(), a->Brightness.end(), DailySignType::Daily) == a->Brightness.end() &&
        std::find(a->Brightness.begin(), a->Brightness.end(), DailySignType::HoleByFire) !=
            a->Brightness.end();
    Way w = at;
    if (at.kind == Way::Kind::Here) {
        w = Step(Way::Kind::Act, 0, a->StrName);
        w.card = card;
        w.line = line;
    }
    w.hours = at.hours + Hours(a);
    // This holds for an action whose brightness list has HoleByFire but not Daily; one that lists
    // both can be done by day and needs no torch.
    if (byTorch) return ByTorchlight(w, 1);
    return w;
}

Way Land::ByTorchlight(const Way& way, int depth) {
    if (LitInHand()) return way;
    Way light;
    for (int32_t torch : kTorches) {
        Way t = ObtainFrom(torch, depth + 1);
        // LitInHand has already failed, so a burning torch found at hand is not in the hand yet
        // and only needs taking up.
        if (t.kind == Way::Kind::Here) {
            t = Step(Way::Kind::Carry, 0, "take " + NameOf(torch) + " along for the dark");
            t.card = torch;
        }
        light = Better(light, t);
    }
    // Without any way to a light the dark way is no way at all, and callers drop it.
    if (!light.Known()) return {};
    light.hours += way.hours;
    // A torch burns for a few hours: lit where the dark begins, not a long walk away. Until
    // then the torch and what lights it go along unlit.
    if (light.kind == Way::Kind::Use && way.leaves && way.hours > 1.5) {
        // The target of the lighting is taken first, then the tool, one for each round of
        // planning. Once both are in the hand, WithCarried gives the way back unchanged and the
        // player sets out. With 0.25 hours to light and a way of 2 hours, each of these steps
        // shows 2.25.
        Way on = WithCarried(way, light.target);
        if (on.kind != Way::Kind::Carry) on = WithCarried(way, light.card);
        on.hours = light.hours;
        return on;
    }
    return light;
}

Way Land::BySearch(int32_t card, const Found& found, int depth) {
    const SearchInfo* info = StaticData::SearchMgr().GetSearchInfo(found.search);
    if (!info || !found.item) return {};
    const SceneInfo* place = StaticData::SceneMgr().GetSceneInfo(found.search);
    // The search row's id is looked up as a place's id too. A row that is no place, or a place not
    // seen yet, has no scene: its progress counts as 0 and the weights come from the table.
    SceneDataPtr scene = place ? SceneLogic::GetScene(found.search) : nullptr;
    // How far the search is explored, and what it can find there today.
    int32_t progress = scene ? scene->CurExplore() : 0;
    if (!info->IsLimit && progress >= 100) return {};
    // The odds are reckoned for the depth at which the card can first turn up, or the present one
    // if that is deeper; finds that open later do not thin them out.
    const int32_t reach = std::max(progress, found.item->Search);
    // A search that makes no progress never gets down to a deeper find. Leaving here also keeps
    // the division for the searches still to go from dividing by zero.
    if (info->EachProgress <= 0 && found.item->Search > progress) return {};
    double total = 0, weight = 0;
    if (scene) {
        for (const auto& item : scene->SearchItems()) {
            const SearchItemInfo* row = item.CurSearchItemInfo();
            // Only a seen place has weights and limits as they stand now, so a find that is used
            // up or held back today drops out of the total.
            if (!row || row->Search > reach || item.CurWeight() <= 0 || !LimitsAllow(item)) continue;
            total += item.CurWeight();
            if (item.CurItemId() == card) weight = item.CurWeight();
        }
    } else {
        for (const auto& item : info->SearchItemList) {
            if (item.Search > reach || item.Weight <= 0) continue;
            total += item.Weight;
            if (item.ItemId == card) weight = item.Weight;
        }
    }
    if (weight <= 0 || total <= 0) return {};
    double finds = 0;
    for (size_t i = 0; i < info->SearchParam.size(); ++i)
        finds += static_cast<double>(i + 1) * info->SearchParam[i] / 100.0;
    // The sum above is the average number of finds in one search, and this is the chance that at
    // least one of them is the card. With SearchParam 50 and 50 it is 0.5 + 1.0 = 1.5 finds; a
    // weight of 10 in 100 then gives 1 - 0.9^1.5, about 0.15. Less than one find counts as one.
    const double chance = 1.0 - std::pow(1.0 - weight / total, std::max(finds, 1.0));
    // Searches needed before the card can turn up, rounded up: from 20 to 50 in steps of 20 takes
    // 2.
    const double deeper = progress < found.item->Search
                              ? std::ceil((found.item->Search - progress) / double(info->EachProgress))
                              : 0;
    Way best;
    for (const Searcher& s : m_SearchedBy[found.search]) {
        double tries = chance;
        // The other kinds of search succeed only in Value percent of the tries, which lowers the
        // chance; at 0 the searcher is passed over.
        if (KindOf(s.act) != ActType::Search) tries *= std::clamp(s.act->ActItemInfo.Value, 0, 100) / 100.0;
        if (tries <= 0) continue;
        // With 2 searches to get deep enough, a chance of 0.5 and 30 minutes each, this is (2 + 2)
        // * 0.5 = 2 hours. A quarter of an hour is the least a search counts, so that one without
        // a time does not look free.
        const double hours = (deeper + 1.0 / tries) * std::max(Hours(s.act), 0.25);
        Way at = ObtainFrom(s.card, depth + 1);
        if (!at.Known()) continue;
        Way w = at;
        if (at.kind == Way::Kind::Here) {
            w = Step(Way::Kind::Act, 0, s.act->StrName + " for " + NameOf(card));
            w.card = s.card;
            w.line = s.line;
        }
        // The way ends in a search that may bring a monster: not set out on unarmed or hurt.
        w.risky = w.risky || MayBringAMonster(found.search);
        w.hours = at.hours + hours;
        // A dark place is searched by torchlight: a burning torch in the hand first.
        if (place && !place->IsSun) {
            w = ByTorchlight(w, depth);
            if (!w.Known()) continue;
        }
        best = Better(best, w);
    }
    // Found only once another place has been seen: that place first.
    if (best.Known() && found.item->Scene != 0 && !SceneLogic::GetScene(found.item->Scene)) {
        Way first = ReachFrom(found.item->Scene, depth + 1);
        if (!first.Known()) return {};
        // Seeing the other place is the step, but the search still follows, so its hours stay in
        // the sum; without them this source would look too cheap beside the others.
        first.hours += best.hours;
        first.what += " (it shows where " + NameOf(card) + " is)";
        return first;
    }
    return best;
}

Way Land::ByBlueprint(int32_t id, int depth) {
    BluePrintDataPtr bp = BluePrintLogic::GetBluePrint(id);
    const BluePrintInfo* info = bp ? bp->CurInfo() : nullptr;
    if (!info) return {};
    const double make = info->NMakeTime() / 60.0;
    switch (bp->CurProgress()) {
        case BluePrintStudyProgress::Lock: {
            // Seeing its card unlocks it.
            if (info->IsDefault() || info->UnlockInfo.Value == 0) return {};
            Way w = ObtainFrom(info->UnlockInfo.Value, depth + 1);
            if (!w.Known()) return {};
            // The card is only the start: studying and making come after it and belong to the time
            // of the whole way.
            w.hours += info->NStudyTime() / 60.0 + make;
            return w;
        }
        case BluePrintStudyProgress::CanStudy:
        case BluePrintStudyProgress::PauseStudy: {
            Way w = Step(Way::Kind::Study, info->NStudyTime() / 60.0 + make, "study " + info->Name);
            w.blueprint = id;
            return w;
        }
        case BluePrintStudyProgress::Studying:
            return Step(Way::Kind::Wait, bp->SubStudyTime() / 60.0 + make, "studying " + info->Name);
        case BluePrintStudyProgress::Making:
            return Step(Way::Kind::Wait, make, "making " + info->Name);
        case BluePrintStudyProgress::CanMake:
            break;
        default:
            return {};
    }
    // Every material at hand, else the one missing that is quickest to get.
    Way missing;
    double more = 0;
    for (const auto& m : info->MaterialList) {
        const int32_t have = MostOfOne(m.CardList);
        // Enough of one card settles this line, and it adds neither time nor a step.
        if (have >= m.NNum()) continue;
        Way quickest;
        for (int32_t c : m.CardList) quickest = Better(quickest, Another(c, depth + 1));
        // One material that cannot be had rules out the whole blueprint, however much of the rest
        // is there.
        if (!quickest.Known()) return {};
        // Each missing piece is reckoned at the full price of the first: with 5 needed, 2 at hand
        // and 1.5 hours apiece, 4.5 hours are added.
        more += quickest.hours * (m.NNum() - have);
        // The time covers all lines that fall short, but the step is for the first of them in the
        // list's order, by whichever of its cards is quickest.
        if (!missing.Known()) missing = quickest;
    }
    if (missing.Known()) {
        missing.hours = more + make;
        // Going elsewhere for it: what is at hand here goes along, so that all of it comes
        // together in one place.
        if (missing.leaves)
            for (const auto& m : info->MaterialList)
                for (int32_t c : m.CardList)
                    if (AtHand(c) && !InHand(c) && c != HeadCardId()) {
                        // One card is taken per step, so several materials lying here take several
                        // rounds before the player leaves. The place's own card is passed over
                        // above, as it stands for the place and does not travel.
                        Way carry = WithCarried(missing, c);
                        if (carry.kind == Way::Kind::Carry) return carry;
                    }
        return missing;
    }
    // Reached only when the blueprint can be made and no line falls short.
    Way w = Step(Way::Kind::Make, make, "make " + info->Name);
    w.blueprint = id;
    return w;
}
