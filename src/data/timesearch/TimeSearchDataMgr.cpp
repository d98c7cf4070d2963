/*
 * Owns the timed-search rows and lists pointers to them in file order, which decides the row
 * returned when several name the same kind.
 */
#include "data/timesearch/TimeSearchDataMgr.h"

void TimeSearchDataMgr::Load(FileStreamEx& fs) {
    ReadRows<TimeSearchInfo>(fs, [this](TimeSearchInfo&& row) {
        m_Rows.push_back(std::move(row));
        // The deque keeps its elements in place as it grows, so this pointer stays good until
        // Destroy.
        m_TimeSearchMap.push_back(&m_Rows.back());
    });
}

void TimeSearchDataMgr::Destroy() {
    m_TimeSearchMap.clear();
    m_Rows.clear();
}

const TimeSearchInfo* TimeSearchDataMgr::GetTimeSearchInfo(TimeSearchType eType) const {
    const int32_t id = EnumValue(eType);
    for (const TimeSearchInfo* row : m_TimeSearchMap)
        for (const ItemInfo& refresh : row->RefreshList)
            if (refresh.Id == id) return row;
    return nullptr;
}
