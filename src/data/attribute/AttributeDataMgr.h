#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "data/StaticDataMgrBase.h"
#include "data/attribute/AttributeInfo.h"

// The attribute table, in file order.
class AttributeDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    void Load(FileStreamEx& fs) override;
    void Destroy() override;
    size_t RowCount() const override { return m_Rows.size(); }

    const std::vector<const AttributeInfo*>& AllAttributes() const { return m_AllAttributes; }
    // The first row with that id, or nullptr.
    const AttributeInfo* GetAttribute(int32_t id) const;

private:
    std::deque<AttributeInfo> m_Rows;
    std::vector<const AttributeInfo*> m_AllAttributes;
};
