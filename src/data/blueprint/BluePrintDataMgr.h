#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "common/GameEnums.h"
#include "data/StaticDataMgrBase.h"
#include "data/blueprint/BluePrintInfo.h"

// The blueprint table, keyed by blueprint id and kept in file order for the category tabs.
class BluePrintDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    void Load(FileStreamEx& fs) override;
    void Destroy() override;
    size_t RowCount() const override { return m_Rows.size(); }

    const BluePrintInfo* GetBluePrintInfo(int32_t nId) const;
    // New lists in file order: the blueprints of one category; those known from the start.
    std::vector<const BluePrintInfo*> GetBluePrintList(BluePrintType eType) const;
    std::vector<const BluePrintInfo*> GetDefaultList() const;

    const std::map<int32_t, const BluePrintInfo*>& DicBluePrintMap() const { return m_DicBluePrintMap; }
    const std::vector<const BluePrintInfo*>& BluePrintList() const { return m_BluePrintList; }

private:
    std::deque<BluePrintInfo> m_Rows;
    std::map<int32_t, const BluePrintInfo*> m_DicBluePrintMap;
    std::vector<const BluePrintInfo*> m_BluePrintList;
};
