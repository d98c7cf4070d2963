/*
 * Keeps what the player carries: the hand slots in s_BagCardArray and the containers in
 * s_dicStoreMap, all static and shared by the whole game. The carried weight lives in PlayerLogic,
 * so changes to the hand end in CheckBearing, which recounts it from the slots, or add to it
 * directly as OnBagAddCard does. CheckStoveEvent ages the hand and the containers, using the two
 * queues to hold removals and additions until the slots have been walked. OnInit or ApplyRecord
 * sets up the state, and OnDestroy drops it.
 */
#include "logic/store/StoreLogic.h"

#include "common/Log.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/scene/TableAccess.h"
#include "logic/store/StoreData.h"

StoreLogic::BagArray StoreLogic::s_BagCardArray;
StoreMap StoreLogic::s_dicStoreMap;
CardBaseQueue StoreLogic::s_WaitingDestroyQueue;
TempQueue StoreLogic::m_WaitAddQueue;
StoveManagerRecordPtr StoreLogic::s_StoveManagerRecord;

namespace {

bool IsPile(const CardDataPtr& stack) {
    return stack->CurCardInfo() && stack->CurCardInfo()->IsPile;
}

}  // namespace

void StoreLogic::OnInit() {
    s_BagCardArray.fill(nullptr);
    s_dicStoreMap.Clear();
    s_StoveManagerRecord = std::make_shared<StoveManagerRecord>();
}

void StoreLogic::OnDestroy() {
    s_BagCardArray.fill(nullptr);
    s_dicStoreMap.Clear();
    s_WaitingDestroyQueue.clear();
    m_WaitAddQueue.clear();
    s_StoveManagerRecord.reset();
}

// Refreshes the one shared record in place. Empty slots are saved as null, so each stack returns
// to its own position in the hand.
StoveManagerRecordPtr StoreLogic::SaveRecord() {
    if (!s_StoveManagerRecord) s_StoveManagerRecord = std::make_shared<StoveManagerRecord>();
    for (int32_t i = 0; i < s_BagNum; ++i)
        s_StoveManagerRecord->m_CardArray[i] = s_BagCardArray[i] ? s_BagCardArray[i]->SaveRecord() : nullptr;
    s_StoveManagerRecord->m_StoveList.clear();
    for (const auto& [key, store] : s_dicStoreMap)
        s_StoveManagerRecord->m_StoveList.push_back(store->SaveRecord());
    return s_StoveManagerRecord;
}

// Replaces the hand and containers with the saved ones. A null record gives an empty hand.
void StoreLogic::ApplyRecord(StoveManagerRecordPtr record) {
    s_StoveManagerRecord = record ? std::move(record) : std::make_shared<StoveManagerRecord>();
    s_BagCardArray.fill(nullptr);
    s_dicStoreMap.Clear();
    for (int32_t i = 0; i < s_BagNum; ++i) {
        const CardDataRecordPtr& slot = s_StoveManagerRecord->m_CardArray[i];
        if (!slot || slot->m_ItemId == 0) continue;
        auto stack = std::make_shared<CardData>(slot);
        // A stack whose cards are all gone is dropped, leaving its slot empty.
        if (stack->CurNum() > 0) s_BagCardArray[i] = std::move(stack);
    }
    for (const auto& storeRecord : s_StoveManagerRecord->m_StoveList) {
        if (!storeRecord) continue;
        AddStore(std::make_shared<StoreData>(storeRecord));
    }
    // Has to come last, since it weighs the stacks just restored.
    CheckBearing();
}

// An empty slot takes any card. Without one, the card fits only beside the same item, and only if
// its IsPile is false: in this code IsPile keeps stacks apart.
bool StoreLogic::CanPutIn(const CardBasePtr& card) {
    if (!card) return false;
    const bool pile = card->CurCardInfo() && card->CurCardInfo()->IsPile;
    for (const auto& slot : s_BagCardArray) {
        if (!slot) return true;
        if (!pile && slot->ItemId() == card->ItemId()) return true;
    }
    return false;
}

// Returns true only when the stack itself now occupies a slot. False also covers a stack merged
// into the one at index, so it does not mean the cards were lost.
bool StoreLogic::OnBagAddCard(int32_t index, CardDataPtr stack) {
    if (!stack) return false;
    if (index < 0 || index >= s_BagNum) {
        Log::Error("StoreLogic OnBagAddCard has no slot, " + std::to_string(index));
        SceneLogic::PlaceOnGround(stack);
        return false;
    }
    // Added after the index check, so a stack sent to the ground there never counts as carried.
    PlayerLogic::AddBearing(stack->CurWeight());
    const bool pile = IsPile(stack);
    if (!pile) {
        for (auto& slot : s_BagCardArray) {
            if (slot && slot != stack && slot->ItemId() == stack->ItemId()) {
                // The stack already in the hand is merged into the incoming one and its slot
                // freed, so the item moves to the chosen index.
                stack->AddCard(slot->CurCardList());
                slot = nullptr;
                break;
            }
        }
    }
    if (!s_BagCardArray[index]) {
        s_BagCardArray[index] = stack;
        return true;
    }
    if (!pile && s_BagCardArray[index]->ItemId() == stack->ItemId()) {
        if (s_BagCardArray[index] != stack) s_BagCardArray[index]->AddCard(stack->CurCardList());
        return false;
    }
    // Shifts neighbours right into the nearest gap. With A, B, gap, C and D put at index 1, B
    // moves to 2 and the hand reads A, D, B, C.
    for (int32_t e = index + 1; e < s_BagNum; ++e) {
        if (s_BagCardArray[e]) continue;
        for (int32_t i = e; i > index; --i) s_BagCardArray[i] = s_BagCardArray[i - 1];
        s_BagCardArray[index] = stack;
        return true;
    }
    // No gap on the right, so the stacks up to index shift left. With a gap at 0 and index 3,
    // slots 1 to 3 move to 0 to 2 and slot 3 takes the new stack.
    for (int32_t e = index - 1; e >= 0; --e) {
        if (s_BagCardArray[e]) continue;
        for (int32_t i = e; i < index; ++i) s_BagCardArray[i] = s_BagCardArray[i + 1];
        s_BagCardArray[index] = stack;
        return true;
    }
    // A full hand: the stack goes to the ground, and the weight counted for it comes off again.
    CheckBearing();
    SceneLogic::PlaceOnGround(stack);
    return false;
}

