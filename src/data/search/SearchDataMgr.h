#pragma once

#include <cstdint>
#include <map>

#include "data/StaticDataMgrBase.h"
#include "data/search/SearchInfo.h"

// The search table, keyed by search id (a scene's id for exploring it, a card's id for
// searching that card).
class SearchDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    void Load(FileStreamEx& fs) override;
    void Destroy() override { m_dicSearchMap.clear(); }
    size_t RowCount() const override { return m_dicSearchMap.size(); }

    const SearchInfo* GetSearchInfo(int32_t searchId) const;
    const std::map<int32_t, SearchInfo>& SearchMap() const { return m_dicSearchMap; }

private:
    std::map<int32_t, SearchInfo> m_dicSearchMap;
};
