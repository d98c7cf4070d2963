#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "data/StaticDataMgrBase.h"
#include "data/rest/RestInfo.h"

// The rest table, in file order.
class RestDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    void Load(FileStreamEx& fs) override;
    void Destroy() override;
    size_t RowCount() const override { return m_Rows.size(); }

    // The first row with that id, or nullptr.
    const RestInfo* GetRestInfo(int32_t id) const;
    // A new list of the rests offered in the rest window, in file order.
    std::vector<const RestInfo*> GetDefaultList() const;
    const std::vector<const RestInfo*>& RestList() const { return m_RestList; }

private:
    std::deque<RestInfo> m_Rows;
    std::vector<const RestInfo*> m_RestList;
};
