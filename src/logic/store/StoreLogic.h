/*
 * Static interface to the player's hand and the containers carried with it, shared by the whole
 * game. Stacks sit in fixed slots and containers are found by key; calls that change the hand also
 * keep the player's carried weight in step.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "logic/datarecord/WorldRecords.h"
#include "logic/scene/OrderedMap.h"
#include "logic/scene/WorldTypes.h"
#include "logic/store/StoreMap.h"

// The six-slot hand and the containers carried in it.
class StoreLogic {
public:
    // Also the number of slots saved and restored, so the record's m_CardArray must have at least
    // this many entries.
    static constexpr int32_t s_BagNum = 6;
    using BagArray = std::array<CardDataPtr, s_BagNum>;

    static void OnInit();
    static void OnDestroy();
    static StoveManagerRecordPtr SaveRecord();
    // Discards the current hand and containers before restoring.
    static void ApplyRecord(StoveManagerRecordPtr record);

    static bool CanPutIn(const CardBasePtr& card);
    // Puts a stack into slot `index`. A stack that finds no slot (a full hand, or a slot outside
    // the hand) is laid on the ground of the current scene instead of being lost.
    static bool OnBagAddCard(int32_t index, CardDataPtr stack);
    static std::optional<CardBaseList> RemoveCardFromBag(int32_t cardId, int32_t n);
    static bool RemoveCardFromBag(const CardBasePtr& card);
    static void RemoveCardFromBag(const CardBaseList& cards);
    // Removes all stacks of the item, unlike the overload with n, which stops at the first.
    static void RemoveCardFromBag(int32_t cardId);
    static void CheckBearing();
    static CardDataPtr GetCardFromBag(int32_t cardId);
    // The argument's type picks the overload: 32 bits search by item id, 64 bits by a card's own
    // key.
    static CardBasePtr GetCardFromBag(int64_t keyId);
    static void CheckStoveEvent(int32_t minutes);

    static StoreDataPtr GetStore(int64_t key) { return s_dicStoreMap.Get(key); }
    static StoreDataPtr AddStore(const StoreDataPtr& store);
    static StoreDataPtr RemoveStore(int64_t key) { return s_dicStoreMap.Remove(key); }
    static CardDataPtr GetCardFromStore(int32_t cardId, int64_t storeId);
    static CardDataPtr GetCardFromStore(int32_t cardId);
    static std::optional<CardBaseList> RemoveCardFromStore(int32_t cardId, int32_t n, int64_t storeId);
    static bool RemoveCardFromStore(const CardBaseList& cards, int64_t storeId);
    static bool RemoveCardFromStore(const CardBasePtr& card, int64_t storeId);

    static const BagArray& CurBagCardArray() { return s_BagCardArray; }
    static const OrderedMap<int64_t, StoreDataPtr>& CurStoreMap() { return s_dicStoreMap; }
    static const StoveManagerRecordPtr& CurStoreManagerRecord() { return s_StoveManagerRecord; }
    static float BagWeight();

private:
    static BagArray s_BagCardArray;
    static StoreMap s_dicStoreMap;
    // Filled and emptied within one CheckStoveEvent call, like m_WaitAddQueue.
    static CardBaseQueue s_WaitingDestroyQueue;
    static TempQueue m_WaitAddQueue;
    static StoveManagerRecordPtr s_StoveManagerRecord;
};
