#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/GameEnums.h"
#include "logic/datarecord/WorldRecords.h"
#include "logic/scene/WorldTypes.h"

class CardInfo;

// One card in the world: one log, one bottle of water, one torch. The table row says what the
// card is; the instance carries what changes in play (water, freshness, fuel, wear, fire).
class CardBaseData : public std::enable_shared_from_this<CardBaseData> {
public:
    explicit CardBaseData(int32_t itemId);
    CardBaseData(int64_t nFuncId, int32_t itemId);
    explicit CardBaseData(CardBaseDataRecordPtr record);

    void OnInit();

    int64_t CurFuncId() const { return m_nFuncId; }
    void SetCurFuncId(int64_t id) { m_nFuncId = id; }
    int32_t ItemId() const { return m_ItemId; }
    const CardInfo* CurCardInfo() const { return m_CurCardInfo; }
    const std::vector<std::pair<ComAttributeType, float>>& AttributeMap() const { return m_AttributeMap; }
    int32_t CurDuration() const { return m_CurDuration; }
    void SetCurDuration(int32_t duration) { m_CurDuration = duration; }
    bool ObtainSpecifyProduct() const { return m_ObtainSpecifyProduct; }
    bool IsNew() const { return m_IsNew; }
    void SetIsNew(bool isNew) { m_IsNew = isNew; }
    bool IsFire() const { return m_Fire; }
    WaterType CurWaterType() const { return m_WaterType; }
    std::string Name() const;

    bool HasAttribute(ComAttributeType type) const;
    float GetAttributeValue(ComAttributeType type) const;
    float AddAttribute(ComAttributeType type, float value);
    float ReduceAttribute(ComAttributeType type, float value);
    float ChageAttribute(ComAttributeType type);
    void ChangeAttribute(ComAttributeType type, float value);
    float AddWaterAttribute(float value);

    float CurWeight() const;
    int64_t GetCantainerId() const;

    void ReductDuration(int32_t nTool) { m_CurDuration -= nTool; }
    void SpendDuration();
    void CheckHandCardEvent(int64_t nFuncId, TagType tag);
    std::optional<TempList> OnReduceDurabilityEvent(int32_t nTool);

    // Per-tick ageing; a returned instance (this one) is to be destroyed by its holder.
    CardBasePtr SpendAttributeEvent(int32_t nTime, TempQueue& addList);
    CardBasePtr CheckFireEvent(int32_t nTime, TempQueue& addList);
    bool CheckNoFireChange(TempQueue& addList);
    CardBasePtr DailySpendEvent(int32_t nTime, TempQueue& addList);

    // Thirst one sip from this card quenches now (0 when it holds no water).
    float DrinkGain() const;
    TempOpt DrinkEvent();
    TempOpt UnloadWater();
    bool LootWaterEvent(int32_t nSpend, TempList& list);
    TempOpt CheckNoWaterChange(int32_t nNum) const;

    TempList GetProductList() const;
    TempList GetDoubleProductList() const;
    TempList GetSpecifyProductList();
    TempList GetSelfConsumeList();

    bool CanPutIn(TagType tag, int32_t cardId) const;

    std::optional<std::string> GetAttributeDescribe(ShowAttributeType kind) const;
    std::string GetDescribe() const;

    CardBaseDataRecordPtr SaveRecord();
    const CardBaseDataRecordPtr& Record() const { return m_Record; }

    // Shared handle of this instance; instances are always made through std::make_shared.
    CardBasePtr Self() { return shared_from_this(); }

private:
    float* FindAttribute(ComAttributeType type);
    const float* FindAttribute(ComAttributeType type) const;
    void NewRecord();

    int64_t m_nFuncId = 0;
    int32_t m_ItemId = 0;
    const CardInfo* m_CurCardInfo = nullptr;
    // Few attributes per card: a flat list in insertion order beats a tree and saves in a
    // stable order.
    std::vector<std::pair<ComAttributeType, float>> m_AttributeMap;
    int32_t m_CurDuration = 0;
    bool m_ObtainSpecifyProduct = false;
    bool m_IsNew = true;
    bool m_Fire = false;
    CardBaseDataRecordPtr m_Record;
    WaterType m_WaterType = WaterType::None;
};

// Makes a new instance held by a shared handle (the rules hand instances around by reference).
CardBasePtr NewCard(int32_t itemId, int64_t nFuncId = 0);
CardBasePtr NewCard(CardBaseDataRecordPtr record);
