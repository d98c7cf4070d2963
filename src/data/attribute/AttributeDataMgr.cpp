/*
 * Stores attribute rows in a deque, which doesn't move them as it grows, so the pointers handed
 * out stay valid until Destroy().
 */
#include "data/attribute/AttributeDataMgr.h"

void AttributeDataMgr::Load(FileStreamEx& fs) {
    ReadRows<AttributeInfo>(fs, [this](AttributeInfo&& row) {
        m_Rows.push_back(std::move(row));
        m_AllAttributes.push_back(&m_Rows.back());
    });
}

void AttributeDataMgr::Destroy() {
    m_AllAttributes.clear();
    m_Rows.clear();
}

const AttributeInfo* AttributeDataMgr::GetAttribute(int32_t id) const {
    for (const AttributeInfo* row : m_AllAttributes)
        if (row->Id == id) return row;
    return nullptr;
}
