/*
 * Keeps the state of one place: its scene and ground rows of card stacks, its containers and its
 * cooking ranges, the last two found by key. A place is built from the scene table or from a save,
 * and SaveSceneRecord writes it back into the record it holds. Adding merges equal cards into one
 * stack unless their table row sets IsPile, and removing a card or a number of cards drops a stack
 * that runs empty. CheckSpendEvent ages everything in a fixed order, collecting changes to the
 * rows first and applying them after the walk.
 */
#include "logic/scene/SceneData.h"

#include <algorithm>

#include "common/Log.h"
#include "logic/scene/SceneLogic.h"
#include "logic/scene/TableAccess.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"

SceneData::SceneData(int32_t sceneId) : SearchData(sceneId, KeyOnly{}) {
    OnInit();
    CreateRecord();
}

SceneData::SceneData(SceneDataRecordPtr record) {
    ApplyRecord(std::move(record));
}

void SceneData::OnInit() {
    BuildSearchItems();
    m_CurSceneInfo = Tables::Scene(m_nSearchId);
    // The place's main card carries the place's own id as its instance id. Without a table row the
    // card id is 0 and no default cards are laid out.
    m_CurDardData = NewCard(m_CurSceneInfo ? m_CurSceneInfo->MainId : 0, m_nSearchId);
    if (m_CurSceneInfo) {
        for (int32_t cardId : m_CurSceneInfo->DefaultList) {
            const CardInfo* info = Tables::Card(cardId);
            if (!info) continue;
            CardBasePtr card = NewCard(cardId);
            AddCard(card);
            // A searchable card takes the key of the search made for it as its instance id, which
            // links the two.
            if (info->Type == CardType::CanSearch) card->SetCurFuncId(SceneLogic::AddSearch(cardId)->KeyId());
        }
    }
    // SaveSceneRecord uses this record without a null check, so both ways of building a place must
    // set it.
    m_SceneRecord = std::make_shared<SceneDataRecord>();
    m_SceneRecord->m_MainCardId = m_CurSceneInfo ? m_CurSceneInfo->MainId : 0;
}

void SceneData::ApplyRecord(SceneDataRecordPtr record) {
    m_SceneRecord = record ? std::move(record) : std::make_shared<SceneDataRecord>();
    // Has to come before the lines below, which look up the scene and build the main card from
    // m_nSearchId.
    SearchData::ApplyRecord(m_SceneRecord->m_SearchData);
    m_CurSceneInfo = Tables::Scene(m_nSearchId);
    // Only the main card's id is kept in the record, so the card is made anew on each load.
    m_CurDardData = NewCard(m_SceneRecord->m_MainCardId, m_nSearchId);
    m_GroundList.clear();
    m_SceneList.clear();
    // Stacks go straight into the row instead of through AddCard, which keeps the saved order and
    // leaves separate stacks of the same card separate.
    for (const auto& stack : m_SceneRecord->m_GroundList)
        if (stack) m_GroundList.push_back(std::make_shared<CardData>(stack));
    for (const auto& stack : m_SceneRecord->m_SceneList)
        if (stack) m_SceneList.push_back(std::make_shared<CardData>(stack));
    // Empty stacks in a damaged save would break the "every kept stack has an instance" rule.
    std::erase_if(m_GroundList, [](const CardDataPtr& stack) { return stack->CurNum() == 0; });
    std::erase_if(m_SceneList, [](const CardDataPtr& stack) { return stack->CurNum() == 0; });
    s_dicStoreMap.Clear();
    s_dicCookingRangeMap.Clear();
    for (const auto& store : m_SceneRecord->m_StoveList) {
        if (!store) continue;
        auto data = std::make_shared<StoreData>(store, this);
        // When two saved containers share a key, the first stays and the second is logged and left
        // out.
        if (!s_dicStoreMap.Add(data->KeyId(), data))
            Log::Error("SceneData AddStore has the same keyId, " + std::to_string(data->KeyId()));
    }
    for (const auto& cooking : m_SceneRecord->m_CookingList) {
        if (!cooking) continue;
        auto data = std::make_shared<CookingRangeData>(cooking, this);
        s_dicCookingRangeMap.Add(data->KeyId(), data);
    }
}

