#pragma once

#include <cstdint>
#include <map>

#include "data/StaticDataMgrBase.h"
#include "data/card/CookingInfo.h"

// The stove table: per cooking range card, its recipes keyed by ingredient card.
class CookingDataMgr : public StaticDataMgrBase {
public:
    using RecipeMap = std::map<int32_t, CookingInfo>;  // ingredient card id -> recipe

    using StaticDataMgrBase::Load;
    void Load(FileStreamEx& fs) override;
    void Destroy() override { m_dicCookingMap.clear(); }
    size_t RowCount() const override;

    // Whether cooking range `cardId` has a recipe for ingredient `targetId`.
    bool CheckPutIn(int32_t cardId, int32_t targetId) const;
    const CookingInfo* GetCookingInfo(int32_t cookingId, int32_t targetId) const;
    // All recipes of that cooking range, or nullptr when it has none.
    const RecipeMap* GetCookingInfoMap(int32_t cookingId) const;
    const std::map<int32_t, RecipeMap>& CookingMap() const { return m_dicCookingMap; }

private:
    std::map<int32_t, RecipeMap> m_dicCookingMap;
};
