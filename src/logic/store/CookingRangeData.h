/*
 * Models a cooking place that works on a limited number of its cards at a time while its fire
 * burns. CookingRangeData holds the cards, passes those with a recipe to its slots and decides
 * when they are done; a CookingTempData slot just tracks one card and its minutes. Two cards can
 * stand for the range, the default one and the fire one, and CurCard, CardId and CurCardInfo
 * answer for the current one. State leaves through SaveRecord and returns through ApplyRecord.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "logic/datarecord/WorldRecords.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/TableAccess.h"
#include "logic/scene/WorldTypes.h"

// One cooking slot of a range: the card being cooked, its recipe and the minutes so far.
class CookingTempData {
public:
    // Each new slot makes its own record. A copied slot would share the record of the first, and
    // the two would overwrite each other's minutes.
    CookingTempData() : m_Record(std::make_shared<CookingTempDataRecord>()) {}

    void OnInit(const CardBasePtr& cardBase, const CookingInfo* info);
    void ClearCooking();
    void OnSpendTime(float t) { m_SpendTime += t; }
    CookingTempDataRecordPtr SaveRecord();
    void ApplyRecord(CookingTempDataRecordPtr record, const CardBasePtr& card, const CookingInfo* info);

    const CardBasePtr& CardBase() const { return m_CardBase; }
    int32_t NeedTime() const { return m_NeedTime; }
    const CookingInfo* CurCookingInfo() const { return m_CookingInfo; }
    float SpendTime() const { return m_SpendTime; }
    // Minutes still missing: 10 needed and 4 spent give 6. A recipe that takes no time starts at
    // 0.
    float SubTime() const { return static_cast<float>(m_NeedTime) - m_SpendTime; }

private:
    CardBasePtr m_CardBase;
    const CookingInfo* m_CookingInfo = nullptr;
    int32_t m_NeedTime = 0;
    float m_SpendTime = 0.0f;
    CookingTempDataRecordPtr m_Record;
};

// A fireplace, a stove or a distiller lying in a scene: the cards put in, the cooking slots,
// the fire with its fuel, and the temperature.
class CookingRangeData {
public:
    explicit CookingRangeData(const CardBasePtr& card);
    CookingRangeData(CookingDataRecordPtr record, SceneData* scene);

    void ApplyRecord(CookingDataRecordPtr record, SceneData* scene);
    CookingDataRecordPtr SaveRecord();

    void AddCard(const CardBasePtr& card);
    void AddCard(const CardDataPtr& card);
    void RemoveCard(const CardBasePtr& card) { RemoveCard(card, true); }
    void RemoveCard(const CardBasePtr& card, bool needCheck);
    void RemoveCard(const CardBaseList& cards);
    void RemoveAllCard();

    void IgniteFire(int32_t cardId);
    void DownFire() { DownFire(false); }
    void DownFire(bool isCheck);
    void AddFuelling(float fuel);
    void CheckCookingEvent(int32_t minutes);
    void SpeedFinishCooking(CookingTempData* slot);
    // Gives null for a card that is not in a slot. The pointer leads into m_CookingArray, which
    // ApplyRecord rebuilds, so don't keep it across a restore.
    CookingTempData* CheckCardCooking(const CardBasePtr& card);

    int64_t KeyId() const { return m_nID; }
    void SetKeyId(int64_t key) { m_nID = key; }
    const CardBasePtr& CurCard() const {
        return m_IsFire && m_CurFireCard ? m_CurFireCard : m_CurDefaultCard;
    }
    const CardBasePtr& CurDefaultCard() const { return m_CurDefaultCard; }
    const CardBasePtr& CurFireCard() const { return m_CurFireCard; }
    int32_t CardId() const { return m_IsFire && m_CurFireCard ? m_FireCardId : m_DefaultCardId; }
    const CardInfo* CurCardInfo() const {
        return m_IsFire && m_CurFireCard ? m_FireCardInfo : m_DefaultCardInfo;
    }
    const CardBaseList& CardList() const { return m_CardList; }
    void SetCardList(CardBaseList cards) { m_CardList = std::move(cards); }
    int32_t FieldNum() const { return m_FieldNum; }
    float Temperature() const { return m_Temperature; }
    std::vector<CookingTempData>& CookingArray() { return m_CookingArray; }
    const CardBaseList& WaitingCookingList() const { return m_WaitingCookingList; }
    bool IsFire() const { return m_IsFire; }
    int32_t CapCardNum() const;

    // The scene the range stands in; a range that burns out into another card leaves it.
    void SetOwner(SceneData* scene) { m_Owner = scene; }

private:
    static int32_t SlotCount(const CardBasePtr& card);
    void FilterWaitingCooking();
    void FillEmptySlots();
    void CookSlot(CookingTempData& slot, float t);
    void ChangeCard(const CardBasePtr& card, const CookingInfo* recipe);
    const CookingInfo* Recipe(int32_t cardId) const;

    int64_t m_nID = 0;
    CardBasePtr m_CurDefaultCard;
    int32_t m_DefaultCardId = 0;
    const CardInfo* m_DefaultCardInfo = nullptr;
    // Cards in slots and in the queue stay listed here too, as the same instances.
    CardBaseList m_CardList;
    bool m_IsFire = false;
    int32_t m_FieldNum = 0;
    std::vector<CookingTempData> m_CookingArray;
    // Outlasts the fire and falls step by step once it is out.
    float m_Temperature = 0.0f;
    CardBasePtr m_CurFireCard;
    int32_t m_FireCardId = 0;
    const CardInfo* m_FireCardInfo = nullptr;
    CookingDataRecordPtr m_Record;
    // The front card gets the next free slot.
    CardBaseList m_WaitingCookingList;
    const CookingInfoMap* m_CanCookingInfoMap = nullptr;
    // Not owned. It is null in a range built from a card until SetOwner is called, while
    // ApplyRecord sets it itself.
    SceneData* m_Owner = nullptr;
};