SceneDataRecordPtr SceneData::SaveSceneRecord() {
    // The same record object is refilled on each save, so a handle from an earlier save sees the
    // new contents. The lists are cleared first or they would grow with each save. The main card's
    // id is not rewritten; it stays as OnInit or the loaded save set it.
    m_SceneRecord->m_SearchData = SaveRecrod();
    m_SceneRecord->m_GroundList.clear();
    for (const auto& stack : m_GroundList) m_SceneRecord->m_GroundList.push_back(stack->SaveRecord());
    m_SceneRecord->m_SceneList.clear();
    for (const auto& stack : m_SceneList) m_SceneRecord->m_SceneList.push_back(stack->SaveRecord());
    m_SceneRecord->m_StoveList.clear();
    for (const auto& [key, store] : s_dicStoreMap) m_SceneRecord->m_StoveList.push_back(store->SaveRecord());
    m_SceneRecord->m_CookingList.clear();
    for (const auto& [key, cooking] : s_dicCookingRangeMap)
        m_SceneRecord->m_CookingList.push_back(cooking->SaveRecord());
    return m_SceneRecord;
}

// ---------------------------------------------------------------------------------------------
// Rows

StackRow* SceneData::Row(TagType tag) {
    // Null for a row that is not part of a place, such as the hand. The removing methods take that
    // as nothing found, while the adding ones dereference the result and so rely on PlaceRow to
    // answer with Scene or Ground.
    if (tag == TagType::Scene) return &m_SceneList;
    if (tag == TagType::Ground) return &m_GroundList;
    return nullptr;
}

const StackRow* SceneData::Row(TagType tag) const {
    if (tag == TagType::Scene) return &m_SceneList;
    if (tag == TagType::Ground) return &m_GroundList;
    return nullptr;
}

void SceneData::AddCard(const CardBasePtr& card) {
    if (!card) return;
    const CardInfo* info = card->CurCardInfo();
    StackRow& row = *Row(PlaceRow(info ? info->DefaultTagId : TagType::Ground));
    // IsPile works against its name here: cards that have it lie singly, each in its own stack,
    // and the others join the stack with the same id. A card without a table row also gets a stack
    // of its own.
    if (info && !info->IsPile) {
        if (CardDataPtr stack = GetCard(row, card->ItemId())) {
            stack->AddCard(card);
            return;
        }
    }
    row.push_back(std::make_shared<CardData>(card));
}

CardDataPtr SceneData::AddCard(const CardDataPtr& card, TagType tag) {
    if (!card) return nullptr;
    StackRow& row = *Row(PlaceRow(tag));
    const CardInfo* info = card->CurCardInfo();
    const bool pile = info && info->IsPile;
    // Unlike the single-card version, a stack without a table row counts as mergeable here.
    if (!pile) {
        if (CardDataPtr stack = GetCard(row, card->ItemId())) {
            // The stack may already lie in this row; adding its list to itself would count its
            // cards twice. After a merge the passed handle is not the one in the row, so callers
            // should go on with the returned one.
            if (stack != card) stack->AddCard(card->CurCardList());
            return stack;
        }
    }
    row.push_back(card);
    // Null for an IsPile card does not mean failure: the stack was added all the same.
    return pile ? nullptr : card;
}

