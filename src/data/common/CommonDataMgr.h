#pragma once

#include <map>

#include "data/StaticDataMgrBase.h"
#include "data/common/CommonInfo.h"

// The common-value table: single tuning numbers keyed by CommonType.
class CommonDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    void Load(FileStreamEx& fs) override;
    void Destroy() override { m_dicCommonMap.clear(); }
    size_t RowCount() const override { return m_dicCommonMap.size(); }

    const CommonInfo* GetCommonInfo(CommonType id) const;
    // The value, or 0 when the table has no row for it. Callers that need a whole number
    // truncate toward zero.
    float GetCommonValue(CommonType id) const;
    const std::map<CommonType, CommonInfo>& CommonMap() const { return m_dicCommonMap; }

private:
    std::map<CommonType, CommonInfo> m_dicCommonMap;
};
