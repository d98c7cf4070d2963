#pragma once

#include <deque>
#include <vector>

#include "common/GameEnums.h"
#include "data/StaticDataMgrBase.h"
#include "data/timesearch/TimeSearchInfo.h"

// The timed-search table, in file order.
class TimeSearchDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    void Load(FileStreamEx& fs) override;
    void Destroy() override;
    size_t RowCount() const override { return m_Rows.size(); }

    // The first row whose refresh list names that kind, or nullptr.
    const TimeSearchInfo* GetTimeSearchInfo(TimeSearchType eType) const;
    const std::vector<const TimeSearchInfo*>& TimeSearchList() const { return m_TimeSearchMap; }

private:
    std::deque<TimeSearchInfo> m_Rows;
    std::vector<const TimeSearchInfo*> m_TimeSearchMap;
};
