/*
 * Turns the parsed tables into lookup maps once, then answers questions from them and works out
 * which cards each scene can come to hold. The constructor must see the tables first, since the
 * row lookups read the maps it fills. MapScenes builds on those lookups: for each scene it seeds a
 * queue of cards, lets Follow add whatever each card leads to until nothing new appears, and only
 * then collects the roads. Rows are borrowed pointers, so the tables must outlive the index, and
 * their row vectors must not change while it is in use.
 */
#include "WorldIndex.h"

#include <cmath>
#include <deque>

namespace tablec {

namespace {

// Gives the list lookups something to return by reference when an id has no rows, so callers can
// loop without a null check.
const std::vector<const Row*> kNoRows;

// Passes a missing table on as a missing section, so the constructor leaves the maps of an unread
// table empty.
const Section* SectionOf(const Table* t, std::string_view name) {
    return t ? t->FindSection(name) : nullptr;
}

}  // namespace

WorldIndex::WorldIndex(const std::map<std::string, const Table*>& tables) {
    for (const auto& [name, t] : tables)
        if (t) m_Tables.emplace(name, t);
    // The first row of an id is the one the game keeps.
    auto index = [&](const char* table, const char* section, const char* key,
                     std::map<int32_t, const Row*>& into) {
        // emplace leaves an existing key alone, which is what makes the first row win; assigning
        // through [] would let the last one win.
        if (const Section* s = SectionOf(Get(table), section))
            for (const auto& row : s->rows) into.emplace(row.Int(key), &row);
    };
    index("card", "card", "Id", m_Cards);
    index("scene", "scene", "SceneId", m_Scenes);
    index("search", "search", "SearchId", m_Searches);
    // Several actions may share a CardId, so unlike the id maps these lists keep every row, in
    // file order.
    if (const Section* s = SectionOf(Get("act"), "action"))
        for (const auto& row : s->rows) {
            m_Actions.push_back(&row);
            m_ActionsOf[row.Int("CardId")].push_back(&row);
        }
    if (const Section* s = SectionOf(Get("act"), "interaction"))
        for (const auto& row : s->rows) {
            m_Interactions.push_back(&row);
            m_InteractionsOn[row.Int("TargetId")].push_back(&row);
        }
    if (const Section* s = SectionOf(Get("stove"), "stove"))
        for (const auto& row : s->rows) {
            m_Stoves.push_back(&row);
            m_RecipesOf[row.Int("CardId")].push_back(&row);
        }
    // The key is cut to its low byte before the first-row rule applies: IDs 1 and 257 compete for
    // the same entry.
    if (const Section* s = SectionOf(Get("common"), "common"))
        for (const auto& row : s->rows) m_Commons.emplace(static_cast<uint8_t>(row.Int("ID")), &row);
}

const Table* WorldIndex::Get(std::string_view name) const {
    // The map's std::less<> compares a string_view with the stored names directly, without
    // building a temporary string.
    auto it = m_Tables.find(name);
    return it == m_Tables.end() ? nullptr : it->second;
}

const Row* WorldIndex::Card(int32_t id) const {
    auto it = m_Cards.find(id);
    return it == m_Cards.end() ? nullptr : it->second;
}

const Row* WorldIndex::Scene(int32_t id) const {
    auto it = m_Scenes.find(id);
    return it == m_Scenes.end() ? nullptr : it->second;
}

const Row* WorldIndex::Search(int32_t id) const {
    auto it = m_Searches.find(id);
    return it == m_Searches.end() ? nullptr : it->second;
}

std::string WorldIndex::CardName(int32_t id) const {
    std::string out = "card " + std::to_string(id);
    if (const Row* c = Card(id); c && !c->Get("Name").s.empty()) out += " (" + c->Get("Name").s + ")";
    return out;
}

std::string WorldIndex::SceneName(int32_t id) const {
    std::string out = "scene " + std::to_string(id);
    // A scene has no name of its own here, so this goes from its MainId to that card; a break at
    // either step leaves just the number.
    if (const Row* s = Scene(id))
        if (const Row* c = Card(s->Int("MainId")); c && !c->Get("Name").s.empty())
            out += " (" + c->Get("Name").s + ")";
    return out;
}

std::optional<CardType> WorldIndex::TypeOf(int32_t cardId) const {
    const Row* c = Card(cardId);
    if (!c) return std::nullopt;
    // The cast to uint8_t comes first, so a Type of 257 reads as 1.
    return static_cast<CardType>(static_cast<uint8_t>(c->Int("Type")));
}

std::optional<int32_t> WorldIndex::Attribute(int32_t cardId, ComAttributeType attr) const {
    const Row* c = Card(cardId);
    if (!c) return std::nullopt;
    for (const Item& it : c->Get("AttributeList").items)
        if (it.id == static_cast<int32_t>(attr)) return it.value;
    return std::nullopt;
}

bool WorldIndex::HasAction(int32_t cardId, ActType kind) const {
    for (const Row* a : ActionsOf(cardId))
        if (KindOf(*a).id == static_cast<int32_t>(kind)) return true;
    return false;
}

std::optional<float> WorldIndex::Common(CommonType id) const {
    // The constructor stored keys from 0 to 255, so a CommonType outside that range finds nothing.
    auto it = m_Commons.find(static_cast<int32_t>(id));
    if (it == m_Commons.end()) return std::nullopt;
    return it->second->Get("NValue").f;
}

std::optional<int32_t> WholeOf(float v) {
    // 2147483520 is the largest float below 2^31. The test runs before the cast because converting
    // NaN, an infinity or an out-of-range float to int32_t is undefined. Within range, 2.9 gives 2
    // and -2.9 gives -2.
    if (!std::isfinite(v) || std::fabs(v) >= 2147483520.0f) return std::nullopt;
    return static_cast<int32_t>(v);
}

std::optional<int32_t> WorldIndex::CommonWhole(CommonType id) const {
    auto v = Common(id);
    return v ? WholeOf(*v) : std::nullopt;
}

const std::vector<const Row*>& WorldIndex::ActionsOf(int32_t cardId) const {
    auto it = m_ActionsOf.find(cardId);
    return it == m_ActionsOf.end() ? kNoRows : it->second;
}

const std::vector<const Row*>& WorldIndex::InteractionsOn(int32_t cardId) const {
    auto it = m_InteractionsOn.find(cardId);
    return it == m_InteractionsOn.end() ? kNoRows : it->second;
}

const std::vector<const Row*>& WorldIndex::RecipesOf(int32_t rangeId) const {
    auto it = m_RecipesOf.find(rangeId);
    return it == m_RecipesOf.end() ? kNoRows : it->second;
}

// Looks for the action field first and the interaction field second, so one call serves both row
// layouts. A row with neither, or with an empty list, yields a shared Extra whose numbers are all
// 0.
const Extra& WorldIndex::KindOf(const Row& row) {
    static const Extra none;
    int i = row.schema->FieldIndex("ActItemInfo");
    if (i < 0) i = row.schema->FieldIndex("ActInfo");
    if (i < 0) return none;
    const auto& extras = row.fields[static_cast<size_t>(i)].extras;
    return extras.empty() ? none : extras.front();
}

// The pointer leads into the row itself, so a caller can also read the entry's source line; it
// lives only as long as the row.
const Item* WorldIndex::SpendTimeEntry(const Row& row) {
    for (const Item& it : row.Get("NegativeList").items)
        if (it.id == static_cast<int32_t>(AttributeType::SpendTime)) return &it;
    return nullptr;
}

std::optional<int32_t> WorldIndex::SpendTime(const Row& row) {
    const Item* it = SpendTimeEntry(row);
    if (!it) return std::nullopt;
    // An entry with value 0 is returned as 0, distinct from the empty result for a row without
    // one.
    return it->value;
}

// Rounds 100 up to a whole number of steps. With EachProgress 30, steps is 129 / 30 = 4 and the
// result 120; with 25 it is exactly 100. A step of 0 or less never advances and gives 0. The
// 64-bit sum keeps a huge step from overflowing.
int32_t MaxProgress(const Row& search) {
    int64_t each = search.Int("EachProgress");
    if (each <= 0) return 0;
    // Progress grows while below 100 and stops at the first step at or past it.
    int64_t steps = (100 + each - 1) / each;
    return static_cast<int32_t>(std::min<int64_t>(steps * each, INT32_MAX));
}

bool CanTurnUp(const Row& search, const Row& item) {
    // Equality passes: with steps of 30, an item asking for 120 can still be reached, one asking
    // for 121 cannot.
    if (item.Int("Search") > MaxProgress(search)) return false;
    for (const Row& limit : item.Get("LimitSearch").rows) {
        auto type = static_cast<SearchType>(static_cast<uint8_t>(limit.Int("SearchType")));
        // MaxNum matters only for these four limit types; a 0 under another type does not rule the
        // item out.
        bool counted = type == SearchType::MaxLimit || type == SearchType::EachDay ||
                       type == SearchType::Decline || type == SearchType::SceneLimit;
        if (counted && limit.Int("MaxNum") <= 0) return false;
    }
    return true;
}

// Breadth-first walk over the roads. The start is part of the result even when no road touches it,
// and a scene is queued only on its first insertion, so loops of roads end. A road's target is not
// checked against the scene table, so the result can hold ids without a scene row.
std::set<int32_t> SceneMap::Reachable(int32_t start, bool reverse) const {
    std::set<int32_t> seen{start};
    std::deque<int32_t> todo{start};
    while (!todo.empty()) {
        int32_t at = todo.front();
        todo.pop_front();
        for (const Road& r : roads) {
            int32_t from = reverse ? r.to : r.from;
            int32_t to = reverse ? r.from : r.to;
            if (from == at && seen.insert(to).second) todo.push_back(to);
        }
    }
    return seen;
}

namespace {

// What one card leads to wherever it lies: its products, what it turns into, what its actions
// and the interactions on it make, the search rows its actions draw.
void Follow(const WorldIndex& w, int32_t card, std::set<int32_t>& cards, std::set<int32_t>& searches,
            std::deque<int32_t>& todo) {
    auto add = [&](int32_t id) {
        // Ids without a card row are dropped, and insert lets each card into the queue once per
        // scene; that is what ends cycles such as two cards turning into each other.
        if (w.Card(id) && cards.insert(id).second) todo.push_back(id);
    };
    auto addSearch = [&](int32_t id) {
        const Row* s = w.Search(id);
        // A search row is marked before its items are added, so a second card drawing the same row
        // adds no work.
        if (!s || !searches.insert(id).second) return;
        for (const Row& item : s->Get("SearchItemList").rows)
            if (CanTurnUp(*s, item)) add(item.Int("ItemId"));
    };
    const Row* row = w.Card(card);
    if (!row) return;
    for (const char* list : {"ProductList", "SpecifyProductList"})
        for (const Item& it : row->Get(list).items) add(it.id);
    if (auto v = w.Attribute(card, ComAttributeType::NoWaterChange)) add(*v);
    if (auto v = w.Attribute(card, ComAttributeType::NoFireChange)) add(*v);
    for (const Row* a : w.ActionsOf(card)) {
        const Extra& k = WorldIndex::KindOf(*a);
        // The meaning of param depends on the kind: a search row id for the three searches, a card
        // id for Quench. Goto is left out here because it leads to a scene; MapScenes reads it
        // later.
        switch (static_cast<ActType>(k.id)) {
            case ActType::Search:
            case ActType::SearchFind:
            case ActType::SearchFindAdd:
                addSearch(k.param);
                break;
            case ActType::Quench:
                add(k.param);
                break;
            default:
                break;
        }
    }
    for (const Row* i : w.InteractionsOn(card)) {
        const Extra& k = WorldIndex::KindOf(*i);
        switch (static_cast<ActType>(k.id)) {
            case ActType::Load_liquid:
            case ActType::unload_liquid:
            case ActType::Change:
            case ActType::Ignite:
            case ActType::IgniteSelf:
                add(k.param);
                break;
            case ActType::UnloadChange:
                // This kind carries its resulting card in value, where the ones above use param.
                add(k.value);
                break;
            default:
                break;
        }
    }
    // Recipes are filed under the stove row's CardId, so the card's own id serves as the range id.
    for (const Row* r : w.RecipesOf(card)) {
        const Row& effect = r->Get("EffectInfo").rows.front();
        add(effect.Int("TargetId"));
        for (int32_t extra : effect.Get("ExtraList").ints) add(extra);
    }
}

}  // namespace

SceneMap MapScenes(const WorldIndex& w) {
    SceneMap map;
    const Table* scenes = w.Get("scene");
    // Without the scene table there is nothing to map, and callers get empty maps and no roads.
    if (!scenes) return map;
    // Cards that can turn up anywhere: made from a blueprint, the timed find, the crate's offers.
    std::vector<int32_t> anywhere;
    // Gathered once before the loop, because these cards and searches are the same for every
    // scene.
    std::vector<int32_t> anywhereSearches;
    if (const Table* t = w.Get("blueprint"))
        for (const auto& row : t->sections.front().rows) anywhere.push_back(row.Int("CardId"));
    if (const Table* t = w.Get("timesearch"))
        for (const auto& row : t->sections.front().rows) anywhere.push_back(row.Int("ItemId"));
    for (CommonType offer : {CommonType::AirdropLeft, CommonType::AirdropRight})
        if (auto v = w.CommonWhole(offer)) anywhereSearches.push_back(*v);

    for (const auto& scene : scenes->sections.front().rows) {
        int32_t id = scene.Int("SceneId");
        if (map.cardsIn.count(id)) continue;  // a second row of the id: the game keeps the first
        // Using [] creates both entries even if nothing is found, which also marks the scene as
        // done for the duplicate test above. References into a std::map stay valid as later scenes
        // are added.
        std::set<int32_t>& cards = map.cardsIn[id];
        std::set<int32_t>& searches = map.searchesIn[id];
        std::deque<int32_t> todo;
        auto add = [&](int32_t card) {
            if (w.Card(card) && cards.insert(card).second) todo.push_back(card);
        };
        add(scene.Int("MainId"));
        for (int32_t c : scene.Get("DefaultList").ints) add(c);
        for (int32_t c : anywhere) add(c);
        auto drawFrom = [&](int32_t searchId) {
            const Row* s = w.Search(searchId);
            if (!s || !searches.insert(searchId).second) return;
            for (const Row& item : s->Get("SearchItemList").rows)
                if (CanTurnUp(*s, item)) add(item.Int("ItemId"));
        };
        drawFrom(id);  // the scene's own search row
        for (int32_t s : anywhereSearches) drawFrom(s);
        // Follow appends to this same queue, so the loop runs until the scene's set of cards is
        // closed: a find's product and that product's own products all get their turn.
        while (!todo.empty()) {
            int32_t card = todo.front();
            todo.pop_front();
            Follow(w, card, cards, searches, todo);
        }
        // Runs after the queue is empty so that cards found late count too. A card that can lie in
        // two scenes gives a road from each.
        for (int32_t card : cards)
            for (const Row* a : w.ActionsOf(card)) {
                const Extra& k = WorldIndex::KindOf(*a);
                if (k.id == static_cast<int32_t>(ActType::Goto)) map.roads.push_back({id, k.param, card, a});
            }
    }
    return map;
}

}  // namespace tablec
