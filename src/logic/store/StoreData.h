/*
 * Declares a container that carries its own identity, weight limit and load beside its stacks. It
 * starts either from a card or from a record, and later records can be applied to the same object.
 * The limit is offered to callers through BearingMax and CheckBearing instead of being enforced on
 * insertion.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "logic/datarecord/WorldRecords.h"
#include "logic/scene/CardData.h"
#include "logic/scene/WorldTypes.h"

class CardInfo;

// One container's inventory, limited by weight. Stacks inside always merge by card id.
class StoreData {
public:
    explicit StoreData(const CardBasePtr& card);
    StoreData(StoveDataRecordPtr record, const SceneData* scene);
    explicit StoreData(StoveDataRecordPtr record);

    void ApplyRecord(StoveDataRecordPtr record, const SceneData* scene);
    void ApplyRecord(StoveDataRecordPtr record);
    StoveDataRecordPtr SaveRecord();

    void InputCard(const CardBasePtr& card);
    void InputCard(const CardDataPtr& card);
    void InputCard(const TempData& card);
    void InputCard(const CardBaseList& cards);
    void CheckBearing(CardBaseList& cards) const;

    CardDataPtr GetCard(int32_t cardId) const;
    std::optional<CardBaseList> RemoveCard(int32_t cardId, int32_t nNum);
    bool RemoveCard(const CardBasePtr& card);
    void RemoveCard(const CardBaseList& cards);
    void CheckSpendEvent(int32_t minutes);

    int64_t KeyId() const { return m_nID; }
    const CardBasePtr& CurCard() const { return m_CurCard; }
    int32_t CardId() const { return m_CardId; }
    const std::vector<CardDataPtr>& CardList() const { return m_CardList; }
    float CurBearing() const { return m_CurBearing; }
    int32_t BearingMax() const { return m_BearingMax; }

private:
    void ReadRecord(const StoveDataRecordPtr& record);
    void TakeCard(CardBasePtr card);
    void Recount();

    // Also the key under which StoreLogic files the container.
    int64_t m_nID = 0;
    // Null when the card was not found in the scene or the hand.
    CardBasePtr m_CurCard;
    int32_t m_CardId = 0;
    const CardInfo* m_CardInfo = nullptr;
    int32_t m_BearingMax = 0;
    // Cached sum of the stacks' weights, so code that changes m_CardList must update it too.
    float m_CurBearing = 0.0f;
    std::vector<CardDataPtr> m_CardList;
    // Not null after construction, whichever constructor ran.
    StoveDataRecordPtr m_Record;
    // Both queues are filled and emptied within one CheckSpendEvent call.
    CardBaseQueue m_waitDestroyQueue;
    TempQueue m_waitAddQueue;
};