std::vector<CardDataPtr> SceneData::AddCard(const TempData& card, TagType tag, int32_t index) {
    std::vector<CardDataPtr> result;
    const CardInfo* info = Tables::Card(card.Id());
    if (!info) {
        Log::Error("SceneData AddCard has no card row, cardId = " + std::to_string(card.Id()));
        return result;
    }
    StackRow& row = *Row(PlaceRow(tag));
    const auto insertAt = [&row, index](const CardDataPtr& stack) {
        // An index outside the row, such as -1, appends. A valid index is reused for each single
        // card, so they end up in reverse: three cards put at index 1 of [x, y] give [x, s3, s2,
        // s1, y], while the result lists s1, s2, s3.
        if (index < 0 || index >= static_cast<int32_t>(row.size())) {
            row.push_back(stack);
        } else {
            row.insert(row.begin() + index, stack);
        }
    };
    if (info->IsPile) {
        for (int32_t i = 0; i < card.Num(); ++i) {
            auto stack = std::make_shared<CardData>(card.Id(), 1);
            insertAt(stack);
            result.push_back(stack);
        }
        return result;
    }
    // Joining an existing stack leaves it where it lies, so the index has no effect here.
    if (CardDataPtr stack = GetCard(row, card.Id())) {
        stack->AddNum(card.Num());
        result.push_back(stack);
        return result;
    }
    auto stack = std::make_shared<CardData>(card.Id(), card.Num());
    if (stack->CurNum() == 0) return result;  // nothing to show for a count of 0 or less
    insertAt(stack);
    result.push_back(stack);
    return result;
}

std::optional<CardBaseList> SceneData::RemoveCard(int32_t cardId, int32_t nNum, TagType tag) {
    StackRow* row = Row(tag);
    if (!row) return std::nullopt;
    // Only the first stack with this id is drawn on, even if others follow. No value means there
    // was no such row or stack, which differs from an empty list.
    auto found = std::find_if(row->begin(), row->end(),
                              [cardId](const CardDataPtr& s) { return s->ItemId() == cardId; });
    if (found == row->end()) return std::nullopt;
    CardDataPtr stack = *found;
    CardBaseList removed = stack->RemoveNum(nNum);
    // A stack without cards must not stay in a row, since other code counts on each kept stack
    // having an instance.
    if (stack->CurNum() == 0) row->erase(std::find(row->begin(), row->end(), stack));
    return removed;
}

void SceneData::RemoveCard(int32_t cardId, TagType tag) {
    StackRow* row = Row(tag);
    if (!row) return;
    auto found = std::find_if(row->begin(), row->end(),
                              [cardId](const CardDataPtr& s) { return s->ItemId() == cardId; });
    // The whole first stack goes, whatever its count, and its cards are not handed back.
    if (found != row->end()) row->erase(found);
}

void SceneData::RemoveCard(const CardBaseList& cards, TagType tag) {
    // Cards not found in the row are passed over without a word.
    for (const auto& card : cards) RemoveCard(card, tag);
}

bool SceneData::RemoveCard(const CardBasePtr& card, TagType tag) {
    StackRow* row = Row(tag);
    if (!row || !card) return false;
    for (auto it = row->begin(); it != row->end(); ++it) {
        if (!(*it)->RemoveCard(card)) continue;
        // Erasing invalidates the iterator, so the loop has to end right after it.
        if ((*it)->CurNum() == 0) row->erase(it);
        return true;
    }
    return false;
}

bool SceneData::RemoveCard(TagType tag, int64_t nFuncId) {
    StackRow* row = Row(tag);
    if (!row) return false;
    // Searches from the back, so of two stacks with the same id the later one goes, with all its
    // cards.
    for (auto it = row->rbegin(); it != row->rend(); ++it) {
        if ((*it)->CurFuncId() != nFuncId) continue;
        // The base of a reverse iterator points one past its element, hence the extra step: in a
        // row of three, the last stack has the end as its base, and stepping once more gives index
        // 2.
        row->erase(std::next(it).base());
        return true;
    }
    return false;
}

bool SceneData::RemoveCard(const CardBasePtr& card) {
    // The ground is searched only when the scene row did not hold the card.
    return RemoveCard(card, TagType::Scene) || RemoveCard(card, TagType::Ground);
}

CardDataPtr SceneData::GetCard(const StackRow& row, int32_t cardId) {
    for (const auto& stack : row)
        if (stack->ItemId() == cardId) return stack;
    return nullptr;
}

std::vector<CardDataPtr> SceneData::GetCards(const StackRow& row, int32_t cardId) {
    std::vector<CardDataPtr> stacks;
    for (const auto& stack : row)
        if (stack->ItemId() == cardId) stacks.push_back(stack);
    return stacks;
}

