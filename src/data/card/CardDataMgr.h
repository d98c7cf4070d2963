#pragma once

#include <cstdint>
#include <map>

#include "data/StaticDataMgrBase.h"
#include "data/card/CardInfo.h"

// The card table, keyed by card id.
class CardDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    void Load(FileStreamEx& fs) override;
    void Destroy() override { m_dicCardMap.clear(); }
    size_t RowCount() const override { return m_dicCardMap.size(); }

    // The row, or nullptr when no card has that id.
    const CardInfo* GetCardInfo(int32_t cardId) const;
    const std::map<int32_t, CardInfo>& CardMap() const { return m_dicCardMap; }

private:
    std::map<int32_t, CardInfo> m_dicCardMap;
};