// Takes cards from the first matching stack only, even if another slot holds the same item. An
// empty optional means no slot had it.
std::optional<CardBaseList> StoreLogic::RemoveCardFromBag(int32_t cardId, int32_t n) {
    for (auto& slot : s_BagCardArray) {
        if (!slot || slot->ItemId() != cardId) continue;
        CardBaseList removed = slot->RemoveNum(n);
        if (slot->CurNum() <= 0) slot = nullptr;
        CheckBearing();
        return removed;
    }
    CheckBearing();
    return std::nullopt;
}

bool StoreLogic::RemoveCardFromBag(const CardBasePtr& card) {
    for (auto& slot : s_BagCardArray) {
        if (!slot || !slot->RemoveCard(card)) continue;
        if (slot->CurNum() == 0) slot = nullptr;
        // Recounted rather than the card's weight taken off: water poured or drunk while it was
        // held changed what it weighs since it was added.
        CheckBearing();
        return true;
    }
    return false;
}

// Cards not found in the hand are skipped, and the weight is recounted for each one removed.
void StoreLogic::RemoveCardFromBag(const CardBaseList& cards) {
    for (const auto& card : cards) RemoveCardFromBag(card);
}

// Drops every stack of the item, whatever its count.
void StoreLogic::RemoveCardFromBag(int32_t cardId) {
    for (auto& slot : s_BagCardArray) {
        if (!slot || slot->ItemId() != cardId) continue;
        slot = nullptr;
    }
    CheckBearing();
}

float StoreLogic::BagWeight() {
    float weight = 0.0f;
    for (const auto& slot : s_BagCardArray)
        if (slot) weight += slot->CurWeight();
    return weight;
}

void StoreLogic::CheckBearing() {
    PlayerLogic::ChangeBearing(BagWeight());
}

CardDataPtr StoreLogic::GetCardFromBag(int32_t cardId) {
    for (const auto& slot : s_BagCardArray)
        if (slot && slot->ItemId() == cardId) return slot;
    return nullptr;
}

// Tests only the card that GetDefaultCardBase gives for each stack, not every card in it.
CardBasePtr StoreLogic::GetCardFromBag(int64_t keyId) {
    for (const auto& slot : s_BagCardArray) {
        if (!slot) continue;
        CardBasePtr first = slot->GetDefaultCardBase();
        if (first && first->CurFuncId() == keyId) return first;
    }
    return nullptr;
}

// Ages the hand first, then the containers. Removals and additions are queued because making them
// during the first loop would change the slots being walked.
void StoreLogic::CheckStoveEvent(int32_t minutes) {
    for (const auto& slot : s_BagCardArray)
        if (slot) slot->CheckSpendEvent(minutes, s_WaitingDestroyQueue, m_WaitAddQueue);
    while (!s_WaitingDestroyQueue.empty()) {
        CardBasePtr card = std::move(s_WaitingDestroyQueue.front());
        s_WaitingDestroyQueue.pop_front();
        RemoveCardFromBag(card);
    }
    // Runs after the removals, so slots they emptied are already free when new cards arrive.
    while (!m_WaitAddQueue.empty()) {
        TempData card = std::move(m_WaitAddQueue.front());
        m_WaitAddQueue.pop_front();
        SceneLogic::AddCard(card.Id(), card.Num());
    }
    for (const auto& [key, store] : s_dicStoreMap) store->CheckSpendEvent(minutes);
    // Recounts even if nothing was removed, since ageing may change what a card weighs.
    CheckBearing();
}

// Returns the given store even when its key is already taken; that case is only logged.
StoreDataPtr StoreLogic::AddStore(const StoreDataPtr& store) {
    if (!store) return nullptr;
    if (!s_dicStoreMap.Add(store->KeyId(), store))
        Log::Error("StoreLogic AddStore has the same keyId, " + std::to_string(store->KeyId()));
    return store;
}

CardDataPtr StoreLogic::GetCardFromStore(int32_t cardId, int64_t storeId) {
    return s_dicStoreMap.GetCardFromStore(cardId, storeId);
}

CardDataPtr StoreLogic::GetCardFromStore(int32_t cardId) {
    return s_dicStoreMap.GetCardFromStore(cardId);
}

std::optional<CardBaseList> StoreLogic::RemoveCardFromStore(int32_t cardId, int32_t n, int64_t storeId) {
    return s_dicStoreMap.RemoveCardFromStore(cardId, n, storeId);
}

bool StoreLogic::RemoveCardFromStore(const CardBaseList& cards, int64_t storeId) {
    return s_dicStoreMap.RemoveCardFromStore(cards, storeId);
}

bool StoreLogic::RemoveCardFromStore(const CardBasePtr& card, int64_t storeId) {
    return s_dicStoreMap.RemoveCardFromStore(card, storeId);
}
