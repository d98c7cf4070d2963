/*
 * Keeps one container's contents as stacks of cards together with a running total of their weight.
 * Contents arrive from a saved record or through the InputCard overloads, which merge into an
 * existing stack of the same item id. Insertions add to the total, while removals and the timed
 * pass recompute it from the stacks. Saving writes the stacks back into the record object the
 * container already holds, so load and save share one record.
 */
#include "logic/store/StoreData.h"

#include <algorithm>

#include "common/GameFunc.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/TableAccess.h"
#include "logic/store/StoreLogic.h"

// Makes a new, empty container for a card. The fresh id is also written onto the card as its
// CurFuncId, which is what the hand lookup by key compares when a saved container searches for its
// card again.
StoreData::StoreData(const CardBasePtr& card) : m_CurCard(card) {
    m_CardId = card ? card->ItemId() : 0;
    m_nID = GameFunc::NextId(m_CardId);
    if (card) card->SetCurFuncId(m_nID);
    m_CardInfo = Tables::Card(m_CardId);
    m_BearingMax =
        m_CardInfo ? static_cast<int32_t>(m_CardInfo->GetAttributeValue(ComAttributeType::Bearing)) : 0;
    // Created right away because SaveRecord fills m_Record without testing it for null.
    m_Record = std::make_shared<StoveDataRecord>();
    m_Record->m_nKeyId = m_nID;
    m_Record->m_CardId = m_CardId;
}

StoreData::StoreData(StoveDataRecordPtr record, const SceneData* scene) {
    ApplyRecord(std::move(record), scene);
}

StoreData::StoreData(StoveDataRecordPtr record) {
    ApplyRecord(std::move(record));
}

// Shared first half of both ApplyRecord overloads. A null record is replaced by an empty one,
// which leaves the container with the record's default ids and no contents.
void StoreData::ReadRecord(const StoveDataRecordPtr& record) {
    m_Record = record ? record : std::make_shared<StoveDataRecord>();
    m_nID = m_Record->m_nKeyId;
    m_CardId = m_Record->m_CardId;
    m_CardList.clear();
    m_CurBearing = 0.0f;
    for (const auto& stackRecord : m_Record->m_CardList) {
        if (!stackRecord) continue;
        auto stack = std::make_shared<CardData>(stackRecord);
        // An empty stack is not kept, matching the removal paths, which erase a stack once its
        // count reaches zero.
        if (stack->CurNum() == 0) continue;
        m_CurBearing += stack->CurWeight();
        m_CardList.push_back(std::move(stack));
    }
}

// ReadRecord has to run first: it sets m_nID, the key by which the card is then looked up in the
// scene.
void StoreData::ApplyRecord(StoveDataRecordPtr record, const SceneData* scene) {
    ReadRecord(record);
    m_CurCard = scene ? scene->GetCard(m_nID) : nullptr;
    // The item id of the card found wins over the recorded one, which serves when the scene is
    // null or has no such card.
    m_CardInfo = Tables::Card(m_CurCard ? m_CurCard->ItemId() : m_CardId);
    m_BearingMax =
        m_CardInfo ? static_cast<int32_t>(m_CardInfo->GetAttributeValue(ComAttributeType::Bearing)) : 0;
}

void StoreData::ApplyRecord(StoveDataRecordPtr record) {
    ReadRecord(record);
    // The card is sought in the hand, so the hand must already be filled when a container is
    // loaded this way.
    m_CurCard = StoreLogic::GetCardFromBag(m_nID);
    m_CardInfo = Tables::Card(m_CurCard ? m_CurCard->ItemId() : m_CardId);
    m_BearingMax =
        m_CardInfo ? static_cast<int32_t>(m_CardInfo->GetAttributeValue(ComAttributeType::Bearing)) : 0;
}

// Returns the container's own record, not a copy, so the next save rewrites what an earlier caller
// still holds.
StoveDataRecordPtr StoreData::SaveRecord() {
    m_Record->m_CardList.clear();
    for (const auto& stack : m_CardList) m_Record->m_CardList.push_back(stack->SaveRecord());
    return m_Record;
}

