#pragma once

#include <cstdint>
#include <memory>

#include "common/GameEnums.h"
#include "logic/datarecord/WorldRecords.h"

class AttributeInfo;

// One of the player's five attributes (blood, food, water, energy, strength).
class AttributeData {
public:
    explicit AttributeData(const AttributeInfo* info);
    explicit AttributeData(AttributeDataRecordPtr record);

    void OnInit();
    // Sets the value; a value is never below 0 (a negative revival factor gives 0).
    void ApplyData(float value) { m_CurValue = value < 0.0f ? 0.0f : value; }
    AttributeDataRecordPtr SaveRecord();
    void ReduceValue(float n);
    void AddValue(float n);
    void CheckSpendTime(int32_t minutes);

    float CurValue() const { return m_CurValue; }
    int32_t MaxValue() const { return m_MaxValue; }
    AttributeType AttributeId() const { return m_AttributeId; }
    const AttributeInfo* CurAttributeInfo() const { return m_CurAttributeInfo; }

private:
    AttributeType m_AttributeId = AttributeType::None;
    const AttributeInfo* m_CurAttributeInfo = nullptr;
    float m_CurValue = 0.0f;
    int32_t m_MaxValue = 0;
    AttributeDataRecordPtr m_Record;
};
using AttributeDataPtr = std::shared_ptr<AttributeData>;
