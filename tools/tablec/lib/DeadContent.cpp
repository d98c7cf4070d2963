// Dead content: rows that are written, checked and shipped but that no game can ever meet, use
// or finish. Each is a warning of `tablec --report`, with the row's file and line.
#include <set>

#include "WorldIndex.h"

namespace tablec {

namespace {

const std::string kNoFile;

const std::string& FileOf(const WorldIndex& w, std::string_view table) {
    const Table* t = w.Get(table);
    return t ? t->file : kNoFile;
}

const std::vector<Row>* RowsOf(const WorldIndex& w, std::string_view table, std::string_view section) {
    const Table* t = w.Get(table);
    const Section* s = t ? t->FindSection(section) : nullptr;
    return s ? &s->rows : nullptr;
}

// Every card some game can come by: what lies in a place, what searches find, what cards yield,
// turn into or are cooked into, what is made from blueprints, the timed find and the crate.
std::set<int32_t> Given(const WorldIndex& w) {
    std::set<int32_t> given;
    const SceneMap map = MapScenes(w);
    for (const auto& [scene, cards] : map.cardsIn) given.insert(cards.begin(), cards.end());
    return given;
}

// A card's kind is its job: a place, a road sign, a container, a fire, a monster, a crate, a
// journal card is met by being there.
bool HasJobByKind(CardType type) {
    switch (type) {
        case CardType::Scene:
        case CardType::RoadSign:
        case CardType::CanSearch:
        case CardType::Cantainer:
        case CardType::CookingRange:
        case CardType::Burner:
        case CardType::Monster:
        case CardType::Airdrop:
        case CardType::ForceWindow:
        case CardType::Guide:
            return true;
        default:
            return false;
    }
}

// Every card something needs: an action of its own beyond taking it in hand (eating, drinking,
// searching it, lighting it...), an interaction it takes part in, a recipe it goes into or
// cooks, a blueprint it is a material of or unlocks, a journal step that asks for it; or a
// card whose kind or carried values are its job (a container, a weapon's attack, a pack's
// bearing, a torch's light).
std::set<int32_t> Needed(const WorldIndex& w) {
    std::set<int32_t> needed;
    for (const Row* a : w.Actions())
        if (static_cast<ActType>(WorldIndex::KindOf(*a).id) != ActType::InHand)
            needed.insert(a->Int("CardId"));
    for (const Row* i : w.Interactions()) {
        needed.insert(i->Int("StartId"));
        needed.insert(i->Int("TargetId"));
    }
    for (const Row* r : w.Stoves()) {
        needed.insert(r->Int("CardId"));
        needed.insert(r->Get("EffectInfo").rows.front().Int("OriId"));
    }
    if (const auto* rows = RowsOf(w, "blueprint", "blueprint"))
        for (const Row& b : *rows) {
            for (const Row& m : b.Get("MaterialList").rows)
                for (int32_t c : m.Get("CardList").ints) needed.insert(c);
            // Unlocked by coming by a card (Id 2): that card teaches the idea.
            const Field& unlock = b.Get("UnlockInfo");
            if (!unlock.items.empty() && unlock.items.front().id != 1)
                needed.insert(unlock.items.front().value);
        }
    if (const auto* rows = RowsOf(w, "quest", "quest"))
        for (const Row& q : *rows) {
            for (int32_t c : q.Get("OrigialList").ints) needed.insert(c);
            needed.insert(q.Int("TargetId"));
        }
    if (const auto* rows = RowsOf(w, "card", "card"))
        for (const Row& c : *rows) {
            const int32_t id = c.Int("Id");
            if (auto type = w.TypeOf(id); type && HasJobByKind(*type)) needed.insert(id);
            // A card that keeps its carrier or its place warm (a cloak, a shelter) is used by being there.
            for (ComAttributeType job :
                 {ComAttributeType::Bearing, ComAttributeType::Attack, ComAttributeType::Hunting,
                  ComAttributeType::Brightness, ComAttributeType::Warmth})
                if (auto v = w.Attribute(id, job); v && *v > 0) needed.insert(id);
        }
    return needed;
}

// Every card something brings into the world while playing: a search finds it, a card yields it,
// turns into it or is cooked into it, a blueprint makes it, the timed find brings it. What only
// lies in a place from the start is not among them.
std::set<int32_t> Arriving(const WorldIndex& w) {
    std::set<int32_t> arriving;
    if (const auto* rows = RowsOf(w, "search", "search"))
        for (const Row& s : *rows)
            for (const Row& item : s.Get("SearchItemList").rows)
                if (CanTurnUp(s, item)) arriving.insert(item.Int("ItemId"));
    if (const auto* rows = RowsOf(w, "card", "card"))
        for (const Row& c : *rows) {
            for (const char* list : {"ProductList", "SpecifyProductList"})
                for (const Item& it : c.Get(list).items) arriving.insert(it.id);
            for (ComAttributeType change : {ComAttributeType::NoWaterChange, ComAttributeType::NoFireChange})
                if (auto v = w.Attribute(c.Int("Id"), change)) arriving.insert(*v);
        }
    for (const Row* a : w.Actions())
        if (static_cast<ActType>(WorldIndex::KindOf(*a).id) == ActType::Quench)
            arriving.insert(WorldIndex::KindOf(*a).param);
    for (const Row* i : w.Interactions()) {
        const Extra& k = WorldIndex::KindOf(*i);
        switch (static_cast<ActType>(k.id)) {
            case ActType::Load_liquid:
            case ActType::unload_liquid:
            case ActType::Change:
            case ActType::Ignite:
            case ActType::IgniteSelf:
                arriving.insert(k.param);
                break;
            case ActType::UnloadChange:
                arriving.insert(k.value);
                break;
            default:
                break;
        }
    }
    for (const Row* r : w.Stoves()) {
        const Row& e = r->Get("EffectInfo").rows.front();
        arriving.insert(e.Int("TargetId"));
        for (int32_t extra : e.Get("ExtraList").ints) arriving.insert(extra);
    }
    if (const auto* rows = RowsOf(w, "blueprint", "blueprint"))
        for (const Row& b : *rows) arriving.insert(b.Int("CardId"));
    if (const auto* rows = RowsOf(w, "timesearch", "timesearch"))
        for (const Row& t : *rows) arriving.insert(t.Int("ItemId"));
    return arriving;
}

}  // namespace

void CheckDeadContent(const WorldIndex& w, Diagnostics& diags) {
    const auto* cards = RowsOf(w, "card", "card");
    if (!cards) return;
    const std::set<int32_t> given = Given(w);
    const std::set<int32_t> needed = Needed(w);
    const std::string& cardFile = FileOf(w, "card");
    std::set<int32_t> seen;
    for (const Row& c : *cards) {
        const int32_t id = c.Int("Id");
        if (!seen.insert(id).second) continue;
        if (!given.count(id))
            diags.Warning(cardFile, c.line,
                          w.CardName(id) +
                              ": nothing gives it (no place holds it, no search finds it, no card yields or "
                              "turns into it, no recipe or blueprint makes it)");
        if (!needed.count(id))
            diags.Warning(cardFile, c.line,
                          w.CardName(id) +
                              ": nothing needs it (no action but taking it in hand, no interaction, recipe, "
                              "material or journal step uses it, and it feeds or waters nobody)");
    }

    if (const auto* blueprints = RowsOf(w, "blueprint", "blueprint"))
        for (const Row& b : *blueprints) {
            const int32_t product = b.Int("CardId");
            if (!w.Card(product) || needed.count(product)) continue;
            diags.Warning(
                FileOf(w, "blueprint"), b.line,
                b.label + " (" + b.Get("Name").s + "): nothing needs what it makes, " + w.CardName(product));
        }

    // A journal entry is done when its card arrives in the world; one that only lies in a place
    // from the start never arrives, so the entry stays open for good.
    if (const auto* quests = RowsOf(w, "quest", "quest")) {
        const std::set<int32_t> arriving = Arriving(w);
        for (const Row& q : *quests) {
            const int32_t target = q.Int("TargetId");
            if (q.Int("Param") != 0 || !given.count(target) || arriving.count(target)) continue;
            diags.Warning(FileOf(w, "quest"), q.line,
                          q.label + " (" + q.Get("Title").s + "): " + w.CardName(target) +
                              " only lies in places from the start and never arrives, so the entry is never "
                              "done: name a card that a search finds or something makes");
        }
    }

    // A recipe whose fire never turns up, or never burns hot enough for it.
    for (const Row* r : w.Stoves()) {
        const int32_t range = r->Int("CardId");
        const int32_t needs = r->Int("Temperature");
        const auto limit = w.Attribute(range, ComAttributeType::TemperatureLimit);
        std::string why;
        if (!given.count(range))
            why = "nothing gives its fire, " + w.CardName(range);
        else if (limit && needs > *limit)
            why = "it needs " + std::to_string(needs) + " degrees and " + w.CardName(range) + " reaches " +
                  std::to_string(*limit);
        if (why.empty()) continue;
        diags.Warning(FileOf(w, "stove"), r->line, r->label + ": no fire can cook it: " + why);
    }
}

}  // namespace tablec
