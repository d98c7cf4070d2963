/*
 * Holds card instances by shared handle, together with their table row and save record. A holder
 * such as SceneData adds and takes instances through it, and drops the stack once CurNum reaches
 * 0. On each tick the holder calls CheckSpendEvent, then removes the instances that were queued.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "common/GameEnums.h"
#include "logic/datarecord/WorldRecords.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/WorldTypes.h"

class CardInfo;

// A stack of instances of one card id. The first instance is the one used first, so the stack
// keeps the emptiest, stalest or most worn instance in front.
class CardData {
public:
    explicit CardData(CardDataRecordPtr record);
    explicit CardData(int32_t itemId, int32_t curNum = 1);
    CardData(int32_t itemId, CardBaseList cards);
    explicit CardData(CardBasePtr card);

    void OnInit(int32_t nNum);

    int32_t ItemId() const { return m_ItemId; }
    const CardInfo* CurCardInfo() const { return m_CurCardInfo; }
    // Refers to the live list, so copy it before adding or removing while walking it.
    const CardBaseList& CurCardList() const { return m_CardList; }
    int32_t CurNum() const { return static_cast<int32_t>(m_CardList.size()); }
    // The front instance answers for the whole stack; 0 also stands for an empty stack.
    int64_t CurFuncId() const { return m_CardList.empty() ? 0 : m_CardList.front()->CurFuncId(); }
    float CurWeight() const;

    void AddNum(int32_t nNum);
    void AddCard(CardBasePtr card);
    void AddCard(const CardBaseList* cards);
    void AddCard(const CardBaseList& cards) { AddCard(&cards); }
    CardBaseList RemoveNum(int32_t nNum);
    bool RemoveCard(const CardBasePtr& card);
    bool Contains(const CardBasePtr& card) const;

    CardBasePtr GetDefaultCardBase() const { return m_CardList.empty() ? nullptr : m_CardList.front(); }
    CardBaseList GetCardBase(int32_t num) const;
    TempList GetProductList() const;
    float GetAttribute(ComAttributeType type) const;

    TempOpt AllUnloadWater();
    TempOpt CheckNoWaterChange(int32_t nNum);

    void CheckSpendEvent(int32_t nTime, CardBaseQueue& list, TempQueue& addList);
    void DailySpendEvent(int32_t nTime, CardBaseQueue& list, TempQueue& addList);
    void SuppleWaterEvent(int32_t nTime);

    CardDataRecordPtr SaveRecord();

private:
    void SortCard();
    void NewRecord();

    int32_t m_ItemId = 0;
    // Null when the table has no row for the id, so check before use.
    const CardInfo* m_CurCardInfo = nullptr;
    CardBaseList m_CardList;
    CardDataRecordPtr m_CardRecord;
    // Tells whether the latest tick killed an instance; CheckSpendEvent resets it first.
    bool m_IsHas = false;
};