// Does not touch m_CurBearing: the caller adds the weight. The card must not be null.
void StoreData::TakeCard(CardBasePtr card) {
    for (const auto& stack : m_CardList) {
        if (stack->ItemId() == card->ItemId()) {
            stack->AddCard(std::move(card));
            return;
        }
    }
    m_CardList.push_back(std::make_shared<CardData>(std::move(card)));
}

void StoreData::InputCard(const CardBasePtr& card) {
    if (!card) return;
    m_CurBearing += card->CurWeight();
    TakeCard(card);
}

void StoreData::InputCard(const CardDataPtr& card) {
    if (!card) return;
    m_CurBearing += card->CurWeight();
    if (CardDataPtr stack = GetCard(card->ItemId())) {
        if (stack != card) stack->AddCard(card->CurCardList());
        return;
    }
    // With no stack of this item yet, the container keeps the very object it was given and shares
    // it with the caller.
    m_CardList.push_back(card);
}

// Creates the cards one by one, so each is weighed and merged like a single card. An unknown item
// id adds nothing, and neither does a count of zero or less.
void StoreData::InputCard(const TempData& card) {
    if (!Tables::Card(card.Id())) return;
    for (int32_t i = 0; i < card.Num(); ++i) InputCard(NewCard(card.Id()));
}

void StoreData::InputCard(const CardBaseList& cards) {
    for (const auto& card : cards) InputCard(card);
}

// Cuts the list down to the leading cards that still fit. With a load of 8, a limit of 10 and
// three cards of weight 1, the totals run 9, 10, 11, so the third is cut and two remain. Reaching
// the limit exactly is allowed. The container is not changed, and InputCard does not test the
// limit, so this belongs before it.
void StoreData::CheckBearing(CardBaseList& cards) const {
    float weight = m_CurBearing;
    for (size_t i = 0; i < cards.size(); ++i) {
        weight += cards[i]->CurWeight();
        if (weight > static_cast<float>(m_BearingMax)) {
            cards.resize(i);
            return;
        }
    }
}

CardDataPtr StoreData::GetCard(int32_t cardId) const {
    for (const auto& stack : m_CardList)
        if (stack->ItemId() == cardId) return stack;
    return nullptr;
}

void StoreData::Recount() {
    m_CurBearing = 0.0f;
    for (const auto& stack : m_CardList) m_CurBearing += stack->CurWeight();
}

// An empty optional means there was no stack of that item. The local pointer keeps the stack alive
// while it is erased from the list.
std::optional<CardBaseList> StoreData::RemoveCard(int32_t cardId, int32_t nNum) {
    CardDataPtr stack = GetCard(cardId);
    if (!stack) return std::nullopt;
    CardBaseList removed = stack->RemoveNum(nNum);
    if (stack->CurNum() <= 0) m_CardList.erase(std::find(m_CardList.begin(), m_CardList.end(), stack));
    Recount();
    return removed;
}

bool StoreData::RemoveCard(const CardBasePtr& card) {
    for (auto it = m_CardList.begin(); it != m_CardList.end(); ++it) {
        if (!(*it)->RemoveCard(card)) continue;
        // Erasing invalidates the iterator, which is fine only because the function returns
        // without advancing it.
        if ((*it)->CurNum() == 0) m_CardList.erase(it);
        // Recounted rather than the card's weight taken off: its water may have changed since
        // it came in, and the load must stay what the contents weigh.
        Recount();
        return true;
    }
    return false;
}

void StoreData::RemoveCard(const CardBaseList& cards) {
    for (const auto& card : cards) RemoveCard(card);
}

void StoreData::CheckSpendEvent(int32_t minutes) {
    // The stacks only get the two queues to fill here. Cards are taken out and put in after the
    // loop, since changing m_CardList during it would invalidate its iterators.
    for (const auto& stack : m_CardList) stack->CheckSpendEvent(minutes, m_waitDestroyQueue, m_waitAddQueue);
    while (!m_waitDestroyQueue.empty()) {
        CardBasePtr card = std::move(m_waitDestroyQueue.front());
        m_waitDestroyQueue.pop_front();
        RemoveCard(card);
    }
    while (!m_waitAddQueue.empty()) {
        TempData card = std::move(m_waitAddQueue.front());
        m_waitAddQueue.pop_front();
        InputCard(card);
    }
    // When nothing was queued, no step above has recounted, so this picks up weight that changed
    // inside the stacks.
    Recount();
}
