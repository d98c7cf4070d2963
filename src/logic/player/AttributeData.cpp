/*
 * Holds one player attribute: a current value, the table row that supplies its maximum, default
 * and drift, and the record used for saving. The value starts from the row's default or from a
 * saved record, then changes through gains, losses and elapsed minutes. It reaches the record only
 * when SaveRecord runs.
 */
#include "logic/player/AttributeData.h"

#include "logic/scene/TableAccess.h"

AttributeData::AttributeData(const AttributeInfo* info) : m_CurAttributeInfo(info) {
    m_AttributeId = info ? static_cast<AttributeType>(info->Id) : AttributeType::None;
    OnInit();
    m_Record = std::make_shared<AttributeDataRecord>();
    m_Record->m_AttributeId = static_cast<int32_t>(m_AttributeId);
}

AttributeData::AttributeData(AttributeDataRecordPtr record) {
    m_Record = record ? std::move(record) : std::make_shared<AttributeDataRecord>();
    m_AttributeId = static_cast<AttributeType>(m_Record->m_AttributeId);
    m_CurValue = m_Record->m_nValue;
    // The maximum comes from the current table, not from the record. An id without a row gets a
    // maximum of 0, and AddValue then adds nothing.
    m_CurAttributeInfo = Tables::Attribute(m_Record->m_AttributeId);
    m_MaxValue = m_CurAttributeInfo ? m_CurAttributeInfo->MaxValue : 0;
}

void AttributeData::OnInit() {
    m_MaxValue = m_CurAttributeInfo ? m_CurAttributeInfo->MaxValue : 0;
    m_CurValue = m_CurAttributeInfo ? static_cast<float>(m_CurAttributeInfo->Default) : 0.0f;
}

AttributeDataRecordPtr AttributeData::SaveRecord() {
    m_Record->m_nValue = m_CurValue;
    return m_Record;
}

void AttributeData::ReduceValue(float n) {
    m_CurValue -= n;
    if (m_CurValue < 0.0f) m_CurValue = 0.0f;
}

void AttributeData::AddValue(float n) {
    // IsBeyond lets one gain overshoot: 95 of 100 plus 10 becomes 105, and further gains are
    // refused until the value drops below 100. Otherwise the result is 100.
    if (!(m_CurValue < static_cast<float>(m_MaxValue))) return;
    m_CurValue += n;
    const bool beyond = m_CurAttributeInfo && m_CurAttributeInfo->IsBeyond;
    if (m_CurValue > static_cast<float>(m_MaxValue) && !beyond) m_CurValue = static_cast<float>(m_MaxValue);
    // A gain written as a negative number in a table costs, but never below nothing.
    if (m_CurValue < 0.0f) m_CurValue = 0.0f;
}

void AttributeData::CheckSpendTime(int32_t minutes) {
    if (!m_CurAttributeInfo) return;
    for (const auto& change : m_CurAttributeInfo->BaseChange) {
        // Id is the interval length in minutes here, so 0 would divide by zero below.
        if (change.Id == 0) continue;
        // Whole intervals only: 50 minutes at an interval of 15 count 3 times, and the remaining 5
        // are not carried over.
        const int32_t intervals = minutes / change.Id;
        m_CurValue += static_cast<float>(change.Value * intervals);
        if (m_CurValue < 0.0f) m_CurValue = 0.0f;
    }
}