CardBasePtr SceneData::GetCard(int64_t nFuncId) const {
    for (const StackRow* row : {&m_SceneList, &m_GroundList}) {
        for (const auto& stack : *row) {
            // Only one card per stack is compared, so an instance deeper in a stack is not found
            // by its id.
            CardBasePtr first = stack->GetDefaultCardBase();
            if (first && first->CurFuncId() == nFuncId) return first;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Containers

StoreDataPtr SceneData::AddStore(const CardBasePtr& card) {
    auto store = std::make_shared<StoreData>(card);
    s_dicStoreMap.Add(store->KeyId(), store);
    return store;
}

StoreDataPtr SceneData::AddStore(const StoreDataPtr& store) {
    if (!store) return nullptr;
    // The handle comes back even when the key was taken, so a result that is not null does not
    // prove the container was added.
    if (!s_dicStoreMap.Add(store->KeyId(), store))
        Log::Error("SceneData AddStore has the same keyId, " + std::to_string(store->KeyId()));
    return store;
}

StoreDataPtr SceneData::RemoveStore(int64_t key) {
    // The container is handed back with whatever it holds; putting its cards elsewhere is up to
    // the caller.
    return s_dicStoreMap.Remove(key);
}

CardDataPtr SceneData::GetCardFromStore(int32_t cardId, int64_t storeId) const {
    return s_dicStoreMap.GetCardFromStore(cardId, storeId);
}

CardDataPtr SceneData::GetCardFromStore(int32_t cardId) const {
    return s_dicStoreMap.GetCardFromStore(cardId);
}

std::optional<CardBaseList> SceneData::RemoveCardFromStore(int32_t cardId, int32_t nNum, int64_t storeId) {
    return s_dicStoreMap.RemoveCardFromStore(cardId, nNum, storeId);
}

bool SceneData::RemoveCardFromStore(const CardBaseList& cards, int64_t storeId) {
    return s_dicStoreMap.RemoveCardFromStore(cards, storeId);
}

bool SceneData::RemoveCardFromStore(const CardBasePtr& card, int64_t storeId) {
    return s_dicStoreMap.RemoveCardFromStore(card, storeId);
}

namespace {

// Both holders log a missing key with the container's text, as the rules have it.
template <typename Holder, typename Card, typename Put>
bool PutInHolder(const Holder& holder, const Card& card, int64_t key, Put put) {
    // False means only that the key has no holder. What the holder does with the card is not
    // reported.
    if (!holder) {
        Log::Error("StoreLogic AddCardToStore store is null, " + std::to_string(key));
        return false;
    }
    put(*holder, card);
    return true;
}

}  // namespace

bool SceneData::AddCardToStore(const CardDataPtr& card, int64_t storeId) {
    return PutInHolder(s_dicStoreMap.Get(storeId), card, storeId,
                       [](StoreData& store, const CardDataPtr& c) { store.InputCard(c); });
}

bool SceneData::AddCardToStore(const CardBasePtr& card, int64_t storeId) {
    return PutInHolder(s_dicStoreMap.Get(storeId), card, storeId,
                       [](StoreData& store, const CardBasePtr& c) { store.InputCard(c); });
}

// ---------------------------------------------------------------------------------------------
// Cooking ranges

CookingRangePtr SceneData::AddCookingRange(const CardBasePtr& card) {
    auto cooking = std::make_shared<CookingRangeData>(card);
    cooking->SetOwner(this);
    s_dicCookingRangeMap.Add(cooking->KeyId(), cooking);
    return cooking;
}

void SceneData::RemoveCooking(int64_t key) {
    if (!s_dicCookingRangeMap.Contains(key)) {
        Log::Error("RemoveCooking fail , has unknown keyId = " + std::to_string(key));
        return;
    }
    // Only marks the range. It stays in the map, and can still be found by key, until
    // CheckSpendEvent has ticked the ranges. Marking it twice does no harm, and its cards are not
    // moved to the scene on this path.
    s_WaitingDestroyList.push_back(key);
}

void SceneData::RemoveCookingImmediately(int64_t key) {
    // The range leaves the map before its cards are handed on, and the local handle keeps it alive
    // while its list is read.
    CookingRangePtr cooking = s_dicCookingRangeMap.Remove(key);
    if (!cooking) {
        Log::Error("移除炉灶失败，不存在这个id，" + std::to_string(key));
        return;
    }
    SceneLogic::AddCard(cooking->CardList());
}

void SceneData::RemoveCardFromCooking(const CardBasePtr& card, int64_t key) {
    // An unknown key is ignored here, whereas adding to one logs an error.
    if (CookingRangePtr cooking = s_dicCookingRangeMap.Get(key)) cooking->RemoveCard(card, true);
}

void SceneData::RemoveCardFromCooking(const CardBaseList& cards, int64_t key) {
    if (CookingRangePtr cooking = s_dicCookingRangeMap.Get(key)) cooking->RemoveCard(cards);
}

bool SceneData::AddCardToCooking(const CardDataPtr& card, int64_t key) {
    return PutInHolder(s_dicCookingRangeMap.Get(key), card, key,
                       [](CookingRangeData& cooking, const CardDataPtr& c) { cooking.AddCard(c); });
}

bool SceneData::AddCardToCooking(const CardBasePtr& card, int64_t key) {
    return PutInHolder(s_dicCookingRangeMap.Get(key), card, key,
                       [](CookingRangeData& cooking, const CardBasePtr& c) { cooking.AddCard(c); });
}

// ---------------------------------------------------------------------------------------------
// The tick

void SceneData::AddDestroyTips(const std::string& name) {
    if (std::find(m_DestroyNameList.begin(), m_DestroyNameList.end(), name) == m_DestroyNameList.end())
        m_DestroyNameList.push_back(name);
}

void SceneData::CheckSpendEvent(int32_t nTime) {
    // The stacks only fill the two queues during this walk. Changing the rows at this point would
    // invalidate the iterators.
    for (const auto& stack : m_GroundList)
        stack->CheckSpendEvent(nTime, m_WaitingDestroyList, m_WaitAddQueue);
    for (const auto& stack : m_SceneList) stack->CheckSpendEvent(nTime, m_WaitingDestroyList, m_WaitAddQueue);

    // Spent cards leave before new ones arrive, so an addition cannot join a stack that is about
    // to be dropped. The loop tests the queue afresh each time and so also takes entries added
    // meanwhile.
    while (!m_WaitingDestroyList.empty()) {
        CardBasePtr card = std::move(m_WaitingDestroyList.front());
        m_WaitingDestroyList.pop_front();
        AddDestroyTips(card->Name());
        RemoveCard(card);
    }
    m_DestroyNameList.clear();

    while (!m_WaitAddQueue.empty()) {
        TempData card = std::move(m_WaitAddQueue.front());
        m_WaitAddQueue.pop_front();
        // Cards made in this tick are appended to their default row after the stacks have aged, so
        // they start ageing with the next tick.
        AddCard(card, card.DefaultTag(), -1);
    }

    // Ranges are walked on a copy: a range that burns out may change the scene's rows.
    std::vector<CookingRangePtr> ranges;
    ranges.reserve(s_dicCookingRangeMap.Count());
    for (const auto& [key, cooking] : s_dicCookingRangeMap) ranges.push_back(cooking);
    // The copied handles keep a range alive even if it is taken out of the map during the walk.
    for (const auto& cooking : ranges) cooking->CheckCookingEvent(nTime);

    // Carries out the removals marked by RemoveCooking, both during this tick and since the last
    // one.
    for (int64_t key : s_WaitingDestroyList) s_dicCookingRangeMap.Remove(key);
    s_WaitingDestroyList.clear();

    // Containers come last and are walked in place, so their ticking must not add or remove
    // containers of this place.
    for (const auto& [key, store] : s_dicStoreMap) store->CheckSpendEvent(nTime);
}
